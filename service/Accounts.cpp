#include "service/Accounts.h"

#include "service/Database.h"
#include "service/Keys.h"
#include "service/Log.h"
#include "service/Text.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sodium.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace fs = std::filesystem;

namespace service {
namespace {

/// How long to wait for another process that uses the same file.
constexpr int kBusyMilliseconds = 2000;

/// The key of the digests of homes, made first if there is none, which tells the caller.
std::array<unsigned char, 32> loadOrMakeHomeKey(const fs::path& path, bool& isMade) {
    std::array<unsigned char, 32> key;
    std::array<char, 2 * key.size() + 1> text;
    if (!fs::exists(path)) {
        isMade = true;
        randombytes_buf(key.data(), key.size());
        savePrivately(fmt::format("{}\n", sodium_bin2hex(text.data(), text.size(), key.data(), key.size())),
                      path);
    }
    std::string written;
    if (!(std::ifstream(path) >> written))
        throw std::runtime_error("cannot read " + path.string());
    size_t length = 0;
    if (sodium_hex2bin(key.data(), key.size(), written.data(), written.size(), nullptr, &length, nullptr) !=
            0 ||
        length != key.size() || written.size() != 2 * key.size())
        throw std::runtime_error(path.string() + " is damaged");
    return key;
}

std::string refusalLine(const fs::path& file, std::string_view why, std::string_view until) {
    return fmt::format("{} {}, so the ranking is served but no account or score is kept{}", file.string(),
                       why, until);
}

} // namespace

Accounts::Accounts(const fs::path& file, HashCost hashCost)
    : file(file), hashCost(hashCost), writer(nullptr, sqlite3_close), reader(nullptr, sqlite3_close),
      glance(nullptr, sqlite3_close), hashGate(kHashesAtOnce) {
    if (sodium_init() < 0)
        throw std::runtime_error("cannot set up password hashing");
    createPrivateFolders(file.parent_path());
    // Made private before SQLite opens it, since whoever opened it in the meantime could go on reading it. A
    // link could lead anywhere, so it is never followed.
    if (const int created = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
        created >= 0)
        close(created);
    else if (errno == ELOOP)
        throw std::runtime_error(file.string() + " is a symbolic link, which is not followed");
    writer = connectTo(file, kBusyMilliseconds);

    // One made by an older service may be open to others. Some file systems have no permissions; that is no
    // reason to go without accounts.
    const auto makePrivate = [](const fs::path& path) {
        constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
        std::error_code ignored;
        if ((fs::status(path, ignored).permissions() & ~kPrivate) != fs::perms::none)
            fs::permissions(path, kPrivate, ignored);
    };
    makePrivate(file);
    addSkeletonFunction(writer.get());
    // In the write-ahead log, readers and the writer never wait for each other, in this process or in
    // another: a backup, or anyone reading the file, holds up no write, and a write no ranking. A file that
    // can't be written keeps its journal as it is.
    sqlite3_exec(writer.get(), "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    std::optional<std::string_view> unwritable;
    Opening opening = Opening::Usual;
    try {
        unwritable = layOut(writer.get());
    } catch (const Failure& failure) {
        // A file in the write-ahead log can't even be read without room for the log's index beside it. On a
        // disk without that room, nobody else writes the file either.
        if (failure.code != SQLITE_IOERR_SHMSIZE)
            throw;
        opening = Opening::Unchanging;
        writer = connectTo(file, kBusyMilliseconds, opening);
        unwritable = "is on a full disk";
    }
    if (unwritable) {
        isRefusing = true;
        warnings.warn(std::string(*unwritable), refusalLine(file, *unwritable, ""));
    }
    const fs::path keyFile = file.parent_path() / "service-addresses.key";
    bool isKeyNew = false;
    try {
        homeKey = loadOrMakeHomeKey(keyFile, isKeyNew);
        makePrivate(keyFile);
    } catch (const std::runtime_error&) {
        // No home can be kept then anyway.
        if (!unwritable)
            throw;
        isKeyNew = true;
        randombytes_buf(homeKey.data(), homeKey.size());
    }
    // A reader waits only for a file that lacks the write-ahead log, while another process writes it.
    reader = connectTo(file, kBusyMilliseconds, opening);
    glance = connectTo(file, 0, opening);
    checkHomeKey(keyFile, isKeyNew);
}

Accounts::~Accounts() {
    // One last wait, since whatever is not written now is lost.
    isLocked = false;
    catchUp();
}

void Accounts::catchUp() {
    const std::scoped_lock lock(writerMutex);
    if (unwritten.empty())
        return;
    try {
        write([] {});
    } catch (const std::runtime_error&) {
    }
}

void Accounts::checkHomeKey(const fs::path& keyFile, bool isKeyNew) {
    constexpr std::string_view kChecked = "the key of the homes' digests";
    std::array<unsigned char, 16> digest;
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(kChecked.data()),
                       kChecked.size(), homeKey.data(), homeKey.size());
    std::array<char, 2 * digest.size() + 1> text;
    const std::string check = sodium_bin2hex(text.data(), text.size(), digest.data(), digest.size());
    const std::scoped_lock lock(writerMutex);
    // An older file that can't be written lacks the tables that these read.
    const auto asked = [&](const char* sql) -> std::optional<std::string> {
        try {
            Statement query(writer.get(), sql);
            return query.step() ? std::optional(query.text(0)) : std::nullopt;
        } catch (const Failure&) {
            return std::nullopt;
        }
    };
    const auto kept = asked("SELECT digest FROM key_checks WHERE file = 'service-addresses.key'");
    if (kept == check)
        return;
    // A file from before the checks has none; its homes were made with the key found beside it, if any.
    if (kept || isKeyNew) {
        if (const int homes = std::stoi(asked("SELECT COUNT(*) FROM guesses WHERE home != ''").value_or("0"));
            homes > 0)
            logLine(fmt::format("{} is a new key, so {} {} kept in {} no longer {}: each player's address "
                                "becomes a home again at its next right login",
                                keyFile.string(), homes, homes == 1 ? "home" : "homes", file.string(),
                                homes == 1 ? "matches" : "match"));
    }
    // A file that can't take the check now is checked again at the next start.
    try {
        if (!isRefusing)
            write([&] {
                Statement(
                    writer.get(),
                    "INSERT OR REPLACE INTO key_checks (file, digest) VALUES ('service-addresses.key', ?)",
                    check)
                    .step();
            });
    } catch (const FileLocked&) {
    }
}

std::string Accounts::homeOf(const std::string& client) const {
    std::array<unsigned char, 16> digest;
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(client.data()),
                       client.size(), homeKey.data(), homeKey.size());
    std::array<char, 2 * digest.size() + 1> text;
    return sodium_bin2hex(text.data(), text.size(), digest.data(), digest.size());
}

std::string Accounts::hash(const std::string& passwordDigest) {
    char buffer[crypto_pwhash_STRBYTES];
    if (const std::scoped_lock lock(hashGate);
        crypto_pwhash_str(buffer, passwordDigest.data(), passwordDigest.size(), hashCost.passes,
                          hashCost.bytes) != 0)
        throw std::runtime_error("not enough memory to hash a password");
    return buffer;
}

void Accounts::refuse(const std::runtime_error& error, int code) {
    for (const auto& [refused, why, until] : kFileRefusals)
        if ((code & 0xff) == refused || (refused == SQLITE_BUSY && isLockedOut(code))) {
            warnings.warn(std::string(why), refusalLine(file, why, until));
            if (refused == SQLITE_BUSY)
                throw FileLocked(error.what());
            throw FileUnwritable(error.what());
        }
    // Any other failure is told once a minute too, in SQLite's words.
    warnings.warn(fmt::format("{}", code), error.what());
    throw FileUnwritable(error.what());
}

template <typename Work>
auto Accounts::read(sqlite3* connection, const Work& work) -> decltype(work()) {
    try {
        return work();
    } catch (const Failure& failure) {
        if (!isLockedOut(failure.code))
            throw;
        // The event loop's refusal needs no word: its request is asked again on a worker.
        if (connection == glance.get())
            throw FileLocked(failure.what());
        refuse(failure, failure.code);
    }
}

template <typename Work>
auto Accounts::write(const Work& work) -> decltype(work()) {
    // After a write that waited its whole timeout, the next ones try at once until one is taken: requests
    // would queue for a lock that is likely still held.
    sqlite3_busy_timeout(writer.get(), isLocked ? 0 : kBusyMilliseconds);
    const auto done = [&] {
        Statement(writer.get(), "COMMIT").step();
        {
            const std::scoped_lock lock(unwrittenMutex);
            unwritten.clear();
        }
        isLocked = false;
        if (std::exchange(isRefusing, false))
            warnings.warn("written", fmt::format("{} takes what is written again, and what waited for it in "
                                                 "memory is written",
                                                 file.string()));
    };
    try {
        Statement(writer.get(), "BEGIN IMMEDIATE").step();
        writeUnwritten();
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            done();
        } else {
            auto result = work();
            done();
            return result;
        }
    } catch (const Failure& failure) {
        if (!sqlite3_get_autocommit(writer.get()))
            sqlite3_exec(writer.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        isLocked = isLockedOut(failure.code);
        isRefusing = true;
        refuse(failure, failure.code);
    }
}

namespace {

/// Adds wrong passwords to a tally in the file, after clearing it if it is to be replaced or its latest came
/// before the moment since which they count.
void addToTally(sqlite3* database, const std::string& name, const std::string& home, unsigned wrong,
                Moment latest, Moment guessesSince, bool replaces) {
    Statement(database, R"(
        INSERT INTO guesses (name, home, wrong, latest_wrong) VALUES (?1, ?2, ?3, ?4)
        ON CONFLICT (name, home) DO UPDATE SET
            wrong = CASE WHEN ?6 OR latest_wrong <= ?5 THEN 0 ELSE wrong END + excluded.wrong,
            latest_wrong = MAX(latest_wrong, excluded.latest_wrong))",
              name, home, int(wrong), latest, guessesSince, int(replaces))
        .step();
}

void makeHomeIn(sqlite3* database, const std::string& name, const std::string& home, Moment now, Moment since,
                int most) {
    Statement(database, R"(
        DELETE FROM guesses WHERE name = ?1 AND home = '' AND NOT EXISTS
        (SELECT 1 FROM guesses WHERE name = ?1 AND home = ?2 AND latest_right >= ?3))",
              name, home, since)
        .step();
    Statement(database, R"(
        INSERT INTO guesses (name, home, latest_right) VALUES (?1, ?2, ?3)
        ON CONFLICT (name, home) DO UPDATE SET latest_right = excluded.latest_right, wrong = 0)",
              name, home, now)
        .step();
    Statement(database, R"(
        DELETE FROM guesses WHERE name = ?1 AND home != '' AND (latest_right < ?2 OR home NOT IN
        (SELECT home FROM guesses WHERE name = ?1 AND home != '' ORDER BY latest_right DESC LIMIT ?3)))",
              name, since, most)
        .step();
}

} // namespace

void Accounts::writeUnwritten() {
    const std::map<TallyKey, Unwritten> waiting = [&] {
        const std::scoped_lock lock(unwrittenMutex);
        return unwritten;
    }();
    // In the order in which they came: the homes made cleared what was counted before them.
    for (const auto& [key, kept] : waiting)
        if (kept.homeMade)
            makeHomeIn(writer.get(), key.first, key.second, kept.homeMade->at, kept.homeMade->since,
                       kept.homeMade->most);
    for (const auto& [key, kept] : waiting)
        if (kept.replaces || kept.wrong > 0)
            addToTally(writer.get(), key.first, key.second, kept.wrong, kept.latest, kept.guessesSince,
                       kept.replaces);
}

template <typename Work, typename Change>
void Accounts::writeTally(const Work& work, const Change& change) {
    try {
        write(work);
    } catch (const FileLocked&) {
        change();
    } catch (const FileUnwritable&) {
        change();
    }
}

bool Accounts::add(const std::string& name, const std::string& passwordDigest) {
    const std::string looks = skeleton(name);
    const auto isTaken = [&] {
        const std::scoped_lock lock(readerMutex);
        return read(reader.get(), [&] {
            return Statement(reader.get(), "SELECT 1 FROM accounts WHERE name = ? OR skeleton = ?", name,
                             looks)
                .step();
        });
    };
    // Whoever registers at the same moment is refused by the insert, which asks again in the same step.
    if (isTaken())
        return false;
    const std::string hashed = hash(passwordDigest);
    const std::scoped_lock lock(writerMutex);
    return write([&] {
        Statement(writer.get(), R"(
            INSERT OR IGNORE INTO accounts (name, password_hash, skeleton)
            SELECT ?1, ?2, ?3 WHERE NOT EXISTS (SELECT 1 FROM accounts WHERE skeleton = ?3))",
                  name, hashed, looks)
            .step();
        return sqlite3_changes(writer.get()) == 1;
    });
}

bool Accounts::verify(const std::string& name, const std::string& passwordDigest) {
    std::optional<std::string> kept;
    {
        const std::scoped_lock lock(readerMutex);
        read(reader.get(), [&] {
            if (Statement query(reader.get(), "SELECT password_hash FROM accounts WHERE name = ?", name);
                query.step())
                kept = query.text(0);
        });
    }
    // An unknown name is checked against a hash of its own, so that it takes as long as a wrong password.
    if (!kept) {
        bool isMade = false;
        std::call_once(hasUnknownHash, [&] {
            unknownHash = hash(passwordDigest);
            isMade = true;
        });
        if (isMade)
            return false;
    }
    const std::string& against = kept ? *kept : unknownHash;
    if (const std::scoped_lock lock(hashGate);
        crypto_pwhash_str_verify(against.c_str(), passwordDigest.data(), passwordDigest.size()) != 0 || !kept)
        return false;

    if (crypto_pwhash_str_needs_rehash(kept->c_str(), hashCost.passes, hashCost.bytes) != 0) {
        const std::string hashed = hash(passwordDigest);
        const std::scoped_lock lock(writerMutex);
        // The old hash goes on working, so a file that can't be written now is no reason to refuse the login.
        try {
            write([&] {
                Statement(writer.get(),
                          "UPDATE accounts SET password_hash = ? WHERE name = ? AND password_hash = ?",
                          hashed, name, *kept)
                    .step();
            });
        } catch (const std::runtime_error&) {
        }
    }
    return true;
}

bool Accounts::submitScore(const std::string& name, int score) {
    const std::scoped_lock lock(writerMutex);
    return write([&] {
        if (!Statement(writer.get(), "SELECT 1 FROM accounts WHERE name = ?", name).step())
            return false;
        Statement(writer.get(), R"(
            UPDATE accounts
            SET best_score = ?2, best_order = 1 + (SELECT IFNULL(MAX(best_order), 0) FROM accounts)
            WHERE name = ?1 AND (best_score IS NULL OR best_score < ?2))",
                  name, score)
            .step();
        return true;
    });
}

std::optional<Accounts::Standing> Accounts::standing(const std::string& name, const std::string& client,
                                                     Moment homesSince, Moment guessesSince,
                                                     Reading reading) {
    const std::string home = homeOf(client);
    sqlite3* connection = reading == Reading::AtOnce ? glance.get() : reader.get();
    std::optional<Standing> found;
    {
        const std::scoped_lock lock(reading == Reading::AtOnce ? glanceMutex : readerMutex);
        read(connection, [&] {
            // The home's own tally comes before the strangers'.
            Statement query(connection, R"(
                SELECT guesses.home, guesses.wrong, guesses.latest_wrong FROM accounts LEFT JOIN guesses
                ON guesses.name = accounts.name AND (guesses.home = ?2 AND guesses.latest_right >= ?3 OR guesses.home = '')
                WHERE accounts.name = ?1 ORDER BY guesses.home DESC LIMIT 1)",
                            name, home, homesSince);
            if (query.step())
                found =
                    Standing{query.text(0) == home, {unsigned(query.integer(1)), momentOf(query.number(2))}};
        });
    }
    if (!found)
        return std::nullopt;
    const auto forgetOld = [&](Tally& tally) {
        if (tally.latest <= guessesSince)
            tally = {};
    };
    forgetOld(found->tally);
    const std::scoped_lock lock(unwrittenMutex);
    if (const auto made = unwritten.find({name, home}); !found->isHome && made != unwritten.end() &&
                                                        made->second.homeMade &&
                                                        made->second.homeMade->at >= homesSince)
        *found = {true, {}};
    if (const auto counted = unwritten.find({name, found->isHome ? home : ""}); counted != unwritten.end()) {
        const Unwritten& kept = counted->second;
        found->tally = {(kept.replaces ? 0 : found->tally.wrong) + kept.wrong,
                        std::max(kept.replaces ? Moment() : found->tally.latest, kept.latest)};
        forgetOld(found->tally);
    }
    return found;
}

void Accounts::countWrong(const std::string& name, const std::string& client, const Standing& standing,
                          Moment now, Moment guessesSince) {
    const std::string home = standing.isHome ? homeOf(client) : "";
    const std::scoped_lock lock(writerMutex);
    writeTally([&] { addToTally(writer.get(), name, home, 1, now, guessesSince, false); },
               [&] {
                   const std::scoped_lock keeping(unwrittenMutex);
                   Unwritten& kept = unwritten[{name, home}];
                   ++kept.wrong;
                   kept.latest = std::max(kept.latest, now);
                   kept.guessesSince = guessesSince;
               });
}

void Accounts::makeHome(const std::string& name, const std::string& client, Moment now, Moment since,
                        int most) {
    const std::string home = homeOf(client);
    const std::scoped_lock lock(writerMutex);
    writeTally([&] { makeHomeIn(writer.get(), name, home, now, since, most); },
               [&] {
                   // As the file would have had it: the home's count cleared, and the strangers' too unless
                   // the client was a home already. Only this thread changes what is kept, so it reads it
                   // unlocked.
                   const auto made = unwritten.find({name, home});
                   const bool wasHome = (made != unwritten.end() && made->second.homeMade &&
                                         made->second.homeMade->at >= since) ||
                                        [&] {
                                            try {
                                                return Statement(writer.get(), R"(
                                   SELECT 1 FROM guesses WHERE name = ? AND home = ? AND latest_right >= ?)",
                                                                 name, home, since)
                                                    .step();
                                            } catch (const Failure&) {
                                                return false;
                                            }
                                        }();
                   const std::scoped_lock kept(unwrittenMutex);
                   unwritten[{name, home}] = {.replaces = true, .homeMade = HomeMade{now, since, most}};
                   if (!wasHome)
                       unwritten[{name, ""}] = {.replaces = true};
               });
}

void Accounts::FairGate::lock() {
    std::unique_lock lock(mutex);
    const unsigned long long ticket = asked++;
    turn.wait(lock, [&] { return ticket < served + width; });
}

void Accounts::FairGate::unlock() {
    {
        const std::scoped_lock lock(mutex);
        ++served;
    }
    turn.notify_all();
}

std::vector<Accounts::Rank> Accounts::top(int count) {
    const std::scoped_lock lock(readerMutex);
    return read(reader.get(), [&] {
        Statement query(reader.get(), R"(
            SELECT name, best_score FROM accounts WHERE best_score IS NOT NULL
            ORDER BY best_score DESC, best_order LIMIT ?)",
                        count);
        std::vector<Rank> ranks;
        while (query.step())
            ranks.push_back({query.text(0), query.integer(1)});
        return ranks;
    });
}

} // namespace service
