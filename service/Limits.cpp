#include "service/Limits.h"

#include <fmt/format.h>

#include <algorithm>

namespace service {
namespace {

using namespace std::chrono_literals;

/// Wrong passwords that a name may have before it waits.
constexpr unsigned kFreeGuesses = 5;
constexpr auto kFirstWait = 1s;
constexpr auto kLongestWait = 15min;

/// A player's homes: where it plays, at home, at work, on a phone, and a fifth replaces the one used least
/// lately. A home only counts apart from strangers, with the same five tries and waits, so whoever comes to
/// an address that was a player's gains few guesses, and only for a month after the player last logged in
/// there, which a player who plays once a month still keeps.
constexpr auto kHomeKept = std::chrono::days(30);
constexpr int kMostHomes = 4;

/// Doubles with each wrong password beyond the free ones.
constexpr std::chrono::seconds waitAfter(unsigned wrong) {
    // Ten doublings pass the longest wait.
    return std::min<std::chrono::seconds>(kFirstWait * (1 << std::min(wrong - kFreeGuesses, 10U)),
                                          kLongestWait);
}

/// How long no password is tried yet for the count: nought when one is tried now.
Moment::duration waitLeft(const Accounts::Tally& tally, Moment now) {
    if (tally.wrong < kFreeGuesses)
        return {};
    return std::max<Moment::duration>(tally.latest + waitAfter(tally.wrong) - now, {});
}

bool waits(const Accounts::Tally& tally, Moment now) {
    return waitLeft(tally, now) > Moment::duration::zero();
}

/// A guesser who waits a day for a count to be forgotten gets some fifteen tries for it, fewer than the 96 a
/// day that the longest wait lets through.
constexpr auto kGuessesKept = std::chrono::seconds(24h);
/// Only names without accounts are kept here, since the accounts' file keeps the others. A stranger who
/// pushes one out learns that the name has no account, which a registration for it tells at once. The
/// counts take about 6 MiB.
constexpr size_t kMostNames = size_t(1) << 16;

constexpr auto kSignUpWindow = std::chrono::seconds(1h);
/// Each client kept has made an account in the last hour; a stranger who pushes one out has made as many
/// accounts from as many addresses, which it could do anyway. They take about 8 MiB.
constexpr size_t kMostClients = size_t(1) << 15;

} // namespace

Guesses::Guesses(Clock clock, Accounts& accounts)
    : clock(std::move(clock)), accounts(accounts), counts(kMostNames, kGuessesKept) {}

Guesses::Count Guesses::countOf(const std::string& name, const std::string& client, Moment now,
                                Accounts::Reading reading) {
    Count count{accounts.standing(name, client, now - kHomeKept, now - kGuessesKept, reading),
                fmt::format("{}:{}", name.size(), name),
                {}};
    if (count.standing && count.standing->isHome)
        count.key += client;
    const std::scoped_lock lock(mutex);
    if (count.standing)
        count.tally = count.standing->tally;
    else if (const Accounts::Tally* kept = counts.find(count.key, now))
        count.tally = *kept;
    return count;
}

bool Guesses::isWaiting(const std::string& name, const std::string& client) {
    return outlook(name, client).wait > Moment::duration::zero();
}

Guesses::Outlook Guesses::outlook(const std::string& name, const std::string& client) {
    const Moment now = clock();
    try {
        const Count count = countOf(name, client, now, Accounts::Reading::AtOnce);
        return {waitLeft(count.tally, now), count.standing && count.standing->isHome};
    } catch (const FileLocked&) {
        return {};
    }
}

bool Guesses::admit(const std::string& name, const std::string& client) {
    const std::scoped_lock lock(turn);
    // What waited in memory is written as soon as the file takes it, even while the name waits.
    accounts.catchUp();
    const Moment now = clock();
    const Count count = countOf(name, client, now, Accounts::Reading::MayWait);
    if (waits(count.tally, now))
        return false;
    if (count.standing) {
        accounts.countWrong(name, client, *count.standing, now, now - kGuessesKept);
    } else {
        const std::scoped_lock counting(mutex);
        counts.change(count.key, now) = {count.tally.wrong + 1, now};
    }
    return true;
}

void Guesses::signedIn(const std::string& name, const std::string& client) {
    const std::scoped_lock lock(turn);
    const Moment now = clock();
    const std::string key = countOf(name, client, now, Accounts::Reading::MayWait).key;
    {
        const std::scoped_lock counting(mutex);
        counts.forget(key);
    }
    accounts.makeHome(name, client, now, now - kHomeKept, kMostHomes);
}

SignUps::SignUps(Clock clock) : clock(std::move(clock)), made(kMostClients, kSignUpWindow) {}

bool SignUps::isSpent(std::string_view client, Moment now) {
    const Made* latest = made.find(client, now);
    return latest && latest->count == kMostAnHour && latest->times.front() + kSignUpWindow > now;
}

bool SignUps::isSpent(std::string_view client) {
    return spentFor(client) > Moment::duration::zero();
}

Moment::duration SignUps::spentFor(std::string_view client) {
    const std::scoped_lock lock(mutex);
    const Moment now = clock();
    if (!isSpent(client, now))
        return {};
    return made.find(client, now)->times.front() + kSignUpWindow - now;
}

bool SignUps::admit(std::string_view client) {
    const std::scoped_lock lock(mutex);
    const Moment now = clock();
    if (isSpent(client, now))
        return false;
    Made& latest = made.change(client, now);
    if (latest.count == kMostAnHour)
        std::shift_left(latest.times.begin(), latest.times.end(), 1);
    else
        ++latest.count;
    latest.times[latest.count - 1] = now;
    return true;
}

void SignUps::withdraw(std::string_view client) {
    const std::scoped_lock lock(mutex);
    // A client is kept only for the accounts that it has made.
    if (Made* latest = made.find(client, clock()); latest && --latest->count == 0)
        made.forget(client);
}

} // namespace service
