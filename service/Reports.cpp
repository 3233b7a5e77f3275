/*
 * Turns refusals into log lines at a limited rate. A call to refused adds to a client's unsaid
 * counts, prints a line that names the client, or adds to rest, which sumUp later prints as one
 * line without names. The helpers work on the same clients, lines and rest, and rely on the lock
 * that refused holds. No timer runs here: what is held back is printed only when a later refusal
 * comes.
 */
#include "service/Reports.h"

#include "service/Log.h"

#include <fmt/format.h>

#include <numeric>
#include <optional>

namespace service {
namespace {

/// For each kind of refusal: what was refused, one and many, and what that usually means.
constexpr struct {
    std::string_view one;
    std::string_view many;
    std::string_view meaning;
} kKinds[] = {
    {"request with a wrong signature or score digest", "requests with a wrong signature or score digest",
     "answered 1005: usually the player's keys are not this service's, which sourcing this service's keys "
     "file again before starting the game mends"},
    {"connection cut when all places for connections were taken",
     "connections cut when all places for connections were taken",
     "answered 503, as its address held the most of them: usually a flood from many addresses"},
    {"request beyond its address's own share of places",
     "requests beyond their address's own share of places",
     "answered 503: an address keeps 16 connections, and 2 logins or registrations waiting for their hashes, "
     "at "
     "most; usually a flood, or more players behind one address than that"},
    {"login or registration that found no place to wait for its hash",
     "logins or registrations that found no place to wait for their hashes",
     "answered 503, as addresses hashed less lately held all the places: usually a flood from many "
     "addresses"},
    {"login or registration that gave its place up to a newcomer",
     "logins or registrations that gave their places up to newcomers",
     "answered 503, as its address had been hashed more lately: usually a flood from many addresses"},
    {"login for a name that waits after wrong passwords", "logins for names that wait after wrong passwords",
     "answered 429 with the time left to wait: usually someone guessing at passwords, or a player who forgot "
     "one"},
    {"registration beyond its address's accounts for the hour",
     "registrations beyond their address's accounts for the hour",
     "answered 429 with the time until one may be made: an address makes 20 accounts an hour; usually "
     "accounts "
     "made in bulk, or many players behind one address"},
    {"request that waited its whole time for another program's lock on the file",
     "requests that waited their whole time for another program's lock on the file",
     "answered 503: another program held the accounts' file locked, usually a backup"},
};
// Entries are found by the number of their Refusal, so they must stand in the enum's order; this
// checks only how many there are.
static_assert(std::size(kKinds) == Reports::kRefusals);

std::string lineFor(const std::string& client, const std::array<unsigned, Reports::kRefusals>& counts,
                    std::optional<std::chrono::minutes> sinceLastLine) {
    // Empty for a client that has no remembered line, as there is nothing to count from.
    const std::string since =
        sinceLastLine ? fmt::format(" in the {} min since the last line about it", sinceLastLine->count())
                      : "";
    std::string line = fmt::format("{} sent", client);
    std::string_view separator = " ";
    for (size_t kind = 0; kind < counts.size(); ++kind) {
        if (counts[kind] == 0)
            continue;
        line += fmt::format("{}{} {}{}, {}", separator, counts[kind],
                            counts[kind] == 1 ? kKinds[kind].one : kKinds[kind].many, since,
                            kKinds[kind].meaning);
        separator = "; and ";
    }
    return line;
}

} // namespace

Reports::Reports(Print printer) : print(printer ? std::move(printer) : Print(logLine)) {}

void Reports::refused(Refusal refusal, const std::string& client, Instant now) {
    const std::scoped_lock lock(mutex);
    // The sum-up goes out ahead of this refusal and isn't entered in lines, so it takes none of
    // the kMostLines.
    if (rest > 0 && now - restSince >= kInterval)
        sumUp(now);
    const auto kind = static_cast<size_t>(refusal);
    const auto known = clients.find(client);
    if (known != clients.end() && now - known->second.lastLine < kInterval) {
        // Kept for the client's next line, or moved to rest if it gets none.
        ++known->second.unsaid[kind];
        return;
    }

    // Takes along what was unsaid: 4 unsaid and this one of the same kind give a line with 5.
    Counts counts = known != clients.end() ? known->second.unsaid : Counts{};
    ++counts[kind];
    if (!mayPrint(now)) {
        if (rest == 0)
            restSince = now;
        // The client's unsaid refusals go over with this one, so its entry must go too, or they
        // would be counted again later.
        rest += std::accumulate(counts.begin(), counts.end(), 0U);
        if (known != clients.end())
            clients.erase(known);
        return;
    }
    // Rounded down, so 2 min 50 s is given as 2.
    std::optional<std::chrono::minutes> since;
    if (known != clients.end())
        since = std::chrono::floor<std::chrono::minutes>(now - known->second.lastLine);
    print(lineFor(client, counts, since));
    // Has to come before keepRoom, which reads the last of lines and needs one there.
    lines.push_back(now);
    if (known == clients.end())
        keepRoom();
    clients.insert_or_assign(client, Client{now, {}});
}

bool Reports::mayPrint(Instant now) {
    // The oldest time stands at the front, so dropping from there leaves just the lines of the
    // last kInterval.
    while (!lines.empty() && now - lines.front() >= kInterval)
        lines.pop_front();
    return lines.size() < kMostLines;
}

/// Forgets the clients whose last line is a minute old, which can be all but the last minute's few, and
/// counts their unsaid refusals with the rest.
void Reports::keepRoom() {
    if (clients.size() < kMostClients)
        return;
    const Instant latest = lines.back();
    // The loop steps on by itself only past a client that it keeps, since erase already gives the
    // next one. All may be recent enough to stay, and then the map doesn't shrink.
    for (auto client = clients.begin(); client != clients.end();) {
        if (latest - client->second.lastLine < kInterval) {
            ++client;
            continue;
        }
        const Counts& unsaid = client->second.unsaid;
        if (const unsigned count = std::accumulate(unsaid.begin(), unsaid.end(), 0U); count > 0) {
            // Dated from the line just printed, not from when these were refused, so their sum-up
            // waits a full kInterval from here.
            if (rest == 0)
                restSince = latest;
            rest += count;
        }
        client = clients.erase(client);
    }
}

void Reports::sumUp(Instant now) {
    print(fmt::format(
        "{} more refused {} in the last {} min, from clients that no line names: at most {} lines "
        "a minute name them",
        rest, rest == 1 ? "request" : "requests",
        std::chrono::floor<std::chrono::minutes>(now - restSince).count(), kMostLines));
    // Nought also marks restSince as out of date, so the next addition sets it anew.
    rest = 0;
}

} // namespace service
