/*
 * Fetches the world ranking and uploads scores. An awaited request gets a number and a spinner,
 * and the number goes back to the caller, so the reply can later be matched to the board that
 * still awaits it. Parsed rows go into worldRankList; the waiting board is then told, or the list
 * is emptied when there is none. Uploads show no spinner and pass no handler for the answer.
 */
#include "Classes/battle/GameControl.h"
#include "Classes/foundation/LoadingLayer.h"
#include "Classes/foundation/NodeTags.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/UserData.h"
#include "Classes/online/Crypto.h"
#include "Classes/online/RankingRow.h"
#include "Classes/online/ServiceConfig.h"
#include "Classes/online/ServiceReply.h"
#include "Classes/online/ServiceTrouble.h"
#include "Classes/online/ZVBestScoreLayer.h"

namespace cirrus {
namespace {

// What the service calls this game and its one ranking.
constexpr std::string_view kGameName = "SkyGlider";
constexpr std::string_view kBoardName = "worldlb";

constexpr int kSpinnerZ = 100;

} // namespace

int GameControl::postAwaited(std::string url, Sent sent,
                             std::function<void(int, const std::string&)> onReply) {
    const int request = ++registry().lastRequest;
    // Held by the reply, since after a change of scene the spinner on show may be another request's.
    const Ref<LoadingLayer> spinner = &createLoadingLayer();
    auto handler = [request, spinner, onReply = std::move(onReply)](const std::string& body) {
        // The spinner's z of 100 lies above the result alert's 99, so it must be gone before
        // onReply shows anything.
        deleteLoadingLayer(*spinner);
        onReply(request, body);
    };
    director().post({std::move(url)}, checkedReply(sent, std::move(handler)));
    return request;
}

LoadingLayer& GameControl::createLoadingLayer() {
    return *director().runningScene()->add(LoadingLayer::create(), kSpinnerZ, kTagLoadingLayer);
}

void GameControl::deleteLoadingLayer(LoadingLayer& spinner) {
    spinner.removeFromParent();
}

int GameControl::achieveWorldRankData() {
    return postAwaited(serviceConfig().url({"ranking", "getRanks", kGameName, kBoardName, "uid1", "0", "30"}),
                       Sent::Ranking, std::bind_front(&GameControl::getWorldRankCallBack, this));
}

void GameControl::getWorldRankCallBack(int request, const std::string& response) {
    logLine(" 打印返回数据: \r\n{}", response);
    // After the back key and a battle begun since, or once another board has taken its place, the board that
    // asked is gone and nobody is to be told.
    ZVBestScoreLayer* board = bestScoreLayer && bestScoreLayer->awaits(request) ? bestScoreLayer : nullptr;
    // A board that awaits the reply but is not running still gets its rows; only the messages are
    // held back.
    const bool isAsked = board && board->isRunning();
    const std::optional<ServiceReply> reply = parseOrReportTimeout(response, isAsked);
    if (!reply)
        return;
    if (reply->succeeded())
        takeRanking(*reply, isAsked);
    // Also reached when the service refuses, so the waiting board is told even with no new rows.
    GetLBDataFinished(board);
}

void GameControl::takeRanking(const ServiceReply& reply, bool isAsked) {
    const std::vector<JsonValue> entries = reply.data()["ranks"].entries();
    if (entries.empty()) {
        if (isAsked)
            director().showMessageBox("对不起,排行榜暂无数据!", "Alert");
        return;
    }
    for (const JsonValue entry : entries)
        worldRankList.push_back(rankingRowOf(entry));
    if (const std::optional<std::string> now = reply.serverTime()) {
        userData().serverTime = *now;
        keepFirstServerDate(*now);
    }
}

void GameControl::GetLBDataFinished(ZVBestScoreLayer* board) {
    // With no board to show them, the rows are dropped; takeRanking appends, so the next reply
    // would otherwise land behind them.
    if (board)
        board->getDataFinishedAndrefreshData(true);
    else
        worldRankList.clear();
}

void GameControl::upLoadWorldScore(const std::string& score) {
    if (!stored::isLoggedIn())
        return;
    const std::string name = stored::accountName.read();
    // Index 3 is the name and is used three times: the text runs salt, game, board, name, name,
    // score, name. From the game on, that is the order of the address below, so change both
    // together.
    const std::string signature =
        Crypto::md5(fmt::format("{0},{1},{2},{3},{3},{4},{3}", serviceConfig().settings().scoreSalt,
                                kGameName, kBoardName, name, score));
    const std::string url = serviceConfig().url(
        {"ranking", "score", kGameName, kBoardName, name, name, score, name, signature, "null"});
    director().post({url}, checkedReply(Sent::Signed, nullptr));
    // Emptied without waiting for the reply, since the rows predate this score.
    worldRankList.clear();
    logLine("upload  scores : {}", url);
}

} // namespace cirrus
