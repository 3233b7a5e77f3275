#pragma once

#include "engine/io/Store.h"

#include <functional>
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
inline constexpr const char* kHostCodeMoreGames = "3";
inline constexpr const char* kHostCodeMenuOpened = "5";
inline constexpr const char* kHostCodeBattleStart = "8";

/// Tells of a break in the play, which its argument names.
inline constexpr const char* kHostCodeMoment = "4";
inline constexpr const char* kMomentMainMenu = "1";
inline constexpr const char* kMomentShop = "2";
inline constexpr const char* kMomentPause = "3";
inline constexpr const char* kMomentBattleEnd = "4";
inline constexpr const char* kMomentExit = "5";

/// The seam to the program that the game runs in. Every call is over when it returns.
class Host {
public:
    virtual ~Host() = default;

    /// Returns whether the host got it.
    virtual bool callExternal(const HostCall& call) = 0;
    virtual bool analytics(const std::string& id, const std::string& value) = 0;
    /// One line for the player, such as why the ranking can't be reached, where they will find it later.
    virtual void tellPlayer(const std::string& line) = 0;

    /// Empty when the host has none.
    virtual std::string getUDID() = 0;
};

/// A host's id that lives under `key` in the store: drawn when it is first asked for, and durable at once on
/// its own. So it must not be asked for while a `SaveTogether` is open.
std::string keptDeviceId(engine::Store& store, std::string_view key,
                         const std::function<std::string()>& draw);

} // namespace cirrus
