/*
 * Drives the limits on password guesses and sign-ups with times that the tests set themselves, so
 * that a day passes by adding to a variable. Guesses::admit counts a try as wrong at the moment it
 * lets it through, and signedIn clears the count when the password proves right, so a test that
 * calls admit alone has made a wrong guess. The counts of a name with an account lie in the SQLite
 * file, which the tests reopen, share between two services and lock. Two tables of login histories
 * are replayed, each history on a file of its own.
 */
#include "service/Limits.h"

#include "service/Text.h"
#include "tests/service/HeldLock.h"
#include "tests/support/ScratchFolder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <atomic>
#include <latch>
#include <thread>

namespace service {
namespace {

using namespace std::chrono_literals;

TEST(Recent, KeepsSoManyForSoLongAndForgetsTheLongestUnchangedFirst) {
    Recent<int> kept(3, 10s);
    const Moment start;
    for (const char* text : {"a", "b", "c"})
        kept.change(text, start) = 1;
    // This makes "a" the latest changed, so the entries leave in the order b, c, a, and the fourth
    // one below pushes out "b".
    kept.change("a", start + 1s) = 2;
    kept.change(std::string(100'000, 'd'), start + 2s) = 3;

    EXPECT_EQ(kept.find("b", start + 2s), nullptr) << "more were kept than the most";
    ASSERT_NE(kept.find("a", start + 2s), nullptr);
    EXPECT_EQ(*kept.find("a", start + 2s), 2);
    // "c" was last changed at 0 s and is gone at exactly 10 s. "a" counts from its change at 1 s
    // and lasts until 11 s, the long one from 2 s.
    EXPECT_NE(kept.find("c", start + 9s), nullptr);
    EXPECT_EQ(kept.find("c", start + 10s), nullptr) << "one was kept beyond its time";
    EXPECT_NE(kept.find("a", start + 10s), nullptr) << "a change did not count";
    EXPECT_EQ(kept.find("a", start + 11s), nullptr);
    EXPECT_EQ(*kept.find(std::string(100'000, 'd'), start + 11s), 3);
    kept.forget(std::string(100'000, 'd'));
    EXPECT_EQ(kept.find(std::string(100'000, 'd'), start + 11s), nullptr);
}

constexpr const char* kStranger = "198.51.100.7";

/// The wrong passwords for Ada in all the tallies of the file, read as another process reads them.
int wrongInFile(const std::filesystem::path& file) {
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    // Stays -1 if the query fails, so that a file that cannot be read does not pass for a count of
    // 0.
    int wrong = -1;
    // A SUM over no rows is NULL, which IFNULL turns into 0 before atoi gets it. The callback must
    // return 0, as any other value makes sqlite3_exec stop with an error.
    sqlite3_exec(
        database, "SELECT IFNULL(SUM(wrong), 0) FROM guesses WHERE name = 'Ada'",
        [](void* to, int, char** values, char**) { return *static_cast<int*>(to) = std::atoi(values[0]), 0; },
        &wrong, nullptr);
    sqlite3_close(database);
    return wrong;
}

/// Guesses over accounts of their own, at a time that stands still unless a test moves it.
class GuessesTest : public testing::Test {
protected:
    // Each admit that no signedIn follows stays counted as wrong. A refusal fails the test, but
    // ASSERT_TRUE returns only from this helper, so the caller runs on.
    void guessWrong(Guesses& at, std::string_view name, int times, const std::string& from = kStranger) {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(at.admit(std::string(name), from)) << name << i;
    }

    // The order matters: members are destroyed from the last to the first, so the guesses go
    // before the accounts that they were given, and those before the folder with their file.
    ScratchFolder folder;
    Moment now;
    Clock clock = [this] { return now; };
    std::optional<Accounts> accounts{std::in_place, folder / "service.sqlite", HashCost{1, 8 << 10}};
    std::optional<Guesses> guesses{std::in_place, clock, *accounts};
};

/// What the service keeps of wrong passwords and sign-ups stays bounded, in time and in number, however many
/// names and addresses a stranger has.
TEST_F(GuessesTest, ForgetANameOrClientWhenItsTimeHasPassedOrSoManyOthersCameAfterIt) {
    // A sixth wrong password after the first wait makes the name wait again while the five are kept, whether
    // or not it has an account.
    ASSERT_TRUE(accounts->add("Ada", md5("secret")));
    for (const char* name : {"Ada", "Nobody"}) {
        guessWrong(*guesses, name, 5);
        // One second short of a day the five still count and their wait is long over, so the next
        // guess is admitted as the sixth and starts a new wait.
        now += 24h - 1s;
        guessWrong(*guesses, name, 1);
        EXPECT_TRUE(guesses->isWaiting(name, kStranger)) << name << " forgotten before a day had passed";
        now += 24h;
        guessWrong(*guesses, name, 1);
        EXPECT_FALSE(guesses->isWaiting(name, kStranger)) << name << " kept for more than a day";
    }

    // 65,536 names. Bob and the 65,535 others just fill the room, so Bob's five are still there
    // and the sixth makes the name wait.
    constexpr int kNamesKept = 1 << 16;
    guessWrong(*guesses, "Bob", 5);
    now += 1s;
    for (int i = 0; i < kNamesKept - 1; ++i)
        guessWrong(*guesses, fmt::format("name{}", i), 1);
    guessWrong(*guesses, "Bob", 1);
    EXPECT_TRUE(guesses->isWaiting("Bob", kStranger)) << "forgotten with fewer than the most kept";
    // Bob's second wait lasts 2 s, so the guess at the end is admitted whether or not the six are
    // still counted. Only isWaiting tells: a seventh would wait, a first does not.
    now += 2s;
    for (int i = 0; i < kNamesKept; ++i)
        guessWrong(*guesses, fmt::format("later{}", i), 1);
    guessWrong(*guesses, "Bob", 1);
    EXPECT_FALSE(guesses->isWaiting("Bob", kStranger)) << "more names were kept than the most";

    // 32,768 clients. Twenty sign-ups spend an address's share, 32,767 further clients leave no
    // room, and the one after them pushes out the longest unchanged.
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

TEST_F(GuessesTest, KeepTheCountOfAnAccountHoweverManyOtherNamesAreGuessedAndOverARestart) {
    ASSERT_TRUE(accounts->add("Ada", md5("secret")));
    guessWrong(*guesses, "Ada", 5);
    ASSERT_TRUE(guesses->isWaiting("Ada", kStranger));
    for (int i = 0; i < 1 << 16; ++i)
        guessWrong(*guesses, fmt::format("other{}", i), 1);
    EXPECT_TRUE(guesses->isWaiting("Ada", kStranger)) << "pushed out by others";

    // The guesses were built on these accounts, so they have to go first.
    guesses.reset();
    accounts.emplace(folder / "service.sqlite");
    guesses.emplace(clock, *accounts);
    EXPECT_TRUE(guesses->isWaiting("Ada", kStranger)) << "forgotten at a restart";
    // The first wait of 1 s is over and the sixth wrong password starts one of 2 s, so Ada still
    // waits a second later. In a count begun anew it would be the first, with no wait.
    now += 1s;
    guessWrong(*guesses, "Ada", 1);
    now += 1s;
    EXPECT_TRUE(guesses->isWaiting("Ada", kStranger)) << "the wait did not go on doubling";
}

TEST_F(GuessesTest, OfTriesAtOnceFromManyThreadsOnlyFiveAreAdmitted) {
    ASSERT_TRUE(accounts->add("Ada", md5("secret")));
    // Each round a day after the last, when the count has been forgotten.
    for (int round = 0; round < 20; ++round, now += 48h)
        for (const char* name : {"Ada", "Nobody"}) {
            // Holds the 32 threads until the last has arrived, so that their tries overlap. If
            // admit read the count and raised it in separate steps, more than five could pass.
            std::latch start(32);
            std::atomic<int> admitted = 0;
            std::vector<std::jthread> tries;
            for (int i = 0; i < 32; ++i)
                tries.emplace_back([&, i] {
                    start.arrive_and_wait();
                    admitted += guesses->admit(name, fmt::format("198.51.100.{}", i));
                });
            // Destroying a jthread joins it, so the number admitted is final before it is read,
            // and the time moves on only when no thread reads it.
            tries.clear();
            EXPECT_EQ(admitted, 5) << name << ", round " << round;
        }
}

TEST_F(GuessesTest, TwoServicesOnOneFileLoseNoneOfEachOthersWrongPasswords) {
    Accounts other(folder / "service.sqlite", HashCost{1, 8 << 10});
    Guesses otherRules(clock, other);
    ASSERT_TRUE(accounts->add("Ada", md5("secret")));
    // Each round a day after the last, when the count has been forgotten; each service counts one at once.
    for (int round = 0; round < 50; ++round, now += 48h) {
        std::latch start(2);
        std::vector<std::jthread> tries;
        for (Guesses* rules : {&*guesses, &otherRules})
            tries.emplace_back([&, rules] {
                start.arrive_and_wait();
                rules->admit("Ada", kStranger);
            });
        tries.clear();
        // Had one service written over the other's guess, this would be 1; had the last round's
        // two not been dropped after 48 h, round 1 would find 4.
        EXPECT_EQ(wrongInFile(folder / "service.sqlite"), 2) << "round " << round;
    }
}

/// A history of logins to Ada, who registered from home, and what each met.
struct Login {
    std::chrono::seconds later;
    const char* from;
    bool isRight;
    int times;
    bool isTried;
};

constexpr const char* kHome = "192.0.2.1";
constexpr const char* kElsewhere = "2001:db8:0:1";
constexpr bool kRight = true;
constexpr bool kWrong = false;
constexpr bool kTried = true;
constexpr bool kHeld = false;
constexpr auto kMonth = std::chrono::seconds(std::chrono::days(30));

struct History {
    const char* what;
    std::vector<Login> logins;
};

// Each starts just after a sign-in from kHome. For the fifth home, kHome dates from 0 s and the
// others from 1 to 4 s, so the last of them drops kHome, whose right login is then held by the
// strangers' five wrong ones. In the last history the fifth wrong password brings a wait of 1 s
// and the sixth one of 2 s.
const History kHistories[] = {
    {"a stranger's guesses hold back strangers, never the home",
     {{0s, kStranger, kWrong, 5, kTried},
      {0s, kStranger, kWrong, 1, kHeld},
      {0s, kElsewhere, kRight, 1, kHeld},
      {0s, kHome, kWrong, 1, kTried},
      {0s, kHome, kRight, 1, kTried}}},
    {"the home's own wrong passwords hold back the home alone",
     {{0s, kHome, kWrong, 5, kTried}, {0s, kHome, kRight, 1, kHeld}, {0s, kStranger, kWrong, 5, kTried}}},
    {"a right login from a home clears its count and no other",
     {{0s, kStranger, kWrong, 5, kTried},
      {0s, kHome, kWrong, 4, kTried},
      {0s, kHome, kRight, 1, kTried},
      {0s, kHome, kWrong, 5, kTried},
      {0s, kStranger, kWrong, 1, kHeld}}},
    {"a right login from elsewhere clears the strangers' count and makes a home",
     {{0s, kStranger, kWrong, 5, kTried},
      {1s, kElsewhere, kRight, 1, kTried},
      {0s, kStranger, kWrong, 5, kTried},
      {0s, kStranger, kWrong, 1, kHeld},
      {0s, kElsewhere, kRight, 1, kTried}}},
    {"a home is one for a month after its latest right login",
     {{kMonth - 1s, kHome, kRight, 1, kTried},
      {kMonth, kStranger, kWrong, 5, kTried},
      {0s, kHome, kRight, 1, kTried}}},
    {"a home unused for over a month is a stranger again",
     {{kMonth + 1s, kStranger, kWrong, 5, kTried}, {0s, kHome, kRight, 1, kHeld}}},
    {"a fifth home replaces the one used least lately",
     {{1s, "203.0.113.1", kRight, 1, kTried},
      {1s, "203.0.113.2", kRight, 1, kTried},
      {1s, "203.0.113.3", kRight, 1, kTried},
      {1s, "203.0.113.4", kRight, 1, kTried},
      {0s, kStranger, kWrong, 5, kTried},
      {0s, kHome, kRight, 1, kHeld},
      {0s, "203.0.113.1", kRight, 1, kTried},
      {0s, "203.0.113.4", kRight, 1, kTried}}},
    {"the strangers' count waits and forgets as a name without an account does",
     {{0s, kStranger, kWrong, 5, kTried},
      {0s, kStranger, kWrong, 1, kHeld},
      {1s, kStranger, kWrong, 1, kTried},
      {1s, kStranger, kWrong, 1, kHeld},
      {24h, kStranger, kWrong, 5, kTried},
      {0s, kStranger, kWrong, 1, kHeld}}},
};

TEST_F(GuessesTest, CountTheLoginsFromEachHomeApartFromAllStrangers) {
    for (const auto& [what, logins] : kHistories) {
        const ScratchFolder data;
        Accounts own(data / "service.sqlite", {1, 8 << 10});
        Guesses rules(clock, own);
        ASSERT_TRUE(own.add("Ada", md5("secret")));
        rules.signedIn("Ada", kHome);
        for (size_t step = 0; step < logins.size(); ++step) {
            const auto& [later, from, isRight, times, isTried] = logins[step];
            now += later;
            for (int i = 0; i < times; ++i) {
                // Asked before admit, which counts the try at once and may itself start the wait,
                // as the fifth wrong one does.
                EXPECT_EQ(rules.isWaiting("Ada", from), !isTried) << what << ", step " << step;
                const bool isAdmitted = rules.admit("Ada", from);
                EXPECT_EQ(isAdmitted, isTried) << what << ", step " << step << ", try " << i;
                // A right login that is held does not reach signedIn, so it clears no count and
                // makes no home.
                if (isAdmitted && isRight)
                    rules.signedIn("Ada", from);
            }
        }
    }
}

/// A history of two services on one file, which another process locks at times, and what each step met.
struct SharedStep {
    enum What { Lock, Free, Wrong, Right } what;
    /// Which of the two services, 0 or 1, takes the login.
    int by = 0;
    const char* from = kStranger;
    int times = 1;
    bool isTried = kTried;
    /// The wrong passwords for the name that the file holds after the step, in all its tallies.
    int inFile = 0;
};

struct SharedHistory {
    const char* what;
    std::vector<SharedStep> steps;
};

using enum SharedStep::What;

// In the second history service 0 keeps its first guess to itself while the file is locked, so
// service 1 writes 1, and service 0 then adds 2 to make 3. In the third a held try is not counted
// but writes what was pending, hence 5, then 6 with service 1's own. In the last, the first right
// login drops the 3 in the file once it is free; 5 from strangers and 2 from kElsewhere make 7,
// and the right login from there takes off its 2.
const SharedHistory kSharedHistories[] = {
    {"what a locked file could not take is written once it is free",
     {{Lock}, {Wrong, 0, kStranger, 2, kTried, 0}, {Free}, {Wrong, 0, kStranger, 1, kTried, 3}}},
    {"two services lose none of each other's",
     {{Lock},
      {Wrong, 0, kStranger, 1, kTried, 0},
      {Free},
      {Wrong, 1, kStranger, 1, kTried, 1},
      {Wrong, 0, kStranger, 1, kTried, 3},
      {Wrong, 1, kStranger, 1, kTried, 4}}},
    {"the wait holds while the file is locked, and for the other service once it is written",
     {{Lock},
      {Wrong, 0, kStranger, 5, kTried, 0},
      {Wrong, 0, kStranger, 1, kHeld, 0},
      {Wrong, 1, kStranger, 1, kTried, 0},
      {Free},
      {Wrong, 0, kStranger, 1, kHeld, 5},
      {Wrong, 1, kStranger, 1, kHeld, 6}}},
    {"a right login while the file is locked makes a home and clears what came before it, not after",
     {{Wrong, 0, kStranger, 3, kTried, 3},
      {Lock},
      {Right, 0, kElsewhere, 1, kTried, 3},
      {Wrong, 0, kStranger, 5, kTried, 3},
      {Wrong, 0, kStranger, 1, kHeld, 3},
      {Right, 0, kElsewhere, 1, kTried, 3},
      {Wrong, 0, kElsewhere, 1, kTried, 3},
      {Free},
      {Wrong, 0, kElsewhere, 1, kTried, 7},
      {Wrong, 1, kStranger, 1, kHeld, 7},
      {Right, 1, kElsewhere, 1, kTried, 5}}},
};

TEST_F(GuessesTest, CountInTheFileWhatAnotherServiceOrALockedFileMeets) {
    for (const auto& [what, steps] : kSharedHistories) {
        const ScratchFolder data;
        const auto file = data / "service.sqlite";
        std::optional<Accounts> services[2];
        services[0].emplace(file, HashCost{1, 8 << 10});
        services[1].emplace(file, HashCost{1, 8 << 10});
        std::optional<Guesses> rules[2];
        rules[0].emplace(clock, *services[0]);
        rules[1].emplace(clock, *services[1]);
        ASSERT_TRUE(services[0]->add("Ada", md5("secret")));
        rules[0]->signedIn("Ada", kHome);
        // BEGIN IMMEDIATE takes SQLite's write lock: the services cannot write while it is held,
        // but wrongInFile can still read what was committed.
        std::optional<HeldLock> held;
        // gtest allows one capture of stderr at a time, so each must end before the next history.
        // The checks in the loop are EXPECTs, which do not return early and so cannot skip that.
        testing::internal::CaptureStderr();
        for (size_t step = 0; step < steps.size(); ++step) {
            const auto& [event, by, from, times, isTried, inFile] = steps[step];
            if (event == Lock)
                held.emplace(file, "BEGIN IMMEDIATE");
            if (event == Free)
                held.reset();
            if (event != Wrong && event != Right)
                continue;
            for (int i = 0; i < times; ++i) {
                EXPECT_EQ(rules[by]->isWaiting("Ada", from), !isTried) << what << ", step " << step;
                const bool isAdmitted = rules[by]->admit("Ada", from);
                EXPECT_EQ(isAdmitted, isTried) << what << ", step " << step << ", try " << i;
                if (isAdmitted && event == Right)
                    rules[by]->signedIn("Ada", from);
            }
            EXPECT_EQ(wrongInFile(file), inFile) << what << ", step " << step;
        }
        testing::internal::GetCapturedStderr();
    }
}

} // namespace
} // namespace service
