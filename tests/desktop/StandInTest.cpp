/*
 * Floods the service that the game runs inside its own process, and checks that the game's memory
 * hardly grows, that the service hangs up before the whole flood is sent, and that it answers an
 * ordinary request afterwards. The service settings are removed from the environment so that the
 * built-in one starts, and its port is then looked up in /proc.
 */
#include "tests/desktop/Process.h"
#include "tests/support/Loopback.h"
#include "tests/support/ScratchFolder.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// The port on which the process listens: /proc/net/tcp lists every socket, and the process's folder its own.
int listeningPort(pid_t process) {
    std::set<std::string> sockets;
    for (const auto& entry : fs::directory_iterator(fmt::format("/proc/{}/fd", process))) {
        // A descriptor may be closed between the listing and this read; the target is then empty
        // and is skipped.
        std::error_code ignored;
        const std::string target = fs::read_symlink(entry, ignored).string();
        if (target.starts_with("socket:["))
            sockets.insert(target.substr(8, target.size() - 9));
    }
    std::ifstream table(fmt::format("/proc/{}/net/tcp", process));
    std::string line;
    // The first line holds the column headings.
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, user, timeout, inode;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> user >> timeout >>
            inode;
        constexpr std::string_view kListening = "0A";
        // The address and port are hexadecimal: "0100007F:1F90" gives 8080.
        if (state == kListening && sockets.contains(inode))
            return std::stoi(local.substr(local.find(':') + 1), nullptr, 16);
    }
    // No socket listens on port 0, so it can stand for "none found".
    return 0;
}

TEST(StandIn, AFloodOfHeadersLeavesTheGamesMemoryAsItWas) {
    const ScratchFolder folder;
    Process server("Xvfb -displayfd 1 -noreset -screen 0 1024x768x24 2>/dev/null");
    ASSERT_TRUE(server.prints("\n"));
    Process game(fmt::format("-u CIRRUS_SERVICE -u CIRRUS_APP_ID -u CIRRUS_SECRET_KEY -u CIRRUS_SCORE_SALT "
                             "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:{} SDL_AUDIODRIVER=dummy "
                             "XDG_DATA_HOME='{}' '{}' --verbose",
                             std::stoi(server.output), folder.path.string(), CIRRUS_PROGRAM));
    // The game lays itself out once its stand-in listens.
    ASSERT_TRUE(game.prints("640.000000,960.000000")) << game.output;
    const int port = listeningPort(game.pid());
    ASSERT_NE(port, 0);
    // The logo plays for 4.5 s, and the daily reward that follows waits for a touch.
    std::this_thread::sleep_for(6s);

    // No blank line ends this head, so what follows still counts as headers. Each filler line has
    // 10 + 1000 + 2 = 1012 bytes.
    const std::string head = "POST /Vorta/index.php/customer/auth/a/b HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const Flood flooded = flood(game.pid(), port, head, "X-Filler: " + std::string(1000, 'x') + "\r\n");
    fmt::print("the game grew by {} KiB, and its stand-in shut the flood off after {} KiB\n",
               flooded.growthKiB, flooded.sentBytes >> 10);
    EXPECT_LT(flooded.sentBytes, kFloodBytes);
    EXPECT_LE(flooded.growthKiB, kMostGrowthKiB);
    EXPECT_THAT(
        bodyOf(exchange("127.0.0.1", port,
                        postRequest("/Vorta/index.php/ranking/getRanks/SkyGlider/worldlb/uid1/0/30"))),
        testing::StartsWith(R"({"ret":1000,)"));

    game.terminate();
    EXPECT_EQ(game.wait(), EXIT_SUCCESS) << game.output;
}

} // namespace
