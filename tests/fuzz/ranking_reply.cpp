#include "Classes/online/ZVBestScoreLayer.h"
#include "tests/fuzz/OnlineGame.h"
#include "tests/fuzz/Reply.h"

// The ranking, to a new board of a player who is logged in and waits for the reward of one row. A built input
// is the fields ret and timestamp, then name, score, pic_url, weiboid and udid of each row.

namespace {

/// The player has 500 points, and took the third row's reward at noon on 14 June 2024, so that the wait is
/// over or not by the time in the reply.
cirrus::MemoryStore::Values waitingForAReward() {
    cirrus::MemoryStore::Values values = cirrus::playtest::loggedInAs("me", 500);
    values[cirrus::stored::interaction(3).key] = "1";
    values[cirrus::stored::interactionTime(3).key] = "20240614120000";
    return values;
}

std::string rankingBody(const std::uint8_t* data, std::size_t size) {
    fuzz::Reply reply(data, size);
    reply.add(reply.root(), "ret");
    reply.add(reply.root(), "timestamp");
    cJSON* ranks = cJSON_AddArrayToObject(cJSON_AddObjectToObject(reply.root(), "data"), "ranks");
    while (reply.hasMore()) {
        cJSON* row = fuzz::Reply::newEntry(ranks);
        for (const char* member : {"name", "score", "pic_url", "weiboid", "udid"})
            reply.add(row, member);
    }
    return reply.text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz;
    static OnlineGame& game = *new OnlineGame(waitingForAReward());
    game.answer(rankingBody(data, size), ZVBestScoreLayer::open);
    require(isTimeOrEmpty(userData().serverTime), "the server time is 14 digits");
    require(isTimeOrEmpty(stored::serverDate.read()), "the first server date is stored as 14 digits");
    director().runningScene()->removeChildByTag(kTagRankBoard);
    game.restore({stored::serverDate.key, stored::serverDate.key + "_MD5", stored::interaction(3).key,
                  stored::interactionTime(3).key});
    return 0;
}
