#pragma once

#include "service/Options.h"

#include <memory>
#include <string>

namespace service {

/// A stand-in for the game's online service: the time, accounts and a ranking, over HTTP. It answers on
/// threads of its own for as long as it exists.
class Service {
public:
    /// Throws `std::runtime_error` when the data or the port cannot be had.
    explicit Service(const Options& options);
    ~Service();

    int port() const;

    /// What to give the game as its service address: "http://127.0.0.1:PORT/Vorta/index.php".
    std::string address() const;

private:
    class Server;
    std::unique_ptr<Server> server;
};

/// The address to give the game for a service that listens on the host and the port.
std::string addressAt(const std::string& host, int port);

} // namespace service
