/*
 * Drives a Service within the test process over loopback HTTP, and uses Accounts, Guesses and Keys
 * directly where the database file, its permissions or its locks matter. The fixture starts a
 * service on a scratch folder with a clock that reads `now`; its helpers build the paths, sign
 * what needs a signature, and give back the reply's body, or its status where it is an error.
 * Tests that need other options change them and start a service anew. query() looks into the
 * database through a connection of its own, also while a service has it open.
 */
#include "service/Service.h"

#include "service/Accounts.h"
#include "service/Limits.h"
#include "service/Protocol.h"
#include "service/Text.h"
#include "tests/service/HeldLock.h"
#include "tests/support/Loopback.h"
#include "tests/support/Post.h"
#include "tests/support/ScratchFolder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/syscall.h>

#include <future>
#include <thread>

namespace service {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using testing::ThrowsMessage;

constexpr const char* kDone = R"({"ret":1000})";
constexpr const char* kRefused = R"({"ret":1005})";

// Leaves only letters, digits and dots as they are, so that a name stays one segment of the path:
// "a/b" becomes "a%2Fb".
std::string escaped(std::string_view text) {
    std::string result;
    // Bytes are taken as unsigned, since std::isalnum() is undefined for negative values, which
    // bytes of UTF-8 above 127 would be in a signed char.
    for (const unsigned char byte : text)
        result +=
            std::isalnum(byte) || byte == '.' ? std::string(1, char(byte)) : fmt::format("%{:02X}", byte);
    return result;
}

// The name goes in as it is, so a caller whose name has quotes or backslashes must pass it already
// escaped for JSON.
std::string welcome(std::string_view name) {
    return fmt::format(R"({{"ret":1000,"data":{{"account":"{}"}}}})", name);
}

using Ranks = std::vector<std::pair<std::string, int>>;

// The best comes first in `ranks`. The timestamp is the fixture's first `now`, so this fits only
// while a test has not moved the time.
std::string rankingOf(const Ranks& ranks) {
    std::vector<std::string> entries;
    for (const auto& [name, score] : ranks)
        entries.push_back(fmt::format(
            R"({{"name":"{0}","score":{1},"pic_url":"null","weiboid":"{0}","udid":"{0}"}})", name, score));
    return fmt::format(R"({{"ret":1000,"data":{{"ranks":[{}]}},"timestamp":4102444800}})",
                       fmt::join(entries, ","));
}

/// Runs the statements on the file, and gives the last column of what they return.
std::vector<std::string> query(const fs::path& file, const std::string& sql) {
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    std::vector<std::string> column;
    // The last column is what the tests want: for EXPLAIN QUERY PLAN it holds the text of each
    // step. A NULL becomes the word "NULL", since a string cannot be made from a null pointer.
    const auto collect = [](void* to, int count, char** values, char**) {
        static_cast<std::vector<std::string>*>(to)->emplace_back(values[count - 1] ? values[count - 1]
                                                                                   : "NULL");
        return 0;
    };
    char* error = nullptr;
    sqlite3_exec(database, sql.c_str(), collect, &column, &error);
    sqlite3_close(database);
    // The message belongs to SQLite and is freed by its own function, so it is copied before that.
    // The database is closed by now, and throwing leaves nothing open.
    if (error) {
        const std::string text = error;
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
    return column;
}

/// The layout of the first services, which had no indexes and let a file from elsewhere hold NULLs.
constexpr const char* kOlderLayout = "CREATE TABLE accounts (name TEXT PRIMARY KEY, password_hash TEXT, "
                                     "best_score INTEGER, best_order INTEGER)";

class ServiceTest : public testing::Test {
protected:
    std::string post(const std::string& path, const std::string& from = "127.0.0.1",
                     const std::string& header = "Accept: */*") {
        return postTo(running->address() + path, "", header.c_str(), from);
    }

    std::string enrol(std::string_view name, std::string_view password = "secret",
                      std::string_view email = "pilot@example.org", const std::string& from = "127.0.0.1",
                      const std::string& header = "Accept: */*") {
        return post(
            fmt::format("/customer/regist/{}/{}/{}/null", escaped(name), escaped(password), escaped(email)),
            from, header);
    }
    // Sends the MD5 digest of the password, where enrol() sends the password itself.
    std::string login(std::string_view name, std::string_view password = "secret",
                      const std::string& from = "127.0.0.1") {
        return post(fmt::format("/customer/auth/{}/{}", escaped(name), md5(password)), from);
    }
    std::string signature(std::string_view name, std::string_view score) const {
        return scoreDigest(options.keys, name, score);
    }
    // Without a signature the right one is made for the name and score given, so a refusal is then
    // due to something else. An empty one cannot be tested through this.
    std::string upload(std::string_view name, std::string_view score, std::string_view sign = {}) {
        return post(fmt::format("/ranking/score/SkyGlider/worldlb/{0}/{0}/{1}/{0}/{2}/null", escaped(name),
                                score, sign.empty() ? signature(name, score) : sign));
    }
    std::string ranking() { return post("/ranking/getRanks/SkyGlider/worldlb/uid1/0/30"); }
    /// The status of the reply to the path, and its Retry-After if it has one: "429 after 16 s".
    std::string refusal(const std::string& path, const std::string& from = "127.0.0.1") {
        // Uses the raw reply, since post() gives no headers.
        const std::string reply =
            exchange(from.c_str(), running->port(), postRequest(std::string(kBasePath) + path));
        const size_t wait = reply.find("\r\nRetry-After: ");
        // The status stands at character 9, right after "HTTP/1.1 ". The header's name with the
        // line end before it and the blank after it is 15 characters, and stoi() stops at the end
        // of the number.
        return reply.substr(9, 3) +
               (wait == reply.npos ? "" : fmt::format(" after {} s", std::stoi(reply.substr(wait + 15))));
    }
    std::string loginRefusal(std::string_view name, std::string_view password, const std::string& from) {
        return refusal(fmt::format("/customer/auth/{}/{}", escaped(name), md5(password)), from);
    }

    ScratchFolder folder;
    /// The time stands still unless a test moves it.
    std::atomic<std::time_t> now = 4102444800;
    // The clock reads `now` at each call, so a test that adds to it moves the service's time at
    // once. It is atomic because the service may read it on other threads meanwhile.
    Options options{.dataFolder = folder.path, .keys = Keys::generate(), .clock = [this] {
                        return std::chrono::system_clock::from_time_t(now);
                    }};
    // The last member, so it is destroyed first, while the clock and the folder it uses are still
    // there.
    std::optional<Service> running{options};
};

TEST_F(ServiceTest, TellsTheTimeOnlyForARightlySignedAddress) {
    const std::string time = R"({"ret":1000,"data":[],"timestamp":4102444800})";
    const std::string path = "/serviceconf/getModelConf/" + options.keys.appId + "/model";
    const std::string url = running->address() + path;
    // The signature covers the whole address and not just the path, followed by the secret key.
    const auto sign = [&](const std::string& text) { return "sign=" + md5(text + options.keys.secretKey); };

    EXPECT_EQ(postTo(url, sign(url).c_str()), time);
    // A player behind a proxy signs the https address it was told. The request itself arrives over
    // http, with that host in its header, and has to be accepted too.
    EXPECT_EQ(postTo(url, sign("https://sky.example/Vorta/index.php" + path).c_str(), "Host: sky.example"),
              time);

    EXPECT_EQ(postTo(url, ("sign=" + md5(url + "another key")).c_str()), kRefused);
    EXPECT_EQ(postTo(url, "sign="), kRefused);
    EXPECT_EQ(postTo(url), kRefused);
    // The signature is right for this address, so the refusal is due to the app's id alone.
    const std::string otherApp = running->address() + "/serviceconf/getModelConf/0123/model";
    EXPECT_EQ(postTo(otherApp, sign(otherApp).c_str()), kRefused);
}

TEST_F(ServiceTest, LogsInOnlyWithTheFirstRegistrationsPassword) {
    // A name without an account is refused in the same way as a wrong password.
    EXPECT_EQ(login("Ada", "abc"), kRefused);
    EXPECT_EQ(enrol("Ada", "abc"), welcome("Ada"));
    EXPECT_EQ(enrol("Ada", "other"), R"({"ret":1001})");
    EXPECT_EQ(login("Ada", "other"), kRefused);
    // The digest is written out, so that the test does not rest on md5() alone.
    EXPECT_EQ(post("/customer/auth/Ada/900150983cd24fb0d6963f7d28e17f72"),
              welcome("Ada")); // RFC 1321's "abc"
}

TEST_F(ServiceTest, SaysWhatIsWrongWithARegistration) {
    // Each case has one thing wrong: 1002 is for the email, 1003 for the name and 1004 for the
    // password. Names and passwords may have ten characters. The name with a NUL gives its length,
    // since the literal would otherwise end there; the two after it are UTF-8 cut short and an
    // encoded surrogate.
    const struct {
        std::string name, password, email;
        int ret;
    } cases[] = {
        {"Ada", "pw", "nobody", 1002},
        {"Ada", "pw", "@b.org", 1002},
        {"Ada", "pw", "a@b.", 1002},
        {"Ada", "pw", "a@b@c.org", 1002},
        {"", "pw", "a@b.org", 1003},
        {"   ", "pw", "a@b.org", 1003},
        {"elevenchars", "pw", "a@b.org", 1003},
        {"A\nda", "pw", "a@b.org", 1003},
        {{"A\0da", 4}, "pw", "a@b.org", 1003},
        {"Ad\xe4\xb8", "pw", "a@b.org", 1003},
        {"\xed\xa0\x80", "pw", "a@b.org", 1003},
        // What would let one name pass for another in the ranking: blanks at an end, or all blanks, by
        // Unicode's White_Space; control and format characters, the bidirectional and zero-width ones among
        // them.
        {" Ada", "pw", "a@b.org", 1003},
        {"Ada ", "pw", "a@b.org", 1003},
        {"\u00a0\u00a0\u00a0", "pw", "a@b.org", 1003},
        {"Ada\u00a0", "pw", "a@b.org", 1003},
        {"\u3000Ada", "pw", "a@b.org", 1003},
        {"Ada\u2028", "pw", "a@b.org", 1003},
        {"\u202eadA", "pw", "a@b.org", 1003},
        {"A\u2066da", "pw", "a@b.org", 1003},
        {"A\u061cda", "pw", "a@b.org", 1003},
        {"Ad\u200ba", "pw", "a@b.org", 1003},
        {"A\u200dda", "pw", "a@b.org", 1003},
        {"\ufeffAda", "pw", "a@b.org", 1003},
        {"Ada\u00ad", "pw", "a@b.org", 1003},
        // Default-ignorable characters, which are drawn as nothing, separators, and what Unicode has not
        // assigned; a mark that has nothing to combine with; and names that show nothing at an end.
        {"A\u034fda", "pw", "a@b.org", 1003},
        {"Ada\ufe0f", "pw", "a@b.org", 1003},
        {"A\U000e0100da", "pw", "a@b.org", 1003},
        {"A\u180bda", "pw", "a@b.org", 1003},
        {"A\u180fda", "pw", "a@b.org", 1003},
        {"\u115f", "pw", "a@b.org", 1003},
        {"A\u1160da", "pw", "a@b.org", 1003},
        {"\u3164\u3164", "pw", "a@b.org", 1003},
        {"A\uffa0da", "pw", "a@b.org", 1003},
        {"A\u2028da", "pw", "a@b.org", 1003},
        {"A\u2029da", "pw", "a@b.org", 1003},
        {"A\u0378da", "pw", "a@b.org", 1003},
        {"A\ufdd0da", "pw", "a@b.org", 1003},
        {"Ada\U0010ffff", "pw", "a@b.org", 1003},
        {"\u0301Ada", "pw", "a@b.org", 1003},
        {"\u0903Ada", "pw", "a@b.org", 1003},
        {"\u20ddAda", "pw", "a@b.org", 1003},
        {"\u2800", "pw", "a@b.org", 1003},
        {"\u2800\u2800\u2800", "pw", "a@b.org", 1003},
        {"\u2800Ada", "pw", "a@b.org", 1003},
        {"Ada\u2800", "pw", "a@b.org", 1003},
        {"Ada", "", "a@b.org", 1004},
        {"Ada", "elevenchars", "a@b.org", 1004},
    };
    // These are far more than twenty registrations from one address, so they also show that a
    // refused one does not count towards the hour's accounts.
    for (const auto& [name, password, email, ret] : cases)
        EXPECT_EQ(enrol(name, password, email), fmt::format(R"({{"ret":{}}})", ret)) << name << ' ' << email;
    // Shows that none of the refused registrations left an account behind.
    EXPECT_EQ(login("Ada", "pw"), kRefused);
}

TEST_F(ServiceTest, AnyPrintableNameArrivesAsOneSegment) {
    // The scores are all equal, so the order of the ranking is the order in which they were
    // reached, which is the order of the names below.
    Ranks expected;
    // Each name serves as the password too. The one with the rocket has ten characters in 31
    // bytes, so the limit cannot be counting bytes. escaped() leaves dots alone, so "." and ".."
    // also show that nothing resolves them like folders.
    for (const std::string name :
         {".", "..", "a/b", "%2F", "a+b c?#", "*", "');--", "一二三四五六七八九🚀", "A\u00a0da", "e\u0301",
          "\ue000", "\U0001f1eb\U0001f1f7", "A\u2800da", "\u304b\u3099", "\ud55c\uae00", "Zo\u00eb"}) {
        EXPECT_EQ(enrol(name, name), welcome(name));
        EXPECT_EQ(login(name, name), welcome(name));
        EXPECT_EQ(upload(name, "7"), kDone) << name;
        expected.emplace_back(name, 7);
    }
    EXPECT_EQ(ranking(), rankingOf(expected));
    // A quote and a backslash come back escaped, as JSON needs. This name gets no score, so it is
    // kept out of the ranking above.
    EXPECT_EQ(enrol(R"("\)"), welcome(R"(\"\\)"));
}

TEST_F(ServiceTest, RanksTheThirtyBestWithEachAccountsBestScore) {
    // An account without a score has no place in the ranking, so the list is empty and not one
    // entry with 0.
    enrol("idle");
    EXPECT_EQ(ranking(), rankingOf({}));

    Ranks expected;
    // 31 accounts score 0 to 300 in steps of 10. The later 300 of p0 puts it among the best and
    // pushes out p1 with its 10, so p2 to p30 and p0 make the thirty.
    for (int i = 0; i < 31; ++i) {
        const std::string name = fmt::format("p{}", i);
        enrol(name, "secret", "pilot@example.org",
              fmt::format("127.0.1.{}", i)); // each from an address of its own
        upload(name, std::to_string(i * 10));
        if (i >= 2)
            expected.emplace(expected.begin(), name, i * 10);
    }
    // A lower score is answered like any other but does not replace the best one.
    EXPECT_EQ(upload("p30", "5"), kDone);
    EXPECT_EQ(upload("p0", "300"), kDone);
    expected.emplace(expected.begin() + 1, "p0", 300); // behind p30, who got there first
    EXPECT_EQ(ranking(), rankingOf(expected));
}

TEST_F(ServiceTest, ARefusedScoreChangesNothing) {
    enrol("Ada");
    upload("Ada", "10");
    // A signature that is right for 10 must not pass for 99, nor may the beginning of the right
    // one.
    EXPECT_EQ(upload("Ada", "99", signature("Ada", "10")), kRefused);
    EXPECT_EQ(upload("Ada", "99", signature("Ada", "99").substr(0, 8)), kRefused);
    EXPECT_EQ(upload("stranger", "99"), kRefused);
    // All of these are signed correctly, so it is the number itself that is refused: negative, one
    // above the largest 32-bit int, followed by a letter, or empty.
    for (const char* score : {"-1", "2147483648", "99x", ""})
        EXPECT_EQ(upload("Ada", score), kRefused) << score;
    // The two names in the path must agree, even though the signature is right for one of them.
    EXPECT_EQ(post("/ranking/score/SkyGlider/worldlb/Ada/Bob/99/Ada/" + signature("Ada", "99") + "/null"),
              kRefused);
    EXPECT_EQ(ranking(), rankingOf({{"Ada", 10}}));
}

TEST_F(ServiceTest, KeepsItsDataOverARestartButNoPassword) {
    enrol("Ada", "swordfish");
    upload("Ada", "2147483647");
    // Asks for the same port again, so the new service must be able to bind it right after the old
    // one let go.
    options.port = running->port();
    // The service has to be closed before its file is read: until then, what it wrote may still be
    // in the log beside the file.
    running.reset();
    // The digest that logins send is as good as a password to the service, so it must not be in
    // the file either.
    EXPECT_THAT(folder.read("service.sqlite"), AllOf(HasSubstr("$argon2id$"), Not(HasSubstr("swordfish")),
                                                     Not(HasSubstr(md5("swordfish")))));

    running.emplace(options);
    EXPECT_EQ(login("Ada", "swordfish"), welcome("Ada"));
    EXPECT_EQ(ranking(), rankingOf({{"Ada", 2147483647}}));
}

TEST_F(ServiceTest, OnlyOneOfSimultaneousRegistrationsGetsTheName) {
    std::vector<std::future<std::string>> attempts;
    // An address may have two logins or registrations on their way; a third would be turned away.
    for (const char* password : {"a", "b"})
        attempts.push_back(std::async(std::launch::async, [=, this] { return enrol("Ada", password); }));
    std::vector<std::string> replies;
    replies.reserve(attempts.size());
    for (auto& attempt : attempts)
        replies.push_back(attempt.get());
    // Either of the two may win, so the replies are counted and not compared in order.
    EXPECT_EQ(std::ranges::count(replies, welcome("Ada")), 1);
    EXPECT_EQ(std::ranges::count(replies, R"({"ret":1001})"), 1);
}

TEST_F(ServiceTest, WrongPasswordsMakeANameWaitLongerEachTime) {
    ASSERT_EQ(enrol("Ada"), welcome("Ada"));
    // A name without an account is answered alike, so the answers tell nothing of who has one.
    for (const char* name : {"Ada", "Nobody"}) {
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(login(name, "wrong", "127.0.0.2"), kRefused) << name << i;
        // Then each wrong password doubles the wait before the next is tried, up to 15 minutes.
        // The refusal tells how long the wait lasts yet.
        for (const int waitSeconds : {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 900, 900}) {
            // Both addresses get the full wait, even with the right password. As the wait left is
            // then 1 s after waitSeconds - 1, asking meanwhile has not prolonged it.
            const std::string waitLeft = fmt::format("429 after {} s", waitSeconds);
            EXPECT_EQ(loginRefusal(name, "wrong", "127.0.0.2"), waitLeft) << name;
            EXPECT_EQ(loginRefusal(name, "secret", "127.0.0.3"), waitLeft) << name;
            now += waitSeconds - 1;
            EXPECT_EQ(loginRefusal(name, "wrong", "127.0.0.2"), "429 after 1 s") << name << waitSeconds;
            now += 1;
            // One password is tried when the wait is over. It is wrong again, which starts the
            // next wait of the list; after 512 s the doubling would give 1,024, and 900 is the
            // most.
            EXPECT_EQ(login(name, "wrong", "127.0.0.2"), kRefused) << name << waitSeconds;
        }
    }
    now += 900;
    EXPECT_EQ(login("Ada", "secret", "127.0.0.2"), welcome("Ada"));
    // Had the count gone on, the first wrong password would have started a wait and the next would
    // get 429.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(login("Ada", "wrong", "127.0.0.3"), kRefused)
            << "the right password did not clear the count " << i;
    EXPECT_EQ(login("Ada", "wrong", "127.0.0.3"), "429");
}

TEST_F(ServiceTest, ARefusalTellsTheWaitLeftInWholeSecondsRoundedUp) {
    // The fixture's clock has whole seconds only, so this test adds milliseconds of its own.
    std::atomic<int> milliseconds = 0;
    running.reset();
    options.clock = [&] {
        return std::chrono::system_clock::from_time_t(now) + std::chrono::milliseconds(milliseconds);
    };
    running.emplace(options);
    // The fifth starts a wait of 1 s, which is over at 1,000 ms.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(login("Nobody", "wrong"), kRefused);
    milliseconds = 1000;
    // The sixth, which sets a wait of 2 s.
    ASSERT_EQ(login("Nobody", "wrong"), kRefused);
    // The wait lasts from 1,000 to 3,000 ms. At 1,001 there are 1,999 ms left, told as 2 s; at
    // 2,999 there is 1 ms left, told as 1 s, where rounding down would say 0.
    for (const auto& [at, told] :
         {std::pair{1001, "429 after 2 s"}, {2000, "429 after 1 s"}, {2999, "429 after 1 s"}}) {
        milliseconds = at;
        EXPECT_EQ(loginRefusal("Nobody", "wrong", "127.0.0.1"), told) << at;
    }
    // The clock refers to a local variable, so the service must be gone before that is.
    running.reset();
}

TEST_F(ServiceTest, AWriteThatWaitedForAnotherProcesssLockIsToldToComeBackSoon) {
    ASSERT_EQ(enrol("Ada"), welcome("Ada"));
    {
        // Takes SQLite's lock for writing and leaves reading free, so registrations and scores are
        // refused while the ranking is still served.
        const HeldLock held(folder / "service.sqlite", "BEGIN IMMEDIATE");
        EXPECT_EQ(refusal("/customer/regist/Bob/secret/pilot%40example.org/null"), "503 after 3 s");
        EXPECT_EQ(refusal(fmt::format("/ranking/score/SkyGlider/worldlb/Ada/Ada/7/Ada/{}/null",
                                      signature("Ada", "7"))),
                  "503 after 3 s");
        EXPECT_THAT(ranking(), StartsWith(R"({"ret":1000,)"));
    }
    EXPECT_EQ(enrol("Bob"), welcome("Bob")) << "the refused registration kept the name or a sign-up";
}

TEST_F(ServiceTest, AStrangersGuessesNeverHoldBackAPlayersLoginFromHome) {
    running.reset();
    // A cheap hash, one pass over 8 KiB, since the test makes 3,200 logins in its loop.
    options.hashCost = {1, 8 << 10};
    running.emplace(options);
    ASSERT_EQ(enrol("Ada"), welcome("Ada"));
    // The stranger asks again and again, and so is the first whenever a wait ends; the player asks every few
    // seconds, for 1,000 s.
    int hashedGuesses = 0;
    int welcomes = 0;
    for (int second = 0; second < 1000; ++second, ++now) {
        for (int i = 0; i < 3; ++i)
            hashedGuesses += login("Ada", "wrong", "127.0.0.2") == kRefused;
        // Seconds 4, 9 and so on up to 999 make 200 logins, all of which must get through.
        if (second % 5 == 4)
            welcomes += login("Ada") == welcome("Ada");
    }
    EXPECT_EQ(welcomes, 200);
    // The first five are tried in seconds 0 and 1. Then the waits double, so one more is tried in
    // each of the seconds 2, 4, 8, 16, 32, 64, 128, 256 and 512, and the next would be at 1,024.
    // The player's right logins in between must not reset this.
    EXPECT_EQ(hashedGuesses, 5 + 9) << "the stranger's waits did not go on";
    EXPECT_EQ(login("Ada", "secret", "127.0.0.3"), "429") << "the stranger's wait held back no stranger";
}

TEST_F(ServiceTest, AnAccountsWaitGoesOnOverARestart) {
    // On a file from an older service too, which had nowhere to keep the count.
    running.reset();
    fs::remove(folder / "service.sqlite");
    // query() creates the missing file, so the service finds an older layout and has to add what
    // it lacks.
    query(folder / "service.sqlite", kOlderLayout);
    running.emplace(options);
    ASSERT_EQ(enrol("Ada"), welcome("Ada"));
    // Five wrong passwords start a wait of 1 s, and the sixth, a second later, one of 2 s.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(login("Ada", "wrong", "127.0.0.2"), kRefused);
    now += 1;
    ASSERT_EQ(login("Ada", "wrong", "127.0.0.2"), kRefused);
    running.reset();
    running.emplace(options);
    // One of the two seconds has passed, so the wait must still hold after the restart.
    now += 1;
    EXPECT_EQ(login("Ada", "secret", "127.0.0.2"), "429");
    EXPECT_EQ(login("Ada"), welcome("Ada")) << "its home was forgotten";
    now += 1;
    EXPECT_EQ(login("Ada", "secret", "127.0.0.2"), welcome("Ada"));
    running.reset();
    EXPECT_THAT(folder.read(folder / "service.sqlite"), Not(HasSubstr("127.0.0."))) << "an address was kept";
}

TEST_F(ServiceTest, OfGuessesFromManyAddressesAtOnceOnlyFiveAreTried) {
    ASSERT_EQ(enrol("Ada"), welcome("Ada"));
    for (const char* name : {"Ada", "Nobody"}) {
        // Each address has two on their way, which all arrive before the wait begins.
        std::vector<std::future<std::string>> guesses;
        for (int i = 0; i < 16; ++i)
            guesses.push_back(std::async(std::launch::async, [this, name, i] {
                return login(name, fmt::format("guess{}", i), fmt::format("127.0.0.{}", 2 + i / 2));
            }));
        std::vector<std::string> replies;
        for (auto& guess : guesses)
            replies.push_back(guess.get());
        // A guess has to count when it is let in and not when its hash is done. Otherwise all 16
        // would be let in before the first one was found wrong.
        EXPECT_EQ(std::ranges::count(replies, kRefused), 5) << name;
        EXPECT_EQ(std::ranges::count(replies, "429"), 11) << name;
    }
}

TEST_F(ServiceTest, AWaitingLoginIsTurnedAwayBeforeItTakesAPlaceAtHashing) {
    ASSERT_EQ(enrol("Ada"), welcome("Ada"));
    for (int i = 0; i < 5; ++i)
        login("Nobody", "wrong");
    // Logins for the waiting name are answered at once, before their bodies come.
    std::vector<LoopbackClient> waiting;
    // The connections stay open in the vector until the end, so a place that one of them held
    // would still be held at the last login.
    waiting.reserve(2);
    for (int i = 0; i < 2; ++i) {
        waiting.emplace_back("127.0.0.2", running->port());
        // Announces a body of one byte and never sends it, so a reply can only come from the head.
        waiting.back().send(fmt::format("POST /Vorta/index.php/customer/auth/Nobody/{} HTTP/1.1\r\nHost: "
                                        "127.0.0.1\r\nContent-Length: 1\r\n\r\n",
                                        md5("secret")));
        EXPECT_THAT(waiting.back().receive(1s),
                    AllOf(StartsWith("HTTP/1.1 429 "), HasSubstr("\r\nRetry-After: 1\r\n")));
    }
    EXPECT_EQ(login("Ada", "secret", "127.0.0.2"), welcome("Ada"));
}

TEST_F(ServiceTest, AnAddressMakesTwentyAccountsAnHour) {
    const auto made = [&](int first, int count) {
        for (int i = first; i < first + count; ++i)
            EXPECT_EQ(enrol(fmt::format("p{}", i)), welcome(fmt::format("p{}", i))) << i;
    };
    made(0, 10);
    // Names that are taken or wrong make no account, and use up nothing.
    EXPECT_EQ(enrol("p0"), R"({"ret":1001})");
    EXPECT_EQ(enrol("p 0 "), R"({"ret":1003})");
    now += 1800;
    // Ten accounts are now half an hour old and ten are new, which makes the twenty. The wait is
    // told for the older ten: 3,600 - 1,800 s.
    made(10, 10);
    // A refusal tells how long until the oldest of the hour's accounts is an hour old.
    const std::string late = "/customer/regist/late/secret/pilot%40example.org/null";
    EXPECT_EQ(refusal(late), "429 after 1800 s");
    EXPECT_EQ(enrol("late", "secret", "pilot@example.org", "127.0.0.2"), welcome("late"));
    now += 1799;
    EXPECT_EQ(refusal(late), "429 after 1 s");
    now += 1;
    // The first ten are an hour old and no longer count, so ten more fit. The oldest that count
    // are then those made at 1,800 s, which leaves 1,800 s again.
    made(20, 10);
    EXPECT_EQ(refusal(late), "429 after 1800 s");
    // The limit is for new accounts; logging in from the same address goes on.
    EXPECT_EQ(login("p19"), welcome("p19"));

    // The addresses of one IPv6 /64, here as a proxy names them, make twenty between them.
    running.reset();
    // The header is believed only from the proxy's address, so enrolAt() connects from it.
    options.proxyAddress = "127.0.0.5";
    running.emplace(options);
    const auto enrolAt = [&](std::string_view name, std::string_view client) {
        return enrol(name, "secret", "pilot@example.org", "127.0.0.5",
                     fmt::format("X-Forwarded-For: {}", client));
    };
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(enrolAt(fmt::format("v{}", i), fmt::format("2001:db8:0:1::{:x}", i + 1)),
                  welcome(fmt::format("v{}", i)));
    // The first four groups are the same as those of the twenty, so it is in their /64 although
    // the rest differs. The next address differs in the fourth group.
    EXPECT_EQ(enrolAt("v20", "2001:db8:0:1:ffff::1"), "429");
    EXPECT_EQ(enrolAt("v20", "2001:db8:0:2::1"), welcome("v20"));
}

TEST_F(ServiceTest, ANameThatLooksLikeATakenOneIsTaken) {
    // The third pair is one letter written as a single character and as a letter with a combining
    // accent. The last has "rn" for "m" and a capital O for the zero.
    const struct {
        std::string first, second;
    } lookalikes[] = {
        {"alice", "\u0430lice"}, // a Cyrillic a
        {"a b", "a\u00a0b"},     // a no-break space
        {"\u00e9mile", "e\u0301mile"},
        {"m0on", "rnOon"},
    };
    for (const auto& [first, second] : lookalikes) {
        EXPECT_EQ(enrol(first), welcome(first));
        EXPECT_EQ(enrol(second), R"({"ret":1001})") << second;
        // The name is taken but is not another name for the account: the right password does not
        // log in under it.
        EXPECT_EQ(login(second), kRefused) << second;
    }
    // Case and accents make other names.
    for (const char* name : {"Renee", "ren\u00e9e", "renee", "Ren\u00e9e"})
        EXPECT_EQ(enrol(name), welcome(name));
}

TEST_F(ServiceTest, StoresAHashAgainAtTheNewCostOnItsNextRightLogin) {
    // at(0) throws if there is no such account, so a missing row cannot pass for an empty hash.
    const auto hashOf = [&](const char* name) {
        return query(folder / "service.sqlite",
                     fmt::format("SELECT password_hash FROM accounts WHERE name = '{}'", name))
            .at(0);
    };
    enrol("Bob");
    EXPECT_THAT(hashOf("Bob"), StartsWith("$argon2id$v=19$m=19456,t=2,p=1$"));

    running.reset();
    // 64 MiB are the m=65536 of the stored hash, which counts in KiB.
    options.hashCost = {.passes = 2, .bytes = size_t(64) << 20};
    running.emplace(options);
    enrol("Ada");
    const std::string older = hashOf("Ada");
    EXPECT_THAT(older, StartsWith("$argon2id$v=19$m=65536,t=2,p=1$"));

    running.reset();
    options.hashCost = {};
    running.emplace(options);
    // A wrong password must not be hashed in place of the old one, so the row stays as it was.
    EXPECT_EQ(login("Ada", "wrong"), kRefused);
    EXPECT_EQ(hashOf("Ada"), older);
    // The old hash is checked at the cost written in it, and only then replaced by one at the
    // present cost.
    EXPECT_EQ(login("Ada"), welcome("Ada"));
    EXPECT_THAT(hashOf("Ada"), StartsWith("$argon2id$v=19$m=19456,t=2,p=1$"));
    // The hash stored again must still be that of the right password, and of no other.
    EXPECT_EQ(login("Ada"), welcome("Ada"));
    EXPECT_EQ(login("Ada", "wrong"), kRefused);
}

TEST_F(ServiceTest, ServesAnOlderFileWithNullsAndIndexesIt) {
    running.reset();
    fs::remove(folder / "service.sqlite");
    query(
        folder / "service.sqlite",
        fmt::format("{}; INSERT INTO accounts VALUES (NULL, NULL, 5, 1), ('Ada', NULL, 3, 2), ('Bob', NULL, "
                    "NULL, NULL)",
                    kOlderLayout));
    running.emplace(options);
    // The NULL name is shown as an empty one, and Bob, whose score is NULL, is left out.
    EXPECT_EQ(ranking(), rankingOf({{"", 5}, {"Ada", 3}}));
    // An account without a hash lets nobody in, whatever the password.
    EXPECT_EQ(login("Ada"), kRefused);
    // A first score has no best to compare with, so the NULL must give way to it.
    EXPECT_EQ(upload("Bob", "4"), kDone);
    EXPECT_EQ(ranking(), rankingOf({{"", 5}, {"Bob", 4}, {"Ada", 3}}));

    // Neither the ranking nor a new best reads every account.
    const auto plan = [&](const char* sql) {
        return fmt::format("{}", fmt::join(query(folder / "service.sqlite", sql), "; "));
    };
    // "TEMP B-TREE" in the plan would mean that SQLite sorts the rows itself, and so reads every
    // one with a score before it gives thirty.
    EXPECT_THAT(plan("EXPLAIN QUERY PLAN SELECT name, best_score FROM accounts WHERE best_score IS NOT NULL "
                     "ORDER BY best_score DESC, best_order LIMIT 30"),
                AllOf(HasSubstr("USING INDEX"), Not(HasSubstr("TEMP B-TREE"))));
    EXPECT_THAT(plan("EXPLAIN QUERY PLAN SELECT MAX(best_order) FROM accounts"), HasSubstr("INDEX"));
}

TEST_F(ServiceTest, KeepsTheLookalikeNamesOfAnOlderFileAndRefusesNewOnes) {
    running.reset();
    fs::remove(folder / "service.sqlite");
    // Two names that look alike are in the file already. The service must start on it all the
    // same, so it cannot demand that lookalikes be unique among old rows.
    query(folder / "service.sqlite",
          fmt::format("{}; INSERT INTO accounts VALUES ('alice', NULL, 5, 1), ('\u0430lice', NULL, 4, 2), "
                      "('Bob', NULL, NULL, NULL), (NULL, NULL, NULL, NULL)",
                      kOlderLayout));
    running.emplace(options);
    // Looks like both of the kept names and equals neither, so it is refused for its looks alone;
    // the Bob below it likewise.
    EXPECT_EQ(enrol("al\u0456ce"), R"({"ret":1001})");
    EXPECT_EQ(enrol("B\u043eb"), R"({"ret":1001})");
    EXPECT_EQ(enrol("Rob"), welcome("Rob"));
    EXPECT_EQ(ranking(), rankingOf({{"alice", 5}, {"\u0430lice", 4}}));
    // A covering index answers the question from the index itself, without reading the accounts.
    EXPECT_THAT(
        fmt::format("{}", fmt::join(query(folder / "service.sqlite",
                                          "EXPLAIN QUERY PLAN SELECT 1 FROM accounts WHERE skeleton = 'x'"),
                                    "; ")),
        HasSubstr("USING COVERING INDEX lookalikes"));
}

TEST_F(ServiceTest, AnswersNothingButItsRequests) {
    // Too few segments, none at all, one too many, percent signs without two hexadecimal digits
    // after them, and a way out of the base path.
    for (const char* path : {"", "/customer/auth/Ada", "/customer/auth/a/b/c", "/customer/auth/%zz/x",
                             "/customer/auth/x/%4", "/../service.sqlite"})
        EXPECT_EQ(post(path), "404") << path;
    EXPECT_EQ(post('/' + std::string(8000, 'x')), "404");

    const std::string login = running->address() + "/customer/auth/a/b";
    EXPECT_EQ(postTo(login, std::string(5000, 'x').c_str()), "413");
    EXPECT_EQ(postTo(login, "", "Content-Length:"), kRefused);

    // The head may hold 16 KiB, and the body 4 KiB.
    const auto filler = [](size_t length) { return "X-Filler: " + std::string(length, 'x'); };
    // kRefused shows that the request got as far as the password check. There are three such
    // logins here, fewer than the five after which the name would wait.
    EXPECT_EQ(postTo(login, "", filler(16000).c_str()), kRefused);
    EXPECT_EQ(postTo(login, "", filler(16384).c_str()), "431");
    // 4,096 bytes is the most that passes, and one more is refused.
    EXPECT_EQ(postTo(login, std::string(4096, 'x').c_str()), kRefused);
    EXPECT_EQ(postTo(login, std::string(4097, 'x').c_str()), "413");
}

TEST(Accounts, ArePrivateFromTheirFirstByte) {
    const ScratchFolder folder;
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The watch is set before the files are made, or their first events would be lost. IN_ATTRIB
    // tells of changed permissions.
    ASSERT_GE(inotify_add_watch(watch, folder.path.c_str(), IN_CREATE | IN_ATTRIB), 0);
    // Without a mask, the permissions seen below are those that the code asked for, and not what
    // the tests' environment took away. The mask belongs to the whole process, so it is put back.
    const mode_t usualMask = umask(0);
    {
        Accounts accounts(folder / "service.sqlite");
        accounts.add("Ada", md5("secret"));
    }
    umask(usualMask);

    // Permissions that were set after it was made would have come too late for a reader who had opened it.
    // The key of the digests of addresses, too, is for the service alone.
    for (const char* file : {"service.sqlite", "service-addresses.key"})
        EXPECT_EQ(std::filesystem::status(folder / file).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << file;
    std::vector<std::string> changes;
    // The kernel writes whole event structures into it, so it must be aligned like one.
    alignas(inotify_event) char events[4096];
    // The descriptor does not block, so once no event is left read() gives -1 and the loop ends.
    for (ssize_t size = 0; (size = read(watch, events, sizeof events)) > 0;)
        for (const char* at = events; at < events + size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            changes.push_back(
                fmt::format("{} {}", event->mask & IN_CREATE ? "made" : "changed", event->name));
            // Events vary in length: the name follows the fixed part, and `len` covers it with its
            // padding.
            at += sizeof(inotify_event) + event->len;
        }
    close(watch);
    // Shows that the watch saw the files at all; without that, the missing changes below would
    // prove nothing.
    EXPECT_THAT(changes, Contains("made service.sqlite"));
    EXPECT_THAT(changes, Contains("made service-addresses.key"));
    EXPECT_THAT(changes, AllOf(Not(Contains("changed service.sqlite")),
                               Not(Contains("changed service-addresses.key"))))
        << fmt::format("{}", fmt::join(changes, "\n"));
}

TEST(Accounts, AnswerATakenNameWithoutHashing) {
    const ScratchFolder folder;
    Accounts(folder / "service.sqlite").add("Ada", md5("secret"));
    Accounts beyondReach(folder / "service.sqlite", {.passes = 0}); // no hash can be had at this cost
    // Gives false and does not throw, so the name was looked up before any hash was tried. Bob,
    // whose name is free, gets as far as the hash and throws.
    EXPECT_FALSE(beyondReach.add("Ada", md5("other")));
    EXPECT_THROW(beyondReach.add("Bob", md5("other")), std::runtime_error);
}

TEST(Accounts, GiveOnlyOneOfLookalikeNamesRegisteredAtOnce) {
    const ScratchFolder folder;
    Accounts accounts(folder / "service.sqlite");
    // Each is hashed beside the others, after none of them was found taken.
    const std::string names[] = {"alice", "\u0430lice", "al\u0456ce", "\u0430l\u0456c\u0435"};
    std::vector<std::future<bool>> added;
    for (const std::string& name : names)
        added.push_back(
            std::async(std::launch::async, [&, name] { return accounts.add(name, md5("secret")); }));
    int made = 0;
    for (auto& each : added)
        made += each.get();
    // Finding the name free before the hash is not enough, so it has to be decided again when the
    // account is stored.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(query(folder / "service.sqlite", "SELECT COUNT(*) FROM accounts"),
              std::vector<std::string>{"1"});
}

TEST(Accounts, MakeTheirFoldersForTheOwnerAlone) {
    const ScratchFolder folder;
    // Without a mask, folders made with the usual permissions would come out open to everyone.
    const mode_t usualMask = umask(0);
    const Accounts accounts(folder / "accounts/data/service.sqlite");
    Keys::loadOrGenerate(folder / "keys/data");
    umask(usualMask);
    // The folders in between are checked too, since each is made on the way to the last.
    for (const char* made : {"accounts", "accounts/data", "keys", "keys/data"})
        EXPECT_EQ(fmt::format("{:o}", int(fs::status(folder / made).permissions())), "700") << made;
}

/// Runs the work on a thread that files' permissions bind even when the tests run as root.
void withoutOverridingPermissions(const std::function<void()>& work) {
    // On Linux these system calls change the calling thread only, so the rest of the tests keep
    // their rights once this thread ends. An exception that left work() would end the whole
    // program.
    std::thread([&] {
        __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
        // Version 3 holds the sets in two halves of 32 bits. The three rights cleared below are
        // all in the first.
        __user_cap_data_struct capabilities[2]{};
        syscall(SYS_capget, &header, capabilities);
        capabilities[0].effective &=
            ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH) | (1U << CAP_FOWNER));
        syscall(SYS_capset, &header, capabilities);
        work();
    }).join();
}

TEST(Accounts, SayOnceAtTheStartThatTheirFileCannotBeWritten) {
    // A folder needs the right to execute for the files in it to be reached.
    constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::owner_exec;
    const struct {
        const char* what;
        std::function<void(const fs::path& folder)> unwritable;
    } cases[] = {
        {"a read-only file",
         [](const fs::path& folder) { fs::permissions(folder / "service.sqlite", kReadOnly); }},
        // As on a read-only disk: the write-ahead log beside the file can be read, but not written.
        {"a read-only file, log and folder",
         [](const fs::path& folder) {
             for (const auto& entry : fs::directory_iterator(folder))
                 fs::permissions(entry.path(), kReadOnly);
             fs::permissions(folder, kReadOnly);
         }},
        // A file of an older service kept its journal in a file of its own, which a read-only folder refuses.
        {"an older file in a read-only folder",
         [](const fs::path& folder) {
             // Leaves the write-ahead log for the older kind of journal. That writes to the
             // folder, so it comes before the permissions.
             query(folder / "service.sqlite", "PRAGMA journal_mode = DELETE");
             fs::permissions(folder, kReadOnly);
         }},
        {"a file from before the key's check, in a read-only folder",
         [](const fs::path& folder) {
             query(folder / "service.sqlite", "DROP TABLE key_checks; PRAGMA journal_mode = DELETE");
             fs::permissions(folder, kReadOnly);
         }},
    };
    for (const auto& [what, unwritable] : cases) {
        const ScratchFolder folder;
        const fs::path file = folder / "service.sqlite";
        {
            // Closed again at the end of this block, so each case changes a file that nobody has
            // open.
            Accounts accounts(file);
            accounts.add("Ada", md5("secret"));
            accounts.submitScore("Ada", 7);
        }
        unwritable(folder.path);
        withoutOverridingPermissions([&] {
            // The Accounts below live in a block of their own, so what they print at their end is
            // captured too.
            testing::internal::CaptureStderr();
            {
                Accounts accounts(file);
                EXPECT_EQ(accounts.top(30).size(), 1) << what;
                EXPECT_TRUE(accounts.verify("Ada", md5("secret"))) << what;
                EXPECT_THROW(accounts.submitScore("Ada", 8), FileUnwritable) << what;
                EXPECT_THROW(accounts.add("Bob", md5("secret")), FileUnwritable) << what;
                // Wrong passwords count all the same, and a right one is let in.
                Guesses guesses(std::chrono::system_clock::now, accounts);
                // Each guess counts when it is admitted, so the sixth meets the wait although no
                // count could be written.
                for (int i = 0; i < 5; ++i)
                    EXPECT_TRUE(guesses.admit("Ada", "192.0.2.1")) << what;
                EXPECT_FALSE(guesses.admit("Ada", "192.0.2.1")) << what;
                EXPECT_NO_THROW(guesses.signedIn("Ada", "192.0.2.1")) << what;
            }
            const std::string said = testing::internal::GetCapturedStderr();
            // The comparison is exact: the refused writes and the guesses that could not be kept
            // add no line of their own.
            EXPECT_EQ(said, fmt::format("service: {} is read-only, so the ranking is served but no account "
                                        "or score is kept\n",
                                        file.string()))
                << what;
        });
        // Given back so that the scratch folder can be emptied.
        for (const auto& entry : fs::directory_iterator(folder.path))
            fs::permissions(entry.path(), fs::perms::owner_all);
        fs::permissions(folder.path, fs::perms::owner_all);
    }
}

TEST(Accounts, ReadWhileAWriteWaitsForAnotherProcessAndSayOnceThatTheFileIsLocked) {
    // With a write-ahead log, even BEGIN EXCLUSIVE leaves readers alone, and a reader does not
    // hold up a writer. So the first two cases stop writes only, and the third stops nothing.
    const struct {
        const char* begin;
        bool holdsWrites;
    } cases[] = {
        {"BEGIN IMMEDIATE", true},
        {"BEGIN EXCLUSIVE", true},
        // What a backup holds, or anyone who reads the file.
        {"BEGIN; SELECT COUNT(*) FROM accounts", false},
    };
    for (const auto& [begin, holdsWrites] : cases) {
        const ScratchFolder folder;
        const fs::path file = folder / "service.sqlite";
        Accounts accounts(file, {1, 8 << 10});
        Guesses guesses(std::chrono::system_clock::now, accounts);
        ASSERT_TRUE(accounts.add("Ada", md5("secret")));
        testing::internal::CaptureStderr();
        {
            const HeldLock held(file, begin);
            // A wrong password waits to be written, holding what a write holds, while the ranking is read and
            // the event loop asks whether a login waits.
            auto guessing = std::async(std::launch::async, [&] { return guesses.admit("Ada", "192.0.2.1"); });
            // Gives the guess time to reach the lock before the reads begin.
            std::this_thread::sleep_for(200ms);
            EXPECT_EQ(accounts.top(30).size(), 0) << begin;
            EXPECT_FALSE(guesses.isWaiting("Ada", "192.0.2.2")) << begin;
            // Still waiting after both reads means that they did not queue behind it. In the case
            // that holds no writes it must be done by now.
            EXPECT_EQ(guessing.wait_for(0s) == std::future_status::timeout, holdsWrites)
                << begin << ": the reads waited for the write";
            // The guess is admitted although it could not be written, so its count is kept in
            // memory until the file is free.
            EXPECT_TRUE(guessing.get()) << begin;
            if (holdsWrites) {
                EXPECT_THROW(accounts.submitScore("Ada", 8), FileLocked) << begin;
                EXPECT_THROW(accounts.add("Bob", md5("secret")), FileLocked) << begin;
            }
        }
        // The lock is gone with its block, and this is the first write after it; the count from
        // memory has to reach the file as well.
        EXPECT_TRUE(accounts.submitScore("Ada", 9)) << begin;
        EXPECT_EQ(query(file, "SELECT wrong FROM guesses WHERE name = 'Ada'"), std::vector<std::string>{"1"})
            << begin << ": the wrong password was lost";
        const std::string said = testing::internal::GetCapturedStderr();
        // Three writes met the lock, and yet there is one line for its beginning and one for its
        // end.
        EXPECT_EQ(said, holdsWrites
                            ? fmt::format("service: {0} is locked by another process, so the ranking is "
                                          "served but no account or score is kept until it is free\n"
                                          "service: {0} takes what is written again, and what waited for "
                                          "it in memory is written\n",
                                          file.string())
                            : "")
            << begin;
    }
}

TEST(Accounts, SayOnceWhenTheKeyOfTheHomesIsNotTheOneThatMadeThem) {
    // Has the form of a real key, so it is accepted as another key and not refused as damaged.
    const std::string otherKey = std::string(64, 'a') + "\n";
    // Without this row the file looks like one from before the check was kept.
    constexpr const char* kForgetTheCheck = "DELETE FROM key_checks";
    const struct {
        const char* what;
        const char* sql;
        bool isRemoved;
        const char* written;
        bool isSaid;
    } cases[] = {
        {"the same key", nullptr, false, nullptr, false},
        {"the key removed", nullptr, true, nullptr, true},
        {"the key replaced", nullptr, false, otherKey.c_str(), true},
        // A file from before the check has its first start.
        {"a file from before, with its key", kForgetTheCheck, false, nullptr, false},
        {"a file from before, without its key", kForgetTheCheck, true, nullptr, true},
    };
    for (const auto& [what, sql, isRemoved, written, isSaid] : cases) {
        const ScratchFolder folder;
        const fs::path file = folder / "service.sqlite";
        const fs::path key = folder / "service-addresses.key";
        {
            Accounts accounts(file, {1, 8 << 10});
            Guesses guesses(std::chrono::system_clock::now, accounts);
            ASSERT_TRUE(accounts.add("Ada", md5("secret")));
            // Two homes, which are the 2 in the expected message.
            for (const char* home : {"192.0.2.1", "192.0.2.2"})
                guesses.signedIn("Ada", home);
        }
        if (sql)
            query(file, sql);
        if (isRemoved)
            fs::remove(key);
        if (written)
            folder.write(key, written);
        // The first start tells of the new key and stores its check, so the second finds them
        // matching and says nothing.
        for (const bool isFirst : {true, false}) {
            testing::internal::CaptureStderr();
            Accounts(file, {1, 8 << 10});
            EXPECT_EQ(
                testing::internal::GetCapturedStderr(),
                isSaid && isFirst
                    ? fmt::format("service: {} is a new key, so 2 homes kept in {} no longer match: each "
                                  "player's address becomes a home again at its next right login\n",
                                  key.string(), file.string())
                    : "")
                << what << (isFirst ? "" : ", at the start after");
        }
    }
}

TEST_F(ServiceTest, SaysWhyItCannotStart) {
    // Reads the options when it is called, so each change below is seen by the next start. The
    // fixture's service keeps running meanwhile.
    const auto start = [&] { Service second(options); };
    options.port = running->port();
    EXPECT_THAT(start, ThrowsMessage<std::runtime_error>(StartsWith("cannot listen on 127.0.0.1")));

    // A port that is free again, so the failures from here on are due to the folder alone.
    options.port = 0;
    // 999 letters are no SQLite database. The message must name the file, so that its owner can
    // find it.
    options.dataFolder = folder.write("damaged/service.sqlite", std::string(999, 'x')).parent_path();
    EXPECT_THAT(start, ThrowsMessage<std::runtime_error>(HasSubstr("damaged/service.sqlite")));
    // Another key would make the homes of every account strangers.
    options.dataFolder = folder.write("key/service-addresses.key", "0123").parent_path();
    EXPECT_THAT(start, ThrowsMessage<std::runtime_error>(HasSubstr("key/service-addresses.key is damaged")));

    // Whoever may write to the folder could have it lead to a file of someone else's.
    options.dataFolder = folder / "linked";
    fs::create_directory(options.dataFolder);
    // The link leads to a file that does not exist, which opening the database through it would
    // create.
    fs::create_symlink(folder / "elsewhere", options.dataFolder / "service.sqlite");
    EXPECT_THAT(start,
                ThrowsMessage<std::runtime_error>(HasSubstr("linked/service.sqlite is a symbolic link")));
    // Shows that the link was found before anything was opened through it.
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
}

// Each emplace() destroys the service before it, which has only just started. A stop that came too
// early to be noticed would leave the test hanging here.
TEST_F(ServiceTest, CanBeStoppedRightAfterItsStart) {
    for (int i = 0; i < 20; ++i)
        running.emplace(options);
    // Taken beforehand, since there is no service to ask after the reset.
    const std::string address = running->address();
    running.reset();
    // "0" in place of a status means that no reply came, so the port is closed.
    EXPECT_EQ(postTo(address), "0");
}

} // namespace
} // namespace service
