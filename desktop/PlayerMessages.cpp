#include "desktop/PlayerMessages.h"

#include "engine/io/PrivateFolder.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <tuple>

namespace desktop {
namespace {

std::string lineOf(std::string_view text) {
    std::string line(text);
    std::ranges::replace(line, '\n', ' ');
    return line + '\n';
}

std::string playerLineOf(std::string_view text) {
    return lineOf(fmt::format("cirrus-vanguard: {}", text));
}

} // namespace

void printLine(std::string_view text) {
    std::cerr << lineOf(text);
}

PlayerMessages::~PlayerMessages() {
    if (file >= 0)
        close(file);
}

void PlayerMessages::keepIn(const std::filesystem::path& dataFolder) {
    using std::filesystem::file_type;
    engine::makePrivateFolder(dataFolder);
    const std::filesystem::path path = dataFolder / kLastRunFile;
    std::error_code ignored;
    const file_type type = std::filesystem::symlink_status(path, ignored).type();
    const bool isFile = type == file_type::not_found || type == file_type::regular;
    // Opened without waiting: a pipe put in the file's place, with nobody to read it, would hold the start.
    if (isFile)
        file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC,
                    S_IRUSR | S_IWUSR);
    if (file < 0)
        std::cerr << playerLineOf(fmt::format("this start's messages can't be kept in {}: {}", path.string(),
                                              isFile ? std::strerror(errno) : "it is not a file"));
}

void PlayerMessages::say(std::string_view text) const {
    const std::string line = playerLineOf(text);
    // Kept before it is shown, so that whoever has read it on the terminal finds it in the file too. A full
    // disk loses the line, and nothing else.
    if (file >= 0)
        std::ignore = write(file, line.data(), line.size());
    std::cerr << line;
}

} // namespace desktop
