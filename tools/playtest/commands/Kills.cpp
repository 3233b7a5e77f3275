/*
 * Kills game processes at chosen store operations and checks what their store files hold
 * afterwards. The runKills threads take rounds from a shared counter, and playRound starts the
 * program up to three times for one round: whole, killed, and relaunched on the killed run's
 * folder. The children report on standard output, which Child turns into journal lines. The first
 * journal lets killMoment choose the operation, the second is what check holds the file against,
 * and the third goes to checkRelaunch. The whole and the killed run need the same seed and aim, or
 * an operation's number would not name the same moment in both.
 */
#include "tools/playtest/commands/Kills.h"

#include "Classes/foundation/Md5.h"
#include "Classes/foundation/StoredValues.h"
#include "engine/io/SqliteStore.h"
#include "tools/playtest/commands/KillJournal.h"
#include "tools/playtest/player/Mischief.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>

namespace cirrus::playtest {
namespace {

namespace fs = std::filesystem;
using Values = MemoryStore::Values;

std::string quoted(const std::string& text) {
    return fmt::format("\"{}\"", text);
}

// Hex keeps spaces, equals signs and line ends of a value out of the journal, where they separate
// words, pairs and lines. "A b" becomes 412062.
std::string hexOf(std::string_view text) {
    std::string hex;
    // The cast makes a number from 0 to 255 of the byte, which two digits can hold.
    for (const char c : text)
        hex += fmt::format("{:02x}", static_cast<unsigned char>(c));
    return hex;
}

// Undoes hexOf, two digits to a byte. Empty hex gives empty text, a single digit left over is
// ignored, and a pair that doesn't begin as a number makes std::stoi throw.
std::string textOf(std::string_view hex) {
    std::string text;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        text += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return text;
}

/// A round's process, whose standard output is the journal.
class Child {
public:
    Child(const fs::path& program, const std::vector<std::string>& arguments) {
        std::array<int, 2> ends{};
        // Other threads may be starting children at the same moment. Close-on-exec keeps this pipe
        // out of them; a child that inherited the writing end would hold this journal open after
        // its own process had gone.
        if (pipe2(ends.data(), O_CLOEXEC) != 0)
            throw Error("no pipe for a round: {}", std::strerror(errno));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The duplicate on standard output doesn't inherit close-on-exec, so it stays open in the
        // new program while both original ends close.
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        std::vector<std::string> words{program.string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        // The pointers lead into the strings of words, so words must stay unchanged until
        // posix_spawn returns. The list has to end with a null pointer.
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const int failure = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // While the parent held a writing end too, read would never see the end of the journal.
        close(ends[1]);
        journal = ends[0];
        // posix_spawn returns its error number instead of setting errno. The destructor doesn't
        // run for a constructor that throws, so the reading end is closed here.
        if (failure != 0) {
            close(journal);
            throw Error("cannot start {}: {}", program.string(), std::strerror(failure));
        }
    }

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // After wait the pid is 0 and only the pipe is left to close. If read threw before that, the
    // process is still there, and is killed and reaped so that it neither plays on nor stays a
    // zombie.
    ~Child() {
        close(journal);
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    /// Reads the journal to its end, which comes when the process and any copy of it have gone. Kills the
    /// process when it says that it has stopped.
    std::vector<JournalLine> read() {
        std::vector<JournalLine> lines;
        std::string buffer;
        std::array<char, 4096> chunk{};
        for (;;) {
            const ssize_t count = ::read(journal, chunk.data(), chunk.size());
            if (count == 0)
                return lines;
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                throw Error("cannot read a round's journal: {}", std::strerror(errno));
            // A chunk can end in the middle of a line. Of "begin login 5\nend lo" the first line
            // is parsed, and "end lo" waits in the buffer for the next chunk. A last piece without
            // a line end is dropped.
            buffer.append(chunk.data(), static_cast<std::size_t>(count));
            for (std::size_t end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n')) {
                // The view points into the buffer, so the line must be parsed before it is erased.
                lines.push_back(parseJournalLine(std::string_view(buffer).substr(0, end)));
                buffer.erase(0, end + 1);
                // The signal reaches this one process and not its copy, which still holds the
                // pipe. So reading goes on after the kill, to collect what the copy reports.
                if (lines.back().verb == "stopped")
                    kill(pid, SIGKILL);
            }
        }
    }

    /// The status of waitpid.
    int wait() {
        // Call it after read: a child that still has much to write would block on a full pipe, and
        // the wait with it. The exchange leaves pid at 0, so that the destructor can't signal a
        // number that the system may have given to another process.
        int status = 0;
        waitpid(std::exchange(pid, 0), &status, 0);
        return status;
    }

private:
    // 0 when there is no process left to kill or reap.
    pid_t pid = 0;
    int journal = -1;
};

/// What the rounds aim their kills at, in turn, so that the rarest event is killed as often as the others.
constexpr std::array<std::string_view, 13> kAims{
    "first-start", "daily-reward",      "daily-reset",   "registration", "login",
    "ranking-row", "ranking-countdown", "pilot-upgrade", "pilot-unlock", "shop",
    "escort-pack", "battle-end",        kBetweenEvents};

/// What one round found.
struct Outcome {
    int round = 0;
    // Of this round's route, derived by playRound from the seed of the whole run.
    std::uint32_t seed = 0;
    std::string_view aim;
    long operations = 0; ///< of the whole route
    // Counted from 1; stays 0 when the round failed before a moment was chosen.
    long killAt = 0;
    // Empty when no kill was found in the journal, which keeps the round out of the final count of
    // kills.
    std::string killedIn;
    // At most 1, since a round is killed within one event.
    int torn = 0;
    int lost = 0;
    int unsaved = 0;
    // Raised both by check, from the file, and by checkRelaunch, from what the game reset.
    int digests = 0;
    // Counted at the end of playRound from the faults that start with "error", so the beginning of
    // those messages matters.
    int errors = 0;
    bool relaunched = false;
    std::vector<std::string> faults;
};

// An error line must carry a value named "what". Without it, at throws, and runKills records the
// round as an error.
void noteErrors(const std::vector<JournalLine>& lines, Outcome& outcome) {
    for (const JournalLine& line : lines)
        if (line.verb == "error")
            outcome.faults.push_back(fmt::format("error: {}{}",
                                                 line.event == kBetweenEvents ? "" : line.event + ": ",
                                                 line.values.at("what")));
}

/// Each event of the whole route must have saved all that it changed by its end.
void noteUnsaved(const std::vector<JournalLine>& lines, Outcome& outcome) {
    // Lines with another verb yield an empty map, so the inner loop passes them by.
    for (const JournalLine& line : lines)
        for (const auto& [key, value] : line.verb == "unsaved" ? line.values : Values{}) {
            ++outcome.unsaved;
            outcome.faults.push_back(fmt::format("unsaved: {} ended with {}={} waiting to be saved",
                                                 line.event, key, quoted(value)));
        }
}

/// A store operation in the event that the round aims at, or between events; any one when the route never
/// crossed it.
long killMoment(const std::vector<JournalLine>& route, std::string_view aim, Dice& dice) {
    // A line carries the number of operations done by then. With a begin at 4 and its end at 7,
    // operations 1 to 4 lie between events and the event's span is 5 to 7.
    std::vector<std::pair<long, long>> spans; // the operations of each event, from the first to the last
    std::vector<long> between;
    long last = 0;
    for (const JournalLine& line : route) {
        if (line.verb == "begin") {
            for (long operation = last + 1; operation <= line.operation; ++operation)
                between.push_back(operation);
        } else if (line.verb == "end") {
            // An event that did nothing to the store since its beginning has no operation to be
            // killed at, and gives no span.
            if (line.event == aim && line.operation > last)
                spans.emplace_back(last + 1, line.operation);
        } else {
            // Other lines must not move last, or the operations before them would drop out of the
            // span in hand.
            continue;
        }
        last = line.operation;
    }
    // What follows the last event belongs to no event either. The route must not be empty here,
    // which playRound has checked.
    for (long operation = last + 1; operation <= route.back().operation; ++operation)
        between.push_back(operation);
    if (aim == kBetweenEvents && !between.empty())
        return dice.among(between);
    // Any operation of the route, from 1 to its last; 0 would mean no kill.
    if (spans.empty())
        return 1 + dice.below(static_cast<int>(route.back().operation));
    // Crossings of the event are equally likely, however many operations they took. For the span 5
    // to 7 the draw is 5 plus 0, 1 or 2.
    const auto [first, end] = dice.among(spans);
    return first + dice.below(static_cast<int>(end - first + 1));
}

/// What an event left of each value that it changes, beside what was before and what would have come.
std::string changesOf(const Values& kept, const Values& before, const Values& after) {
    // Both kept and after need each key of before, or at throws. Digest keys are left out of the
    // message, though check has compared them as well.
    std::vector<std::string> changes;
    for (const auto& [key, value] : before)
        if (value != after.at(key) && !key.ends_with(digestKey("")))
            changes.push_back(fmt::format("{} {} (before {}, after {})", key, quoted(kept.at(key)),
                                          quoted(value), quoted(after.at(key))));
    return fmt::format("{}", fmt::join(changes, ", "));
}

/// Checks the store that a killed round left behind, against what its journal says, and returns what it holds
/// of every value that the journal names.
Values check(const std::vector<JournalLine>& lines, const fs::path& file, Outcome& outcome) {
    // These point into lines, which must outlive them and stay unchanged.
    const JournalLine* begun = nullptr;
    const JournalLine* killed = nullptr;
    const JournalLine* ended = nullptr;
    std::set<std::string> keys;
    for (const JournalLine& line : lines) {
        for (const auto& [key, value] : line.values)
            keys.insert(key);
        // The kill line divides the journal. The last beginning before it is the event in hand,
        // and an end of the same event after it comes from the copy that played on, so it tells
        // what the event would have left.
        if (line.verb == "begin" && !killed)
            begun = &line;
        else if (line.verb == "kill")
            killed = &line;
        else if (line.verb == "end" && killed && line.event == killed->event)
            ended = &line;
    }
    noteErrors(lines, outcome);
    // Without a kill there is nothing to hold the file against. The empty result also makes
    // playRound skip the relaunch.
    if (!killed) {
        outcome.faults.emplace_back("error: the round was not killed");
        return {};
    }
    outcome.killedIn = killed->event;

    engine::SqliteStore store(file);
    if (const auto notice = store.takeNotice())
        outcome.faults.push_back("error: " + *notice);
    Values checked;
    for (const std::string& key : keys)
        checked[key] = store.get(key);

    // The kill line lists the values that were durable by then, so the file must still give
    // exactly those.
    for (const auto& [key, value] : killed->values)
        if (const std::string now = checked.at(key); now != value) {
            ++outcome.lost;
            outcome.faults.push_back(
                fmt::format("lost: {}={} was made durable, and reads {}", key, value, now));
        }
    for (const std::string& key : keys) {
        if (!agreesWithDigest(store, key)) {
            ++outcome.digests;
            outcome.faults.push_back(
                fmt::format("digest: {} doesn't match {}, and would be reset", key, digestKey(key)));
        }
    }

    // Between events there is no before and after to choose from, so the checks above are all that
    // apply.
    if (killed->event == kBetweenEvents)
        return checked;
    if (!begun || begun->event != killed->event || !ended) {
        outcome.faults.push_back(
            fmt::format("error: {} has no beginning or end in the journal", killed->event));
        return checked;
    }
    // Narrowed to the keys of the beginning, because comparing maps compares their keys too. If an
    // event turns a=5, b=1 into a=3, b=2, the file may hold either pair; a=3, b=1 is torn.
    Values now;
    for (const auto& [key, value] : begun->values)
        now[key] = checked.at(key);
    if (now != begun->values && now != ended->values) {
        ++outcome.torn;
        outcome.faults.push_back(
            fmt::format("torn: {} keeps {}", killed->event, changesOf(now, begun->values, ended->values)));
    }
    return checked;
}

/// Checks that the game, started again on the file, read each value as it was checked and reset none.
void checkRelaunch(int status, const std::vector<JournalLine>& lines, const Values& checked,
                   Outcome& outcome) {
    // Noted before the status is looked at, so that a failed start still shows the errors that it
    // reported.
    noteErrors(lines, outcome);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        outcome.faults.emplace_back("error: the game failed to start again on the file that the kill left");
        return;
    }
    const JournalLine* relaunched = nullptr;
    for (const JournalLine& line : lines) {
        if (line.verb == "relaunched")
            relaunched = &line;
        for (const auto& [key, value] : line.verb == "reset" ? line.values : Values{}) {
            ++outcome.digests;
            outcome.faults.push_back(fmt::format("digest: the game started again and reset {}, which held {}",
                                                 key, quoted(value)));
        }
    }
    if (!relaunched) {
        outcome.faults.emplace_back(
            "error: the game started again on the file that the kill left, and told nothing");
        return;
    }
    // A value that the game didn't report counts as misread, just as one that differs. Values that
    // it reported beyond the checked ones are not compared.
    int misread = 0;
    for (const auto& [key, value] : checked)
        if (const auto read = relaunched->values.find(key);
            read == relaunched->values.end() || read->second != value) {
            ++misread;
            outcome.faults.push_back(fmt::format(
                "error: the game started again and read {} as {}, not {}", key,
                read == relaunched->values.end() ? "nothing" : quoted(read->second), quoted(value)));
        }
    // The digests include those that check found in the file, so a mismatch from before the
    // relaunch also denies the round its success.
    outcome.relaunched = misread == 0 && outcome.digests == 0;
}

/// Plays the round's route once to count its store operations, again to kill it at one of them, and starts
/// the game once more on what the kill left.
Outcome playRound(const KillsSetup& setup, int round, const fs::path& scratch) {
    // Both depend on nothing but the run's seed and the round's number, so one round can be
    // repeated alone. Seed 1 and round 13 give the route seed 1000016 and, as 13 % 13 is 0, the
    // first aim again. The product wraps around at 32 bits.
    Outcome outcome{.round = round,
                    .seed = setup.seed * 1'000'003U + static_cast<std::uint32_t>(round),
                    .aim = kAims[static_cast<std::size_t>(round) % kAims.size()]};
    const auto run = [&](std::string_view name, std::vector<std::string> arguments) {
        const fs::path folder = scratch / fmt::format("round-{}", round) / name;
        // The hidden command has to come first, before the options of the particular run.
        arguments.insert(arguments.begin(),
                         {"kill-round", "--seed", std::to_string(outcome.seed), "--folder", folder.string()});
        Child child(setup.program, arguments);
        std::vector<JournalLine> lines = child.read();
        return std::pair{child.wait(), std::move(lines)};
    };
    const auto play = [&](std::string_view name, long killAt) {
        return run(name, {"--aim", std::string(outcome.aim), "--kill-at", std::to_string(killAt)});
    };

    // Kill moment 0 lets the route run through, to learn how many operations it has.
    const auto [counted, route] = play("whole", 0);
    noteUnsaved(route, outcome);
    // The last line must be "done", since its operation number is taken as the length of the
    // route.
    if (!WIFEXITED(counted) || WEXITSTATUS(counted) != 0 || route.empty() || route.back().verb != "done") {
        noteErrors(route, outcome);
        outcome.faults.emplace_back("error: the route did not play to its end");
    } else {
        outcome.operations = route.back().operation;
        // Fresh dice from the route's seed, so that a repeated round chooses the same moment.
        Dice dice(outcome.seed);
        outcome.killAt = killMoment(route, outcome.aim, dice);

        // Another folder than the first run's, so the route doesn't start on the store that run
        // left.
        const auto [status, lines] = play("killed", outcome.killAt);
        // The signal is the proof that the kill took place; an exit of its own, even with status
        // 0, is a fault.
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            outcome.faults.emplace_back("error: the round ended without its kill");
        } else if (const Values checked = check(
                       lines, scratch / fmt::format("round-{}", round) / "killed" / kKillsStoreFile, outcome);
                   !checked.empty()) {
            std::vector<std::string> keys;
            for (const auto& [key, value] : checked)
                keys.push_back(key);
            // The name "killed" again, to open the very file that the kill left. The store that
            // check opened went out of scope when it returned, so it is no longer open here.
            const auto [relaunch, read] =
                run("killed", {"--relaunch", "--reads", fmt::format("{}", fmt::join(keys, ","))});
            checkRelaunch(relaunch, read, checked, outcome);
        }
    }
    outcome.errors += static_cast<int>(std::ranges::count_if(
        outcome.faults, [](const std::string& fault) { return fault.starts_with("error"); }));
    // A folder that can't be removed is no fault of the game, so the error is dropped.
    std::error_code ignored;
    fs::remove_all(scratch / fmt::format("round-{}", round), ignored);
    return outcome;
}

} // namespace

void Journal::write(const JournalLine& line) {
    // Verb, event and operation, then key=hex pairs: "end login 12 coins=35" says that coins was
    // "5". An empty event gets a name, so that the line keeps its three leading words.
    std::string text =
        fmt::format("{} {} {}", line.verb, line.event.empty() ? kBetweenEvents : line.event, line.operation);
    for (const auto& [key, value] : line.values)
        text += fmt::format(" {}={}", key, hexOf(value));
    text += '\n';
    // A pipe may take less than was offered, so the rest is offered again. An interrupted write
    // counts as 0 bytes and is repeated.
    for (std::string_view left = text; !left.empty();) {
        const ssize_t count = ::write(out, left.data(), left.size());
        if (count < 0 && errno != EINTR)
            _exit(EXIT_FAILURE); // the parent has gone
        left.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    }
}

JournalLine parseJournalLine(std::string_view text) {
    std::vector<std::string> words;
    // A missing space counts as the end of the text. Since start may equal the size, empty text
    // still yields one empty word, and is then refused for having fewer than three.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    long operation = 0;
    if (words.size() < 3 ||
        std::from_chars(words[2].data(), words[2].data() + words[2].size(), operation).ec != std::errc{})
        throw Error("not a line of a round's journal: {}", text);
    JournalLine line{words[0], words[1], operation};
    for (std::size_t i = 3; i < words.size(); ++i) {
        // The first equals sign divides the pair; the hex after it contains none. "coins=" is an
        // empty value, while a word without the sign is an error.
        const std::size_t equals = words[i].find('=');
        if (equals == std::string::npos)
            throw Error("not a line of a round's journal: {}", text);
        line.values[words[i].substr(0, equals)] = textOf(std::string_view(words[i]).substr(equals + 1));
    }
    return line;
}

bool runKills(const KillsSetup& setup, std::ostream& out) {
    const auto start = std::chrono::steady_clock::now();
    // The process number keeps runs that go on at the same time out of each other's folders.
    const fs::path scratch = fs::temp_directory_path() / fmt::format("playtest-kills-{}", getpid());
    // Sized before the threads start and not resized while they run. An index goes to one thread
    // alone, so the elements need no lock.
    std::vector<Outcome> outcomes(static_cast<std::size_t>(setup.rounds));
    std::atomic<int> next = 0;
    std::mutex printing;
    const auto work = [&] {
        for (int index = next++; index < setup.rounds; index = next++) {
            Outcome& outcome = outcomes[static_cast<std::size_t>(index)];
            try {
                outcome = playRound(setup, setup.firstRound + index, scratch);
            } catch (const std::exception& error) {
                // Whatever a round throws becomes one error in its outcome. An exception that left
                // the thread would end the whole program.
                outcome = {.round = setup.firstRound + index, .errors = 1, .faults = {error.what()}};
            }
            // Held for all faults of the round, so that their lines stay together.
            const std::lock_guard hold(printing);
            for (const std::string& fault : outcome.faults)
                out << fmt::format(
                    "seed {} round {} (route {}, killed at store operation {} of {} in {}): {}\n"
                    "  again: playtest kills --seed {} --first-round {} --rounds 1\n",
                    setup.seed, outcome.round, outcome.seed, outcome.killAt, outcome.operations,
                    outcome.killedIn, fault, setup.seed, outcome.round);
        }
    };
    std::vector<std::jthread> workers;
    for (int job = 0; job < std::max(1, setup.jobs); ++job)
        workers.emplace_back(work);
    // Destroying a jthread joins it. This has to come before the folder is removed and the
    // outcomes are read, because the workers use both.
    workers.clear();
    std::error_code ignored;
    fs::remove_all(scratch, ignored);

    std::map<std::string, int> kills;
    Outcome total;
    int relaunched = 0;
    for (const Outcome& outcome : outcomes) {
        // Rounds without a kill are missing here, so these counts can add up to less than the
        // number of rounds.
        if (!outcome.killedIn.empty())
            ++kills[outcome.killedIn == kBetweenEvents ? "between events" : outcome.killedIn];
        total.torn += outcome.torn;
        total.lost += outcome.lost;
        total.unsaved += outcome.unsaved;
        total.digests += outcome.digests;
        total.errors += outcome.errors;
        relaunched += outcome.relaunched ? 1 : 0;
    }
    std::vector<std::string> spread;
    spread.reserve(kills.size());
    for (const auto& [event, count] : kills)
        spread.push_back(fmt::format(R"("{}":{})", event, count));
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    out << fmt::format(
               R"({{"rounds":{},"torn":{},"lost":{},"unsaved":{},"digests":{},"errors":{},"relaunched":{},)"
               R"("seconds":{:.1f},"kills":{{{}}}}})",
               setup.rounds, total.torn, total.lost, total.unsaved, total.digests, total.errors, relaunched,
               seconds.count(), fmt::join(spread, ","))
        << std::endl;
    // A round must also have been relaunched with success; the absence of faults is not enough.
    return total.torn == 0 && total.lost == 0 && total.unsaved == 0 && total.digests == 0 &&
           total.errors == 0 && relaunched == setup.rounds;
}

} // namespace cirrus::playtest
