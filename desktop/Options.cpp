#include "desktop/Options.h"

#include "desktop/Folders.h"
#include "engine/core/Error.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace desktop {
namespace {

using engine::Error;
using Mode = engine::WindowSettings::Mode;

constexpr int kShortestSide = 100;
constexpr int kLongestSide = 8192;

std::optional<float> parseSide(std::string_view text) {
    int side = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data(), end, side).ptr != end || side < kShortestSide || side > kLongestSide)
        return std::nullopt;
    return static_cast<float>(side);
}

engine::Size parseSize(std::string_view text) {
    const std::size_t cross = text.find('x');
    const auto width = parseSide(text.substr(0, cross));
    const auto height = parseSide(cross == text.npos ? "" : text.substr(cross + 1));
    if (!width || !height)
        throw Error("--window takes a size such as 480x720, each side from {} to {}, not \"{}\"",
                    kShortestSide, kLongestSide, text);
    return {*width, *height};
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
    const auto* data =
        command.add_option("--data", folder, "Where progress is kept (~/.local/share/cirrus-vanguard)")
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
        options.window.size = parseSize(size);
        options.window.shrinksToFitScreen = false;
    }
    if (*fullscreen)
        options.window.mode = Mode::Fullscreen;
    options.dataFolder = *data ? checkedFolder(folder) : defaultDataFolder();
    return options;
}

} // namespace desktop
