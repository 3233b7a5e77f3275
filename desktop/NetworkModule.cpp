#include "desktop/Network.h"
#include "desktop/OnlineService.h"
#include "engine/core/Shared.h"
#include "engine/io/CurlHttpClient.h"

namespace desktop {
namespace {

class OnlineNetwork final : public Network {
public:
    OnlineNetwork(const cirrus::ServiceEnvironment& environment, const std::filesystem::path& dataFolder)
        : online(environment, dataFolder) {}

    engine::HttpClient& http() override { return client; }
    const cirrus::ServiceSettings& settings() const override { return online.settings(); }
    const std::string& complaint() const override { return online.complaint(); }

private:
    const OnlineService online;
    engine::CurlHttpClient client;
};

} // namespace
} // namespace desktop

CIRRUS_SHARED desktop::Network* cirrus_open_network(const cirrus::ServiceEnvironment& environment,
                                                    const std::filesystem::path& dataFolder) {
    return new desktop::OnlineNetwork(environment, dataFolder);
}
