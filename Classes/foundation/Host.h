#pragma once

#include <optional>
#include <string>

namespace cirrus {

/// A text for the host, or none.
using HostText = std::optional<std::string>;

/// A code for the host with up to three arguments. What to make of it is the host's business.
struct HostCall {
    HostText code;
    HostText argument;
    HostText third;
    HostText fourth;

    friend bool operator==(const HostCall&, const HostCall&) = default;
};

/// The code by which the main menu asks the host to end the program.
inline constexpr const char* kHostCodeExit = "2";

/// The seam to the program that the game runs in. Every call is over when it returns.
class Host {
public:
    virtual ~Host() = default;

    /// Returns whether the host got it.
    virtual bool callExternal(const HostCall& call) = 0;
    virtual bool analytics(const std::string& id, const std::string& value) = 0;

    /// Empty when the host has none.
    virtual std::string getUDID() = 0;
};

} // namespace cirrus
