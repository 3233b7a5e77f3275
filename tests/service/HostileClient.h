#pragma once

#include "service/Keys.h"
#include "service/Text.h"
#include "tests/desktop/Process.h"
#include "tests/support/Loopback.h"
#include "tests/support/ScratchFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sched.h>
#include <sys/resource.h>

#include <atomic>
#include <thread>

namespace service {

using namespace std::chrono_literals;
using testing::StartsWith;
using Steady = std::chrono::steady_clock;

inline constexpr std::string_view kRankingPath =
    "/Vorta/index.php/ranking/getRanks/SkyGlider/worldlb/uid1/0/30";
inline constexpr std::string_view kRanking = R"({"ret":1000,"data":{"ranks":[)";
inline constexpr std::string_view kWelcome = R"({"ret":1000,"data":{"account":"Ada"}})";
inline constexpr std::string_view kRefusal = "HTTP/1.1 503 ";
inline const std::string kRegistration = "/Vorta/index.php/customer/regist/Ada/secret/a%40b.org/null";
inline const std::string kRightLogin = "/Vorta/index.php/customer/auth/Ada/" + md5("secret");
inline const std::string kWrongLogin = "/Vorta/index.php/customer/auth/Ada/" + md5("guess");

/// A wrong login that is hashed however often it is sent: each name makes a guesser wait only after five.
inline std::string guessAtAnotherName(int guesser, int guess) {
    return fmt::format("/Vorta/index.php/customer/auth/Guesser{}x{}/{}", guesser, guess, md5("guess"));
}

inline double millisecondsSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

/// A request of the path that comes through a proxy, which names the client.
inline std::string forwardedRequest(std::string_view path, std::string_view client) {
    return fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Forwarded-For: 198.51.100.7, {}\r\n"
                       "Content-Length: 0\r\n\r\n",
                       path, client);
}

/// Clients that ask again and again, from a thread each, until they are stopped. One that is turned away
/// pauses before it asks again.
class Swarm {
public:
    using Ask = std::function<std::string(int client, int request)>;

    Swarm(int clients, const Ask& ask) {
        threads.reserve(clients);
        for (int client = 0; client < clients; ++client)
            threads.emplace_back([this, ask, client] {
                for (int request = 0; isFlooding; ++request) {
                    std::string reply;
                    try {
                        reply = ask(client, request);
                    } catch (const std::runtime_error&) { // no port was free
                    }
                    if (bodyOf(reply).starts_with(R"({"ret":)"))
                        ++answered;
                    else if (reply.starts_with(kRefusal))
                        ++refused;
                    if (!bodyOf(reply).starts_with(R"({"ret":)"))
                        std::this_thread::sleep_for(10ms);
                }
            });
    }
    ~Swarm() { stop(); }

    void stop() {
        isFlooding = false;
        threads.clear();
    }

    std::atomic<int> answered = 0;
    std::atomic<int> refused = 0;

private:
    std::atomic<bool> isFlooding = true;
    std::vector<std::jthread> threads;
};

/// The thread, and what it starts, in a network namespace of their own while this lasts.
struct OwnNetwork {
    OwnNetwork() = default;
    OwnNetwork(const OwnNetwork&) = delete;
    OwnNetwork& operator=(const OwnNetwork&) = delete;
    ~OwnNetwork() {
        if (isOwn)
            setns(before, CLONE_NEWNET);
        close(before);
    }

    const int before = open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
    const bool isOwn = before >= 0 && unshare(CLONE_NEWNET) == 0;
};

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

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(serviceCommand())); }

    /// The service's command line, with the options and what follows them.
    std::string serviceCommand(std::string_view rest = "") const {
        return fmt::format(
            "CIRRUS_APP_ID={} CIRRUS_SECRET_KEY={} CIRRUS_SCORE_SALT={} '{}' --port 0 --data '{}' {}",
            keys.appId, keys.secretKey, keys.scoreSalt, CIRRUS_SERVICE_PROGRAM, folder.path.string(), rest);
    }

    /// In place of the one that runs.
    void start(const std::string& command) {
        service.reset();
        service.emplace(command);
        constexpr std::string_view kBase = "/Vorta/index.php\n";
        ASSERT_TRUE(service->prints(kBase)) << service->output;
        const size_t base = service->output.find(kBase);
        port = std::stoi(service->output.substr(service->output.rfind(':', base) + 1));
    }

    /// Behind a proxy on 127.0.0.5, with an account.
    void startBehindProxy() {
        ASSERT_NO_FATAL_FAILURE(start(serviceCommand("--proxy 127.0.0.5")));
        ASSERT_EQ(ask("127.0.0.1", kRegistration), kWelcome);
    }

    /// Within the network of its own, a client may take any address of the prefix for its own.
    static void routeToLoopback(const OwnNetwork& network, std::string_view prefix) {
        ASSERT_TRUE(network.isOwn);
        ASSERT_EQ(std::system(fmt::format("ip link set lo up && ip -6 route add local {} dev lo && "
                                          "echo 1 >/proc/sys/net/ipv6/ip_nonlocal_bind",
                                          prefix)
                                  .c_str()),
                  0);
    }

    std::string ask(const char* from, std::string_view path) const {
        return bodyOf(exchange(from, port, postRequest(path)));
    }

    std::string askThroughProxy(std::string_view path, std::string_view client) const {
        return bodyOf(exchange("127.0.0.5", port, forwardedRequest(path, client)));
    }

    /// The reply, and how long it took.
    std::pair<std::string, double> timedAsk(const char* from, std::string_view path) const {
        const Steady::time_point asked = Steady::now();
        std::string reply = ask(from, path);
        return {std::move(reply), millisecondsSince(asked)};
    }

    /// While each address keeps two wrong logins on its way, as many as it may, for names that differ per
    /// request, rankings from another are answered in time, and right logins, each from an address that has
    /// had no hash lately, wait for no more hashes than the service has places for, once the flood has had
    /// as many. Counted in hashes, the wait is the same on a slow machine.
    void expectAnswersAmongWaitingHashes(int addresses, int hashesFirst,
                                         const std::function<std::string(int)>& addressOf) {
        // The service's places for waiting hashing requests, and a few of the flood's answers that were
        // hashed before the login came, or after it, but reach their clients while it is on its way.
        constexpr int kHashingPlaces = 32;
        constexpr int kInFlight = 8;
        // A ranking that waited behind the hashes would take seconds; the sanitizers and a busy machine make
        // one that waits for nothing take up to a few tenths.
        constexpr double kRankingMs = 1000;
        ASSERT_EQ(ask("127.0.0.1", kRegistration), kWelcome);
        Swarm flood(2 * addresses, [&, this](int client, int request) {
            const std::string from = addressOf(client % addresses);
            return exchange(from.c_str(), port, postRequest(guessAtAnotherName(client, request)));
        });
        // Until the flood's addresses have been hashed as often as a fresh one or more, which puts them
        // behind it.
        for (const Steady::time_point start = Steady::now();
             flood.answered < hashesFirst && Steady::now() - start < 60s;)
            std::this_thread::sleep_for(10ms);
        ASSERT_GE(flood.answered, hashesFirst);
        std::vector<double> rankingMs;
        std::vector<double> loginMs;
        std::vector<int> hashedMeanwhile;
        for (int round = 0; round < 5; ++round) {
            const auto [ranking, rankingTook] = timedAsk("127.0.0.2", kRankingPath);
            EXPECT_THAT(ranking, StartsWith(kRanking)) << round;
            rankingMs.push_back(rankingTook);
            const int hashedBefore = flood.answered;
            const auto [login, loginTook] =
                timedAsk(fmt::format("127.0.0.{}", 3 + round).c_str(), kRightLogin);
            EXPECT_EQ(login, kWelcome) << round;
            hashedMeanwhile.push_back(flood.answered - hashedBefore);
            loginMs.push_back(loginTook);
        }
        flood.stop();
        fmt::print(
            "among {} hashed and {} refused wrong logins from {} addresses, rankings took {:.1f} ms and "
            "right logins {:.0f} ms, while {} of the flood's were hashed\n",
            flood.answered.load(), flood.refused.load(), addresses, fmt::join(rankingMs, ", "),
            fmt::join(loginMs, ", "), fmt::join(hashedMeanwhile, ", "));
        EXPECT_THAT(rankingMs, testing::Each(testing::Lt(kRankingMs)));
        EXPECT_THAT(hashedMeanwhile, testing::Each(testing::Le(kHashingPlaces + kInFlight)))
            << "a right login waited behind more hashes than the service has places for";
        EXPECT_GT(flood.answered, 0) << "the flood never reached the hashing";
        // Where each address counts on its own, two from each are as many as it may have, so only a bound
        // over all addresses turns them away.
        EXPECT_GT(flood.refused, 0) << "nothing bounds the hashing requests of all addresses";
    }

    ScratchFolder folder;
    Keys keys = Keys::generate();
    std::optional<Process> service;
    int port = 0;
};

} // namespace service
