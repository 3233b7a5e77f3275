/*
 * Replays written histories of connections against Places, which decides who holds a connection
 * place or a hashing place and who gives one up. The histories are lists of steps, partly built
 * from runs that login and homeLogin return. The parameterized test fills the count into each
 * step's patterns and hands the step to Rules, which moves the time, calls Places and puts the
 * decision into words such as "503 own share" to compare. A name must be opened before another
 * step uses it, as Rules looks up its id. A separate test checks which client is read from a list
 * that a proxy forwards.
 */
#include "service/Places.h"

#include "service/Addresses.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>
#include <set>

namespace service {
namespace {

using namespace std::chrono_literals;

// Rules::apply turns each into calls of Places, except Begin, which only marks the connection, so
// that a later hash learns that this one cannot give up its place.
enum class What {
    Open,
    /// Its head is in.
    Head,
    /// The body of a login or a registration is whole.
    Hash,
    /// The body of a login from a home of its account is whole.
    HomeHash,
    /// The body of another request is whole.
    Work,
    /// Its hashing has begun, and it can no longer be taken back.
    Begin,
    Hashed,
    Close,
    /// The time passes on to the given one, and late requests are cut.
    Late,
};

/// One thing that happens, done `times` over to the connections that `who` names. In the names, the
/// addresses and what is decided, {i} stands for the count, from `first` on; {hi} and {lo} for its two lowest
/// bytes, {pair} for half of it, {one} for one more and {before} for 256 less.
struct Step {
    // Passes before each of the `times` repetitions, not once for the step: 255 opens at 1ms take
    // 255 ms, and each connection has a moment of its own to be ordered by.
    std::chrono::milliseconds after;
    What what;
    std::string who = "";
    /// Of an Open, the address that it comes from; of a Head, the client that the proxy names, if any.
    std::string from = "";
    /// What the rules decide each time: the connections to cut and why, for a head the client that its
    /// request counts for, for a hash "hash" and the one that gives up its place; "503" and why for a
    /// refusal.
    std::string decided = "";
    int times = 1;
    int first = 0;
};

struct History {
    /// For the test's name.
    const char* name;
    const char* what;
    std::vector<Step> steps;
    std::string proxy = "";
};

std::string why(Places::Refusal refusal) {
    switch (refusal) {
    case Places::Refusal::NoConnectionPlace: return "full";
    case Places::Refusal::OwnShareTaken: return "own share";
    case Places::Refusal::NoHashingPlace: return "no place";
    case Places::Refusal::Displaced: return "displaced";
    default: return "?";
    }
}

std::string expand(const std::string& pattern, int i) {
    return fmt::format(fmt::runtime(pattern), fmt::arg("i", i), fmt::arg("hi", i / 256 % 256),
                       fmt::arg("lo", i % 256), fmt::arg("pair", i / 2), fmt::arg("one", i + 1),
                       fmt::arg("before", i - 256));
}

/// The rules, told a history, and what they decide.
class Rules {
public:
    explicit Rules(std::string proxy) : proxy(std::move(proxy)) {}

    std::string apply(const Step& step, const std::string& who, const std::string& from) {
        now += step.after;
        switch (step.what) {
        case What::Open: {
            // Ids only go up and are not used again, so begun can keep those that are done without
            // marking a later connection.
            const Places::Id id = ++lastId;
            ids[who] = id;
            // Must be stored before open is called, which may cut the very connection being
            // opened, as with a16, and cuts then looks up its name.
            names[id] = who;
            return cuts(places.open(id, from, !proxy.empty() && plainAddress(from) == proxy, now));
        }
        case What::Head: {
            const auto refusal = places.head(ids.at(who), from.empty() ? std::nullopt : std::optional(from));
            return refusal ? "503 " + why(*refusal) : places.clientOf(ids.at(who));
        }
        case What::Hash:
        case What::HomeHash: {
            // The function given tells Places whether a waiting hash can still be taken back, so
            // one that has begun keeps its place.
            const auto [refusal, displaced] =
                places.hash(ids.at(who), step.what == What::HomeHash, now,
                            [this](Places::Id id) { return !begun.contains(id); });
            // Nobody may lose a place to a login that is refused. No history expects this text, so
            // such a decision fails the test.
            if (refusal)
                return displaced ? "503, yet one gave up its place" : "503 " + why(*refusal);
            return displaced ? "hash, 503 for " + names.at(*displaced) : "hash";
        }
        case What::Work: places.work(ids.at(who)); return "";
        case What::Begin: begun.insert(ids.at(who)); return "";
        case What::Hashed: places.hashed(ids.at(who), now); return "";
        case What::Close: places.close(ids.at(who)); return "";
        case What::Late: return cuts(places.late(now));
        }
        return "?";
    }

private:
    /// A few by their names, and many by their number.
    std::string cuts(const std::vector<Places::Id>& cut) const {
        if (cut.empty())
            return "";
        if (cut.size() > 4)
            return fmt::format("cut {}", cut.size());
        std::vector<std::string> cutNames;
        for (const Places::Id id : cut)
            cutNames.push_back(names.at(id));
        // Sorted, so that the histories do not depend on the order in which Places lists the
        // connections.
        std::ranges::sort(cutNames);
        return fmt::format("cut {}", fmt::join(cutNames, " "));
    }

    /// Each with why.
    std::string cuts(const std::vector<Places::Cut>& cut) const {
        std::vector<std::string> named;
        for (const auto& [id, refusal] : cut)
            named.push_back(fmt::format("{} ({})", names.at(id), why(refusal)));
        std::ranges::sort(named);
        return named.empty() ? "" : fmt::format("cut {}", fmt::join(named, " "));
    }

    std::string proxy;
    Places places;
    Instant now = Instant() + 1h;
    Places::Id lastId = 0;
    std::map<std::string, Places::Id> ids;
    std::map<Places::Id, std::string> names;
    std::set<Places::Id> begun;
};

using enum What;

/// A login or a registration from the address, which comes whole and gets the decision.
std::vector<Step> login(const std::string& who, const std::string& from, const std::string& decided,
                        int times = 1, What whole = Hash) {
    // The steps run one after the other, each for all the connections: first every one opens, then
    // every head comes, then every body, 1 ms apart, so a lower count asks for its hash earlier.
    // The open must cut nobody, and the head must count for `from` itself, which therefore has to
    // be written as clientOf returns it.
    return {{0ms, Open, who, from, "", times},
            {0ms, Head, who, "", from, times},
            {1ms, whole, who, "", decided, times}};
}

/// The same, from a home of the account that it logs in to.
std::vector<Step> homeLogin(const std::string& who, const std::string& from, const std::string& decided,
                            int times = 1) {
    return login(who, from, decided, times, HomeHash);
}

std::vector<Step> operator+(std::vector<Step> steps, const std::vector<Step>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

/// Logins whose addresses were hashed more or less lately, all from strangers or all from homes, which the
/// same rules hold among. The first two are strangers' either way.
std::vector<Step> freshBeforeMostHashed(What whole) {
    return login("p{i}", "10.1.0.1", "hash", 2) + std::vector<Step>{{0ms, Hashed, "p{i}", "", "", 2}} +
           login("w{i}", "10.1.{pair}.1", "hash", 32, whole) + std::vector<Step>{{0ms, Begin, "w0"}} +
           login("f", "192.0.2.1", "hash, 503 for w1", 1, whole) +
           login("g", "192.0.2.2", "hash, 503 for w31", 1, whole) +
           login("n", "10.1.0.1", "503 no place", 1, whole);
}

std::vector<History> histories() {
    // In PastTheAddressesRememberedAFreshOneCountsLeast, x256 to x4352 each cut the one 256
    // before, so x0 to x4096 go in turn. y and u come from the addresses of x0 and x4095, the
    // first and the 4,096th cut; these are remembered, so the newcomers go themselves. z comes
    // from that of x4096, one too many to be remembered, and counts as fresh. The Close of all
    // 4,353 also reaches connections cut long before. Then w0 to w31 take the hashing places, and
    // n, no fresher than they, gets none.
    return {
        {"SixteenConnectionsAnAddress",
         "an address holds 16 connections; an IPv6 /64 counts as one, and an IPv4 address in IPv6 form as it",
         {{0ms, Open, "a{i}", "127.0.0.2", "", 16},
          {0ms, Open, "a16", "::ffff:127.0.0.2", "cut a16 (own share)"},
          {0ms, Open, "b{i}", "2001:db8::{one:x}", "", 16},
          {0ms, Open, "b16", "2001:db8::ffff:1", "cut b16 (own share)"},
          {0ms, Open, "c", "2001:db8:0:1::1%lo"},
          // What Protocol is handed for its sign-ups and guesses.
          {0ms, Head, "c", "", "2001:db8:0:1::/64"},
          {0ms, Head, "b0", "", "2001:db8::/64"},
          {0ms, Head, "a0", "", "127.0.0.2"},
          {0ms, Close, "a0"},
          {0ms, Open, "a17", "127.0.0.2"}}},
        {"TheFullestAddressGivesUpAConnection",
         "past 256 connections, the address that holds the most, then that had the most cut lately, gives up "
         "the one that has been sending the longest",
         {{1ms, Open, "c{i}", "10.0.{lo}.1", "", 255},
          {1ms, Open, "d0", "10.9.9.9"},
          {1ms, Open, "d1", "10.9.9.9", "cut d0 (full)"},
          {1ms, Open, "e", "10.9.9.10", "cut d1 (full)"},
          {1ms, Open, "f", "10.9.9.11", "cut c0 (full)"},
          {1ms, Close, "c1"},
          {1ms, Open, "g", "10.9.9.12"}}},
        {"WaitingHashesHoldNoConnectionPlace",
         "logins and registrations that wait for their hashes hold no connection place",
         login("h{i}", "10.1.{lo}.1", "hash", 32) +
             std::vector<Step>{{1ms, Open, "c{i}", "10.0.{lo}.1", "", 256},
                               {1ms, Open, "x", "10.2.0.1", "cut c0 (full)"}}},
        {"LateRequestsAreCut",
         "a request not whole 10 s after its connection opened is cut; one whole, or waiting for its hash, "
         "is not",
         {{0ms, Open, "a", "127.0.0.2"},
          {0ms, Open, "b", "127.0.0.3"},
          {0ms, Head, "b", "", "127.0.0.3"},
          {0ms, Open, "c", "127.0.0.4"},
          {0ms, Head, "c", "", "127.0.0.4"},
          {0ms, Work, "c"},
          {0ms, Open, "d", "127.0.0.5"},
          {0ms, Head, "d", "", "127.0.0.5"},
          {0ms, Hash, "d", "", "hash"},
          {9999ms, Late},
          {1ms, Late, "", "", "cut a b"},
          {1ms, Late}}},
        {"TwoHashingPlacesAnAddress",
         "an address has two hashing places, and gets one back once a hash is done",
         login("a{i}", "127.0.0.2", "hash", 2) + login("a2", "127.0.0.2", "503 own share") +
             std::vector<Step>{{0ms, Hashed, "a0"}} + login("a3", "127.0.0.2", "hash")},
        {"HeadsHoldNoHashingPlace", "heads whose bodies have not come hold no hashing place",
         std::vector<Step>{{1ms, Open, "h{i}", "10.1.{lo}.1", "", 32},
                           {0ms, Head, "h{i}", "", "10.1.{lo}.1", 32},
                           {1ms, Open, "m{i}", "192.0.2.1", "", 2},
                           {0ms, Head, "m{i}", "", "192.0.2.1", 2}} +
             login("f", "192.0.2.1", "hash")},
        {"AFreshAddressDisplacesTheMostHashed",
         "when the hashing places are taken, a fresh address takes the place of the latest that waits of the "
         "address hashed most, if it has not begun, and one from an address hashed more finds none",
         freshBeforeMostHashed(Hash)},
        {"OneSlash48SharesOneClaim",
         "the /64s of one IPv6 /48 share one claim, also when a proxy names them; the proxy's connection "
         "counts "
         "as the client that it names, or as the proxy where it names none",
         {{1ms, Open, "h{i}", "127.0.0.5", "", 33},
          {0ms, Head, "h{i}", "2001:db8:1:{one:x}::1", "2001:db8:1:{one:x}::/64", 33},
          {1ms, Hash, "h{i}", "", "hash", 32},
          {0ms, Hash, "h32", "", "503 no place"},
          {1ms, Open, "f", "::ffff:127.0.0.5"},
          {0ms, Head, "f", "192.0.2.1", "192.0.2.1"},
          {0ms, Hash, "f", "", "hash, 503 for h31"},
          {1ms, Open, "g", "127.0.0.5"},
          {0ms, Head, "g", "::ffff:192.0.2.2", "192.0.2.2"},
          {0ms, Hash, "g", "", "hash, 503 for h30"},
          {1ms, Open, "z", "127.0.0.6"},
          {0ms, Head, "z", "192.0.2.9", "127.0.0.6"},
          {1ms, Open, "y", "127.0.0.5"},
          {0ms, Head, "y", "", "127.0.0.5"},
          {1ms, Open, "p{i}", "127.0.0.5", "", 17},
          {0ms, Head, "p{i}", "192.0.2.50", "192.0.2.50", 16},
          {0ms, Head, "p16", "192.0.2.50", "503 own share"}},
         "127.0.0.5"},
        {"PastTheAddressesRememberedAFreshOneCountsLeast",
         "past the 4,096 addresses remembered, a fresh one counts as cut least, and as hashed least: then a "
         "swap of equals gains nobody",
         std::vector<Step>{{1ms, Open, "x{i}", "10.{hi}.{lo}.1", "", 256},
                           {1ms, Open, "x{i}", "10.{hi}.{lo}.1", "cut x{before} (full)", 4097, 256},
                           {1ms, Open, "f", "192.0.2.1", "cut x4097 (full)"},
                           {0ms, Head, "f", "", "192.0.2.1"},
                           {1ms, Open, "y", "10.0.0.1", "cut y (full)"},
                           {1ms, Open, "z", "10.16.0.1", "cut x4098 (full)"},
                           {1ms, Open, "u", "10.15.255.1", "cut u (full)"},
                           {0ms, Close, "x{i}", "", "", 4353},
                           {0ms, Close, "y"},
                           {0ms, Close, "u"}} +
             login("w{i}", "20.0.{lo}.1", "hash", 32) + login("n", "20.1.0.1", "503 no place")},
        {"RememberedFor10To20Seconds", "what an address had is remembered for 10 to 20 s",
         login("a{i}", "192.0.2.1", "hash", 2) +
             std::vector<Step>{{0ms, Hashed, "a{i}", "", "", 2}, {15s, Late}} +
             login("w{i}", "10.1.{lo}.1", "hash", 32) + std::vector<Step>{{0ms, Hashed, "w{i}", "", "", 32}} +
             login("v{i}", "10.1.{lo}.1", "hash", 32) + login("a2", "192.0.2.1", "503 no place") +
             std::vector<Step>{{4s, Late}} + login("a3", "192.0.2.1", "503 no place") +
             std::vector<Step>{{6s, Late}} + login("a4", "192.0.2.1", "hash, 503 for v31")},
        {"TheFirstToAskGoesFirst",
         "of addresses hashed as often, the one that began to ask first goes first: a stream of newcomers "
         "takes no place from one that waits, and one that came while all waited goes before those that come "
         "after it",
         login("w{i}", "10.1.{lo}.1", "hash", 32) + login("n{i}", "10.2.{lo}.1", "503 no place", 50) +
             login("f", "203.0.113.1", "503 no place") +
             std::vector<Step>{{0ms, Begin, "w0"}, {1ms, Hashed, "w0"}} + login("n50", "10.2.50.1", "hash") +
             login("f2", "203.0.113.1", "hash, 503 for n50") + login("n51", "10.2.51.1", "503 no place")},
        {"AHomeTakesAStrangersPlace",
         "a login from a home of its account takes the place of a waiting stranger's, though its address was "
         "hashed the most lately, where a stranger's login from there finds none; no stranger then takes it",
         login("a{i}", "192.0.2.1", "hash", 2) + std::vector<Step>{{0ms, Hashed, "a{i}", "", "", 2}} +
             login("w{i}", "10.1.{lo}.1", "hash", 32) + login("a2", "192.0.2.1", "503 no place") +
             homeLogin("a3", "192.0.2.1", "hash, 503 for w31") + login("n", "192.0.2.9", "503 no place")},
        {"NoStrangerTakesAHomesPlace",
         "when logins from homes hold all the hashing places, a stranger from a fresh address finds none, "
         "however often their addresses were hashed",
         login("p{i}", "10.1.0.1", "hash", 2) + std::vector<Step>{{0ms, Hashed, "p{i}", "", "", 2}} +
             homeLogin("h{i}", "10.1.{pair}.1", "hash", 32) + login("n", "192.0.2.1", "503 no place") +
             std::vector<Step>{{0ms, Begin, "h0"}, {1ms, Hashed, "h0"}} + login("m", "192.0.2.2", "hash") +
             login("k", "192.0.2.3", "503 no place")},
        {"AmongHomesTheUsualRules",
         "among logins from homes, one from a fresh address takes the place of the latest that waits of the "
         "address hashed most, if it has not begun, and one from an address hashed more finds none",
         freshBeforeMostHashed(HomeHash)},
        {"AHomeKeepsItsAddresssShares",
         "a login from a home has no more places than its address's two for hashing, nor its 16 connections",
         homeLogin("a{i}", "192.0.2.1", "hash", 2) + homeLogin("a2", "192.0.2.1", "503 own share") +
             std::vector<Step>{{0ms, Open, "c{i}", "192.0.2.1", "", 13},
                               {0ms, Open, "c13", "192.0.2.1", "cut c13 (own share)"}}},
    };
}

// gtest finds this by the namespace of History, so it must stay beside the type; without it a
// failure would show the bytes of the object.
void PrintTo(const History& history, std::ostream* to) {
    *to << history.name;
}

class PlacesHistory : public testing::TestWithParam<History> {};

TEST_P(PlacesHistory, DecidesWhoGetsAPlaceAndWhoGivesOneUp) {
    const History& history = GetParam();
    SCOPED_TRACE(history.what);
    // New for each history, so no connection, address or time carries over from another.
    Rules rules(history.proxy);
    for (size_t at = 0; at < history.steps.size(); ++at) {
        const Step& step = history.steps[at];
        for (int i = step.first; i < step.first + step.times; ++i) {
            const std::string who = expand(step.who, i);
            const std::string decided = rules.apply(step, who, expand(step.from, i));
            // The expected text is expanded with the same count, so "cut x{before} (full)" asks
            // for x0 when x256 opens and for x1 when x257 does. The first wrong decision ends the
            // history, since what follows builds on it.
            ASSERT_EQ(decided, expand(step.decided, i)) << "step " << at << ", for " << who;
        }
    }
}

// gtest wants these names unique and made only of letters, digits and underscores, so the sentence
// in `what` could not serve.
INSTANTIATE_TEST_SUITE_P(Places, PlacesHistory, testing::ValuesIn(histories()),
                         [](const testing::TestParamInfo<History>& named) { return named.param.name; });

TEST(Addresses, NameTheClientThatAProxyNamesLast) {
    const struct {
        std::string_view forwardedFor;
        std::optional<std::string> named;
    } cases[] = {
        {"192.0.2.1", "192.0.2.1"},
        {"198.51.100.7, 2001:db8:2::1 ", "2001:db8:2::1"},
        {"198.51.100.7,\t192.0.2.1", "192.0.2.1"},
        {"", std::nullopt},
        {"192.0.2.1, ", std::nullopt},
    };
    for (const auto& [forwardedFor, named] : cases)
        EXPECT_EQ(lastForwarded(forwardedFor), named) << forwardedFor;
}

} // namespace
} // namespace service
