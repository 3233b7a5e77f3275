#pragma once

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

} // namespace cirrus
