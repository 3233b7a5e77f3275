#pragma once

#include "service/Accounts.h"
#include "service/Time.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace service {

/// What is kept for texts that strangers choose, such as names or addresses: each only for a while after it
/// last changed, and only so many, the one unchanged the longest going first, so that the memory they take
/// stays bounded whatever is sent. A text is known by a keyed digest, of one size however long the text.
template <typename Value>
class Recent {
public:
    Recent(size_t most, std::chrono::seconds lifetime);

    /// Nothing when nothing is kept for the text.
    Value* find(std::string_view text, Moment now);
    /// Made if need be; it counts as changed now.
    Value& change(std::string_view text, Moment now);
    void forget(std::string_view text);

private:
    struct Entry {
        uint64_t digest;
        Moment changed;
        Value value;
    };

    uint64_t digestOf(std::string_view text) const;
    void forgetBefore(Moment now);

    const size_t most;
    const std::chrono::seconds lifetime;
    std::array<unsigned char, 16> digestKey;
    /// From the longest unchanged to the latest changed.
    std::list<Entry> entries;
    std::unordered_map<uint64_t, typename std::list<Entry>::iterator> index;
};

template <typename Value>
Recent<Value>::Recent(size_t most, std::chrono::seconds lifetime) : most(most), lifetime(lifetime) {
    if (sodium_init() < 0)
        throw std::runtime_error("cannot set up the digests of names");
    static_assert(sizeof digestKey == crypto_shorthash_KEYBYTES);
    crypto_shorthash_keygen(digestKey.data());
}

template <typename Value>
uint64_t Recent<Value>::digestOf(std::string_view text) const {
    std::array<unsigned char, crypto_shorthash_BYTES> digest;
    crypto_shorthash(digest.data(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                     digestKey.data());
    uint64_t number = 0;
    std::copy(digest.begin(), digest.end(), reinterpret_cast<unsigned char*>(&number));
    return number;
}

template <typename Value>
void Recent<Value>::forgetBefore(Moment now) {
    while (!entries.empty() && (entries.front().changed + lifetime <= now || entries.size() > most)) {
        index.erase(entries.front().digest);
        entries.pop_front();
    }
}

template <typename Value>
Value* Recent<Value>::find(std::string_view text, Moment now) {
    forgetBefore(now);
    const auto found = index.find(digestOf(text));
    return found == index.end() ? nullptr : &found->second->value;
}

template <typename Value>
Value& Recent<Value>::change(std::string_view text, Moment now) {
    const uint64_t digest = digestOf(text);
    if (const auto found = index.find(digest); found != index.end()) {
        entries.splice(entries.end(), entries, found->second);
        entries.back().changed = now;
    } else {
        entries.push_back({digest, now, {}});
        index.emplace(digest, std::prev(entries.end()));
    }
    forgetBefore(now);
    return entries.back().value;
}

template <typename Value>
void Recent<Value>::forget(std::string_view text) {
    if (const auto found = index.find(digestOf(text)); found != index.end()) {
        entries.erase(found->second);
        index.erase(found);
    }
}

/// The wrong passwords given for each name, whether or not it has an account, and the wait that they set
/// before the next is tried. A login from a home of the account counts on its own, so that no stranger's
/// guesses hold back a player's logins from where the player logs in; all others count together. Threads may
/// share it.
class Guesses {
public:
    Guesses(Clock clock, Accounts& accounts);

    /// Whether no password for the name is tried now from the client. For the event loop's thread: it never
    /// waits for the accounts' file, and when that would have to, it says no, and `admit` asks again.
    bool isWaiting(const std::string& name, const std::string& client);
    /// What a login's head learns, with one read of the accounts' file, as `isWaiting` does: a file that
    /// would make it wait tells no wait and no home.
    struct Outlook {
        /// How long no password for the name is tried yet from the client: nought when one is tried now.
        Moment::duration wait;
        /// Whether the client is a home of the name's account; never for a name without one.
        bool isHome;
    };
    Outlook outlook(const std::string& name, const std::string& client);
    /// False while the wait lasts. Otherwise the try counts as a wrong password until it is cleared, so that
    /// tries at the same moment all count.
    bool admit(const std::string& name, const std::string& client);
    /// The password was right, or the account was made: clears the count, and keeps the client as a home.
    void signedIn(const std::string& name, const std::string& client);

private:
    /// What a login counts in: the account's standing, when there is an account, and the key of what is kept
    /// here.
    struct Count {
        std::optional<Accounts::Standing> standing;
        std::string key;
        Accounts::Tally tally;
    };

    Count countOf(const std::string& name, const std::string& client, Moment now, Accounts::Reading reading);

    Clock clock;
    Accounts& accounts;
    /// Admits tries and signs in one at a time, across their writes, so that of tries at once only the free
    /// ones are admitted. Only the counts' own lock is taken by `outlook`, and never held across a write.
    std::mutex turn;
    std::mutex mutex;
    /// The counts of names without accounts; the accounts' file keeps the others.
    Recent<Accounts::Tally> counts;
};

/// The accounts that each client has made in the last hour. Threads may share it.
class SignUps {
public:
    explicit SignUps(Clock clock);

    /// Whether the client has made as many as it may.
    bool isSpent(std::string_view client);
    /// How long until the client may make another: nought when it may now.
    Moment::duration spentFor(std::string_view client);
    /// False when the client has made as many as it may. Otherwise the account counts as made until it is
    /// withdrawn, so that registrations at the same moment all count.
    bool admit(std::string_view client);
    /// The account of the latest admitted registration was not made.
    void withdraw(std::string_view client);

private:
    static constexpr size_t kMostAnHour = 20;

    /// The times of the client's latest accounts, the oldest first.
    struct Made {
        std::array<Moment, kMostAnHour> times;
        size_t count = 0;
    };

    bool isSpent(std::string_view client, Moment now);

    Clock clock;
    std::mutex mutex;
    Recent<Made> made;
};

} // namespace service
