#include "Classes/foundation/Md5.h"
#include "Classes/online/RankingRow.h"
#include "Classes/online/ServiceConfig.h"
#include "Classes/online/ServiceReply.h"
#include "Classes/screens/ZVLogo.h"
#include "Classes/screens/ZVMain.h"
#include "service/Service.h"
#include "tests/Classes/online/OnlineScreen.h"
#include "tests/support/Loopback.h"
#include "tests/support/ScratchFolder.h"

namespace cirrus::playtest {
namespace {

using namespace testing;

const ServiceSettings kService{"https://service.test/Vorta/index.php", "app", "key", "salt", "no@body.test"};

auto isRequest(const std::string& path, const std::string& body = "") {
    return FieldsAre(kService.address + path, body);
}

std::string configuration(std::string_view timestamp, std::string_view result = "1000") {
    return fmt::format(R"({{"ret":{},"data":[{{"name":"a"}},{{"name":5}}],"timestamp":{}}})", result,
                       timestamp);
}

TEST(Requests, AreWordedAndSignedAsTheServiceExpects) {
    Harness game({.service = kService});
    registry().upLoadWorldScore("5"); // not logged in
    GameControl::LoginUser("Zoë/1", "abc");
    registry().RegisterUser("..", "a b.~");
    registry().achieveWorldRankData();
    game.store.values = loggedInAs("A&B", 0);
    registry().upLoadWorldScore("1234");

    const std::string model = "/serviceconf/getModelConf/app/model";
    EXPECT_THAT(game.http.requests,
                ElementsAre(isRequest(model, "sign=" + md5Hex(kService.address + model + "key")),
                            isRequest("/customer/auth/Zo%C3%AB%2F1/900150983cd24fb0d6963f7d28e17f72"),
                            isRequest("/customer/regist/%2E%2E/a%20b.~/no%40body.test/null"),
                            isRequest("/ranking/getRanks/SkyGlider/worldlb/uid1/0/30"),
                            isRequest("/ranking/score/SkyGlider/worldlb/A%26B/A%26B/1234/A%26B/" +
                                      md5Hex("salt,SkyGlider,worldlb,A&B,A&B,1234,A&B") + "/null")));
}

TEST(ConfigurationReply, StoresTheFirstUsableTimeInTheDevicesZone) {
    setTimeZone("EAST-9");
    Harness game;
    const auto dateAfter = [&](const std::string& reply) {
        answerWith(game, reply);
        game.restart();
        game.step(2);
        return stored::serverDate.read();
    };
    for (const char* timestamp : {"0", "-5", "\"1718452800\"", "1718452800.5", "1718452800000", "1e999"})
        EXPECT_EQ(dateAfter(configuration(timestamp)), "") << timestamp;
    EXPECT_EQ(dateAfter(configuration("1718452800", "1005")), "");

    EXPECT_EQ(dateAfter(configuration("4102444800")), "21000101090000");
    EXPECT_EQ(dateAfter(configuration("1718452800")), "21000101090000");
}

TEST(ConfigurationReply, StillCountsWhenTheLogoHasGone) {
    Harness game({.responder = [](const HttpRequest&) { return configuration("1718452800"); }});
    game.http.isStalled = true;
    game.waitFor<ZVMain>();
    game.http.isStalled = false;
    game.step();
    EXPECT_THAT(stored::serverDate.read(), StartsWith("202406"));
}

S_ZVGAMERANK rowOf(const std::string& entry) {
    return rankingRowOf(ServiceReply::parse(R"({"data":)" + entry + "}").value().data());
}

TEST(RankingRow, CutsLongNamesBetweenCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"abcdefghijklm", "abcdefghijklm"},
        {"abcdefghijklmn", "abcdefghijklm..."},
        {"一二三四五", "一二三四五"},
        {"一二三四五六", "一二三四五..."},
        {"абвгдеж", "абвгдеж"},
        {"абвгдежз", "абвгдеж..."},
        {"a🚀🚀🚀b", "a🚀🚀🚀..."},
        {"a\xFF\\nb\xE4\xB8", "a\uFFFD\uFFFDb\uFFFD\uFFFD"},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(rowOf(R"({"name":")" + name + "\"}").name, shown);
}

TEST(RankingRow, PicksItsIdByThePictureAndTakesWrongTypesAsAbsent) {
    EXPECT_EQ(rowOf(R"({"pic_url":"null","weiboid":"w","udid":"u"})").id, "u");
    EXPECT_EQ(rowOf(R"({"pic_url":"","weiboid":"w","udid":"u"})").id, "w");
    EXPECT_THAT(rowOf(R"({"pic_url":null,"weiboid":"w","udid":"u","name":7,"score":"9"})"),
                FieldsAre("", 0, "w", true, ""));
    EXPECT_EQ(rowOf(R"({"score":1e300})").score, kLargestInt);
}

/// Reads the environment with a whole set of variables, these changes made to it.
ServiceEnvironment readWith(std::map<std::string, std::string> changes) {
    const std::map<std::string, std::string> whole{{"CIRRUS_SERVICE", "https://a.test:8443/Vorta/index.php"},
                                                   {"CIRRUS_APP_ID", "0123456789abcdef01234567"},
                                                   {"CIRRUS_SECRET_KEY", "fedcba9876543210"},
                                                   {"CIRRUS_SCORE_SALT", "abcdefg_hijklmn"},
                                                   {"CIRRUS_EMAIL", "a@b.test"}};
    changes.insert(whole.begin(), whole.end());
    for (const auto& [name, value] : changes)
        setenv(name.c_str(), value.c_str(), 1);
    ServiceEnvironment environment = readServiceEnvironment();
    for (const auto& [name, value] : changes)
        unsetenv(name.c_str());
    return environment;
}

/// Reads the environment with only these variables.
ServiceEnvironment readOnly(const std::map<std::string, std::string>& variables) {
    for (const auto& [name, value] : variables)
        setenv(name.c_str(), value.c_str(), 1);
    ServiceEnvironment environment = readServiceEnvironment();
    for (const auto& [name, value] : variables)
        unsetenv(name.c_str());
    return environment;
}

TEST(ServiceEnvironment, TakesAWholeSetAndNamesEveryFaultWithoutItsValue) {
    EXPECT_THAT(readWith({}), FieldsAre(Optional(FieldsAre("https://a.test:8443/Vorta/index.php",
                                                           "0123456789abcdef01234567", "fedcba9876543210",
                                                           "abcdefg_hijklmn", "a@b.test")),
                                        ""));
    EXPECT_THAT(readServiceEnvironment(), FieldsAre(Eq(std::nullopt), ""));
    EXPECT_THAT(readWith({{"CIRRUS_SERVICE", ""}}), FieldsAre(Optional(Field(&ServiceSettings::address, "")),
                                                              "playing offline: CIRRUS_SERVICE is not set"));
    EXPECT_EQ(readWith({{"CIRRUS_APP_ID", ""}, {"CIRRUS_EMAIL", ""}}).complaint,
              "playing offline: CIRRUS_APP_ID is not set; CIRRUS_EMAIL is not set");

    const std::pair<std::string, std::string> malformed[] = {
        {"CIRRUS_SERVICE", "ftp://a.test/Vorta/index.php"},
        {"CIRRUS_SERVICE", "https://me:secret@a.test/Vorta/index.php"},
        {"CIRRUS_SERVICE", "https://a.test"},
        {"CIRRUS_SERVICE", "https://" + std::string(100'000, 'a')},
        {"CIRRUS_APP_ID", "0123"},
        {"CIRRUS_SECRET_KEY", "FEDCBA9876543210"},
        {"CIRRUS_SCORE_SALT", "abcdefghijklmno"},
        {"CIRRUS_SCORE_SALT", "abc_def"},
        {"CIRRUS_EMAIL", "nobody"},
    };
    for (const auto& [name, value] : malformed)
        EXPECT_THAT(readWith({{name, value}}),
                    FieldsAre(Optional(Field(&ServiceSettings::address, "")),
                              AllOf(HasSubstr(name + " must be"), Not(HasSubstr(value)))));
}

TEST(ServiceEnvironment, PlaysOfflineWhenAnythingIsMeantForAServiceThatIsNotNamed) {
    const auto isOffline = [](const char* complaint) {
        return FieldsAre(Optional(Field(&ServiceSettings::address, "")), complaint);
    };
    EXPECT_THAT(readOnly({{"CIRRUS_SECRET_KEY", "fedcba9876543210"}}),
                isOffline("playing offline: CIRRUS_SERVICE is not set; CIRRUS_APP_ID is not set; "
                          "CIRRUS_SCORE_SALT is not set; CIRRUS_EMAIL is not set"));
    // A misspelt name is as good as a missing one.
    EXPECT_THAT(readWith({{"CIRRUS_SERVICE", ""}, {"CIRRUS_SERVER", "https://a.test/Vorta/index.php"}}),
                isOffline("playing offline: CIRRUS_SERVICE is not set"));
    EXPECT_THAT(
        readOnly({{"CIRRUS_SERVER", "https://a.test/Vorta/index.php"}}),
        isOffline("playing offline: CIRRUS_SERVICE is not set; CIRRUS_APP_ID is not set; "
                  "CIRRUS_SECRET_KEY is not set; CIRRUS_SCORE_SALT is not set; CIRRUS_EMAIL is not set"));
    // Variables without a value say nothing.
    EXPECT_THAT(readOnly({{"CIRRUS_APP_ID", ""}, {"CIRRUS_SERVER", ""}}), FieldsAre(Eq(std::nullopt), ""));
}

TEST(ServiceEnvironment, TakesTheEmailAddressesThatTheServiceTakes) {
    const ScratchFolder folder;
    const service::Keys keys = service::Keys::generate();
    // The cheapest hash that there is.
    const service::Service standIn({.dataFolder = folder.path, .keys = keys, .hashCost = {1, 8 << 10}});
    ServiceConfig config;
    config.setupServiceAddress(standIn.address());

    const std::string longest = std::string(247, 'a') + "@b.test";
    const std::pair<std::string, bool> cases[] = {
        {"a@b.test", true},
        {"a+b@example.com", true},
        {"a@b.c", true},
        {"a@b..c", true},
        {"é@ü.test", true},
        {"a\u00A0b@c.test", true},
        {longest, true},
        {"a" + longest, false},
        {std::string(256, 'a') + "@b.test", false},
        {"é" + longest.substr(1), true},
        {"", false},
        {"nobody", false},
        {"@b.test", false},
        {"a@b@c.test", false},
        {"a@.test", false},
        {"a@b.", false},
        {"a@bc", false},
        {"a.b@c", false},
        {"a b@c.test", false},
        {"a\tb@c.test", false},
        {"a\x01@c.test", false},
        {"a\x7F@c.test", false},
        {"a\u0085@c.test", false},
        {"a\xFF@c.test", false},
        {"a\xED\xA0\x80@c.test", false},
        {"a\xC0\xAE@c.test", false},
    };
    for (int number = 0; const auto& [address, isTaken] : cases) {
        const bool isTakenByTheGame = readWith({{"CIRRUS_EMAIL", address}}).complaint.empty();
        const std::string url =
            config.url({"customer", "regist", fmt::format("p{}", ++number), "password", address, "null"});
        const std::string reply =
            bodyOf(exchange("127.0.0.1", standIn.port(), postRequest(url.substr(url.find("/Vorta/")))));
        ASSERT_THAT(reply, AnyOf(StartsWith(R"({"ret":1000,)"), R"({"ret":1002})")) << address;
        EXPECT_EQ(isTakenByTheGame, isTaken) << address;
        EXPECT_EQ(reply != R"({"ret":1002})", isTaken) << address;
    }
}

} // namespace
} // namespace cirrus::playtest
