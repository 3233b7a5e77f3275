#include "Classes/foundation/Md5.h"
#include "Classes/online/RankingRow.h"
#include "Classes/online/ServiceReply.h"
#include "Classes/screens/ZVLogo.h"
#include "Classes/screens/ZVMain.h"
#include "tests/Classes/online/OnlineScreen.h"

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

TEST(ServiceEnvironment, TakesAWholeSetAndNamesEveryFaultWithoutItsValue) {
    const std::map<std::string, std::string> whole{{"CIRRUS_SERVICE", "https://a.test:8443/Vorta/index.php"},
                                                   {"CIRRUS_APP_ID", "0123456789abcdef01234567"},
                                                   {"CIRRUS_SECRET_KEY", "fedcba9876543210"},
                                                   {"CIRRUS_SCORE_SALT", "abcdefg_hijklmn"},
                                                   {"CIRRUS_EMAIL", "a@b.test"}};
    const auto readWith = [&](std::map<std::string, std::string> changes) {
        changes.insert(whole.begin(), whole.end());
        for (const auto& [name, value] : changes)
            setenv(name.c_str(), value.c_str(), 1);
        ServiceEnvironment environment = readServiceEnvironment();
        for (const auto& [name, value] : changes)
            unsetenv(name.c_str());
        return environment;
    };

    EXPECT_THAT(readWith({}), FieldsAre(Optional(FieldsAre("https://a.test:8443/Vorta/index.php",
                                                           "0123456789abcdef01234567", "fedcba9876543210",
                                                           "abcdefg_hijklmn", "a@b.test")),
                                        ""));
    EXPECT_THAT(readServiceEnvironment(), FieldsAre(Eq(std::nullopt), ""));
    EXPECT_THAT(readWith({{"CIRRUS_SERVICE", ""}}),
                FieldsAre(Eq(std::nullopt), HasSubstr("CIRRUS_SERVICE is not set")));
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

} // namespace
} // namespace cirrus::playtest
