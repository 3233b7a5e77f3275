/*
 * Makes ranking rows from an entry of the service's reply or from the player's stored values. Both
 * cut the name for display and keep the whole account name beside it, so rows can still be matched
 * by account.
 */
#include "Classes/online/RankingRow.h"

#include "Classes/foundation/StoredValues.h"
#include "Classes/online/ServiceReply.h"
#include "engine/core/Utf8.h"

namespace cirrus {
namespace {

// A name keeps the characters that start within so many bytes.
constexpr std::size_t kRivalNameBytes = 13;
constexpr std::size_t kOwnNameBytes = 29;

// With 13 bytes kept, 13 ASCII letters stay whole and 14 become 13 and the dots. Of three-byte
// characters the first five stay, since the fifth starts at byte 12; a character is never split.
std::string cutName(std::string_view whole, std::size_t bytesKept) {
    std::string name;
    std::size_t start = 0;
    for (const auto [code, bytes] : engine::utf8::characters(whole)) {
        if (start >= bytesKept)
            return name + "...";
        name += code < ' ' || code == engine::utf8::kReplacement ? "\uFFFD" : bytes;
        start += bytes.size();
    }
    return name;
}

} // namespace

S_ZVGAMERANK rankingRowOf(JsonValue entry) {
    const std::string account = entry["name"].text();
    // A missing pic_url reads as the empty text, not as "null", so such an entry takes its id from
    // weiboid.
    return {.name = cutName(account, kRivalNameBytes),
            .score = entry["score"].integer(),
            .id = entry[entry["pic_url"].text() == "null" ? "udid" : "weiboid"].text(),
            .flag = true,
            .account = account};
}

S_ZVGAMERANK playersRankingRow() {
    const std::string account = stored::accountName.read();
    return {.name = cutName(account, kOwnNameBytes), .score = stored::totalScore.read(), .account = account};
}

} // namespace cirrus
