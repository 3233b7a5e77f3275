#pragma once

#include "service/Accounts.h"
#include "service/Keys.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace service {

/// Called on the service's own threads.
using Clock = std::function<std::chrono::system_clock::time_point()>;

/// Where a service listens, and what it works with.
struct Options {
    std::filesystem::path dataFolder;
    Keys keys;
    std::string bindAddress = "127.0.0.1";
    /// 0 takes any free port.
    int port = 0;
    /// The address of a proxy in front, whose connections count as the client that each names last in its
    /// X-Forwarded-For header. Empty when there is none; then that header means nothing.
    std::string proxyAddress;
    Clock clock = std::chrono::system_clock::now;
    HashCost hashCost;
};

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
