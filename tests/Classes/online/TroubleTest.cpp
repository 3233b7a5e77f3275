/*
 * Puts the game before peers that stand where its ranking service should be, and checks that the
 * player is told once what is wrong and what to do. A table entry makes its peer inside Peers and
 * returns an address; startTheGame builds the network and the harness on that address, and what
 * the game says gathers in game->host.told, which expectToldOnce reads. The certificate variables
 * belong to the whole process, so the fixture clears them before and after each case. The mistakes
 * are in place before the game starts, while the held back requests begin with a sound service and
 * change to another peer midway.
 */
#include "Classes/battle/GameControl.h"
#include "Classes/foundation/Md5.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/online/ServiceConfig.h"
#include "Classes/screens/ZVLogin.h"
#include "Classes/screens/ZVMain.h"
#include "service/Service.h"
#include "tests/Classes/online/OnlineScreen.h"
#include "tests/Classes/online/PatientNetwork.h"
#include "tests/Classes/online/SampleProxy.h"
#include "tests/Classes/online/UntrustedPeer.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/ScratchFolder.h"

namespace cirrus::playtest {
namespace {

using namespace std::chrono_literals;
using namespace testing;

// Every address under test ends in this path, so expectToldOnce can cut there to get the origin.
// The line told must name the origin without the path.
constexpr std::string_view kPath = "/Vorta/index.php";

/// A port on this computer at which nothing listens.
int closedPort() {
    // The socket is bound but never put to listen, so a connection to its port is refused rather
    // than left waiting.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port is left at zero, which asks the system to choose a free one.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), length);
    // Overwrites the zero port with the chosen one, which must be read before the socket is
    // closed.
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    close(listener);
    return ntohs(address.sin_port);
}

/// A web server that answers every request with a page of its own.
class WebPage {
public:
    // Takes a POST to any path. The handler sets no status, so the page goes out with 200, the
    // number that the words of the WebPage case hold.
    WebPage() {
        server.Post(".*", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><body>It works!</body></html>", "text/html");
        });
        port = serveInBackground(server, listening);
    }
    // Makes listen_after_bind return. Without it the thread's destructor, which joins, would wait
    // forever.
    ~WebPage() { server.stop(); }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    httplib::Server server;
    int port = 0;
    // Declared after the server, so it is joined before the server that it runs on is destroyed.
    std::jthread listening;
};

/// The peers that the game may meet in place of its service, each made when a case asks for it.
struct Peers {
    ScratchFolder folder;
    service::Keys gameKeys = service::Keys::generate();
    std::optional<UntrustedPeer> tls;
    std::optional<service::Service> standIn;
    std::optional<SampleProxy> proxy;
    std::optional<WebPage> page;

    /// Names in the variable a file of the folder that holds the peer's certificate.
    void trust(const char* variable, const char* file, const UntrustedPeer& peer) const {
        // The file outlives the peer, so a temporary peer will do when only its certificate is
        // wanted. The last argument replaces a value that is already set.
        setenv(variable, peer.writeCertificate(folder / file).c_str(), 1);
    }

    /// The stand-in, with keys of its own or the game's.
    service::Service& startService(const service::Keys& keys) {
        // A second call ends the former service, and a reference to it with that.
        return standIn.emplace(service::Options{.dataFolder = folder.path, .keys = keys});
    }
};

/// A mistake, the address that it leaves the game with, and the words that the player is to read.
struct Mistake {
    // Becomes the last part of the test's name through PrintTo, so it must be unique in the table
    // and made of letters and digits.
    const char* name;
    // Runs in SetUp, before the game exists. The peer it makes has to be kept in Peers, or it
    // would be gone by the first request.
    std::function<std::string(Peers&)> start;
    std::vector<std::string> words;
    /// By the signed time, which all but a score salt of the service's own spoil.
    bool isToldAtTheStart = true;

    friend void PrintTo(const Mistake& mistake, std::ostream* out) { *out << mistake.name; }
};

std::vector<Mistake> mistakes() {
    const auto withPath = [](const std::string& origin) { return origin + std::string(kPath); };
    const auto plainFor = [](std::string url) { return url.replace(0, 5, "http"); };
    const auto tlsFor = [](std::string url) { return url.replace(0, 4, "https"); };
    return {
        {"UntrustedCertificate",
         [&](Peers& peers) { return withPath(peers.tls.emplace().url()); },
         {"its certificate is not one that this computer trusts", "CURL_CA_BUNDLE"}},
        {"ReplacedCertificateFile",
         [&](Peers& peers) {
             // The temporary peer leaves its certificate behind and ends. The one that answers has
             // the same subject but a key of its own, as after a certificate was made anew.
             peers.trust("CURL_CA_BUNDLE", "cirrus.crt", UntrustedPeer());
             return withPath(peers.tls.emplace().url());
         },
         {"the certificate file that CURL_CA_BUNDLE names is not the one that the service uses now",
          "new cirrus.crt"}},
        {"ReplacedCertificateFileBehindTheSystems",
         [&](Peers& peers) {
             // Both variables are set, and only the second names the right file. The words
             // expected still blame CURL_CA_BUNDLE, so it is the one that counts when both are
             // there.
             peers.trust("CURL_CA_BUNDLE", "system.crt", UntrustedPeer());
             peers.trust("SSL_CERT_FILE", "cirrus.crt", peers.tls.emplace());
             return withPath(peers.tls->url());
         },
         {"the certificate file that CURL_CA_BUNDLE names is not the one", "new cirrus.crt"}},
        {"ReplacedCertificateFileInTheOtherVariable",
         [&](Peers& peers) {
             peers.trust("SSL_CERT_FILE", "cirrus.crt", UntrustedPeer());
             return withPath(peers.tls.emplace().url());
         },
         {"the certificate file that SSL_CERT_FILE names is not the one", "new cirrus.crt"}},
        {"MissingCertificateFile",
         [&](Peers& peers) {
             // Nothing writes this file, so here reading it fails before any certificate can be
             // compared.
             setenv("CURL_CA_BUNDLE", (peers.folder / "missing.crt").c_str(), 1);
             return withPath(peers.tls.emplace().url());
         },
         {"the certificate file that CURL_CA_BUNDLE (or SSL_CERT_FILE) names can't be read", "full path"}},
        {"UnknownName",
         [&](Peers&) { return withPath("http://cirrus.invalid:8080"); },
         {"its name is not known here", "CIRRUS_SERVICE"}},
        {"NothingListens",
         [&](Peers&) { return withPath("http://127.0.0.1:" + std::to_string(closedPort())); },
         {"nothing answers there", "start it"}},
        {"HttpToTls",
         [&](Peers& peers) { return withPath(plainFor(peers.tls.emplace().url())); },
         {"answers in https", "with https:// in place of http://"}},
        {"HttpToTheProxy",
         [&](Peers& peers) {
             peers.proxy.emplace();
             // The port behind the proxy is closed too, yet the words expected are about https
             // alone: the wrong scheme is met before the missing service matters.
             EXPECT_TRUE(peers.proxy->start(closedPort()));
             return plainFor(peers.proxy->address());
         },
         {"answers in https", "with https:// in place of http://"}},
        {"HttpsToPlain",
         [&](Peers& peers) { return tlsFor(peers.startService(peers.gameKeys).address()); },
         {"answers in plain http, not https", "with http:// in place of https://"}},
        {"ProxyWithoutService",
         [&](Peers& peers) {
             peers.proxy.emplace();
             EXPECT_TRUE(peers.proxy->start(closedPort()));
             // With the proxy's certificate trusted, the request gets through TLS and meets the
             // 502. Otherwise this case would end as an untrusted certificate.
             setenv("CURL_CA_BUNDLE", peers.proxy->certificate().c_str(), 1);
             return peers.proxy->address();
         },
         {"is down: the proxy there can't reach the service behind it (HTTP 502)", "start it again"}},
        {"OtherSecretKey",
         [&](Peers& peers) {
             service::Keys keys = peers.gameKeys;
             // Changes the last character to one that surely differs: an a becomes b, and anything
             // else becomes a. The length stays the same.
             keys.secretKey.back() = keys.secretKey.back() == 'a' ? 'b' : 'a';
             return peers.startService(keys).address();
         },
         {"refuses this game's signature", "Source its keys file again"}},
        {"OtherScoreSalt",
         [&](Peers& peers) {
             service::Keys keys = peers.gameKeys;
             // The secret key still matches, so the signed time is accepted and the mistake first
             // shows when a score is sent. Hence the false below.
             keys.scoreSalt = service::Keys::generate().scoreSalt;
             return peers.startService(keys).address();
         },
         {"refuses this game's signature", "Source its keys file again"},
         false},
        {"WebPage",
         [&](Peers& peers) { return withPath(peers.page.emplace().url()); },
         {"is not the ranking service (HTTP 200)", "Check the address in CIRRUS_SERVICE"}},
    };
}

/// The game, and the peers that it meets in place of its service. Of the variables that name a file of
/// certificates, each case sets what it means to.
class OnlineTrouble : public Test {
protected:
    OnlineTrouble() {
        // Keeps a proxy that the environment may name from taking the requests meant for the
        // peers.
        setenv("no_proxy", "*", 1);
        unsetenv("CURL_CA_BUNDLE");
        unsetenv("SSL_CERT_FILE");
    }

    void startTheGame(std::string at) {
        address = std::move(at);
        // The harness gets a pointer to this network, so the network is made first and, being
        // declared before the game, is destroyed after it.
        network.emplace(HttpTimeouts{.connect = 2s, .read = 2s});
        const service::Keys& keys = peers.gameKeys;
        game.emplace(HarnessSetup{
            .network = &*network,
            .service = {address, keys.appId, keys.secretKey, keys.scoreSalt, "lark@example.com"}});
    }

    void TearDown() override {
        // The game ends while the variables are still as its requests found them, and before the
        // peers go with the fixture.
        game.reset();
        unsetenv("CURL_CA_BUNDLE");
        unsetenv("SSL_CERT_FILE");
    }

    /// The signed time, at the start.
    void passTheLogo() {
        game->waitUntil([] { return find<ZVMain>() || find<ZVLogin>(); });
        dismissMessageBox(*game);
    }

    /// The words that the one line told is to hold, and the address that it names.
    void expectToldOnce(const std::vector<std::string>& words) {
        const std::string origin = address.substr(0, address.find(kPath));
        std::vector<Matcher<const std::string&>> all{HasSubstr(origin)};
        for (const std::string& word : words)
            all.push_back(HasSubstr(word));
        // One element that matches every fragment: a second line fails as surely as a missing
        // word. It must be an ASSERT, since the next check reads told[0].
        ASSERT_THAT(game->host.told, ElementsAre(AllOfArray(all)));
        // The line may be shown to others, so it keeps out the path, the folder of the certificate
        // files, and the password both plain and as its MD5.
        EXPECT_THAT(game->host.told[0], Not(AnyOf(HasSubstr(kPath), HasSubstr(peers.folder.path.string()),
                                                  HasSubstr(kPassword), HasSubstr(md5Hex(kPassword)))));
    }

    static constexpr const char* kPassword = "tailwind";

    Peers peers;
    std::string address;
    std::optional<PatientNetwork> network;
    std::optional<Harness> game;
};

class TroubleTest : public OnlineTrouble, public WithParamInterface<Mistake> {
protected:
    // The argument is evaluated first, so the peer listens and the variables are set before the
    // network is made.
    void SetUp() override { startTheGame(GetParam().start(peers)); }

    /// The ranking twice, a login and two signed scores.
    void sendTheOtherRequests() {
        // Repeats a request that fails, to show that a repeated failure adds no line.
        for (int i = 0; i < 2; ++i) {
            openRanking(*game);
            dismissMessageBox(*game);
        }
        openAccountForm(*game);
        fillAccountForm(*game, "Lark", kPassword);
        game->tapPicture(kLoginWord);
        dismissMessageBox(*game);
        dismissResult(*game);
        // Stored by hand, so that the scores go out as a logged in player's whatever became of the
        // login above.
        stored::accountName.save("Lark");
        stored::loggedIn.save(1);
        for (const char* score : {"100", "200"}) {
            registry().upLoadWorldScore(score);
            game->step();
        }
    }
};

TEST_P(TroubleTest, TellsThePlayerOnceWhatIsWrongAndWhatToDo) {
    passTheLogo();
    // Checked before the other requests, so that a line told late can't pass for one told at the
    // start.
    EXPECT_THAT(game->host.told, SizeIs(GetParam().isToldAtTheStart ? 1 : 0)) << "by the signed time";
    sendTheOtherRequests();
    expectToldOnce(GetParam().words);
}

// The table is built when the tests are registered, but its start functions run only in their own
// case.
INSTANTIATE_TEST_SUITE_P(All, TroubleTest, ValuesIn(mistakes()), PrintToStringParamName());

/// A request that the service holds back, how it answers, and the words that the player is to read.
struct HeldBack {
    const char* name;
    std::string_view
        word;           ///< that sends a login or a registration from the account form; none for the ranking
    std::string fields; ///< the status and the headers
    std::vector<std::string> words;

    friend void PrintTo(const HeldBack& heldBack, std::ostream* out) { *out << heldBack.name; }
};

// Waits under 60 seconds are told in seconds, longer ones in minutes rounded up: 59 stays 59
// seconds, 60 is 1 minute, 61 is 2 minutes. A date, or no header, gives "a minute". The comma or
// semicolon after the unit tells "1 second" from "1 seconds".
std::vector<HeldBack> heldBacks() {
    // The same 429 is told differently by request: a login blames the name, a registration the
    // network address, and the ranking is merely busy.
    const std::string tooMany = "429 Too Many Requests", unavailable = "503 Service Unavailable";
    const std::string nameWaits =
        "holds back logins to this name for now: it has had too many wrong passwords";
    const std::string signUpsSpent =
        "takes no more accounts from this computer's network address for now: too "
        "many were made from it this hour";
    return {
        {"NameWaitsASecond",
         kLoginWord,
         tooMany + "\r\nRetry-After: 1",
         {nameWaits, "Log in again in 1 second,"}},
        {"NameWaitsMinutes", kLoginWord, tooMany + "\r\nRetry-After: 61", {nameWaits, "in 2 minutes,"}},
        {"NameWaitsUntilADate",
         kLoginWord,
         tooMany + "\r\nRetry-After: Fri, 31 Dec 2100 23:59:59 GMT",
         {nameWaits, "in a minute,"}},
        {"SignUpsSpentForAnHour",
         kRegisterWord,
         tooMany + "\r\nRetry-After: 3600",
         {signUpsSpent, "Register again in 60 minutes,"}},
        {"SignUpsSpentForSeconds",
         kRegisterWord,
         tooMany + "\r\nRetry-After: 59",
         {signUpsSpent, "in 59 seconds,"}},
        {"BusyAtALogin",
         kLoginWord,
         unavailable + "\r\nRetry-After: 5",
         {"is busy (HTTP 503). Try again in 5 seconds;"}},
        {"BusyAtARegistration",
         kRegisterWord,
         unavailable + "\r\nRetry-After: 60",
         {"is busy (HTTP 503). Try again in 1 minute;"}},
        {"BusyWithoutAWait", "", unavailable, {"is busy (HTTP 503). Try again in a minute;"}},
        {"RankingHeldBack",
         "",
         tooMany + "\r\nRetry-After: 2",
         {"is busy (HTTP 429). Try again in 2 seconds;"}},
    };
}

class HeldBackTest : public OnlineTrouble, public WithParamInterface<HeldBack> {};

TEST_P(HeldBackTest, TellsThePlayerWhyTheServiceHoldsTheRequestBackAndHowLongToWait) {
    // A service that works comes first, so that nothing is told at the start and the one line at
    // the end can only be about the request held back.
    startTheGame(peers.startService(peers.gameKeys).address());
    passTheLogo();
    openRanking(*game);
    dismissMessageBox(*game);
    ASSERT_THAT(game->host.told, IsEmpty());

    const LoopbackPeer peer(LoopbackPeer::answerWith("", GetParam().fields));
    // The fixture's address changes as well as the game's, because expectToldOnce takes the origin
    // from it.
    address = peer.url() + std::string(kPath);
    serviceConfig().setupServiceAddress(address);
    if (GetParam().word.empty()) {
        openRanking(*game);
    } else {
        openAccountForm(*game);
        fillAccountForm(*game, "Lark", kPassword);
        game->tapPicture(GetParam().word);
    }
    // The box in the game keeps its general timeout text; the reason and the wait go to the host's
    // line.
    EXPECT_EQ(dismissMessageBox(*game), kTimeoutBox);
    expectToldOnce(GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(All, HeldBackTest, ValuesIn(heldBacks()), PrintToStringParamName());

} // namespace
} // namespace cirrus::playtest
