#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

namespace packer {

/// A fault in a source file, or a file that cannot be read or written.
class Error : public std::runtime_error {
public:
    template <typename... Args>
    explicit Error(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

/// Does some work, and puts the name of what was being worked on in front of any error.
template <typename Work>
auto within(std::string_view name, Work&& work) {
    try {
        return work();
    } catch (const Error& error) {
        throw Error("{}: {}", name, error.what());
    }
}

} // namespace packer
