/*
 * Checks how saved values are read back when their text was edited, damaged or out of range, and
 * that the player's choices last through a restart. A protected value is stored beside a digest of
 * its text. Reading compares the two and resets the value on a mismatch, while numbers that pass
 * are still brought into their own range. The tests write to the memory store directly to play the
 * part of a damaged save.
 */
#include "Classes/foundation/StoredValues.h"

#include "Classes/foundation/UserData.h"
#include "tools/playtest/harness/Harness.h"

#include <gmock/gmock.h>

namespace cirrus::playtest {
namespace {

// Digests are taken from the stored text, so a number reset to zero and a text reset to nothing
// have different ones.
constexpr const char* kDigestOfZero = "cfcd208495d565ef66e7dff9f98764da";
constexpr const char* kDigestOfNothing = "d41d8cd98f00b204e9800998ecf8427e";

TEST(StoredValues, AnEditedValueIsResetUnlessItsDigestIsGoneToo) {
    Harness game;
    saveUserData("coinNum", -250, true);
    EXPECT_EQ(readUserData("coinNum", true), -250);

    game.store.set("coinNum", "999");
    // Without the check the edited 999 is read as it stands. The checked read after it finds the
    // old digest, returns 0 and also rewrites both entries.
    EXPECT_EQ(readUserData("coinNum", false), 999);
    EXPECT_EQ(readUserData("coinNum", true), 0);
    EXPECT_EQ(game.store.get("coinNum"), "0");
    EXPECT_EQ(game.store.get("coinNum_MD5"), kDigestOfZero);

    game.store.set("coinNum", "999");
    // With no digest to compare, the value is accepted, unlike one whose digest is wrong.
    game.store.values.erase("coinNum_MD5");
    EXPECT_EQ(readUserData("coinNum", true), 999);

    saveUserData_String("ServerDate", "20140301000000", true);
    game.store.set("ServerDate", "20140101000000");
    EXPECT_EQ(readUserData_String("ServerDate", true), "");
    EXPECT_EQ(game.store.get("ServerDate_MD5"), kDigestOfNothing);
}

TEST(StoredValues, AValueAndItsDigestBecomeDurableInOneFlush) {
    Harness game;
    game.store.flushes.clear();
    stored::coins.save(0);
    EXPECT_THAT(game.store.flushes,
                testing::ElementsAre(MemoryStore::Values{{"coinNum", "0"}, {"coinNum_MD5", kDigestOfZero}}));
}

TEST(StoredValues, DamagedNumbersReadAsTheNearestThatMakesSense) {
    struct Case {
        StoredInt value;
        std::string text;
        int expected;
    };
    // Reading stops at the first character that is no digit, so 12 survives the word behind it.
    // Results are then held to each value's range: coins from 0, pilot levels 0 to 9, unlocked
    // levels up to 48. The login day may be negative and ends at the smallest int.
    const std::vector<Case> cases{
        {stored::coins, "", 0},
        {stored::coins, "gold", 0},
        {stored::coins, "+12 coins", 12},
        {stored::coins, "-12", 0},
        {stored::coins, std::string(400, '9'), kLargestInt},
        {stored::loginDay, "-2147483649", kSmallestInt},
        {stored::pilotLevel(2), "10", 9},
        {stored::pilotLevel(2), "-1", 0},
        {stored::unlockedLevel, "49", 48},
    };
    Harness game;
    for (const auto& [value, text, expected] : cases) {
        game.store.set(value.key, text);
        EXPECT_EQ(value.read(), expected) << value.key << " = " << text;
    }
    stored::coins.save(kLargestInt - 1);
    // One below the largest int plus 500 would overflow, so the sum stops at the limit.
    EXPECT_EQ(stored::coins.add(500), kLargestInt);
}

TEST(UserData, APilotThatDoesNotExistIsTheFirst) {
    // Unlike a level, a pilot out of range is not moved to the nearest: 5 gives 1, not 4.
    for (const auto& [text, pilot] : {std::pair{"", 1}, {"5", 1}, {"-3", 1}, {"4", 4}}) {
        const Harness game({.stored = {{"selhero", text}}});
        EXPECT_EQ(userData().getSelHero(), pilot);
        EXPECT_EQ(stored::selectedPilot.read(), pilot);
    }
}

TEST(UserData, TheSwitchesSilenceTheGameAndSurviveARestart) {
    Harness game;
    userData().PlayMusic("music03.mp3");
    userData().SetMusic("music02.mp3");
    userData().SetSound();
    EXPECT_EQ(game.audio.music, "");

    game.restart();
    userData().PlayMusic("music03.mp3");
    userData().PlayEffect("button.mp3");
    EXPECT_EQ(game.audio.music, "");
    EXPECT_TRUE(game.audio.effects.empty());

    // The same call that switched the music off now switches it on and starts the track given.
    userData().SetMusic("music02.mp3");
    EXPECT_EQ(game.audio.music, "music02.mp3");
}

} // namespace
} // namespace cirrus::playtest
