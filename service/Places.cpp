/*
 * Keeps a Visit for each open connection and decides which connections are cut, and which logins
 * or registrations get a place to wait for their hash. A connection goes through open and head,
 * then work, or hash and hashed, and at last close. The counts in clients, networks and
 * hashingPlacesHeld follow the flags isCounted and holdsHashingPlace, by which close and release
 * know what to take back. A visit that is cut stays in the map until close.
 */
#include "service/Places.h"

#include "service/Addresses.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace service {

void Places::Memory::forget(Instant now) {
    if (now - since < kMemory)
        return;
    // With since at 0 s, a call at 12 s turns the latest span into the earlier one, while a call
    // at 25 s drops both, as even the newest record is then over a span old.
    earlier = now - since < 2 * kMemory ? std::exchange(latest, {}) : decltype(latest){};
    latest.clear();
    since = now;
}

Places::Memory::Record Places::Memory::of(const std::string& key) const {
    Record sum;
    // The earlier span comes first, so that an asking that began there wins over a later one.
    for (const auto* span : {&earlier, &latest})
        if (const auto found = span->find(key); found != span->end()) {
            sum.cuts += found->second.cuts;
            sum.hashes += found->second.hashes;
            if (!sum.asking)
                sum.asking = found->second.asking;
        }
    return sum;
}

// A key already in the span is found even when the span is full; only new ones get null. The
// pointer is for use at once, since forget may destroy the record.
Places::Memory::Record* Places::Memory::change(const std::string& key) {
    if (const auto found = latest.find(key); found != latest.end())
        return &found->second;
    if (latest.size() >= kMostRemembered)
        return nullptr;
    return &latest[key];
}

void Places::Memory::serve(const std::string& key) {
    // Cleared in both spans, because a time left in either would still be found. This happens even
    // when the latest span has no room to count the hash.
    for (auto* span : {&earlier, &latest})
        if (const auto found = span->find(key); found != span->end())
            found->second.asking.reset();
    if (Record* record = change(key))
        ++record->hashes;
}

std::vector<Places::Cut> Places::open(Id connection, const std::string& address, bool isFromProxy,
                                      Instant now) {
    memory.forget(now);
    Visit& visit = visits[connection];
    // An Id that comes again must have been closed before, since this overwrites the flags that
    // close needs to take its counts back.
    visit = {.client = clientAt(address), .deadline = now + kPatience, .isFromProxy = isFromProxy};
    std::vector<Cut> cuts;
    // The proxy's connections count once their heads say for whom.
    if (!visit.isFromProxy && !count(visit)) {
        visit.isCut = true;
        cuts.push_back({connection, Refusal::OwnShareTaken});
    }
    if (const auto given = makeRoom())
        cuts.push_back(*given);
    return cuts;
}

std::optional<Places::Refusal> Places::head(Id connection, const std::optional<std::string>& named) {
    Visit& visit = visits.at(connection);
    if (!visit.isFromProxy)
        return std::nullopt;
    if (named)
        visit.client = clientAt(*named);
    // Meant to run once for a proxied visit, since a second call would count it twice. A refusal
    // leaves isCut unset, so the visit keeps its place until cut or close.
    if (!count(visit))
        return Refusal::OwnShareTaken;
    return std::nullopt;
}

const std::string& Places::clientOf(Id connection) const {
    return visits.at(connection).client;
}

bool Places::count(Visit& visit) {
    Counts& counts = clients[visit.client];
    if (counts.connections >= kMostConnectionsPerAddress)
        return false;
    ++counts.connections;
    visit.isCounted = true;
    return true;
}

/// When every place is taken, the address that holds the most gives up the one of its requests that has been
/// sending the longest, so that a flood from many addresses cannot keep out one that holds few. Of addresses
/// that hold as many, the one that has had the most cut lately gives it up; one not remembered, the least.
std::optional<Places::Cut> Places::makeRoom() {
    const auto holdsPlace = [](const Visit& visit) { return !visit.isCut && !visit.holdsHashingPlace; };
    // The keys are views of the strings inside visits, which must not change while this map lives.
    std::unordered_map<std::string_view, std::pair<unsigned, unsigned>> claims;
    unsigned held = 0;
    for (const auto& [id, visit] : visits)
        if (holdsPlace(visit)) {
            ++claims[visit.client].first;
            ++held;
        }
    // The newcomer is already among the visits, so the 257th place held sets this off.
    if (held <= kMostConnections)
        return std::nullopt;
    for (auto& [client, claim] : claims)
        claim.second = memory.of(std::string(client)).cuts;
    // Pairs compare by places held, then by cuts: with 5 held each, an address with 3 cuts goes
    // before one with 1. The earliest deadline belongs to the connection that opened first.
    const auto givesFirst = [&](const Visit& visit, const Visit& other) {
        return claims[visit.client] > claims[other.client] ||
               (claims[visit.client] == claims[other.client] && visit.deadline < other.deadline);
    };
    std::pair<Id, Visit*> given{0, nullptr};
    for (auto& [id, visit] : visits)
        if (holdsPlace(visit) && visit.isWaitedFor && (!given.second || givesFirst(visit, *given.second)))
            given = {id, &visit};
    if (!given.second)
        return std::nullopt;
    cutAndRemember(*given.second);
    return Cut{given.first, Refusal::NoConnectionPlace};
}

void Places::cutAndRemember(Visit& visit) {
    if (Memory::Record* record = memory.change(visit.client))
        ++record->cuts;
    visit.isCut = true;
}

// The parameter more is 1 for a newcomer, as if it had its place already, and 0 for a holder.
// Tuples compare from the left and true is above false, so a stranger's claim beats any home's.
Places::Claim Places::claimOf(const Visit& visit, unsigned more, Instant now) const {
    const std::string& client = visit.client;
    const std::string network = networkOf(client);
    const Memory::Record ofNetwork = memory.of(network);
    const Memory::Record ofClient = memory.of(client);
    const auto held = [](const auto& counts, const std::string& key, auto field) {
        const auto found = counts.find(key);
        return found == counts.end() ? 0u : field(found->second);
    };
    return {!visit.isHome,
            ofNetwork.hashes + held(networks, network, [](unsigned places) { return places; }) + more,
            ofClient.hashes +
                held(clients, client, [](const Counts& counts) { return counts.hashingPlaces; }) + more,
            ofClient.asking.value_or(now)};
}

/// When the places are all taken, a waiting one of the address with the strongest claim gives up its place,
/// if that claim is stronger than the newcomer's would be with the place: a swap of equals gains nobody.
Places::HashingPlace Places::hash(Id connection, bool isHome, Instant now, const Withdraw& withdraw) {
    memory.forget(now);
    Visit& visit = visits.at(connection);
    visit.isWaitedFor = false;
    visit.isHome = isHome;
    // Set only if neither span has a time, so one that was refused and tries again keeps its first
    // time, and its claim stays weaker than a later asker's.
    if (Memory::Record* record = memory.change(visit.client); record && !memory.of(visit.client).asking)
        record->asking = now;
    HashingPlace place{.refusal = Refusal::OwnShareTaken, .displaced = std::nullopt};
    // The lookup relies on the visit being counted, which keeps its client's entry alive.
    if (clients.at(visit.client).hashingPlaces >= kMostHashingPlacesPerAddress)
        return place;
    if (hashingPlacesHeld >= kMostHashingPlaces) {
        place.refusal = Refusal::NoHashingPlace;
        // Take strangers with no hashes lately, each alone in its network. The newcomer has (true,
        // 1, 1, now); a holder from an address with two places has (true, 2, 2, ...) and may be
        // displaced, while one with a single place and an earlier time is not stronger.
        const Claim newcomer = claimOf(visit, 1, now);
        struct Waiting {
            Claim claim;
            Instant placed;
            Id id;
        };
        std::vector<Waiting> stronger;
        for (const auto& [id, other] : visits)
            if (other.holdsHashingPlace)
                if (const Claim claim = claimOf(other, 0, now); claim > newcomer)
                    stronger.push_back({claim, other.placed, id});
        // Of one address, the latest to come gives up its place.
        std::ranges::sort(stronger, std::greater(),
                          [](const Waiting& waiting) { return std::pair(waiting.claim, waiting.placed); });
        // The callback acts as well as answers, so the search stops at the first hash that it
        // takes back, and the order must be settled before.
        const auto given =
            std::ranges::find_if(stronger, [&](const Waiting& waiting) { return withdraw(waiting.id); });
        if (given == stronger.end())
            return place;
        release(visits.at(given->id));
        place.displaced = given->id;
    }
    ++clients.at(visit.client).hashingPlaces;
    ++networks[networkOf(visit.client)];
    ++hashingPlacesHeld;
    visit.holdsHashingPlace = true;
    visit.placed = now;
    place.refusal.reset();
    return place;
}

void Places::work(Id connection) {
    visits.at(connection).isWaitedFor = false;
}

void Places::hashed(Id connection, Instant now) {
    memory.forget(now);
    Visit& visit = visits.at(connection);
    release(visit);
    const std::string network = networkOf(visit.client);
    memory.serve(visit.client);
    // Where the two keys are the same, a second call would count one hash twice.
    if (network != visit.client)
        memory.serve(network);
}

void Places::release(Visit& visit) {
    // Makes a second call do nothing, as when close follows hashed.
    if (!visit.holdsHashingPlace)
        return;
    --clients.at(visit.client).hashingPlaces;
    const auto network = networks.find(networkOf(visit.client));
    if (--network->second == 0)
        networks.erase(network);
    --hashingPlacesHeld;
    visit.holdsHashingPlace = false;
}

std::vector<Places::Id> Places::late(Instant now) {
    memory.forget(now);
    std::vector<Id> cuts;
    for (auto& [id, visit] : visits)
        if (visit.isWaitedFor && !visit.isCut && visit.deadline <= now) {
            cutAndRemember(visit);
            cuts.push_back(id);
        }
    return cuts;
}

std::optional<Instant> Places::nextDeadline() const {
    std::optional<Instant> next;
    for (const auto& [id, visit] : visits)
        if (visit.isWaitedFor && !visit.isCut)
            next = std::min(next.value_or(visit.deadline), visit.deadline);
    return next;
}

void Places::cut(Id connection) {
    visits.at(connection).isCut = true;
}

void Places::close(Id connection) {
    const auto closed = visits.find(connection);
    if (closed == visits.end())
        return;
    Visit& visit = closed->second;
    // Comes first, because it looks up the client's entry, which the next step may erase.
    release(visit);
    if (visit.isCounted) {
        const auto counts = clients.find(visit.client);
        if (--counts->second.connections == 0)
            clients.erase(counts);
    }
    visits.erase(closed);
}

} // namespace service
