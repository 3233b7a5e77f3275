#include "service/Turns.h"

#include <gmock/gmock.h>

#include <atomic>
#include <latch>

namespace service {
namespace {

using testing::ElementsAre;

TEST(Turns, TakeTheClientsInTurn) {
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

TEST(Turns, LetTheJobsThatGoFirstGoBeforeAllOthersAndInTurnAmongThemselves) {
    std::vector<std::string> done;
    std::latch isQueued(1);
    {
        Turns turns(1);
        turns.add("a", [&] { isQueued.wait(); });
        const auto add = [&](const char* job, bool goesFirst) {
            return turns.add(
                std::string(1, job[0]), [&done, job] { done.emplace_back(job); }, goesFirst);
        };
        for (const char* job : {"a1", "b1", "c1", "e1"})
            add(job, false);
        add("b2", true);
        // A job that would go first, withdrawn, leaves its client's turn among the others.
        EXPECT_TRUE(turns.withdraw("e", add("e2", true)));
        for (const char* job : {"d1", "d2", "a2"})
            add(job, true);
        isQueued.count_down();
    }
    EXPECT_THAT(done, ElementsAre("b2", "d1", "a2", "d2", "c1", "e1", "b1", "a1"));
}

TEST(Turns, DropAWithdrawnJobUnrunAndKeepTheOthersInTurn) {
    std::vector<std::string> done;
    std::latch isRunning(1);
    std::latch isQueued(1);
    {
        Turns turns(1);
        const Turns::Ticket running = turns.add("a", [&] {
            isRunning.count_down();
            isQueued.wait();
        });
        Turns::Ticket tickets[4] = {};
        for (int i = 0; const char* job : {"a1", "b1", "b2", "c1"})
            tickets[i++] = turns.add(std::string(1, job[0]), [&done, job] { done.emplace_back(job); });
        isRunning.wait();
        EXPECT_FALSE(turns.withdraw("a", running)) << "a job that has begun was dropped";
        EXPECT_TRUE(turns.withdraw("b", tickets[1]));
        EXPECT_FALSE(turns.withdraw("b", tickets[1]));
        EXPECT_TRUE(turns.withdraw("c", tickets[3]));
        EXPECT_TRUE(turns.withdraw("a", tickets[0])) << "the job of a client being served";
        turns.add("c", [&done] { done.emplace_back("c2"); });
        isQueued.count_down();
    }
    EXPECT_THAT(done, ElementsAre("b2", "c2"));
}

TEST(Turns, RunOneJobOfAClientAtATimeAndAllOfThemBeforeTheyStop) {
    constexpr int kJobs = 200;
    std::atomic<int> running[2] = {0, 0};
    std::atomic<int> overlaps = 0;
    std::atomic<int> done = 0;
    {
        Turns turns(4);
        for (int i = 0; i < kJobs; ++i)
            turns.add(std::to_string(i % 2), [&, client = i % 2] {
                if (++running[client] > 1)
                    ++overlaps;
                std::this_thread::yield();
                --running[client];
                ++done;
            });
    }
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(done, kJobs);
}

} // namespace
} // namespace service
