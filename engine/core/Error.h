#pragma once

#include <fmt/core.h>

#include <stdexcept>

namespace engine {

/// A failure that the game can't play on from, such as a missing asset. Its text is one line for the player.
class Error : public std::runtime_error {
public:
    template <class... Args>
    explicit Error(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

} // namespace engine
