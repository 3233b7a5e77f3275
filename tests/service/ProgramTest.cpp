#include "service/Keys.h"
#include "service/Protocol.h"
#include "tests/desktop/Process.h"
#include "tests/support/Loopback.h"
#include "tests/support/ScratchFolder.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/socket.h>

#include <thread>

namespace service {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kRankingPath = "/ranking/getRanks/SkyGlider/worldlb/uid1/0/30";
constexpr std::string_view kRanking = R"({"ret":1000,"data":{"ranks":[)";
constexpr const char* kWithoutKeys = "-u CIRRUS_APP_ID -u CIRRUS_SECRET_KEY -u CIRRUS_SCORE_SALT";

/// A port on 127.0.0.1 that this test listens on, and so nobody else can.
class TakenPort {
public:
    TakenPort() : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{.sin_family = AF_INET};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        socklen_t size = sizeof address;
        if (bind(socket, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(socket, 1) != 0 ||
            getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("cannot take a port");
        port = ntohs(address.sin_port);
    }
    TakenPort(const TakenPort&) = delete;
    TakenPort& operator=(const TakenPort&) = delete;
    ~TakenPort() { close(socket); }

    int port = 0;

private:
    int socket;
};

/// Whether the process has ended; it stays to be waited for.
bool hasEnded(pid_t process) {
    siginfo_t ending{};
    return waitid(P_PID, process, &ending, WEXITED | WNOHANG | WNOWAIT) == 0 && ending.si_pid == process;
}

/// The program as its owner starts it, on a folder of its own.
class ProgramTest : public testing::Test {
protected:
    /// The keys, as they are put in the environment of a command.
    std::string keysSet() const {
        return fmt::format("CIRRUS_APP_ID={} CIRRUS_SECRET_KEY={} CIRRUS_SCORE_SALT={}", keys.appId,
                           keys.secretKey, keys.scoreSalt);
    }

    std::string program(std::string_view options, const std::filesystem::path& dataFolder) const {
        return fmt::format("'{}' --data '{}' {}", CIRRUS_SERVICE_PROGRAM, dataFolder.string(), options);
    }
    std::string program(std::string_view options) const { return program(options, data); }

    std::string withKeys(std::string_view options) const {
        return fmt::format("{} {}", keysSet(), program(options));
    }

    ScratchFolder folder;
    std::filesystem::path data = folder / "the data";
    Keys keys = Keys::generate();
};

TEST_F(ProgramTest, SaysWhyItCannotStart) {
    const TakenPort taken;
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
        EXPECT_EQ(failing.output, fmt::format("cirrus-service: {}\n", said)) << command;
    }
}

TEST_F(ProgramTest, ServesOnWhenNobodyReadsWhatItSays) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    const int port = TakenPort().port;
    // Without keys, so that it has the name of their new file to say first.
    Process serving(fmt::format("{} {} --port {} >/dev/fd/{}", kWithoutKeys, program(""), port, ends[1]));
    close(ends[1]);

    std::string answer;
    for (int tries = 0; tries < 3000 && !hasEnded(serving.pid()) && answer.empty(); ++tries) {
        answer =
            bodyOf(exchange("127.0.0.1", port, postRequest(fmt::format("{}{}", kBasePath, kRankingPath))));
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_THAT(answer, testing::StartsWith(kRanking));
    serving.terminate();
    EXPECT_EQ(serving.wait(), 0) << serving.output;
}

} // namespace
} // namespace service
