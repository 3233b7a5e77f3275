#include "Classes/foundation/Md5.h"
#include "Classes/online/ServiceConfig.h"
#include "Classes/screens/ZVLogin.h"
#include "Classes/screens/ZVLogo.h"
#include "Classes/screens/ZVMain.h"
#include "Classes/screens/ZVSelLvLayer.h"
#include "engine/io/CurlHttpClient.h"
#include "service/Service.h"
#include "tests/Classes/online/OnlineScreen.h"
#include "tests/Classes/online/PatientNetwork.h"
#include "tests/Classes/online/SampleProxy.h"
#include "tests/Classes/online/UntrustedPeer.h"
#include "tests/support/Loopback.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/ScratchFolder.h"

#include <atomic>
#include <thread>

namespace cirrus::playtest {
namespace {

using namespace std::chrono_literals;
using namespace testing;

/// Fills the account form, opening it if need be, taps the word and reads the result.
std::optional<std::string> submit(Harness& game, std::string_view word, const std::string& account,
                                  const std::string& password) {
    if (!find<RegisterLayer>())
        openAccountForm(game);
    fillAccountForm(game, account, password);
    game.tapPicture(word);
    std::optional<std::string> result = dismissResult(game);
    game.wait(3);
    return result;
}

class LoggingTest : public Test {
public:
    LoggingTest() {
        logSink = [this](std::string_view line) { log += line; };
    }
    ~LoggingTest() override { logSink = nullptr; }

    std::string log;
};

/// The game and the stand-in service, on this computer.
class StandInTest : public LoggingTest {
protected:
    std::optional<std::string> submit(std::string_view word, const std::string& account,
                                      const std::string& password) {
        return playtest::submit(game, word, account, password);
    }

    void reopenRankingAfter(std::chrono::seconds time) {
        now += time.count();
        openRanking(game);
    }

    /// Another player's game registers and uploads.
    void addRival(const std::string& account, int score) {
        const MemoryStore::Values ours = std::exchange(game.store.values, {});
        openRanking(game);
        dismissMessageBox(game);
        ASSERT_EQ(submit(kRegisterWord, account, "rivalry"), kRegistered);
        dismissMessageBox(game);
        registry().upLoadWorldScore(std::to_string(score));
        game.step();
        game.store.values = ours;
    }

    ScratchFolder folder;
    std::atomic<std::time_t> now = SteppedClock{}.start;
    service::Keys keys = service::Keys::generate();
    service::Service standIn{{.dataFolder = folder.path, .keys = keys, .clock = [this] {
                                  return std::chrono::system_clock::from_time_t(now);
                              }}};
    PatientNetwork network;
    Harness game{
        {.network = &network,
         .service = {standIn.address(), keys.appId, keys.secretKey, keys.scoreSalt, "a+b@example.com"}}};
};

TEST_F(StandInTest, APlayerRegistersWinsIsRankedTauntsARivalAndSwitchesAccounts) {
    const std::string password = "p@ss/w?rd#";
    game.waitFor<ZVLogin>(); // the signed request has brought the date
    addRival("Ace", 900'000);

    openRanking(game);
    EXPECT_THAT(boardRows(), ElementsAre("1 Ace 900000"));
    EXPECT_EQ(submit(kRegisterWord, "Ace", password), "注册失败!用户名已被使用");
    EXPECT_EQ(stored::coins.read(), 0);
    EXPECT_EQ(submit(kRegisterWord, "云 Lark", password), kRegistered);
    EXPECT_EQ(stored::coins.read(), 2000);
    EXPECT_THAT(boardRows(), ElementsAre("1 Ace 900000 provoke", "2 云 Lark 0 *"));

    openRankingAfterAWin(game);
    const int score = stored::totalScore.read();
    ASSERT_GT(score, 0);
    const std::string ownRow = fmt::format("2 云 Lark {}", score);
    game.wait(2);
    now += 2; // as the board's clock has
    EXPECT_THAT(boardRows(), ElementsAre("1 Ace 900000 provoke", ownRow + " *"));

    const int coins = stored::coins.read();
    tapRowButton(game, 1);
    EXPECT_EQ(stored::coins.read(), coins + 100);
    game.tapPicture("ui_tj_button_enter.png");
    game.waitFor<ZVSelLvLayer>();

    reopenRankingAfter(23h);
    EXPECT_EQ(boardRows().at(0), "1 Ace 900000 01:00:00");
    reopenRankingAfter(2h);
    EXPECT_EQ(boardRows().at(0), "1 Ace 900000 provoke");

    EXPECT_EQ(submit(kLoginWord, "Ace", password), kLoginFailed);
    EXPECT_EQ(stored::accountName.read(), "云 Lark");
    EXPECT_EQ(submit(kLoginWord, "Ace", "rivalry"), kLoggedIn);
    // The total belongs to the device. The other row is what the service has kept of the upload.
    EXPECT_THAT(boardRows(), ElementsAre(fmt::format("1 Ace {} *", score), ownRow + " despise"));
    EXPECT_EQ(submit(kLoginWord, "云 Lark", password), kLoggedIn);

    EXPECT_THAT(log, AllOf(HasSubstr("flashExchange:\\n{"), HasSubstr("upload  scores : http://127.0.0.1")));
    for (const std::string& secret :
         {password, std::string("p%40ss"), md5Hex(password), std::string("rivalry"), md5Hex("rivalry"),
          keys.secretKey, keys.scoreSalt})
        EXPECT_THAT(log, Not(HasSubstr(secret)));
}

TEST_F(StandInTest, TextsThatCouldSteerThePathReachTheServiceAsTheyWereTyped) {
    for (int score = 100; const char* text : {".", "..", "../..", "%2E?#&+ é"})
        addRival(text, score--);
    openRanking(game);
    EXPECT_THAT(boardRows(), ElementsAre("1 . 100", "2 .. 99", "3 ../.. 98", "4 %2E?#&+ é 97"));

    EXPECT_EQ(submit(kRegisterWord, "dots", ".."), kRegistered);
    EXPECT_EQ(submit(kLoginWord, "dots", "."), kLoginFailed);
    EXPECT_EQ(submit(kLoginWord, "dots", ".."), kLoggedIn);
    EXPECT_EQ(submit(kLoginWord, "..", "rivalry"), kLoggedIn);
}

TEST_F(StandInTest, ARequestThatTheServiceTurnsAwayFailsAsAnyOtherAndCostsNothing) {
    game.waitFor<ZVLogin>();
    openRanking(game);
    dismissMessageBox(game);
    openAccountForm(game);
    fillAccountForm(game, "Lark", "tailwind");
    const MemoryStore::Values before = game.store.values;

    // This computer has made as many accounts as it may this hour, and the name, which has no account, has
    // had five wrong passwords: the service answers both at once with 429, and how long to wait.
    const auto askFor = [&](const std::string& path) {
        return exchange("127.0.0.1", standIn.port(), postRequest("/Vorta/index.php" + path));
    };
    for (int i = 0; i < 20; ++i)
        ASSERT_THAT(askFor(fmt::format("/customer/regist/Filler{}/pw/a%40b.org/null", i)),
                    HasSubstr("ret\":1000"));
    for (int i = 0; i < 5; ++i)
        ASSERT_THAT(askFor("/customer/auth/Lark/x"), HasSubstr("ret\":1005"));
    ASSERT_THAT(askFor("/customer/auth/Lark/x"), StartsWith("HTTP/1.1 429 "));
    ASSERT_THAT(askFor("/customer/regist/Lark/tailwind/a%40b.org/null"), StartsWith("HTTP/1.1 429 "));

    for (const std::string_view word : {kLoginWord, kRegisterWord}) {
        game.tapPicture(word);
        EXPECT_FALSE(find<LoadingLayer>()) << word;
        EXPECT_EQ(dismissMessageBox(game), kTimeoutBox) << word;
        EXPECT_EQ(dismissResult(game), std::nullopt) << word;
        EXPECT_TRUE(find<RegisterLayer>()) << word;
    }
    EXPECT_EQ(game.store.values, before);
    // The service's clock stands still, so the name waits all of its first second, and the hour's first
    // sign-up is an hour from being an hour old.
    EXPECT_THAT(
        game.host.told,
        ElementsAre(AllOf(HasSubstr("too many wrong passwords lately"), HasSubstr("in 1 second,")),
                    AllOf(HasSubstr("too many were made from it this hour"), HasSubstr("in 60 minutes,"))));
}

/// A peer that is no use, and what the player is to see of it.
struct BadPeer {
    const char* name;
    std::optional<std::string> answer;  ///< none from a silent one
    std::optional<std::string> address; ///< in place of the peer's own
    bool isJson = false;

    friend void PrintTo(const BadPeer& peer, std::ostream* out) { *out << peer.name; }
};

class BadPeerTest : public LoggingTest, public WithParamInterface<BadPeer> {
protected:
    /// Each serves one request.
    void meetNextPeer() {
        peer.emplace(GetParam().answer);
        serviceConfig().setupServiceAddress(GetParam().address.value_or(peer->url()));
    }

    void expectOutcome(std::string_view word, const std::string& refusal) {
        meetNextPeer();
        game.tapPicture(word);
        EXPECT_FALSE(find<LoadingLayer>());
        EXPECT_EQ(dismissMessageBox(game), GetParam().isJson ? "" : kTimeoutBox);
        EXPECT_EQ(dismissResult(game), GetParam().isJson ? std::optional(refusal) : std::nullopt);
    }

    std::optional<LoopbackPeer> peer;
    PatientNetwork network{{.connect = 1s, .read = 1s}};
    Harness game{{.stored = {{"coinNum", "700"}, {"score1", "50"}, {"firstgame", "1"}, {"selhero", "2"}},
                  .network = &network,
                  .service = {}}};
};

TEST_P(BadPeerTest, GivesItsMessageLeavesNoSpinnerAndHarmsNothing) {
    const MemoryStore::Values before = game.store.values;

    meetNextPeer();
    game.open(ZVLogo::scene());
    game.waitFor<ZVMain>();
    EXPECT_EQ(dismissMessageBox(game), "Alert: Server connection is timeout!");

    meetNextPeer();
    openRanking(game);
    EXPECT_FALSE(find<LoadingLayer>());
    EXPECT_EQ(dismissMessageBox(game), GetParam().isJson ? "" : kTimeoutBox);
    EXPECT_THAT(boardRows(), IsEmpty());

    openAccountForm(game);
    fillAccountForm(game, "Lark", "tailwind");
    expectOutcome(kLoginWord, kLoginFailed);
    expectOutcome(kRegisterWord, "");

    EXPECT_EQ(game.store.values, before);
    EXPECT_THAT(log, Not(AnyOf(HasSubstr("tailwind"), HasSubstr(md5Hex("tailwind")))));
}

std::vector<BadPeer> badPeers() {
    const auto whole = [](const std::string& body) { return LoopbackPeer::answerWith(body); };
    const std::string welcome = welcomeReply("Lark");
    return {
        {"NoAddress", std::nullopt, ""},
        {"Refused", std::nullopt, "http://127.0.0.1:1"},
        {"Silent", std::nullopt},
        {"CutOff", "HTTP/1.1 200 OK\r\nContent-Length: 999\r\n\r\n" + welcome},
        {"Html", LoopbackPeer::answerWith("<html>Bad Gateway</html>", "502 Bad Gateway")},
        {"Huge", whole(welcomeReply(std::string(2 * CurlHttpClient::kMostReplyBytes, 'x')))},
        {"DeeplyNested", whole(std::string(200'000, '[') + std::string(200'000, ']'))},
        {"WrongTypes", whole(R"({"ret":"1000","data":7,"timestamp":1718452800})"), std::nullopt, true},
        {"NoObject", whole("[1000]"), std::nullopt, true},
    };
}

INSTANTIATE_TEST_SUITE_P(All, BadPeerTest, ValuesIn(badPeers()), PrintToStringParamName());

using HttpsTest = LoggingTest;

TEST_F(HttpsTest, APeerWithAnUntrustedCertificateNeverGetsThePassword) {
    setenv("no_proxy", "*", 1);
    UntrustedPeer impostor;
    PatientNetwork network;
    Harness game({.network = &network, .service = {impostor.url()}});
    openRanking(game);
    dismissMessageBox(game);
    openAccountForm(game);
    fillAccountForm(game, "Lark", "tailwind");
    game.tapPicture(kRegisterWord);

    EXPECT_EQ(dismissMessageBox(game), kTimeoutBox);
    EXPECT_THAT(log, HasSubstr("certificate"));
    EXPECT_EQ(impostor.requests, 0);
}

TEST_F(HttpsTest, TrustsTheFileThatTheVariablesNameInPlaceOfTheSystemsCertificates) {
    setenv("no_proxy", "*", 1);
    const ScratchFolder folder;
    UntrustedPeer peer;
    const std::string own = peer.writeCertificate(folder / "own.crt");
    const std::string other = UntrustedPeer().writeCertificate(folder / "other.crt");
    const std::string missing = (folder / "missing.crt").string();
    const std::string empty = folder.write("empty.crt", "").string();
    const std::string garbled = folder.write("garbled.crt", "-----BEGIN CERTIFICATE-----\nAAAA\n").string();
    using enum HttpOutcome;
    const struct {
        std::optional<std::string> bundle, file; // CURL_CA_BUNDLE and SSL_CERT_FILE, when set
        std::string_view variable;
        std::string logged;
        HttpOutcome outcome;
        bool isByName = false; // addressed as localhost, a name that the certificate doesn't give
    } cases[] = {
        {own, std::nullopt, "CURL_CA_BUNDLE", "", Answered},
        {std::nullopt, own, "SSL_CERT_FILE", "", Answered},
        {"", own, "SSL_CERT_FILE", "", Answered},
        {other, own, "CURL_CA_BUNDLE", "certificate", OtherCertificate},
        {std::nullopt, other, "SSL_CERT_FILE", "certificate", OtherCertificate},
        {std::nullopt, std::nullopt, "", "certificate", Untrusted},
        {own, std::nullopt, "CURL_CA_BUNDLE", "localhost", Untrusted, true},
        {missing, own, "CURL_CA_BUNDLE", missing, NoTrustFile},
        {empty, std::nullopt, "CURL_CA_BUNDLE", empty, NoTrustFile},
        {std::nullopt, garbled, "SSL_CERT_FILE", garbled, NoTrustFile},
    };
    for (const auto& [bundle, file, variable, logged, outcome, isByName] : cases) {
        for (const auto& [name, value] :
             {std::pair("CURL_CA_BUNDLE", bundle), std::pair("SSL_CERT_FILE", file)})
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
        const int before = peer.requests;
        log.clear();
        PatientNetwork network;
        std::string url = peer.url();
        if (isByName)
            url.replace(url.find("127.0.0.1"), 9, "localhost");
        network.send(1, {url, ""});
        const HttpReply reply = network.poll().value();
        const std::string what = bundle.value_or("unset") + ", " + file.value_or("unset") + ", " + url;
        EXPECT_EQ(reply.outcome, outcome) << what;
        EXPECT_EQ(reply.trustFileVariable, variable) << what;
        EXPECT_EQ(peer.requests - before, outcome == Answered ? 1 : 0) << what;
        EXPECT_THAT(log, HasSubstr(logged)) << what;
    }
    unsetenv("CURL_CA_BUNDLE");
    unsetenv("SSL_CERT_FILE");
}

/// The program that players run alone, behind the proxy sample, and a game that trusts the proxy's
/// certificate through the variable alone, as a player is told to.
class ProxiedServiceTest : public LoggingTest {
protected:
    void SetUp() override {
        setenv("no_proxy", "*", 1);
        service.emplace(fmt::format(
            "CIRRUS_APP_ID={} CIRRUS_SECRET_KEY={} CIRRUS_SCORE_SALT={} '{}' --port 0 "
            "--data '{}' --proxy 127.0.0.1",
            keys.appId, keys.secretKey, keys.scoreSalt, CIRRUS_SERVICE_PROGRAM, folder.path.string()));
        constexpr std::string_view kServing = "Serving at http://127.0.0.1:";
        ASSERT_TRUE(service->prints("/Vorta/index.php\n")) << service->output;
        ASSERT_TRUE(
            proxy.start(std::stoi(service->output.substr(service->output.find(kServing) + kServing.size()))));
        setenv("CURL_CA_BUNDLE", proxy.certificate().c_str(), 1);
        network.emplace();
        game.emplace(HarnessSetup{
            .network = &*network,
            .service = {proxy.address(), keys.appId, keys.secretKey, keys.scoreSalt, "lark@example.com"}});
    }

    void TearDown() override {
        game.reset();
        unsetenv("CURL_CA_BUNDLE");
    }

    ScratchFolder folder;
    service::Keys keys = service::Keys::generate();
    std::optional<Process> service;
    SampleProxy proxy;
    std::optional<PatientNetwork> network;
    std::optional<Harness> game;
};

TEST_F(ProxiedServiceTest, APlayerIsRewardedRegistersLogsInAndIsRankedAndTheProxyLogsNoPassword) {
    const std::string password = "tailwind7";
    ASSERT_TRUE(game->waitUntil([] { return find<ZVLogin>() != nullptr; })) // the signed time came through
        << dismissMessageBox(*game) << log;
    openRanking(*game);
    EXPECT_EQ(dismissMessageBox(*game), kNoDataBox);
    EXPECT_EQ(submit(*game, kRegisterWord, "Lark", password), kRegistered);
    openRankingAfterAWin(*game); // whose upload and ranking cross on their ways
    dismissMessageBox(*game);
    const int score = stored::totalScore.read();
    ASSERT_GT(score, 0);
    openRanking(*game);
    game->wait(2);
    EXPECT_THAT(boardRows(), ElementsAre(fmt::format("1 Lark {} *", score)));
    EXPECT_EQ(submit(*game, kLoginWord, "Lark", password), kLoggedIn);

    service.reset();
    EXPECT_EQ(submit(*game, kLoginWord, "Lark", password), std::nullopt);
    EXPECT_EQ(dismissMessageBox(*game), kTimeoutBox);
    proxy.stop();
    EXPECT_THAT(proxy.writings(), Not(AnyOf(HasSubstr(password), HasSubstr(md5Hex(password)))));
}

struct ProxiedReply {
    HttpReply reply;
    std::string proxyHost;
};

/// What the game gets back from the peer through the proxy sample, which it trusts as a player is told to.
ProxiedReply throughTheProxy(const LoopbackPeer& service, const std::string& path, const std::string& body) {
    setenv("no_proxy", "*", 1);
    SampleProxy proxy;
    EXPECT_TRUE(proxy.start(std::stoi(service.url().substr(service.url().rfind(':') + 1))));
    setenv("CURL_CA_BUNDLE", proxy.certificate().c_str(), 1);
    PatientNetwork network;
    network.send(1, {proxy.address() + path, body});
    std::optional<HttpReply> reply = network.poll();
    unsetenv("CURL_CA_BUNDLE");
    return {reply.value(), proxy.host()};
}

TEST(SampleProxyTest, PassesOnThePathAsItCameTheHostWithItsPortAndTheClient) {
    LoopbackPeer service(LoopbackPeer::answerWith("{}"));
    // Had nothing come through, the peer would wait for its request for ever.
    const auto [reply, host] = throughTheProxy(service, "/a/%2E%2E/b%2Fc?d", "sign=1");
    ASSERT_EQ(reply.body, "{}");
    EXPECT_THAT(service.request(),
                AllOf(StartsWith("POST /Vorta/index.php/a/%2E%2E/b%2Fc?d HTTP/1.0\r\n"),
                      HasSubstr(fmt::format("\r\nHost: {}\r\n", host)),
                      HasSubstr("\r\nX-Forwarded-For: 127.0.0.1\r\n"), EndsWith("\r\n\r\nsign=1")));
}

TEST(SampleProxyTest, PassesOnTheStatusAndTheWaitOfARequestHeldBack) {
    for (const auto& [status, line] :
         {std::pair(429, "429 Too Many Requests"), std::pair(503, "503 Service Unavailable")}) {
        const LoopbackPeer service(LoopbackPeer::answerWith("", std::string(line) + "\r\nRetry-After: 37"));
        const HttpReply reply = throughTheProxy(service, "/customer/auth/Lark/x", "").reply;
        EXPECT_EQ(reply.status, status);
        EXPECT_EQ(reply.retryAfter, 37s) << line;
    }
}

} // namespace
} // namespace cirrus::playtest
