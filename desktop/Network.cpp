#include "desktop/Network.h"

#include <dlfcn.h>
#include <fmt/core.h>

#include <deque>

namespace desktop {
namespace {

/// Fails every request at once, with no service to send them to.
class OfflineNetwork final : public Network, engine::HttpClient {
public:
    explicit OfflineNetwork(std::string complaint) : trouble(std::move(complaint)) {}

    engine::HttpClient& http() override { return *this; }
    const cirrus::ServiceSettings& settings() const override { return none; }
    const std::string& complaint() const override { return trouble; }

    // A failed request is still answered: its ticket waits here until poll returns it, oldest
    // first, in a reply that carries nothing else.
    void send(int ticket, engine::HttpRequest) override { failed.push_back(ticket); }

    std::optional<engine::HttpReply> poll() override {
        if (failed.empty())
            return std::nullopt;
        const int ticket = failed.front();
        failed.pop_front();
        return engine::HttpReply{ticket};
    }

private:
    cirrus::ServiceSettings none;
    std::string trouble;
    std::deque<int> failed;
};

} // namespace

std::unique_ptr<Network> openNetwork(const std::filesystem::path& module,
                                     const std::filesystem::path& dataFolder) {
    // Never closed: the libraries that it brings clean up at the process's exit.
    void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto open =
        library ? reinterpret_cast<decltype(&cirrus_open_network)>(dlsym(library, "cirrus_open_network"))
                : nullptr;
    // Covers a module that did not load and one that lacks the function. dlerror describes
    // whichever call failed last.
    if (!open)
        return std::make_unique<OfflineNetwork>(
            fmt::format("playing offline: the network module cannot load: {}", dlerror()));
    return std::unique_ptr<Network>(open(cirrus::readServiceEnvironment(), dataFolder));
}

} // namespace desktop
