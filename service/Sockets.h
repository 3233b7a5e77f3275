#pragma once

#include <sys/socket.h>

#include <string>
#include <utility>

namespace service {

/// The address and the port of a socket address, as numbers.
std::pair<std::string, std::string> numbersOf(const sockaddr* address);

/// The numeric form of an address, which is how a connection's own address is given.
std::string numericAddress(const std::string& address);

/// A socket that listens on the address, with SO_REUSEADDR alone: with SO_REUSEPORT a second service would
/// share the port unnoticed.
int listenOn(const std::string& host, int port);

} // namespace service
