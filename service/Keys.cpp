/*
 * Makes, checks, stores and reads back a set of three keys. One table, kSettings, says what each
 * must look like, and the loops that generate, check, read and write keys all run over it. With no
 * file yet, loadOrGenerate goes from generate through save to savePrivately, then reads the file
 * back through load, since another process may have named its own file first. What load and
 * fromEnvironment return has passed checked.
 */
#include "service/Keys.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace service {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";

/// One key: what it is called outside, and what it must look like.
struct Setting {
    const char* name;
    std::string Keys::*value;
    size_t length;
    std::string_view alphabet;
    int underscores;
    std::string_view form;

    // An underscore passes isAllowed for each setting, and the count then decides: with
    // underscores at 0, a single one makes the text fail. Where it stands is not checked.
    bool accepts(std::string_view text) const {
        const auto isAllowed = [&](char letter) {
            return letter == '_' || alphabet.find(letter) != alphabet.npos;
        };
        return text.size() == length && std::ranges::all_of(text, isAllowed) &&
               std::ranges::count(text, '_') == underscores;
    }
};

constexpr Setting kSettings[] = {
    {"CIRRUS_APP_ID", &Keys::appId, 24, kHexDigits, 0, "lowercase hexadecimal digits"},
    {"CIRRUS_SECRET_KEY", &Keys::secretKey, 16, kHexDigits, 0, "lowercase hexadecimal digits"},
    {"CIRRUS_SCORE_SALT", &Keys::scoreSalt, 15, kLetters, 1,
     "characters: lowercase letters and one underscore"},
};

Keys checked(Keys keys, const std::string& origin) {
    for (const Setting& setting : kSettings) {
        if ((keys.*setting.value).empty())
            throw std::runtime_error(fmt::format("{} is not set in {}", setting.name, origin));
        if (!setting.accepts(keys.*setting.value))
            throw std::runtime_error(
                fmt::format("{} in {} must be {} {}", setting.name, origin, setting.length, setting.form));
    }
    return keys;
}

/// A line names its key after "export", so that a shell that reads the file passes the keys on to the game,
/// or bare, as files from before that did.
std::string_view keyName(std::string_view written) {
    constexpr std::string_view kExport = "export";
    constexpr std::string_view kBlanks = " \t";
    // The blank is required, so a name that merely begins with "export" stays whole. In "export
    // CIRRUS_APP_ID" the key starts at 7; with only blanks after the word, min turns npos into the
    // full size and the name comes out empty.
    if (written.size() > kExport.size() && written.starts_with(kExport) &&
        kBlanks.find(written[kExport.size()]) != kBlanks.npos)
        written.remove_prefix(std::min(written.size(), written.find_first_not_of(kBlanks, kExport.size())));
    return written;
}

/// What a file holds, unchecked.
struct Written {
    Keys keys;
    bool isExported = true;
};

Written read(const fs::path& path) {
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    Written written;
    // Skipping blanks first takes the line break left after the previous value. A value ends at
    // the next blank, and of two lines for one key the later wins.
    for (std::string name, value; std::getline(file >> std::ws, name, '=') >> value;)
        for (const Setting& setting : kSettings)
            if (const std::string_view key = keyName(name); key == setting.name) {
                written.keys.*setting.value = value;
                // A name longer than its key had the prefix; a single bare line makes the whole
                // file count as not exported.
                written.isExported = written.isExported && key.size() < name.size();
            }
    return written;
}

Keys load(const fs::path& path) {
    return checked(read(path).keys, path.string());
}

/// The word as a shell reads it back: quoted unless it is plain.
std::string shellWord(const std::string& word) {
    constexpr std::string_view kPlain =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+,:@%";
    if (!word.empty() && word.find_first_not_of(kPlain) == std::string::npos)
        return word;
    std::string quoted = "'";
    for (const char letter : word)
        quoted += letter == '\'' ? std::string("'\\''") : std::string(1, letter);
    return quoted + "'";
}

// Syncing a file need not make its name last through a crash; that takes an fsync of the folder
// itself.
void syncFolder(const fs::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool isSynced = descriptor >= 0 && fsync(descriptor) == 0;
    const int error = errno;
    if (descriptor >= 0)
        close(descriptor);
    if (!isSynced)
        throw std::system_error(error, std::generic_category(), "cannot keep " + folder.string());
}

void save(const Keys& keys, const fs::path& path) {
    std::string text;
    for (const Setting& setting : kSettings)
        text += fmt::format("export {}={}\n", setting.name, keys.*setting.value);
    savePrivately(text, path);
}

} // namespace

void savePrivately(std::string_view text, const fs::path& path) {
    // The draft lies beside the final file because a hard link cannot cross file systems; mkstemp
    // fills in the six X's in place.
    std::string draft = path.string() + ".XXXXXX";
    const int file = mkstemp(draft.data());
    if (file < 0)
        throw std::system_error(errno, std::generic_category(), "cannot create " + path.string());
    // A short write counts as a failure, and the fsync comes before the link, so that the name
    // never leads to text not yet synced.
    const bool written = write(file, text.data(), text.size()) == std::ssize(text) && fsync(file) == 0;
    close(file);
    if (!written) {
        fs::remove(draft);
        throw std::runtime_error("cannot write " + path.string());
    }
    // Unlike rename, link never replaces a file that has the name already. EEXIST then passes as
    // success though the text kept is another's, so a caller must read the file back to learn what
    // holds.
    const bool isNamed = link(draft.c_str(), path.c_str()) == 0;
    const int error = errno;
    fs::remove(draft);
    if (!isNamed && error != EEXIST)
        throw std::system_error(error, std::generic_category(), "cannot create " + path.string());
    syncFolder(fs::absolute(path).parent_path());
}

Keys Keys::generate() {
    if (sodium_init() < 0)
        throw std::runtime_error("no source of random numbers");
    Keys keys;
    for (const Setting& setting : kSettings) {
        std::string& key = keys.*setting.value;
        while (key.size() < setting.length)
            key += setting.alphabet[randombytes_uniform(setting.alphabet.size())];
        // Overwrites letters in the middle, so the length holds: of 15 letters with one underscore
        // due, the one at 15 / 2 = 7 goes. With none due, nothing changes.
        key.replace(setting.length / 2, setting.underscores, setting.underscores, '_');
    }
    return keys;
}

Keys Keys::loadOrGenerate(const fs::path& dataFolder) {
    const fs::path path = fileIn(dataFolder);
    if (!fs::exists(path)) {
        createPrivateFolders(dataFolder);
        save(generate(), path);
    }
    return load(path);
}

std::optional<Keys> Keys::fromEnvironment() {
    Keys keys;
    for (const Setting& setting : kSettings)
        if (const char* value = std::getenv(setting.name))
            keys.*setting.value = value;
    // A variable set to an empty text counts as unset. When only some are filled, checked throws
    // for the first one missing.
    if (keys == Keys())
        return std::nullopt;
    return checked(keys, "the environment");
}

void createPrivateFolders(const fs::path& folder) {
    std::error_code ignored;
    if (folder.empty() || fs::is_directory(folder, ignored))
        return;
    // Parents come first, since mkdir makes one level only; the recursion ends at an existing
    // folder or an empty path.
    createPrivateFolders(folder.parent_path());
    if (mkdir(folder.c_str(), S_IRWXU) != 0) {
        const int error = errno;
        if (error == EEXIST && !fs::is_directory(folder, ignored))
            throw std::runtime_error(folder.string() + " is not a folder");
        if (error != EEXIST)
            throw std::system_error(error, std::generic_category(), "cannot create " + folder.string());
    }
}

std::string Keys::exportCommand(const fs::path& dataFolder) {
    // Absolute, so that the command works from whatever folder the shell is in.
    const fs::path path = fs::absolute(fileIn(dataFolder));
    const std::string source = ". " + shellWord(path.string());
    return read(path).isExported ? source : fmt::format("set -a; {}; set +a", source);
}

fs::path Keys::fileIn(const fs::path& dataFolder) {
    return dataFolder / "service-keys.env";
}

} // namespace service
