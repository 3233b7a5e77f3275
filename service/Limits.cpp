#include "service/Limits.h"

#include <algorithm>

namespace service {
namespace {

using namespace std::chrono_literals;

/// Wrong passwords that a name may have before it waits.
constexpr unsigned kFreeGuesses = 5;
constexpr auto kFirstWait = 1s;
constexpr auto kLongestWait = 15min;

/// Doubles with each wrong password beyond the free ones.
constexpr std::chrono::seconds waitAfter(unsigned wrong) {
    // Ten doublings pass the longest wait.
    return std::min<std::chrono::seconds>(kFirstWait * (1 << std::min(wrong - kFreeGuesses, 10U)),
                                          kLongestWait);
}
/// A guesser who waits a day for a count to be forgotten gets some fifteen tries for it, fewer than the 96 a
/// day that the longest wait lets through.
constexpr auto kGuessesKept = std::chrono::seconds(24h);
/// Only a hashed password makes or changes a count, and the service hashes one at a time, some 30 a second
/// at the usual cost: a stranger who pushes a count out spends over half an hour of all the hashing there
/// is on it. The counts take about 6 MiB.
constexpr size_t kMostNames = size_t(1) << 16;

constexpr auto kSignUpWindow = std::chrono::seconds(1h);
/// Each client kept has made an account in the last hour; a stranger who pushes one out has made as many
/// accounts from as many addresses, which it could do anyway. They take about 8 MiB.
constexpr size_t kMostClients = size_t(1) << 15;

} // namespace

Guesses::Guesses(Clock clock) : clock(std::move(clock)), counts(kMostNames, kGuessesKept) {}

bool Guesses::isWaiting(std::string_view name, Moment now) {
    const Count* count = counts.find(name, now);
    if (!count || count->wrong < kFreeGuesses)
        return false;
    return now < count->latest + waitAfter(count->wrong);
}

bool Guesses::isWaiting(std::string_view name) {
    const std::scoped_lock lock(mutex);
    return isWaiting(name, clock());
}

bool Guesses::admit(std::string_view name) {
    const std::scoped_lock lock(mutex);
    const Moment now = clock();
    if (isWaiting(name, now))
        return false;
    Count& count = counts.change(name, now);
    ++count.wrong;
    count.latest = now;
    return true;
}

void Guesses::clear(std::string_view name) {
    const std::scoped_lock lock(mutex);
    counts.forget(name);
}

SignUps::SignUps(Clock clock) : clock(std::move(clock)), made(kMostClients, kSignUpWindow) {}

bool SignUps::isSpent(std::string_view client, Moment now) {
    const Made* latest = made.find(client, now);
    return latest && latest->count == kMostAnHour && latest->times.front() + kSignUpWindow > now;
}

bool SignUps::isSpent(std::string_view client) {
    const std::scoped_lock lock(mutex);
    return isSpent(client, clock());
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
