#pragma once

#include "Classes/foundation/ServiceSettings.h"

#include <filesystem>
#include <memory>

namespace service {
class Service;
}

namespace desktop {

/// The service that the game talks to: the one that the environment names, or else the stand-in, which runs
/// in this process for as long as this lives. Whatever goes wrong, the game can still be played.
class OnlineService {
public:
    OnlineService(const cirrus::ServiceEnvironment& environment, const std::filesystem::path& dataFolder);
    ~OnlineService();

    const cirrus::ServiceSettings& settings() const { return chosen; }
    /// One line for the player, or nothing.
    const std::string& complaint() const { return trouble; }

private:
    void startStandIn(const std::filesystem::path& dataFolder);

    std::unique_ptr<service::Service> standIn;
    cirrus::ServiceSettings chosen;
    std::string trouble;
};

} // namespace desktop
