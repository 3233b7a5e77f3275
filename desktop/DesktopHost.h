#pragma once

#include "Classes/foundation/Host.h"
#include "engine/io/Store.h"

#include <functional>

namespace desktop {

/// What the game's calls to its host mean on a desktop: the exit code quits, the player's lines go where the
/// player's messages go, and the rest is only logged.
class DesktopHost final : public cirrus::Host {
public:
    DesktopHost(engine::Store& keepsDeviceId, std::function<void()> onExit,
                std::function<void(const std::string&)> toPlayer)
        : store(keepsDeviceId), quit(std::move(onExit)), say(std::move(toPlayer)) {}

    bool callExternal(const cirrus::HostCall& call) override;
    bool analytics(const std::string& id, const std::string& value) override;
    void tellPlayer(const std::string& line) override { say(line); }

    /// Drawn at random when it is first asked for, and kept. It tells nothing about the computer.
    std::string getUDID() override;

private:
    engine::Store& store;
    std::function<void()> quit;
    std::function<void(const std::string&)> say;
};

} // namespace desktop
