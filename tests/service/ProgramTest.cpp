/*
 * Runs the service program as a process of its own and checks what it prints, how it exits and
 * what it answers over loopback. The fixture joins environment settings, the program's path and
 * its options into one command; start() launches it and reads its output up to the serving
 * address, and the other helpers cut that output into addresses and lines, so start() has to come
 * first. The output grows whenever a test calls prints() again. Where it can be read, the tests
 * ask for port 0 and learn the real port from the printed address.
 */
#include "service/Keys.h"
#include "service/Protocol.h"
#include "tests/desktop/Process.h"
#include "tests/support/Loopback.h"
#include "tests/support/ScratchFolder.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/socket.h>

#include <regex>
#include <sstream>
#include <thread>

namespace service {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr std::string_view kRankingPath = "/ranking/getRanks/SkyGlider/worldlb/uid1/0/30";
constexpr std::string_view kRanking = R"({"ret":1000,"data":{"ranks":[)";
// Marks the line with the address: servingAddress() takes what follows it, and linesForPlayers()
// begins at it.
constexpr std::string_view kServing = "Serving at ";
// Options as env takes them. They drop keys that the tests' own environment may hold, which would
// otherwise reach the program.
constexpr const char* kWithoutKeys = "-u CIRRUS_APP_ID -u CIRRUS_SECRET_KEY -u CIRRUS_SCORE_SALT";

/// A port on 127.0.0.1 that this test listens on, and so nobody else can.
class TakenPort {
public:
    // SOCK_CLOEXEC keeps the socket out of the programs that a test starts, so closing it here
    // really frees the port.
    TakenPort() : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        // The port stays 0, which lets the kernel choose a free one; getsockname() below tells
        // which.
        sockaddr_in address{.sin_family = AF_INET};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        socklen_t size = sizeof address;
        if (bind(socket, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(socket, 1) != 0 ||
            getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("cannot take a port");
        port = ntohs(address.sin_port);
    }
    // A copy would close the same descriptor a second time.
    TakenPort(const TakenPort&) = delete;
    TakenPort& operator=(const TakenPort&) = delete;
    ~TakenPort() { close(socket); }

    int port = 0;

private:
    int socket;
};

/// Whether the process has ended; it stays to be waited for.
bool hasEnded(pid_t process) {
    // With WNOHANG, waitid() succeeds also while the process still runs, and then leaves si_pid at
    // 0. So it starts as zero and is compared, and the return value alone would not do.
    siginfo_t ending{};
    return waitid(P_PID, process, &ending, WEXITED | WNOHANG | WNOWAIT) == 0 && ending.si_pid == process;
}

/// What a player's own program gets, over http, from the address that ends in the service's base path.
std::string askAt(const std::string& address) {
    // An empty -d makes it a POST with no body, and --noproxy keeps a proxy named in the
    // environment from standing between.
    Process curl(fmt::format("curl -sS --noproxy '*' -d '' '{}{}'", address, kRankingPath));
    curl.wait();
    return curl.output;
}

/// The program as its owner starts it, on a folder of its own.
class ProgramTest : public testing::Test {
protected:
    /// The keys, as they are put in the environment of a command.
    std::string keysSet() const {
        // The values stand unquoted, so a key must hold nothing that a shell would split or
        // expand.
        return fmt::format("CIRRUS_APP_ID={} CIRRUS_SECRET_KEY={} CIRRUS_SCORE_SALT={}", keys.appId,
                           keys.secretKey, keys.scoreSalt);
    }

    std::string program(std::string_view options, const std::filesystem::path& dataFolder) const {
        // The quotes matter: the fixture's data folder has a blank in its name, and would else
        // arrive as two arguments.
        return fmt::format("'{}' --data '{}' {}", CIRRUS_SERVICE_PROGRAM, dataFolder.string(), options);
    }
    std::string program(std::string_view options) const { return program(options, data); }

    std::string withKeys(std::string_view options) const {
        return fmt::format("{} {}", keysSet(), program(options));
    }

    /// Starts it and reads on up to the line that says where it serves, which comes in one piece with the
    /// lines for players that follow it.
    void start(const std::string& command) {
        // A process from an earlier start() is destroyed here first, and its output with it, so
        // one test can start the program several times in turn.
        service.emplace(command);
        // The address ends in the base path, so the path with a line end after it shows that the
        // whole line has come. A failure returns from start() alone, which is why callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(service->prints(fmt::format("{}\n", kBasePath))) << service->output;
        // Takes the lines that are already there; the 0 keeps it from waiting for one that may
        // never come.
        while (service->prints("\n", 0)) {
        }
    }

    /// Where it says that it serves.
    std::string servingAddress() const {
        const size_t start = service->output.find(kServing) + kServing.size();
        return service->output.substr(start, service->output.find('\n', start) - start);
    }

    /// What it printed after the line that says where it serves.
    std::vector<std::string> linesForPlayers() const {
        std::vector<std::string> lines;
        // Without a serving line, find() gives npos and substr() throws std::out_of_range.
        std::istringstream output(service->output.substr(service->output.find(kServing)));
        for (std::string line; std::getline(output, line);)
            lines.push_back(line);
        // The first line is the serving line itself. It is there whenever substr() did not throw,
        // so begin() + 1 is within the vector.
        return {lines.begin() + 1, lines.end()};
    }

    /// The addresses that it tells players to use, whether one or a list.
    std::vector<std::string> addressesForPlayers() const {
        // A single address stands on the same line as this text. With "one of:" after it, the
        // addresses follow on indented lines of their own, and the list is taken to run to the end
        // of the output, so this must be called before the service prints anything else.
        constexpr std::string_view kTold = "Players set CIRRUS_SERVICE to ";
        const std::vector<std::string> lines = linesForPlayers();
        if (lines.empty() || !lines[0].starts_with(kTold))
            return {};
        if (lines[0] != fmt::format("{}one of:", kTold))
            return {lines[0].substr(kTold.size())};
        std::vector<std::string> addresses;
        // For a line of blanks alone find_first_not_of() gives npos; min() turns that into the
        // line's length, so substr() gives an empty string and does not throw.
        for (auto line = lines.begin() + 1; line != lines.end(); ++line)
            addresses.push_back(line->substr(std::min(line->size(), line->find_first_not_of(' '))));
        return addresses;
    }

    // Declared before the path that is built from it, and before the service, which is therefore
    // destroyed while the folder is still there.
    ScratchFolder folder;
    std::filesystem::path data = folder / "the data";
    Keys keys = Keys::generate();
    std::optional<Process> service;
};

TEST_F(ProgramTest, SaysWhyItCannotStart) {
    // Held until the test ends, so that the port stays taken while the first case runs.
    const TakenPort taken;
    // A plain file where a folder is wanted. As the parent of "deeper" it also makes a path at
    // which no folder can be created.
    const std::string file = folder.write("a file", "").string();
    // Root may bind any port, unless it gives up that right.
    const std::string unprivileged =
        geteuid() == 0 ? "setpriv --inh-caps=-net_bind_service --bounding-set=-net_bind_service" : "";
    const struct {
        std::string command;
        std::string said;
    } cases[] = {
        {withKeys(fmt::format("--port {}", taken.port)),
         fmt::format("cannot listen on 127.0.0.1, port {}: the port is taken", taken.port)},
        {withKeys("--port 0 --bind 203.0.113.7"),
         "cannot listen on 203.0.113.7, port 0: the address is not one of this machine's"},
        {fmt::format("{} {} {}", keysSet(), unprivileged, program("--port 80")),
         "cannot listen on 127.0.0.1, port 80: a port below 1024 needs the right to bind it"},
        {fmt::format("-u CIRRUS_SECRET_KEY CIRRUS_APP_ID={} CIRRUS_SCORE_SALT={} {}", keys.appId,
                     keys.scoreSalt, program("--port 0")),
         "CIRRUS_SECRET_KEY is not set in the environment"},
        {fmt::format("{} {}", kWithoutKeys, program("--port 0", file)), file + " is not a folder"},
        {fmt::format("{} {}", keysSet(), program("--port 0", file + "/deeper")), file + " is not a folder"},
    };
    for (const auto& [command, said] : cases) {
        Process failing(command);
        EXPECT_EQ(failing.wait(), EXIT_FAILURE) << command;
        // The whole output is compared, so a second line, or a serving line before the error,
        // would fail as well.
        EXPECT_EQ(failing.output, fmt::format("cirrus-service: {}\n", said)) << command;
    }
}

TEST_F(ProgramTest, ServesOnWhenNobodyReadsWhatItSays) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Closed before the program starts, so that its very first write meets a pipe without a
    // reader: an error, and a SIGPIPE that ends a process which does not ignore it.
    close(ends[0]);
    // The temporary is gone at the end of this statement, which frees the port for the program.
    // The number must be known beforehand, as nobody can read it from the output here.
    const int port = TakenPort().port;
    // Without keys, so that it has the name of their new file to say first.
    Process serving(fmt::format("{} {} --port {} >/dev/fd/{}", kWithoutKeys, program(""), port, ends[1]));
    // The program received its own copy when it was started, so this one is no longer needed.
    close(ends[1]);

    std::string answer;
    // No readable line tells when it begins to serve, so it is asked until it answers or ends.
    // 3,000 tries with 20 ms between them give it at least a minute.
    for (int tries = 0; tries < 3000 && !hasEnded(serving.pid()) && answer.empty(); ++tries) {
        answer =
            bodyOf(exchange("127.0.0.1", port, postRequest(fmt::format("{}{}", kBasePath, kRankingPath))));
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_THAT(answer, testing::StartsWith(kRanking));
    serving.terminate();
    // A status of 0 shows that it ended in its usual way when told to, and was not cut down by a
    // failed write.
    EXPECT_EQ(serving.wait(), 0) << serving.output;
}

TEST_F(ProgramTest, TellsPlayersTheAddressThatReachesIt) {
    ASSERT_NO_FATAL_FAILURE(start(withKeys("--port 0")));
    EXPECT_THAT(linesForPlayers(), testing::ElementsAre("Players set CIRRUS_SERVICE to " + servingAddress()));
    EXPECT_THAT(askAt(servingAddress()), testing::StartsWith(kRanking));

    // Behind a proxy the service cannot know the address that players see, so it tells them a
    // pattern and no address of its own.
    ASSERT_NO_FATAL_FAILURE(start(withKeys("--port 0 --proxy 127.0.0.1")));
    EXPECT_THAT(linesForPlayers(),
                testing::ElementsAre("Players set CIRRUS_SERVICE to the proxy's https address with the path "
                                     "/Vorta/index.php, such as https://HOST:PORT/Vorta/index.php"));
}

TEST_F(ProgramTest, OnEveryAddressTellsPlayersEachOfTheMachinesThatReachesIt) {
    const struct {
        const char* everyAddress;
        const char* serving;
    } cases[] = {{"0.0.0.0", "http://0.0.0.0:"}, {"::", "http://[::]:"}};
    for (const auto& [everyAddress, serving] : cases) {
        ASSERT_NO_FATAL_FAILURE(start(withKeys(fmt::format("--port 0 --bind {}", everyAddress))));
        EXPECT_THAT(servingAddress(), testing::StartsWith(serving));
        const std::vector<std::string> addresses = addressesForPlayers();
        // An empty list would let the loop below pass without checking anything.
        EXPECT_THAT(addresses, Not(testing::IsEmpty())) << service->output;
        bool isLoopbackYet = false;
        for (const std::string& address : addresses) {
            // An address that stands for every interface, or a link-local one without its
            // interface, is no use to a player on another machine.
            EXPECT_THAT(address, Not(HasSubstr("//0.0.0.0:"))) << address;
            EXPECT_THAT(address, Not(HasSubstr("//[::]:"))) << address;
            EXPECT_THAT(address, Not(HasSubstr("//[fe80:"))) << address;
            const bool isLoopback = address.starts_with("http://127.") || address.starts_with("http://[::1]");
            EXPECT_TRUE(isLoopback || !isLoopbackYet) << address << " follows a loopback address";
            isLoopbackYet = isLoopbackYet || isLoopback;
            EXPECT_THAT(askAt(address), testing::StartsWith(kRanking)) << address;
        }
    }
}

TEST_F(ProgramTest, SaysHowAPlayersShellExportsTheKeysOfItsFile) {
    // Lines without "export" set variables of the shell alone, which the programs it starts do not
    // see. The command that the service prints has to make up for that.
    const std::string bareLines =
        fmt::format("CIRRUS_APP_ID={}\nCIRRUS_SECRET_KEY={}\nCIRRUS_SCORE_SALT={}\n", keys.appId,
                    keys.secretKey, keys.scoreSalt);
    // A new file, and one of bare lines from before.
    for (const std::string& before : {std::string(), bareLines}) {
        // Each case has a folder of its own, so the second does not find the keys that the first
        // one made.
        data = folder / (before.empty() ? "new" : "bare") / "the data";
        if (!before.empty())
            folder.write(data / "service-keys.env", before);
        ASSERT_NO_FATAL_FAILURE(start(fmt::format("{} {}", kWithoutKeys, program("--port 0"))));
        // Holds iterators into service->output, so nothing may read more of the output while
        // `said` is in use.
        std::smatch said;
        ASSERT_TRUE(std::regex_search(service->output, said,
                                      std::regex("Players need the keys in .+: \"(.+)\" in a player's shell "
                                                 "exports them for the game\n")))
            << service->output;

        // Comes after start(), when the key file is there in both cases.
        const Keys kept = Keys::loadOrGenerate(data);
        // Runs the printed command in a fresh shell. env lists exported variables only, so one
        // that was merely set would be missing.
        const std::string script =
            folder.write("player.sh", said[1].str() + "\nenv | grep ^CIRRUS_\n").string();
        Process player(fmt::format("{} sh '{}'", kWithoutKeys, script));
        player.wait();
        for (const std::string& exported :
             {"CIRRUS_APP_ID=" + kept.appId, "CIRRUS_SECRET_KEY=" + kept.secretKey,
              "CIRRUS_SCORE_SALT=" + kept.scoreSalt})
            EXPECT_THAT(player.output, HasSubstr(exported + '\n')) << said[1];
    }
}

TEST_F(ProgramTest, SaysOnceAMinuteWhoSentAWrongSignatureOrWasTurnedAwayAndNeverThePath) {
    ASSERT_NO_FATAL_FAILURE(start(withKeys("--port 0 --proxy 127.0.0.1")));
    const std::string address = servingAddress();
    // The last colon of the address stands before the port, and stoi() stops at the slash after
    // it.
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    const std::string configuration =
        fmt::format("{}/serviceconf/getModelConf/{}/model", kBasePath, keys.appId);
    const std::string upload = fmt::format("{}/ranking/score/SkyGlider/worldlb/Lark/Lark/100/Lark/{}/null",
                                           kBasePath, std::string(32, '0'));
    // The length of 37 is the 5 characters of "sign=" and 32 zeros; it has to change with the
    // body.
    const auto send = [&](const char* from, const std::string& path, std::string_view forwardedFor) {
        std::string request =
            fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 37\r\n", path);
        if (!forwardedFor.empty())
            request += fmt::format("X-Forwarded-For: {}\r\n", forwardedFor);
        EXPECT_THAT(exchange(from, port, request + "\r\nsign=" + std::string(32, '0')),
                    HasSubstr(R"({"ret":1005})"));
    };
    // Two players behind the proxy, one with a wrong signature and one with wrong digests, and one who
    // reaches the service without it.
    for (int i = 0; i < 3; ++i) {
        send("127.0.0.1", configuration, "192.0.2.1");
        send("127.0.0.1", upload, "192.0.2.2");
    }
    // Not the proxy's address, so the report names the connection's own.
    send("127.0.0.2", configuration, "");
    // And one turned away: after five wrong passwords for a name, the next login for it waits.
    const std::string wrong = fmt::format(
        "POST {}/customer/auth/Ace/x HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n", kBasePath);
    for (int i = 0; i < 5; ++i)
        EXPECT_THAT(exchange("127.0.0.4", port, wrong), HasSubstr(R"({"ret":1005})"));
    EXPECT_THAT(exchange("127.0.0.4", port, wrong), testing::StartsWith("HTTP/1.1 429 "));
    // Waits longer for each line than start() does, so that a late or surplus report is in the
    // output before it is looked through.
    while (service->prints("\n", 500)) {
    }

    std::vector<std::string> reports;
    for (const std::string& line : linesForPlayers())
        if (line.starts_with("service: "))
            reports.push_back(line);
    const auto aboutOne = [](const char* client) {
        return testing::StartsWith(
            fmt::format("service: {} sent 1 request with a wrong signature or score digest, "
                        "answered 1005: usually the player's keys are not this service's",
                        client));
    };
    // Thirteen refused requests leave four lines, in the order in which each client was first
    // reported. The five wrong passwords themselves leave none.
    EXPECT_THAT(reports,
                testing::ElementsAre(aboutOne("192.0.2.1"), aboutOne("192.0.2.2"), aboutOne("127.0.0.2"),
                                     testing::StartsWith("service: 127.0.0.4 sent 1 login for a name that "
                                                         "waits after wrong passwords, answered 429")))
        << service->output;
    EXPECT_THAT(reports, testing::Each(Not(testing::AnyOf(HasSubstr("/Vorta"), HasSubstr("serviceconf"),
                                                          HasSubstr("Lark"), HasSubstr("Ace")))));
}

TEST_F(ProgramTest, SaysAtMostOnceAMinuteThatItsFileCannotBeWrittenHoweverManyRegistrationsComeToIt) {
    ASSERT_NO_FATAL_FAILURE(start(withKeys("--port 0")));
    // Stopped and waited for, so that no process has the files open while their permissions
    // change.
    service->terminate();
    service->wait();
    // As on a read-only disk, for a service without the right to override permissions, as root has.
    for (const auto& entry : std::filesystem::directory_iterator(data))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read);
    std::filesystem::permissions(data,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    ASSERT_NO_FATAL_FAILURE(start(
        fmt::format("{} setpriv --inh-caps=-all --bounding-set=-all {}", keysSet(), program("--port 0"))));
    const std::string address = servingAddress();
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    // Two addresses, since each makes 20 accounts an hour.
    for (int i = 0; i < 40; ++i)
        EXPECT_THAT(exchange(i < 20 ? "127.0.0.2" : "127.0.0.3", port,
                             postRequest(fmt::format("{}/customer/regist/Pilot{}/secret/a%40b.cd/null",
                                                     kBasePath, i))),
                    StartsWith("HTTP/1.1 500 "));
    while (service->prints("\n", 500)) {
    }
    // Looks through the whole output and not just linesForPlayers(), since the notice may come
    // before the serving line.
    std::vector<std::string> said;
    std::istringstream output(service->output);
    for (std::string line; std::getline(output, line);)
        if (line.starts_with("service: "))
            said.push_back(line);
    EXPECT_THAT(said,
                testing::ElementsAre(HasSubstr("service.sqlite is read-only, so the ranking is served")))
        << service->output;
    // Given back so that the scratch folder can be emptied.
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
}

} // namespace
} // namespace service
