#pragma once

#include "Classes/foundation/Prelude.h"
#include "Classes/foundation/ServiceSettings.h"
#include "Classes/foundation/Singletons.h"

namespace cirrus {

/// Knows where the online service is and what signs its requests, and asks it for the remote configuration.
class ServiceConfig {
public:
    static ServiceConfig* getInstance() { return Singletons::get<ServiceConfig>(); }
    static void destroyInstance() { Singletons::release<ServiceConfig>(); }

    void setupServiceAddress(std::string text) { current.address = std::move(text); }
    void setupAppID(std::string text) { current.appID = std::move(text); }
    void setupSecretKey(std::string text) { current.secretKey = std::move(text); }
    void setupScoreSalt(std::string text) { current.scoreSalt = std::move(text); }
    void setupEmail(std::string text) { current.email = std::move(text); }

    const ServiceSettings& settings() const { return current; }

    /// The service's address followed by these texts, each encoded so that it arrives as one path segment.
    std::string url(std::initializer_list<std::string_view> segments) const;

    /// Sends the signed request. The reply may outlast the scene, so the handler holds a `Ref` to its target.
    void getModelConf(std::string_view model, std::function<void(const std::string& body)> handler) const;

private:
    ServiceSettings current;
};

/// Short for `*ServiceConfig::getInstance()`.
inline ServiceConfig& serviceConfig() {
    return *ServiceConfig::getInstance();
}

} // namespace cirrus
