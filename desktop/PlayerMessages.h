#pragma once

#include <filesystem>
#include <string_view>

namespace desktop {

/// The file, in the data folder, that holds what the game told its player at its last start.
inline constexpr const char* kLastRunFile = "last-run.txt";

/// What the game tells its player, a line at a time: on standard error, and in the file of the last run too,
/// for a game started from a menu, whose standard error nobody reads. The diagnostic log goes to neither.
class PlayerMessages {
public:
    PlayerMessages() = default;
    PlayerMessages(const PlayerMessages&) = delete;
    PlayerMessages& operator=(const PlayerMessages&) = delete;
    ~PlayerMessages();

    /// Empties the file of the last run in this folder, and writes there from now on. Where that can't be
    /// done at once, standard error says so and the game goes on without it.
    void keepIn(const std::filesystem::path& dataFolder);

    void say(std::string_view text) const;

private:
    int file = -1;
};

/// Prints the text on standard error as one line.
void printLine(std::string_view text);

} // namespace desktop
