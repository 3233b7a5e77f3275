#include "service/Limits.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace service {
namespace {

using namespace std::chrono_literals;

TEST(Recent, KeepsSoManyForSoLongAndForgetsTheLongestUnchangedFirst) {
    Recent<int> kept(3, 10s);
    const Moment start;
    for (const char* text : {"a", "b", "c"})
        kept.change(text, start) = 1;
    kept.change("a", start + 1s) = 2;
    kept.change(std::string(100'000, 'd'), start + 2s) = 3;

    EXPECT_EQ(kept.find("b", start + 2s), nullptr) << "more were kept than the most";
    ASSERT_NE(kept.find("a", start + 2s), nullptr);
    EXPECT_EQ(*kept.find("a", start + 2s), 2);
    EXPECT_NE(kept.find("c", start + 9s), nullptr);
    EXPECT_EQ(kept.find("c", start + 10s), nullptr) << "one was kept beyond its time";
    EXPECT_NE(kept.find("a", start + 10s), nullptr) << "a change did not count";
    EXPECT_EQ(kept.find("a", start + 11s), nullptr);
    EXPECT_EQ(*kept.find(std::string(100'000, 'd'), start + 11s), 3);
    kept.forget(std::string(100'000, 'd'));
    EXPECT_EQ(kept.find(std::string(100'000, 'd'), start + 11s), nullptr);
}

/// What the service keeps of wrong passwords and sign-ups stays bounded, in time and in number, however many
/// names and addresses a stranger has.
TEST(Limits, ForgetANameOrClientWhenItsTimeHasPassedOrSoManyOthersCameAfterIt) {
    Moment now;
    const auto clock = [&] { return now; };
    const auto guessWrong = [](Guesses& guesses, std::string_view name, int times) {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(guesses.admit(name));
    };

    // A sixth wrong password after the first wait makes the name wait again while the five are kept.
    Guesses guesses(clock);
    guessWrong(guesses, "Ada", 5);
    now += 24h - 1s;
    guessWrong(guesses, "Ada", 1);
    EXPECT_TRUE(guesses.isWaiting("Ada")) << "forgotten before a day had passed";
    now += 24h;
    guessWrong(guesses, "Ada", 1);
    EXPECT_FALSE(guesses.isWaiting("Ada")) << "kept for more than a day";

    constexpr int kNamesKept = 1 << 16;
    Guesses others(clock);
    guessWrong(others, "Bob", 5);
    now += 1s;
    for (int i = 0; i < kNamesKept - 1; ++i)
        guessWrong(others, fmt::format("name{}", i), 1);
    guessWrong(others, "Bob", 1);
    EXPECT_TRUE(others.isWaiting("Bob")) << "forgotten with fewer than the most kept";
    now += 2s;
    for (int i = 0; i < kNamesKept; ++i)
        guessWrong(others, fmt::format("later{}", i), 1);
    guessWrong(others, "Bob", 1);
    EXPECT_FALSE(others.isWaiting("Bob")) << "more names were kept than the most";

    constexpr int kClientsKept = 1 << 15;
    SignUps signUps(clock);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(signUps.admit("198.51.100.1"));
    for (int i = 0; i < kClientsKept - 1; ++i)
        ASSERT_TRUE(signUps.admit(fmt::format("client{}", i)));
    EXPECT_TRUE(signUps.isSpent("198.51.100.1")) << "forgotten with fewer than the most kept";
    ASSERT_TRUE(signUps.admit("one more"));
    EXPECT_FALSE(signUps.isSpent("198.51.100.1")) << "more clients were kept than the most";
}

} // namespace
} // namespace service
