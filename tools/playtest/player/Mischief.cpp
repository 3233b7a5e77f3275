/*
 * Makes up what a random run feeds the game: a saved store, replies of the service and typed text.
 * Each is built from sensible data that may then be damaged, or is picked from a list of awkward
 * values. All chance comes from the Dice passed in, so a seed repeats a run only while the number
 * and order of the draws stay the same.
 */
#include "tools/playtest/player/Mischief.h"

#include "Classes/foundation/DateText.h"
#include "Classes/foundation/StoredValues.h"
#include "tools/playtest/player/OnlinePlay.h"
#include "tools/playtest/player/Profiles.h"

namespace cirrus::playtest {
namespace {

using Values = MemoryStore::Values;

Values advancedStore(Dice& dice) {
    Values values = seasonedPlayer(dice.oneIn(2) ? loggedInAs("monkey", dice.below(9000)) : Values{});
    const auto set = [&](const StoredInt& value, int number) { values[value.key] = std::to_string(number); };

    set(stored::coins, dice.below(200'000));
    set(stored::unlockedLevel,
        dice.oneIn(2) ? 1 + dice.below(kLevelCount) : dice.among(std::array{1, 16, 17, 33, 48}));
    // Zero is listed twice, so a stock is empty two times in five.
    for (const StoredInt* stock :
         {&stored::bombs, &stored::escortCalls, &stored::lives, &stored::revives, &stored::magnetCharges,
          &stored::shieldCharges, &stored::doubleCoinCharges})
        set(*stock, dice.among(std::array{0, 0, 1, 3, 98}));
    for (int pilot = 1; pilot <= kPilotCount; ++pilot) {
        set(stored::pilotUnlocked(pilot), dice.below(2));
        set(stored::pilotLevel(pilot), dice.below(kTopUpgradeLevel + 1));
    }
    set(stored::selectedPilot, 1 + dice.below(kPilotCount));
    set(stored::loginDay, dice.below(6));
    set(stored::rewardTaken, dice.below(2));
    set(stored::musicOff, dice.below(2));
    set(stored::soundOff, dice.below(2));

    // The stepped clock's own start, or one or two days before it. One text serves for the server
    // date and all interaction times, so they agree with each other.
    const std::string earlier =
        timeText(localTime(SteppedClock{}.start - dice.below(3) * SteppedClock::kDay));
    values[stored::serverDate.key] = earlier;
    for (int row = 1; row <= 11; ++row) {
        set(stored::interaction(row), dice.below(2));
        values[stored::interactionTime(row).key] = earlier;
    }
    return values;
}

Values damagedStore(Dice& dice) {
    // Among these are texts that aren't numbers, numbers beyond an int and bytes that aren't valid
    // UTF-8.
    constexpr std::array kEdits{"",           "0",           "2",    "-1",       "7",
                                "49",         "2147483647",  "1e9",  "\xFF\xFE", "99999999999999",
                                "2147483000", "-2147483648", "nine", "00000101", "99991231235959"};
    Values values = advancedStore(dice);
    // Walks a copy, because the body adds to and erases from `values` itself.
    for (const auto& [key, text] : Values(values)) {
        // The cases exclude each other: a quarter of the entries are overwritten, and a twelfth of
        // the rest, one in sixteen overall, get a false digest beside them.
        if (dice.oneIn(4))
            values[key] = dice.among(kEdits);
        else if (dice.oneIn(12))
            values[key + "_MD5"] = "not its digest";
        else if (dice.oneIn(12))
            values.erase(key);
    }
    return values;
}

std::string soundReply(Dice& dice, const HttpRequest& request, std::time_t now) {
    if (request.url.find("/customer/") != std::string::npos)
        return welcomeReply("monkey");
    // From none to 34 rivals.
    std::vector<Rival> rivals(static_cast<std::size_t>(dice.below(35)));
    // The braces fix the order of the two draws, name before score, which the arguments of a call
    // would not.
    for (Rival& rival : rivals)
        rival = {dice.among(std::array{"monkey", "", "云端的飞行员们",
                                       "a very long name, longer than any row", "\xF0\x9F"}),
                 dice.among(std::array{0, -5, 4000, 123456, kLargestInt})};
    return rankingReply(rivals, now);
}

} // namespace

Values anyStore(Dice& dice) {
    switch (dice.below(3)) {
    case 0: return {};
    case 1: return advancedStore(dice);
    default: return damagedStore(dice);
    }
}

std::string anyReply(Dice& dice, const HttpRequest& request, std::time_t now) {
    constexpr std::array kRubbish{
        "",
        "<html>502</html>",
        "[]",
        R"({"ret":"1000"})",
        R"({"ret":1000,"data":{"ranks":[1,null,{"name":7,"score":"x"}],"account":[]},"timestamp":"soon"})",
        R"({"ret":1000,"data":{"ranks":[{"name":"x","score":1e99}]},"timestamp":-1e300})",
        R"({"ret":1000,"data":{"ranks":[{"name":"x","score":1}]},"timestamp":99999999999999})",
    };
    std::string reply = soundReply(dice, request, now);
    // Seven replies in ten go out as they are.
    switch (dice.below(10)) {
    case 0: return refusalReply(1001 + dice.below(5));
    // The cut falls anywhere from 0 to one short of the full length, so something is always
    // missing. The reply must not be empty, since below(0) would divide by zero.
    case 1: return reply.substr(0, static_cast<std::size_t>(dice.below(static_cast<int>(reply.size()))));
    case 2: return dice.among(kRubbish);
    default: return reply;
    }
}

std::string anyText(Dice& dice) {
    // among() returns a reference into this temporary array, so the text has to be copied within
    // the same statement, as the return does.
    return dice.among(
        std::array{"a", "monkey", "..", "/%2F?#", " ", "云😀é", "\xC3", "\n\t", "far more than fits a box"});
}

} // namespace cirrus::playtest
