#include "service/Keys.h"
#include "service/Text.h"
#include "tests/desktop/Process.h"
#include "tests/support/Loopback.h"
#include "tests/support/ScratchFolder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <atomic>
#include <thread>

namespace service {
namespace {

using namespace std::chrono_literals;
using testing::StartsWith;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kRankingPath = "/Vorta/index.php/ranking/getRanks/SkyGlider/worldlb/uid1/0/30";
constexpr std::string_view kRanking = R"({"ret":1000,"data":{"ranks":[)";

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The program as players run it alone, mistreated over loopback.
class HostileClientTest : public testing::Test {
protected:
    HostileClientTest() {
        // Four hundred connections, and the test's own files.
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 4096));
        setrlimit(RLIMIT_NOFILE, &files);
    }

    void SetUp() override {
        constexpr std::string_view kServing = "Serving at http://127.0.0.1:";
        ASSERT_TRUE(service.prints("/Vorta/index.php\n")) << service.output;
        port = std::stoi(service.output.substr(service.output.find(kServing) + kServing.size()));
    }

    std::string ask(const char* from, std::string_view path) const {
        return bodyOf(exchange(from, port, postRequest(path)));
    }

    ScratchFolder folder;
    Keys keys = Keys::generate();
    Process service{fmt::format(
        "CIRRUS_APP_ID={} CIRRUS_SECRET_KEY={} CIRRUS_SCORE_SALT={} '{}' --port 0 --data '{}'", keys.appId,
        keys.secretKey, keys.scoreSalt, CIRRUS_SERVICE_PROGRAM, folder.path.string())};
    int port = 0;
};

TEST_F(HostileClientTest, AFloodOfHeadersOrBodyIsRefusedAndForgotten) {
    const std::string start = "POST /Vorta/index.php/customer/auth/a/b HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const struct {
        const char* what;
        std::string head, filler;
    } floods[] = {
        {"header lines", start, "X-Filler: " + std::string(1000, 'x') + "\r\n"},
        {"one endless header", start + "X-Filler: ", std::string(1 << 16, 'x')},
        {"a stated body", start + "Content-Length: 52428800\r\n\r\n", std::string(1 << 16, 'x')},
        {"a chunked body", start + "Transfer-Encoding: chunked\r\n\r\n",
         fmt::format("{:x}\r\n{}\r\n", 1 << 16, std::string(1 << 16, 'x'))},
    };
    for (const auto& [what, head, filler] : floods) {
        const Flood flooded = flood(service.pid(), port, head, filler);
        fmt::print("{}: the service grew by {} KiB, and shut the flood off after {} KiB\n", what,
                   flooded.growthKiB, flooded.sentBytes >> 10);
        EXPECT_LT(flooded.sentBytes, kFloodBytes) << what << " was taken in whole";
        EXPECT_LE(flooded.growthKiB, kMostGrowthKiB) << what;
        EXPECT_THAT(ask("127.0.0.1", kRankingPath), StartsWith(kRanking)) << what;
    }
}

TEST_F(HostileClientTest, TricklingConnectionsHoldNobodyElseUp) {
    constexpr int kTricklers = 400;
    constexpr int kSeconds = 12;
    const std::string request = postRequest(kRankingPath);
    const Clock::time_point start = Clock::now();
    std::vector<LoopbackClient> tricklers;
    tricklers.reserve(kTricklers);
    for (int i = 0; i < kTricklers; ++i)
        tricklers.emplace_back(fmt::format("127.0.0.{}", 2 + i % 20).c_str(), port);

    std::vector<double> endedMs(kTricklers, -1);
    double slowestMs = 0;
    for (int second = 0; second < kSeconds; ++second) {
        for (int i = 0; i < kTricklers; ++i)
            if (endedMs[i] < 0 && tricklers[i].hasEnded())
                endedMs[i] = millisecondsSince(start);
            else if (endedMs[i] < 0)
                tricklers[i].send(request.substr(second, 1));

        const Clock::time_point asked = Clock::now();
        EXPECT_THAT(ask("127.0.0.1", kRankingPath), StartsWith(kRanking)) << second;
        const double answerMs = millisecondsSince(asked);
        EXPECT_LT(answerMs, 1000) << second;
        slowestMs = std::max(slowestMs, answerMs);
        std::this_thread::sleep_until(start + (second + 1) * 1s);
    }

    // The others were turned away, or made room for those who came after them.
    const auto admitted = std::ranges::count_if(endedMs, [](double ms) { return ms < 0 || ms > 5000; });
    fmt::print(
        "{} of {} tricklers were let in; the slowest ranking took {:.1f} ms; the last trickler ended after "
        "{:.0f} ms\n",
        admitted, kTricklers, slowestMs, std::ranges::max(endedMs));
    EXPECT_GT(admitted, 0);
    EXPECT_LT(admitted, kTricklers) << "nothing is capped";
    EXPECT_THAT(endedMs, testing::Each(testing::AllOf(testing::Ge(0), testing::Lt(kSeconds * 1000))))
        << "a trickler was let go on";
}

TEST_F(HostileClientTest, AFloodOfLoginsSlowsOnlyItsOwnAddress) {
    const std::string welcome = R"({"ret":1000,"data":{"account":"Ada"}})";
    ASSERT_EQ(ask("127.0.0.1", "/Vorta/index.php/customer/regist/Ada/secret/a%40b.org/null"), welcome);
    const auto timedLogin = [&] {
        const Clock::time_point asked = Clock::now();
        EXPECT_EQ(ask("127.0.0.1", "/Vorta/index.php/customer/auth/Ada/" + md5("secret")), welcome);
        return millisecondsSince(asked);
    };
    const double aloneMs = timedLogin();

    std::atomic<bool> isFlooding = true;
    std::atomic<int> refusedGuesses = 0;
    constexpr int kGuessers = 32;
    std::vector<std::jthread> guessers;
    guessers.reserve(kGuessers);
    for (int i = 0; i < kGuessers; ++i)
        guessers.emplace_back([&, guess = "/Vorta/index.php/customer/auth/Ada/" + md5(std::to_string(i))] {
            while (isFlooding)
                if (ask("127.0.0.2", guess) == R"({"ret":1005})")
                    ++refusedGuesses;
                else // turned away, since the address has too many connections
                    std::this_thread::sleep_for(10ms);
        });
    std::this_thread::sleep_for(1s);
    constexpr int kLogins = 5;
    std::vector<double> floodedMs;
    floodedMs.reserve(kLogins);
    for (int i = 0; i < kLogins; ++i)
        floodedMs.push_back(timedLogin());
    isFlooding = false;
    guessers.clear();

    fmt::print("a right login took {:.0f} ms alone, and {:.0f} ms among {} wrong guesses\n", aloneMs,
               fmt::join(floodedMs, ", "), refusedGuesses.load());
    EXPECT_THAT(floodedMs, testing::Each(testing::Lt(1000)));
    EXPECT_GT(refusedGuesses, 5) << "the guesses never reached the hashing";
}

} // namespace
} // namespace service
