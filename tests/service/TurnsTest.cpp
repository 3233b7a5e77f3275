#include "service/Turns.h"

#include <gmock/gmock.h>

#include <atomic>
#include <latch>

namespace service {
namespace {

using testing::ElementsAre;

TEST(Turns, TakeThePeersInTurn) {
    std::vector<std::string> done;
    std::latch isQueued(1);
    {
        Turns turns(1);
        turns.add("a", [&] { isQueued.wait(); });
        for (const char* job : {"a1", "a2", "a3", "b1", "b2", "c1"})
            turns.add(std::string(1, job[0]), [&done, job] { done.emplace_back(job); });
        isQueued.count_down();
    }
    EXPECT_THAT(done, ElementsAre("b1", "c1", "a1", "b2", "a2", "a3"));
}

TEST(Turns, RunOneJobOfAPeerAtATimeAndAllOfThemBeforeTheyStop) {
    constexpr int kJobs = 200;
    std::atomic<int> running[2] = {0, 0};
    std::atomic<int> overlaps = 0;
    std::atomic<int> done = 0;
    {
        Turns turns(4);
        for (int i = 0; i < kJobs; ++i)
            turns.add(std::to_string(i % 2), [&, peer = i % 2] {
                if (++running[peer] > 1)
                    ++overlaps;
                std::this_thread::yield();
                --running[peer];
                ++done;
            });
    }
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(done, kJobs);
}

} // namespace
} // namespace service
