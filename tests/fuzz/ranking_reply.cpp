#include "Classes/online/ZVBestScoreLayer.h"
#include "tests/fuzz/OnlineGame.h"

// The ranking, to a new board of a player who is logged in and waits for the reward of one row.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz;
    static OnlineGame& game = *new OnlineGame({{"logintanfox", "1"},
                                               {"tanfoxname", "me"},
                                               {"score1", "500"},
                                               {"interaction_3", "1"},
                                               {"interactionTime_3", "20240615115959"}});
    game.answer(Fields(data, size).rest(), ZVBestScoreLayer::open);
    require(isTimeOrEmpty(userData().serverTime), "the server time is 14 digits");
    require(isTimeOrEmpty(stored::serverDate.read()), "the first server date is stored as 14 digits");
    director().runningScene()->removeChildByTag(kTagRankBoard);
    game.restore(
        {stored::serverDate.key, stored::serverDate.key + "_MD5", "interaction_3", "interactionTime_3"});
    return 0;
}
