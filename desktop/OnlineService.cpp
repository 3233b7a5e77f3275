#include "desktop/OnlineService.h"

#include "service/Service.h"

#include <fmt/core.h>

namespace desktop {
namespace {

constexpr const char* kPlaceholderEmail = "player@example.com";

} // namespace

OnlineService::OnlineService(const cirrus::ServiceEnvironment& environment,
                             const std::filesystem::path& dataFolder) {
    trouble = environment.complaint;
    if (environment.settings) {
        chosen = *environment.settings;
        return;
    }
    try {
        startStandIn(dataFolder);
    } catch (const std::exception& error) {
        trouble = fmt::format("playing offline: the built-in service cannot start: {}", error.what());
    }
}

OnlineService::~OnlineService() = default;

void OnlineService::startStandIn(const std::filesystem::path& dataFolder) {
    const service::Keys keys = service::Keys::loadOrGenerate(dataFolder);
    standIn = std::make_unique<service::Service>(service::Options{dataFolder, keys});
    chosen = {standIn->address(), keys.appId, keys.secretKey, keys.scoreSalt, kPlaceholderEmail};
}

} // namespace desktop
