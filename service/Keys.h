#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace service {

/// The three settings that a game and its service must agree on. Failures are `std::runtime_error`s, whose
/// texts never hold a key.
struct Keys {
    std::string appId;
    std::string secretKey;
    std::string scoreSalt;

    static Keys generate();

    /// The keys kept in the folder's "service-keys.env"; made first if there are none, for the owner's eyes
    /// only. A shell that reads a file made now exports them.
    static Keys loadOrGenerate(const std::filesystem::path& dataFolder);

    /// From CIRRUS_APP_ID, CIRRUS_SECRET_KEY and CIRRUS_SCORE_SALT; nothing when none of them is set.
    static std::optional<Keys> fromEnvironment();

    static std::filesystem::path fileIn(const std::filesystem::path& dataFolder);

    /// What a player's shell runs to export the keys of the folder's file. A file from before, of bare lines,
    /// only sets them in the shell, unless the shell is told to export all that it sets.
    static std::string exportCommand(const std::filesystem::path& dataFolder);

    bool operator==(const Keys&) const = default;
};

/// Writes the file for the owner's eyes only from its first moment, and names it only when it is whole. Of
/// services that start on one folder at once, the first to name its file has it taken by all.
void savePrivately(std::string_view text, const std::filesystem::path& path);

/// Makes the folder, and those above it that are missing, for the owner's eyes only.
void createPrivateFolders(const std::filesystem::path& folder);

} // namespace service
