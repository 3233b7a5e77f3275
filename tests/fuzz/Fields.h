#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace fuzz {

/// A fuzz input read as texts that zero bytes separate, so that a seed can be written by hand.
class Fields {
public:
    Fields(const std::uint8_t* data, std::size_t size) : left(reinterpret_cast<const char*>(data), size) {}

    bool isEmpty() const { return left.empty(); }

    /// The text up to the next zero byte, which it uses up too; all that is left when there is none.
    std::string field() {
        const std::size_t end = left.find('\0');
        std::string text(left.substr(0, end));
        left.remove_prefix(end == left.npos ? left.size() : end + 1);
        return text;
    }

    /// All that is left, zero bytes and all.
    std::string rest() { return std::string(std::exchange(left, {})); }

private:
    std::string_view left;
};

} // namespace fuzz
