#include "tests/Classes/online/SampleProxy.h"
#include "tests/service/HostileClient.h"
#include "tests/support/Post.h"

namespace service {
namespace {

/// A request through the proxy, from the address, as postTo answers it.
std::string postThrough(const SampleProxy& proxy, std::string_view path, const std::string& from) {
    return postTo(proxy.address() + std::string(path.substr(std::string_view("/Vorta/index.php").size())), "",
                  "Accept: */*", from, proxy.certificate());
}

TEST_F(HostileClientTest, LoginsWhoseBodiesHaveNotComeHoldNoHashingPlace) {
    ASSERT_EQ(ask("127.0.0.1", kRegistration), kWelcome);
    // As many heads as there are places for hashing, each from an address of its own, and two more from
    // the address that logs in; their bodies never come.
    const std::string head =
        postRequest(kWrongLogin).substr(0, postRequest(kWrongLogin).size() - 5) + "32\r\n\r\n";
    std::vector<LoopbackClient> held;
    held.reserve(34);
    for (int i = 0; i < 34; ++i) {
        held.emplace_back(i < 32 ? fmt::format("127.0.2.{}", 1 + i).c_str() : "127.0.0.3", port);
        held.back().send(head);
    }
    std::this_thread::sleep_for(100ms);
    const auto [login, loginMs] = timedAsk("127.0.0.3", kRightLogin);
    const std::string registration = exchange(
        "127.0.0.4", port, postRequest("/Vorta/index.php/customer/regist/Bob/secret/a%40b.org/null"));
    fmt::print("beside 34 heads of logins without their bodies, a right login took {:.0f} ms\n", loginMs);
    EXPECT_EQ(login, kWelcome);
    EXPECT_LT(loginMs, 3000);
    EXPECT_EQ(bodyOf(registration), R"({"ret":1000,"data":{"account":"Bob"}})") << registration;
    EXPECT_EQ(std::ranges::count_if(held, [](LoopbackClient& client) { return client.hasEnded(); }), 0)
        << "a held head was cut before its time";
}

TEST_F(HostileClientTest, AFreshAddressIsAnsweredAmongThousandsOfIdleAddresses) {
    // More addresses than the service remembers, each keeping a connection open, and reopening it once cut.
    constexpr int kAddresses = 4800;
    constexpr int kChurners = 24;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 2 * kAddresses));
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
    ASSERT_GT(files.rlim_cur, kAddresses + 200) << "too few files for the idle connections";
    ASSERT_EQ(ask("127.0.0.1", kRegistration), kWelcome);
    std::atomic<bool> isChurning = true;
    std::atomic<int> reopened = 0;
    std::vector<std::jthread> churners;
    churners.reserve(kChurners);
    for (int churner = 0; churner < kChurners; ++churner)
        churners.emplace_back([&, churner] {
            std::vector<std::optional<LoopbackClient>> idle(kAddresses / kChurners);
            while (isChurning) {
                for (size_t i = 0; i < idle.size() && isChurning; ++i)
                    if (!idle[i] || idle[i]->hasEnded()) {
                        const int address = int(i) * kChurners + churner;
                        try {
                            idle[i].reset();
                            idle[i].emplace(
                                fmt::format("127.0.{}.{}", 1 + address / 250, 1 + address % 250).c_str(),
                                port);
                            ++reopened;
                        } catch (const std::runtime_error&) { // no port was free
                        }
                    }
                std::this_thread::sleep_for(1ms);
            }
        });
    // Until each address has been cut and has come back twice, on average.
    for (const Steady::time_point start = Steady::now();
         reopened < 3 * kAddresses && Steady::now() - start < 120s;)
        std::this_thread::sleep_for(10ms);
    ASSERT_GE(reopened, 3 * kAddresses);

    constexpr int kRankings = 20;
    constexpr int kLogins = 10;
    int ranked = 0;
    int welcomed = 0;
    for (int i = 0; i < kRankings; ++i)
        ranked += ask("127.0.0.3", kRankingPath).starts_with(kRanking);
    for (int i = 0; i < kLogins; ++i)
        welcomed += ask("127.0.0.4", kRightLogin) == kWelcome;
    const int reopenedMeanwhile = reopened;
    isChurning = false;
    churners.clear();
    fmt::print(
        "among {} idle connections from {} addresses, cut and reopened, {} of {} rankings and {} of {} right "
        "logins from fresh addresses were answered\n",
        reopenedMeanwhile, kAddresses, ranked, kRankings, welcomed, kLogins);
    EXPECT_EQ(ranked, kRankings);
    EXPECT_EQ(welcomed, kLogins);
}

TEST_F(HostileClientTest, ThroughTheProxyAFreshAddressLogsInAmongTheLoginsOfOneSlash48) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can route a /48 to loopback, in a network namespace of the test's own";
    const OwnNetwork network;
    ASSERT_NO_FATAL_FAILURE(routeToLoopback(network, "2001:db8:1::/48"));
    ASSERT_NO_FATAL_FAILURE(start(serviceCommand("--proxy 127.0.0.1")));
    ASSERT_EQ(ask("127.0.0.1", kRegistration), kWelcome);
    SampleProxy proxy;
    ASSERT_TRUE(proxy.start(port));
    curl_global_init(CURL_GLOBAL_DEFAULT);

    // Whole wrong logins from one /64 of the /48 after another, each asking about as rarely as a player.
    constexpr int kSlash64s = 6000;
    constexpr int kFlooders = 48;
    std::atomic<int> next = 0;
    Swarm flood(kFlooders, [&](int client, int request) {
        const std::string from = fmt::format("2001:db8:1:{:x}::1", 1 + next++ % kSlash64s);
        const std::string reply = postThrough(proxy, guessAtAnotherName(client, request), from);
        return reply == "503" ? std::string(kRefusal) : "HTTP/1.1 200 \r\n\r\n" + reply;
    });
    for (const Steady::time_point start = Steady::now();
         (flood.answered < 64 || flood.refused < 64) && Steady::now() - start < 120s;)
        std::this_thread::sleep_for(10ms);
    ASSERT_GE(flood.answered, 64);
    ASSERT_GE(flood.refused, 64) << "the flood never took all the places";

    constexpr int kLogins = 25;
    std::vector<double> loginMs;
    int welcomed = 0;
    for (int i = 0; i < kLogins; ++i) {
        const Steady::time_point asked = Steady::now();
        welcomed += postThrough(proxy, kRightLogin, "127.0.0.3") == kWelcome;
        loginMs.push_back(millisecondsSince(asked));
    }
    flood.stop();
    fmt::print(
        "among {} hashed and {} refused wrong logins from {} /64s of one /48 through nginx, {} of {} right "
        "logins from a fresh address were answered, in {:.0f} ms\n",
        flood.answered.load(), flood.refused.load(), std::min(next.load(), kSlash64s), welcomed, kLogins,
        fmt::join(loginMs, ", "));
    EXPECT_EQ(welcomed, kLogins);
    EXPECT_THAT(loginMs, testing::Each(testing::Lt(3000)));
}

TEST_F(HostileClientTest, ALoginFromHomeGoesBeforeStrangersWhoRotateTheirAddresses) {
    // Each stranger's login from an address that the service has not seen, at a name of its own: directly
    // from IPv4 addresses, and from a /48 each as a proxy names them.
    const struct {
        const char* what;
        std::string options;
        std::function<std::string(int stranger, std::string_view path)> ask;
        std::function<std::string(std::string_view path)> askFromHome;
    } cases[] = {
        {"IPv4 addresses", "",
         [this](int stranger, std::string_view path) {
             return exchange(
                 fmt::format("127.{}.{}.{}", 1 + stranger / 65536 % 250, stranger / 256 % 256, stranger % 256)
                     .c_str(),
                 port, postRequest(path));
         },
         [this](std::string_view path) { return ask("127.0.0.3", path); }},
        {"/48s behind a proxy", "--proxy 127.0.0.5",
         [this](int stranger, std::string_view path) {
             return exchange("127.0.0.5", port,
                             forwardedRequest(path, fmt::format("2001:db8:{:x}::1", 1 + stranger % 0xfffe)));
         },
         [this](std::string_view path) { return askThroughProxy(path, "192.0.2.7"); }},
    };
    constexpr int kStrangersAtOnce = 64;
    // The hash that has begun, and a few of the flood's that were hashed before the login came or after it,
    // but reach their clients while it is on its way; never the 32 that wait.
    constexpr int kMostHashedMeanwhile = 1 + 8;
    constexpr int kLogins = 10;
    ASSERT_EQ(ask("127.0.0.3", kRegistration), kWelcome);
    for (const auto& [what, options, askAsStranger, askFromHome] : cases) {
        ASSERT_NO_FATAL_FAILURE(start(serviceCommand(options)));
        // A right login makes its address a home, as the registration did.
        ASSERT_EQ(askFromHome(kRightLogin), kWelcome) << what;
        std::atomic<int> next = 0;
        Swarm flood(kStrangersAtOnce, [&](int client, int request) {
            return askAsStranger(next++, guessAtAnotherName(client, request));
        });
        for (const Steady::time_point start = Steady::now();
             (flood.answered < 64 || flood.refused < 64) && Steady::now() - start < 120s;)
            std::this_thread::sleep_for(10ms);
        ASSERT_GE(flood.refused, 64) << what << ": the flood never took all the places";

        // A player who has just logged in from home has been hashed more lately than any stranger.
        int welcomed = 0;
        std::vector<int> hashedMeanwhile;
        std::vector<double> loginMs;
        for (int i = 0; i < kLogins; ++i) {
            const int hashedBefore = flood.answered;
            const Steady::time_point asked = Steady::now();
            welcomed += askFromHome(kRightLogin) == kWelcome;
            loginMs.push_back(millisecondsSince(asked));
            hashedMeanwhile.push_back(flood.answered - hashedBefore);
        }
        flood.stop();
        fmt::print(
            "among {} hashed and {} refused logins of strangers from {} fresh {}, {} of {} right logins "
            "from home were answered at once, in {:.0f} ms, while {} of the strangers' were hashed\n",
            flood.answered.load(), flood.refused.load(), next.load(), what, welcomed, kLogins,
            fmt::join(loginMs, ", "), fmt::join(hashedMeanwhile, ", "));
        EXPECT_EQ(welcomed, kLogins) << what;
        EXPECT_THAT(hashedMeanwhile, testing::Each(testing::Le(kMostHashedMeanwhile))) << what;
    }
}

} // namespace
} // namespace service
