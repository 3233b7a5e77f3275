#pragma once

#include "Classes/foundation/ServiceSettings.h"
#include "engine/io/HttpClient.h"

#include <filesystem>
#include <memory>

namespace desktop {

/// The game's way to the network: its HTTP client and the service that it talks to. They live in a module of
/// their own, with 28 libraries that nothing else of the game needs (curl, the stand-in's server, ICU and
/// what they load); opened after the first frame, these are loaded after it too.
class Network {
public:
    virtual ~Network() = default;

    virtual engine::HttpClient& http() = 0;
    virtual const cirrus::ServiceSettings& settings() const = 0;
    /// One line for the player, or nothing.
    virtual const std::string& complaint() const = 0;
};

/// Opens the module at this path. Should it be missing or broken, the game plays offline and says why.
std::unique_ptr<Network> openNetwork(const std::filesystem::path& module,
                                     const std::filesystem::path& dataFolder);

} // namespace desktop

/// What the module gives the program. It links neither the game nor the engine, and takes from the program
/// what it uses of them, so that there is one of each: one log, for one.
extern "C" desktop::Network* cirrus_open_network(const cirrus::ServiceEnvironment& environment,
                                                 const std::filesystem::path& dataFolder);
