#pragma once

#include "engine/io/SqliteStore.h"
#include "service/Accounts.h"
#include "service/Text.h"
#include "tests/desktop/Process.h"
#include "tests/support/ScratchFolder.h"
#include "tools/playtest/player/Profiles.h"

#include <chrono>
#include <cstdlib>
#include <functional>

namespace cirrus::playtest {

inline constexpr std::string_view kFirstFrame = "the first frame is shown";

inline void await(Process& process, std::string_view text) {
    if (!process.prints(text))
        throw Error("no \"{}\" came, only: {}", text, process.output);
}

/// Reads what the process prints, for so long at most, until the condition holds. Unlike `prints`, it gives
/// up in time while the process goes on printing.
inline bool readUntil(Process& process, int patienceMs, const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    for (auto now = std::chrono::steady_clock::now(); !condition(); now = std::chrono::steady_clock::now()) {
        if (now >= end)
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        process.prints("\n", static_cast<int>(left) + 1);
    }
    return true;
}

/// Whether a program is started with the frame clock, which prints a line for each frame that it shows.
enum class Frames { Untimed, Timed };

/// A display of its own, and the progress of a player who has reached the busiest level.
class Desk {
public:
    Desk() {
        await(server, "\n");
        environment = fmt::format("-u CIRRUS_SERVICE SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DISPLAY=:{}",
                                  std::stoi(server.output));
        SqliteStore store(data / "progress.db");
        for (const auto& [key, value] :
             seasonedPlayer({{"unlocklv", "43"}, {"selhero", "4"}, {"hero4unlock", "1"}, {"hero4lv", "9"}}))
            store.set(key, value);
        store.flush();
    }

    std::string bareWindow(Frames frames = Frames::Untimed) const {
        return command(frames, CIRRUS_BARE_WINDOW);
    }

    /// The game of this build, or another build's that `MEASURED_GAME` names, so that one sitting can
    /// measure the game before a change and after it in turns. The game would take a name that begins with
    /// CIRRUS_ for the service's.
    std::string game(Frames frames = Frames::Untimed) const {
        const char* other = std::getenv("MEASURED_GAME");
        return command(frames, other != nullptr ? other : CIRRUS_PROGRAM,
                       fmt::format("--verbose --window 640x960 --data '{}'", data.path.string()));
    }

    /// Leaves the data folder empty, as a player's first start finds it.
    void forget() const {
        for (const auto& entry : std::filesystem::directory_iterator(data.path))
            std::filesystem::remove_all(entry.path());
    }

    void xdotool(std::string_view commands) const {
        Process tool(
            fmt::format("{} xdotool search --sync --name '^Cirrus Vanguard$' {}", environment, commands));
        if (tool.wait() != EXIT_SUCCESS)
            throw Error("xdotool failed: {}", tool.output);
    }

    /// Takes the daily reward, which the main menu shows on a start. Like each press below, it returns where
    /// the output stood when it was pressed for the last time, which is where the way to the next screen
    /// begins.
    std::size_t takeDailyReward(Process& game) const { return clickUntil(game, "550 240", kScreenShown); }

    /// From the main menu, presses Play, which leads to level select.
    std::size_t play(Process& game) const { return clickUntil(game, "320 766", kScreenShown); }

    /// From level select or pilot select, presses the button that leads on to the next board screen.
    std::size_t goOn(Process& game) const { return clickUntil(game, kEnterButton, kScreenShown); }

    /// From the shop, presses the button that starts the battle.
    std::size_t startBattle(Process& game) const { return clickUntil(game, kEnterButton, "host code 8"); }

    /// Pauses a battle.
    std::size_t pause(Process& game) const { return pressUntil(game, "Escape", "host code 4, 3"); }

    /// From a board screen or a paused battle, goes back to the main menu.
    std::size_t goBack(Process& game) const { return pressUntil(game, "Escape", kScreenShown); }

    /// From the main menu, presses Play and each button that leads on, into the battle.
    std::size_t enterBattle(Process& game) const {
        play(game);
        return startBattle(game);
    }

    /// Takes the daily reward, then enters the battle.
    void clickIntoBattle(Process& game) const {
        takeDailyReward(game);
        enterBattle(game);
    }

    /// An account of the built-in service, with a score, so that the ranking has a row.
    void enrol(const std::string& name, std::string_view password) const {
        service::Accounts accounts(data / "service.sqlite");
        accounts.add(name, service::md5(password));
        accounts.submitScore(name, 1);
    }

    /// Takes the daily reward, opens the ranking and logs in through its account form, then closes the
    /// welcome, which brings the board back with the ranking downloaded again.
    void logIn(Process& game, std::string_view name, std::string_view password) const {
        constexpr std::string_view kRankingArrives = " 打印返回数据: ";
        takeDailyReward(game);
        clickUntil(game, "588 905", kRankingArrives);
        xdotool("mousemove --window %1 200 890 click 1 sleep 1");
        xdotool(fmt::format("mousemove --window %1 320 340 click 1 sleep 0.5 type {}", name));
        xdotool(fmt::format("mousemove --window %1 320 468 click 1 sleep 0.5 type {}", password));
        xdotool("mousemove --window %1 440 650 click 1 sleep 2");
        clickUntil(game, "603 328", kRankingArrives);
    }

private:
    /// What the main menu and each board screen log as they are built.
    static constexpr std::string_view kScreenShown = "host code 5";
    static constexpr std::string_view kEnterButton = "440 900";

    /// Clicks at the place until the game logs the line. Returns where the output stood at the last click.
    std::size_t clickUntil(Process& game, std::string_view place, std::string_view logLine) const {
        return repeatUntil(game, fmt::format("mousemove --window %1 {} click 1", place), logLine);
    }

    std::size_t pressUntil(Process& game, std::string_view key, std::string_view logLine) const {
        return repeatUntil(game, fmt::format("key --window %1 {}", key), logLine);
    }

    std::size_t repeatUntil(Process& game, std::string_view commands, std::string_view logLine) const {
        constexpr int kMostTries = 30;
        for (int tries = 0; tries < kMostTries; ++tries) {
            const std::size_t before = game.output.size();
            xdotool(commands);
            if (readUntil(game, 1000, [&] { return game.output.find(logLine, before) != std::string::npos; }))
                return before;
        }
        throw Error("{} leads nowhere: {}", commands, game.output);
    }

    /// Says "starting" at the last moment, so that a clock need not count the forking of this large process.
    std::string command(Frames frames, std::string_view program, std::string_view options = "") const {
        const std::string clock =
            frames == Frames::Timed ? fmt::format("LD_PRELOAD={}", CIRRUS_FRAME_CLOCK) : "";
        return fmt::format(R"({} {} sh -c 'echo starting && exec "$0" "$@"' '{}' {})", environment, clock,
                           program, options);
    }

    Process server{"Xvfb -displayfd 1 -noreset -screen 0 1280x1024x24 2>/dev/null"};
    ScratchFolder data;
    std::string environment;
};

} // namespace cirrus::playtest
