#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The seam to the persistent key-value store of texts.
class Store {
public:
    virtual ~Store() = default;

    /// A missing key reads as the empty text.
    virtual std::string get(std::string_view key) const = 0;
    virtual void set(std::string_view key, std::string_view value) = 0;

    /// Makes all writes since the last flush durable together, or none of them.
    virtual void flush() = 0;

    /// Trouble that the player should be told of. Each is handed out once.
    virtual std::optional<std::string> takeNotice() { return std::nullopt; }
};

} // namespace engine
