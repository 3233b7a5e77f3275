/*
 * Puts the store through kills, damaged files, a full disk, locks and missing rights, with a real
 * SQLite file in a scratch folder. The unit of checking is a generation: a set of keys that all
 * get the same value in one flush, so unequal values on disk reveal a torn write. Tests save
 * generations, disturb the file or the process, then open the file anew to see which generation
 * survived. Problems reach the player as notices, which takeNotice hands over once. Some helpers
 * change limits or rights of the whole process, so they restore them on destruction.
 */
#include "engine/io/SqliteStore.h"

#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <random>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using namespace testing;

/// While it lives, no file of this process can grow.
class FullDisk {
public:
    FullDisk() {
        // By default the signal for passing the size limit would kill the process; ignored, it
        // lets the write fail with an error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        // Only the soft limit drops. The hard one stays, so that the destructor may raise the soft
        // one again without privileges.
        const rlimit none{0, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before); }

private:
    rlimit before{};
};

/// While it lives, a folder can only be read, even where the tests run as root.
class ReadOnly {
public:
    explicit ReadOnly(fs::path path) : folder(std::move(path)) {
        constexpr uid_t kNobody = 65534;
        for (const auto& entry : fs::directory_iterator(folder))
            fs::permissions(entry, fs::perms{0222}, fs::perm_options::remove);
        fs::permissions(folder, fs::perms{0555});
        // Root ignores permission bits, so the effective user becomes an unprivileged one. This
        // comes last, because that user couldn't change the rights of root's files.
        if (getuid() == 0)
            std::ignore = seteuid(kNobody);
    }
    ~ReadOnly() {
        // The real user never changed, so it can be taken back, and it must be before the folder's
        // rights can be altered. The files inside don't get their write bits back.
        std::ignore = seteuid(getuid());
        fs::permissions(folder, fs::perms::owner_all);
    }

private:
    fs::path folder;
};

class SqliteStoreTest : public Test {
protected:
    static constexpr int kKeys = 8;

    /// The values are long, so that one flush spans many pages of the file.
    static void saveGeneration(Store& store, int generation) {
        for (int key = 0; key < kKeys; ++key)
            store.set(std::to_string(key), std::to_string(generation) + std::string(3000, ' '));
        store.flush();
    }

    void saveGeneration(int generation) {
        SqliteStore store(file);
        saveGeneration(store, generation);
    }

    /// The generation on disk, which must be sound and unmixed.
    int savedGeneration() {
        // Opens the file afresh, so only what reached the disk counts, and a notice here would
        // mean that the file was found damaged.
        SqliteStore store(file);
        EXPECT_EQ(store.takeNotice(), std::nullopt);
        for (int key = 1; key < kKeys; ++key)
            EXPECT_TRUE(store.get(std::to_string(key)) == store.get("0")) << "a mix of two flushes";
        // Parsing stops at the padding. With nothing saved the value is empty and stoi throws,
        // which fails the test.
        return std::stoi(store.get("0"));
    }

    /// Starts a process that saves one generation after another, and returns when `first` is saved.
    pid_t startSaving(int first) {
        // Nothing is ever written to the pipe. The child closes its end once the first generation
        // is saved, and the parent's read then returns 0.
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            // Ends the child after a minute if the test dies without killing it.
            alarm(60);
            SqliteStore store(file);
            saveGeneration(store, first);
            close(ready[1]);
            // Never ends, so the child can't return into the test code.
            for (int generation = first + 1;; ++generation)
                saveGeneration(store, generation);
        }
        // Without this the parent would itself hold the pipe open and its read would never return.
        close(ready[1]);
        char nothing = 0;
        EXPECT_EQ(read(ready[0], &nothing, 1), 0);
        close(ready[0]);
        return child;
    }

    void killSoon(pid_t child) {
        // A wait of up to 20 ms lets the kill land at different points of a flush.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20'000));
        kill(child, SIGKILL);
        // Waits until the process is really gone, so that it can't touch the file while the test
        // reads it.
        waitpid(child, nullptr, 0);
    }

    ScratchFolder folder;
    fs::path file = folder / "store.db";
    std::mt19937 random;
};

TEST_F(SqliteStoreTest, KeepsWhatWasFlushedAndOnlyThat) {
    // Neither folder exists yet, and the path holds characters with a meaning in URIs.
    file = folder / "new/50% odd?#/store.db";
    // Holds a quote, an SQL comment, a null byte and a byte that is invalid in UTF-8. The s suffix
    // keeps what follows the null.
    const std::string odd = "'; -- \0\xFF 飞机"s;
    {
        SqliteStore store(file);
        store.set(odd, odd);
        store.set("number", "007");
        store.flush();
        // Set after the last flush: get must see it at once, but closing the store must not save
        // it.
        store.set("number", "8");
        EXPECT_EQ(store.get("number"), "8");
    }
    SqliteStore store(file);
    EXPECT_EQ(store.get(odd), odd);
    EXPECT_EQ(store.get("number"), "007");
    EXPECT_EQ(store.get("missing"), "");
    EXPECT_EQ(store.takeNotice(), std::nullopt);
}

TEST_F(SqliteStoreTest, AKillWhileFlushingLeavesTheOldValuesOrTheNew) {
    int saved = 0;
    for (int round = 0; round < 60; ++round) {
        // Numbers rise from round to round, so a value left from an earlier round can't pass for
        // the new one. The child may save more before it dies, hence "at least" below.
        const int flushed = saved + 1;
        killSoon(startSaving(flushed));
        saved = savedGeneration();
        ASSERT_GE(saved, flushed);
    }
}

TEST_F(SqliteStoreTest, TwoCopiesOfTheGameLeaveItWhole) {
    for (int round = 0; round < 10; ++round) {
        const pid_t first = startSaving(1);
        // The far higher start keeps the two writers' values apart, so a mix of both would show.
        // Either may save last, so the check only asks for a whole generation.
        const pid_t second = startSaving(1'000'000);
        killSoon(first);
        killSoon(second);
        EXPECT_GE(savedGeneration(), 1);
    }
    // This is the first name a file set aside would get; its absence shows that neither copy took
    // a file in use for a damaged one.
    EXPECT_FALSE(fs::exists(folder / "store.db.unreadable-1"));
}

TEST_F(SqliteStoreTest, SetsEachDamagedFileAsideAndSaysSo) {
    saveGeneration(1);
    const std::string whole = folder.read("store.db");
    // The third keeps the start of the file, header included, and spoils only bytes 4096 to 8191,
    // so the damage doesn't show in the header.
    const std::string damaged[] = {"no database at all", whole.substr(0, whole.size() / 2),
                                   std::string(whole).replace(4096, 4096, 4096, 'x')};
    int number = 0;
    for (const std::string& bytes : damaged) {
        // The number grows with each damaged file, so earlier ones set aside are not overwritten.
        const std::string shelf = "store.db.unreadable-" + std::to_string(++number);
        folder.write("store.db", bytes);
        {
            SqliteStore store(file);
            EXPECT_THAT(store.takeNotice(), Optional(HasSubstr(shelf)));
            EXPECT_EQ(store.get("0"), "");
            saveGeneration(store, number);
            EXPECT_EQ(store.takeNotice(), std::nullopt);
        }
        EXPECT_TRUE(folder.read(shelf) == bytes) << shelf;
        EXPECT_EQ(savedGeneration(), number);
    }
}

TEST_F(SqliteStoreTest, AFullDiskIsReportedOnceAndALaterFlushCatchesUp) {
    saveGeneration(1);
    for (const bool isFullFromTheStart : {false, true}) {
        const int before = savedGeneration();
        // Optional, so that the disk can fill either before the store opens or after it has
        // loaded, and be freed before the store closes.
        std::optional<FullDisk> full;
        if (isFullFromTheStart)
            full.emplace();
        SqliteStore store(file);
        const std::string loaded = store.get("0");
        if (!full)
            full.emplace();
        saveGeneration(store, before + 1);
        // A second failed flush, which must not lead to a second notice.
        saveGeneration(store, before + 2);
        full.reset();

        EXPECT_THAT(loaded, StartsWith(std::to_string(before)));
        EXPECT_THAT(store.takeNotice(),
                    Optional(AllOf(HasSubstr("can't be saved"), HasSubstr("disk may be full"))));
        EXPECT_EQ(store.takeNotice(), std::nullopt);
        // Reads the file while store is still open, so store may hold no lock between flushes.
        EXPECT_EQ(savedGeneration(), before);
        // Nothing was set since the failure, so the flush must still remember the unsaved values.
        // The first pass goes from 1 to 3, the second from 3 to 5.
        store.flush();
        EXPECT_EQ(savedGeneration(), before + 2);
    }
}

TEST_F(SqliteStoreTest, SaysWhenAnotherProgramHoldsTheSaveAndCatchesUpOnceItLetsGo) {
    saveGeneration(1);
    SqliteStore store(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Takes SQLite's write lock at once without changing anything. Closing the connection below
    // rolls back and frees it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    saveGeneration(store, 2);
    sqlite3_close(other);

    EXPECT_THAT(store.takeNotice(), Optional(AllOf(HasSubstr("can't be saved"),
                                                   HasSubstr("Another program is using the saved game"),
                                                   Not(HasSubstr("disk")))));
    store.flush();
    EXPECT_EQ(savedGeneration(), 2);
}

TEST_F(SqliteStoreTest, PlaysOnFromAReadOnlyFolder) {
    saveGeneration(1);
    // When run as root, the reading is done by another user, who needs this right to open the
    // file.
    fs::permissions(file, fs::perms::others_read, fs::perm_options::add);
    const ReadOnly readOnly(folder.path);
    SqliteStore store(file);
    EXPECT_THAT(store.get("0"), StartsWith("1 "));
    // Reading alone is no cause for a notice; only the failed flush below is.
    EXPECT_EQ(store.takeNotice(), std::nullopt);

    saveGeneration(store, 2);
    EXPECT_THAT(store.get("0"), StartsWith("2 "));
    EXPECT_THAT(store.takeNotice(), Optional(AllOf(HasSubstr("can't be saved"), HasSubstr("read-only"))));
}

TEST_F(SqliteStoreTest, NeverWritesOverAFileThatItCouldNeitherReadNorSetAside) {
    saveGeneration(1);
    {
        // Without rights the file can't be read, and the read-only folder keeps it from being
        // renamed. The file comes first, while its owner can still change it.
        fs::permissions(file, fs::perms::none);
        std::optional<ReadOnly> readOnly(folder.path);
        SqliteStore store(file);
        EXPECT_THAT(store.takeNotice(), Optional(HasSubstr("left as it is")));

        // Writing is possible again from here, yet the store must keep refusing for as long as it
        // lives, since it never saw what the file holds.
        readOnly.reset();
        fs::permissions(file, fs::perms::owner_all);
        saveGeneration(store, 2);
    }
    EXPECT_EQ(savedGeneration(), 1);
}

} // namespace
} // namespace engine
