#include "desktop/Options.h"

#include "desktop/Folders.h"
#include "engine/core/Error.h"

#include <CLI/CLI.hpp>

namespace desktop {
namespace {

using engine::Error;
using Mode = engine::WindowSettings::Mode;

engine::Size checkedSize(std::string_view text) {
    if (const auto size = engine::parseWindowSize(text))
        return *size;
    throw Error("--window takes a size such as 480x720, each side from {} to {}, not \"{}\"",
                engine::kShortestWindowSide, engine::kLongestWindowSide, text);
}

/// From a tablet's 3:4 to a tall phone's 9:21.
bool canLayOutFor(engine::Size size) {
    return 3 * size.height >= 4 * size.width && 9 * size.height <= 21 * size.width;
}

std::filesystem::path checkedFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    if (folder.empty() || (exists(folder, ignored) && !is_directory(folder, ignored)))
        throw Error("--data takes a folder, not \"{}\"", folder.string());
    return folder;
}

} // namespace

std::optional<Options> parseOptions(int count, const char* const* arguments) {
    Options options{.window = {kPortrait, Mode::Windowed, "Cirrus Vanguard", true}};
    std::string size;
    std::string folder;

    CLI::App command("Cirrus Vanguard, a vertical shoot-'em-up. Drag with the mouse to fly; Esc goes back.",
                     "cirrus-vanguard");
    const auto* window =
        command.add_option("--window", size, "The window's size in pixels")->type_name("WxH");
    const auto* fullscreen = command.add_flag("--fullscreen")->description("Fill the screen");
    const auto* data = command
                           .add_option("--data", folder,
                                       "Where progress is kept ($XDG_DATA_HOME/cirrus-vanguard, or else "
                                       "~/.local/share/cirrus-vanguard)")
                           ->type_name("DIR");
    command.add_flag("--verbose", options.isVerbose, "Print the diagnostic log");
    command.set_version_flag("--version", "Cirrus Vanguard " CIRRUS_VERSION);
    try {
        command.parse(count, arguments);
    } catch (const CLI::Success& request) {
        command.exit(request);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw Error("{} (try --help)", error.what());
    }

    if (*window) {
        options.window.size = checkedSize(size);
        if (canLayOutFor(options.window.size))
            options.layoutFrame = options.window.size;
        options.window.shrinksToFitScreen = false;
    }
    if (*fullscreen)
        options.window.mode = Mode::Fullscreen;
    options.dataFolder = *data ? checkedFolder(folder) : defaultDataFolder();
    return options;
}

} // namespace desktop
