#pragma once

#include <optional>
#include <string>

namespace cirrus {

/// What a host tells the game about the online service. Without an address every request fails.
struct ServiceSettings {
    std::string address; ///< with its path, "/Vorta/index.php"
    std::string appID;
    std::string secretKey;
    std::string scoreSalt;
    std::string email; ///< the placeholder that a registration sends
};

/// What the environment says about the service.
struct ServiceEnvironment {
    /// None when no variable that starts with CIRRUS_ has a value. Empty when one has, but the set is
    /// malformed or incomplete.
    std::optional<ServiceSettings> settings;
    /// One line for the player that says what is wrong, or nothing. It never holds a value.
    std::string complaint;
};

/// Reads CIRRUS_SERVICE, CIRRUS_APP_ID, CIRRUS_SECRET_KEY, CIRRUS_SCORE_SALT and CIRRUS_EMAIL.
ServiceEnvironment readServiceEnvironment();

} // namespace cirrus
