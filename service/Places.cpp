#include "service/Places.h"

#include "service/Addresses.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace service {

void Places::Memory::forget(Instant now) {
    if (now - since < kMemory)
        return;
    earlier = now - since < 2 * kMemory ? std::exchange(latest, {}) : decltype(latest){};
    latest.clear();
    since = now;
}

Places::Memory::Record Places::Memory::of(const std::string& key) const {
    Record sum;
    for (const auto* span : {&earlier, &latest})
        if (const auto found = span->find(key); found != span->end()) {
            sum.cuts += found->second.cuts;
            sum.hashes += found->second.hashes;
            if (!sum.asking)
                sum.asking = found->second.asking;
        }
    return sum;
}

Places::Memory::Record* Places::Memory::change(const std::string& key) {
    if (const auto found = latest.find(key); found != latest.end())
        return &found->second;
    if (latest.size() >= kMostRemembered)
        return nullptr;
    return &latest[key];
}

void Places::Memory::serve(const std::string& key) {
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
    visit = {.peer = peerOf(address), .deadline = now + kPatience, .isFromProxy = isFromProxy};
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
        visit.peer = peerOf(*named);
    if (!count(visit))
        return Refusal::OwnShareTaken;
    return std::nullopt;
}

const std::string& Places::clientOf(Id connection) const {
    return visits.at(connection).peer;
}

bool Places::count(Visit& visit) {
    Counts& counts = peers[visit.peer];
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
    const auto holdsPlace = [](const Visit& visit) { return !visit.isCut && !visit.isHashing; };
    std::unordered_map<std::string_view, std::pair<unsigned, unsigned>> claims;
    unsigned held = 0;
    for (const auto& [id, visit] : visits)
        if (holdsPlace(visit)) {
            ++claims[visit.peer].first;
            ++held;
        }
    if (held <= kMostConnections)
        return std::nullopt;
    for (auto& [peer, claim] : claims)
        claim.second = memory.of(std::string(peer)).cuts;
    const auto givesFirst = [&](const Visit& visit, const Visit& other) {
        return claims[visit.peer] > claims[other.peer] ||
               (claims[visit.peer] == claims[other.peer] && visit.deadline < other.deadline);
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
    if (Memory::Record* record = memory.change(visit.peer))
        ++record->cuts;
    visit.isCut = true;
}

Places::Claim Places::claimOf(const Visit& visit, unsigned more, Instant now) const {
    const std::string& peer = visit.peer;
    const std::string network = networkOf(peer);
    const Memory::Record ofNetwork = memory.of(network);
    const Memory::Record ofPeer = memory.of(peer);
    const auto held = [](const auto& counts, const std::string& key, auto field) {
        const auto found = counts.find(key);
        return found == counts.end() ? 0u : field(found->second);
    };
    return {!visit.isHome,
            ofNetwork.hashes + held(networks, network, [](unsigned places) { return places; }) + more,
            ofPeer.hashes + held(peers, peer, [](const Counts& counts) { return counts.hashing; }) + more,
            ofPeer.asking.value_or(now)};
}

/// When the places are all taken, a waiting one of the address with the strongest claim gives up its place,
/// if that claim is stronger than the newcomer's would be with the place: a swap of equals gains nobody.
Places::Hashing Places::hash(Id connection, bool isHome, Instant now, const Withdraw& withdraw) {
    memory.forget(now);
    Visit& visit = visits.at(connection);
    visit.isWaitedFor = false;
    visit.isHome = isHome;
    if (Memory::Record* record = memory.change(visit.peer); record && !memory.of(visit.peer).asking)
        record->asking = now;
    Hashing hashing{.refusal = Refusal::OwnShareTaken, .displaced = std::nullopt};
    if (peers.at(visit.peer).hashing >= kMostHashingPerAddress)
        return hashing;
    if (this->hashing >= kMostHashing) {
        hashing.refusal = Refusal::NoHashingPlace;
        const Claim newcomer = claimOf(visit, 1, now);
        struct Waiting {
            Claim claim;
            Instant admitted;
            Id id;
        };
        std::vector<Waiting> stronger;
        for (const auto& [id, other] : visits)
            if (other.isHashing)
                if (const Claim claim = claimOf(other, 0, now); claim > newcomer)
                    stronger.push_back({claim, other.admitted, id});
        // Of one address, the latest to come gives up its place.
        std::ranges::sort(stronger, std::greater(),
                          [](const Waiting& waiting) { return std::pair(waiting.claim, waiting.admitted); });
        const auto given =
            std::ranges::find_if(stronger, [&](const Waiting& waiting) { return withdraw(waiting.id); });
        if (given == stronger.end())
            return hashing;
        release(visits.at(given->id));
        hashing.displaced = given->id;
    }
    ++peers.at(visit.peer).hashing;
    ++networks[networkOf(visit.peer)];
    ++this->hashing;
    visit.isHashing = true;
    visit.admitted = now;
    hashing.refusal.reset();
    return hashing;
}

void Places::work(Id connection) {
    visits.at(connection).isWaitedFor = false;
}

void Places::hashed(Id connection, Instant now) {
    memory.forget(now);
    Visit& visit = visits.at(connection);
    release(visit);
    const std::string network = networkOf(visit.peer);
    memory.serve(visit.peer);
    if (network != visit.peer)
        memory.serve(network);
}

void Places::release(Visit& visit) {
    if (!visit.isHashing)
        return;
    --peers.at(visit.peer).hashing;
    const auto network = networks.find(networkOf(visit.peer));
    if (--network->second == 0)
        networks.erase(network);
    --hashing;
    visit.isHashing = false;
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
    release(visit);
    if (visit.isCounted) {
        const auto counts = peers.find(visit.peer);
        if (--counts->second.connections == 0)
            peers.erase(counts);
    }
    visits.erase(closed);
}

} // namespace service
