#include "tests/service/HostileClient.h"

#include "service/Accounts.h"
#include "service/Text.h"

#include <fstream>
#include <future>
#include <list>

namespace service {
namespace {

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
        const auto flooded = flood(service->pid(), port, head, filler);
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
    const Steady::time_point start = Steady::now();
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

        const Steady::time_point asked = Steady::now();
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
        const Steady::time_point asked = Steady::now();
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
        guessers.emplace_back([&, i] {
            for (int guess = 0; isFlooding; ++guess)
                if (ask("127.0.0.2", guessAtAnotherName(i, guess)) == R"({"ret":1005})")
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

TEST_F(HostileClientTest, AFloodOfHashingRequestsHoldsUpNoOtherRequest) {
    ASSERT_EQ(ask("127.0.0.1", kRegistration), kWelcome);
    constexpr int kAddresses = 16;
    constexpr int kConnectionsEach = 16;
    // Taken names and wrong passwords, each of which takes a hash.
    Swarm flood(kAddresses * kConnectionsEach, [this](int client, int request) {
        const std::string from = fmt::format("127.0.0.{}", 10 + client % kAddresses);
        return exchange(from.c_str(), port,
                        postRequest(request % 2 ? kRegistration : guessAtAnotherName(client, request)));
    });

    std::vector<double> rankingMs;
    std::vector<double> loginMs;
    std::jthread logins([&] {
        for (const Steady::time_point start = Steady::now(); Steady::now() - start < 9s;) {
            const auto [reply, ms] = timedAsk("127.0.0.3", kRightLogin);
            EXPECT_EQ(reply, kWelcome);
            loginMs.push_back(ms);
        }
    });
    for (const Steady::time_point start = Steady::now(); Steady::now() - start < 10s;) {
        const auto [reply, ms] = timedAsk("127.0.0.2", kRankingPath);
        EXPECT_THAT(reply, StartsWith(kRanking));
        rankingMs.push_back(ms);
        std::this_thread::sleep_for(50ms);
    }
    logins.join();
    flood.stop();

    fmt::print(
        "among {} hashed and {} refused requests from {} addresses, {} rankings took up to {:.1f} ms and {} "
        "right logins up to {:.0f} ms\n",
        flood.answered.load(), flood.refused.load(), kAddresses, rankingMs.size(),
        std::ranges::max(rankingMs), loginMs.size(), std::ranges::max(loginMs));
    EXPECT_THAT(rankingMs, testing::Each(testing::Lt(300)));
    EXPECT_THAT(loginMs, testing::Each(testing::Lt(3000)));
    EXPECT_GT(flood.answered, kAddresses) << "the flood never reached the hashing";
    EXPECT_GT(flood.refused, 0) << "nothing is capped";
}

TEST_F(HostileClientTest, ManyAddressesThatKeepHashesWaitingShutNobodyOut) {
    expectAnswersAmongWaitingHashes(150, 2 * 150,
                                    [](int address) { return fmt::format("127.0.1.{}", 1 + address); });
}

TEST_F(HostileClientTest, TheAddressesOfOneSlash64CountAsOne) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can route a /64 to loopback, in a network namespace of the test's own";
    const OwnNetwork network;
    ASSERT_NO_FATAL_FAILURE(routeToLoopback(network, "2001:db8:1::/64"));
    ASSERT_NO_FATAL_FAILURE(start(serviceCommand("--bind ::")));
    expectAnswersAmongWaitingHashes(200, 10,
                                    [](int address) { return fmt::format("2001:db8:1::{:x}", 1 + address); });

    // Sixteen addresses of the /64 hold all the connections that it may have.
    std::vector<LoopbackClient> held;
    held.reserve(16);
    for (int i = 0; i < 16; ++i)
        held.emplace_back(fmt::format("2001:db8:1::1:{:x}", i).c_str(), port);
    std::this_thread::sleep_for(100ms);
    EXPECT_THAT(exchange("2001:db8:1::2:1", port, postRequest(kRankingPath)),
                testing::AllOf(StartsWith(kRefusal), testing::HasSubstr("\r\nRetry-After: 3\r\n")))
        << "another address of the /64 counted on its own";
    EXPECT_THAT(ask("127.0.0.2", kRankingPath), StartsWith(kRanking));
}

TEST_F(HostileClientTest, ChurnedIdleConnectionsCutNoLateRequestOfAnotherAddress) {
    // Few addresses that hold many places each, and more addresses than there are places.
    const struct { int addresses, connectionsEach; } floods[] = {{20, 16}, {300, 1}};
    for (const auto [addresses, connectionsEach] : floods) {
        std::atomic<bool> isChurning = true;
        std::atomic<int> reopened = 0;
        std::vector<std::jthread> churners;
        churners.reserve(addresses);
        for (int i = 0; i < addresses; ++i)
            churners.emplace_back([&, from = fmt::format("127.0.{}.{}", 2 + i / 250, 1 + i % 250)] {
                std::list<LoopbackClient> idle;
                while (isChurning) {
                    reopened += int(idle.remove_if([](LoopbackClient& client) { return client.hasEnded(); }));
                    try {
                        while (int(idle.size()) < connectionsEach)
                            idle.emplace_back(from.c_str(), port);
                    } catch (const std::runtime_error&) { // no port was free
                    }
                    std::this_thread::sleep_for(2ms);
                }
            });
        std::this_thread::sleep_for(500ms);
        std::vector<double> rankingMs;
        for (int i = 0; i < 4; ++i) {
            LoopbackClient late("127.0.0.2", port);
            std::this_thread::sleep_for(500ms);
            const Steady::time_point asked = Steady::now();
            late.send(postRequest(kRankingPath));
            EXPECT_THAT(bodyOf(late.receive()), StartsWith(kRanking)) << addresses << " addresses, " << i;
            rankingMs.push_back(millisecondsSince(asked));
        }
        isChurning = false;
        churners.clear();
        fmt::print(
            "among {} idle connections from {} addresses cut and reopened, rankings sent 0.5 s late took "
            "{:.1f} ms\n",
            reopened.load(), addresses, fmt::join(rankingMs, ", "));
        EXPECT_GT(reopened, 0) << addresses << " addresses never took all the places";
    }
}

TEST_F(HostileClientTest, OversizedRequestsAreAnsweredAsSuch) {
    const std::string start = fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n", kRankingPath);
    const struct {
        const char* what;
        std::string request;
        std::string_view status;
    } cases[] = {
        {"a head that a NUL makes look short",
         start + "X-Filler: a" + std::string(1, '\0') + std::string(30'000, 'x') +
             "\r\nContent-Length: 0\r\n\r\n",
         "HTTP/1.1 431 "},
        {"a chunked body over 4 KiB",
         start + fmt::format("Transfer-Encoding: chunked\r\n\r\n1000\r\n{}\r\n10\r\n{}\r\n0\r\n\r\n",
                             std::string(4096, 'x'), std::string(16, 'y')),
         "HTTP/1.1 413 "},
    };
    for (const auto& [what, request, status] : cases)
        EXPECT_THAT(exchange("127.0.0.2", port, request), StartsWith(status)) << what;
}

/// Where the service's errors go.
struct LogStream {
    const char* what;
    /// Opens it, as a shell's redirection of stderr.
    std::function<std::string()> open;

    friend void PrintTo(const LogStream& stream, std::ostream* out) { *out << stream.what; }
};

class UnwritableLogTest : public HostileClientTest, public testing::WithParamInterface<LogStream> {
protected:
    void SetUp() override {
        if (geteuid() != 0)
            GTEST_SKIP() << "only root can mount the full file system that this needs";
    }
};

TEST_P(UnwritableLogTest, OnAFullDiskAWriteFailsAndTheServiceServesOn) {
    const std::string log = GetParam().open();
    start(fmt::format(R"(unshare -m sh -c "mount -t tmpfs -o size=1m cirrus '{}' && exec env {} 2>{}")",
                      folder.path.string(), serviceCommand(), log));
    if (log.starts_with('&')) // the service has its own copy
        close(std::stoi(log.substr(1)));
    ASSERT_FALSE(HasFatalFailure());
    {
        std::ofstream filler(fmt::format("/proc/{}/root{}/filler", service->pid(), folder.path.string()));
        ASSERT_TRUE(filler) << "the service's file system cannot be reached";
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    EXPECT_THAT(exchange("127.0.0.1", port, postRequest(kRegistration)), StartsWith("HTTP/1.1 500 "));
    EXPECT_THAT(ask("127.0.0.1", kRankingPath), StartsWith(kRanking));
    EXPECT_THAT(exchange("127.0.0.1", port, postRequest(kRegistration)), StartsWith("HTTP/1.1 500 "));
    EXPECT_THAT(ask("127.0.0.1", kRankingPath), StartsWith(kRanking)) << "the service has ended";
}

std::vector<LogStream> logStreams() {
    return {
        {"DevFull", [] { return std::string("/dev/full"); }},
        {"PipeWithoutReader",
         [] {
             // The writing end is left open for the service to inherit.
             int ends[2];
             if (pipe(ends) != 0)
                 throw std::runtime_error("no pipe");
             close(ends[0]);
             return fmt::format("&{}", ends[1]);
         }},
    };
}

INSTANTIATE_TEST_SUITE_P(All, UnwritableLogTest, testing::ValuesIn(logStreams()),
                         testing::PrintToStringParamName());

TEST_F(HostileClientTest, StartedOnAFullDiskItServesTheRankingAndSaysSoOnce) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can mount the full file system that this needs";
    const ScratchFolder elsewhere;
    {
        Accounts accounts(elsewhere / "service.sqlite");
        accounts.add("Ada", md5("secret"));
        accounts.submitScore("Ada", 7);
    }
    const std::string file = (folder / "service.sqlite").string();
    // The file, then as much as fits.
    ASSERT_NO_FATAL_FAILURE(
        start(fmt::format(R"(unshare -m sh -c "mount -t tmpfs -o size=1m cirrus '{0}' && cp '{1}' '{0}' && )"
                          R"({{ cat /dev/zero >'{0}/filler' 2>/dev/null; exec env {2} 2>&1; }}")",
                          folder.path.string(), (elsewhere / "service.sqlite").string(), serviceCommand())));
    const std::string said = fmt::format(
        "service: {} is on a full disk, so the ranking is served but no account or score is kept\n", file);
    EXPECT_THAT(service->output, StartsWith(said));
    EXPECT_THAT(ask("127.0.0.1", kRankingPath),
                StartsWith(std::string(kRanking) + R"({"name":"Ada","score":7,)"));
    EXPECT_EQ(ask("127.0.0.1", kRightLogin), kWelcome);
    EXPECT_THAT(exchange("127.0.0.1", port,
                         postRequest("/Vorta/index.php/customer/regist/Bob/secret/a%40b.org/null")),
                StartsWith("HTTP/1.1 500 "));
    EXPECT_THAT(ask("127.0.0.1", kRankingPath), StartsWith(kRanking)) << "the service has ended";
    EXPECT_EQ(service->output.find(said, 1), std::string::npos) << service->output;
}

TEST_F(HostileClientTest, ThroughAProxyEachClientThatItNamesCountsOnItsOwn) {
    ASSERT_NO_FATAL_FAILURE(startBehindProxy());
    // Far more logins at once than one address may have on their way, and fewer than the service hashes.
    constexpr int kPlayers = 30;
    std::vector<std::future<std::string>> logins;
    logins.reserve(kPlayers);
    for (int i = 0; i < kPlayers; ++i)
        logins.push_back(std::async(std::launch::async, [this, i] {
            return askThroughProxy(kRightLogin, fmt::format("192.0.2.{}", 1 + i));
        }));
    int welcomed = 0;
    for (auto& login : logins)
        welcomed += login.get() == kWelcome;
    EXPECT_EQ(welcomed, kPlayers);

    // One client may hold 16 connections, also when they come through the proxy.
    std::vector<LoopbackClient> held;
    held.reserve(16);
    const std::string request = forwardedRequest(kRankingPath, "2001:db8::1");
    for (int i = 0; i < 16; ++i) {
        held.emplace_back("127.0.0.5", port);
        held.back().send(request.substr(0, request.size() - 5) + "1\r\n\r\n");
    }
    std::this_thread::sleep_for(100ms);
    // It is told that the service is full, and to try again in a few seconds.
    EXPECT_THAT(exchange("127.0.0.5", port, request),
                testing::AllOf(StartsWith(kRefusal), testing::HasSubstr("\r\nRetry-After: 3\r\n")));
    EXPECT_THAT(exchange("127.0.0.5", port, forwardedRequest(kRankingPath, "2001:db8::2")),
                StartsWith(kRefusal))
        << "another address of the same /64 counted on its own";
    EXPECT_THAT(askThroughProxy(kRankingPath, "2001:db8:0:1::2"), StartsWith(kRanking));
}

TEST_F(HostileClientTest, TheProxyIsKnownInEitherFormOfItsAddress) {
    // The one given, and the one that its connections arrive from.
    for (const char* options : {"--bind :: --proxy 127.0.0.5", "--proxy ::ffff:127.0.0.5"}) {
        ASSERT_NO_FATAL_FAILURE(start(serviceCommand(options)));
        std::vector<LoopbackClient> held;
        held.reserve(20);
        for (int i = 0; i < 20; ++i) {
            const std::string request = forwardedRequest(kRankingPath, fmt::format("192.0.2.{}", 1 + i));
            held.emplace_back("127.0.0.5", port);
            held.back().send(request.substr(0, request.size() - 5) + "1\r\n\r\n");
        }
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(std::ranges::count_if(held, [](LoopbackClient& client) { return client.hasEnded(); }), 0)
            << options << ": the proxy's clients counted as one";
        EXPECT_THAT(askThroughProxy(kRankingPath, "192.0.2.99"), StartsWith(kRanking)) << options;
    }
}

TEST_F(HostileClientTest, AnyoneButTheProxyWhoNamesClientsCountsAsItself) {
    ASSERT_NO_FATAL_FAILURE(startBehindProxy());
    Swarm spoofer(16, [this](int client, int request) {
        return exchange("127.0.0.6", port,
                        forwardedRequest(guessAtAnotherName(client, request),
                                         fmt::format("192.0.2.{}", 1 + (client * 16 + request) % 250)));
    });
    std::this_thread::sleep_for(1s);
    std::vector<double> loginMs;
    for (int i = 0; i < 5; ++i) {
        const auto [reply, ms] = timedAsk("127.0.0.7", kRightLogin);
        EXPECT_EQ(reply, kWelcome);
        loginMs.push_back(ms);
    }
    spoofer.stop();
    fmt::print("beside {} wrong logins, each naming another client, right logins took {:.0f} ms\n",
               spoofer.answered.load(), fmt::join(loginMs, ", "));
    EXPECT_THAT(loginMs, testing::Each(testing::Lt(1000)));
    EXPECT_GT(spoofer.answered, 0);
    // Cheap hashes leave little time to tell one turn from sixteen, but the address's cap shows it directly.
    EXPECT_GT(spoofer.refused, 0) << "each client that the address named was counted on its own";
}

TEST_F(HostileClientTest, ALoginTakesAsLongWhetherOrNotTheNameExists) {
    ASSERT_EQ(ask("127.0.0.1", kRegistration), kWelcome);
    const auto refusalMs = [&](std::string_view path) {
        const auto [reply, ms] = timedAsk("127.0.0.1", path);
        EXPECT_EQ(reply, R"({"ret":1005})") << path;
        return ms;
    };
    constexpr int kRounds = 10;
    std::vector<double> unknownMs;
    std::vector<double> wrongMs;
    for (int round = 0; round < kRounds; ++round) {
        unknownMs.push_back(
            refusalMs(fmt::format("/Vorta/index.php/customer/auth/Nobody{}/{}", round, md5("guess"))));
        wrongMs.push_back(refusalMs(kWrongLogin));
        // Which lets the next wrong password be hashed.
        ASSERT_EQ(ask("127.0.0.1", kRightLogin), kWelcome);
    }
    const auto median = [](std::vector<double> samples) {
        std::ranges::nth_element(samples, samples.begin() + kRounds / 2);
        return samples[kRounds / 2];
    };
    const double unknown = median(unknownMs);
    const double wrong = median(wrongMs);
    fmt::print("a login took {:.1f} ms for an unknown name and {:.1f} ms with a wrong password (medians)\n",
               unknown, wrong);
    EXPECT_LT(unknown, 1.5 * wrong);
    EXPECT_LT(wrong, 1.5 * unknown);
}

} // namespace
} // namespace service
