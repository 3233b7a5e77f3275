#pragma once

#include "Classes/foundation/LoadingLayer.h"
#include "Classes/foundation/NodeTags.h"
#include "Classes/foundation/UserData.h"
#include "Classes/foundation/alertLayer.h"
#include "Classes/online/RegisterLayer.h"
#include "Classes/online/ZVBestScoreLayer.h"
#include "tools/playtest/player/OnlinePlay.h"
#include "tools/playtest/player/Staging.h"

#include <gmock/gmock.h>

#include <cmath>

// Reads the ranking board and its dialogs as the player does.

namespace cirrus::playtest {

inline const std::string kTimeoutBox = "Alert: Server connection is timeout!~";
inline const std::string kNoDataBox = "Alert: 对不起,排行榜暂无数据!";
inline const std::string kLoginFailed = "Login failed! \nAccount/passward is wrong~!";
inline const std::string kLoggedIn = "Congratulate!!!\n Login succesfully!";
inline const std::string kRegistered = "Congratulate!!! \nRegister succesfully!";

inline void setTimeZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
}

inline const Node::Children& rowNodes() {
    return require<ScrollView>(require<ZVBestScoreLayer>()).content().children();
}

inline Node& rowAt(int place) {
    return **std::next(rowNodes().begin(), place - 1);
}

/// Each row as "PLACE NAME SCORE", with "*" when it is marked as the player's and then its button or
/// countdown.
inline std::vector<std::string> boardRows() {
    std::vector<std::string> rows;
    for (const Ref<Node>& node : rowNodes()) {
        const std::vector<Label*> labels = findAll<Label>(*node);
        const std::vector<int> numbers = shownNumbers(*node);
        std::string row = fmt::format("{} {} {}", numbers.at(0), labels.at(0)->text(), numbers.at(1));
        if (node->children().front()->color() == kBlack)
            row += " *";
        for (const Sprite* sprite : findAll<Sprite>(*node)) {
            if (sprite->isShown() && sprite->frame() == assets().frame(kProvokeWord))
                row += " provoke";
            if (sprite->isShown() && sprite->frame() == assets().frame(kDespiseWord))
                row += " despise";
        }
        rows.push_back(labels.size() > 1 ? row + ' ' + labels[1]->text() : row);
    }
    return rows;
}

inline void tapRowButton(Harness& game, int place) {
    game.tap(require<MenuItem>(rowAt(place)));
}

/// Reads the message box as "TITLE: TEXT" and closes it; empty when there is none.
inline std::string dismissMessageBox(Harness& game) {
    const Ref<MessageBox> box = director().messageBox();
    if (!box)
        return "";
    game.tap(box->button());
    return box->title() + ": " + box->text();
}

/// Reads the result dialog and closes it.
inline std::optional<std::string> dismissResult(Harness& game) {
    auto* dialog = find<alertLayer>();
    if (!dialog)
        return std::nullopt;
    std::string text = require<Label>(*dialog).text();
    closeDialog(game);
    return text;
}

/// Opens a battle while the stalled reply is on its way, lets it come, and drags the pilot: she must follow.
inline testing::AssertionResult pilotFollowsADragAfterTheReply(Harness& game) {
    openBattle(game);
    game.wait(1.5f);

    game.http.isStalled = false;
    game.step();
    const float x = registry().hero->x();
    game.drag({300, 300}, {400, 300});
    const float moved = registry().hero->x() - x;
    if (std::abs(moved - 100) < 0.01f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the pilot moved " << moved << " of the 100 points dragged";
}

} // namespace cirrus::playtest
