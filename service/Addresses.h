#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace service {

/// The address, with an IPv4 one in its IPv6 form given as itself.
std::string plainAddress(const std::string& address);

/// Whom the bounds of an address hold: an IPv4 address, or the /64 of an IPv6 one, which one machine may hold
/// whole. Anything else that a proxy names is taken as it is.
std::string clientAt(const std::string& address);

/// The larger network that a client belongs to, whose clients share one claim to the hashing places: the /48
/// of an IPv6 client, which one site may hold whole. An IPv4 client is its own.
std::string networkOf(const std::string& client);

/// The client that a proxy names last in the value of X-Forwarded-For, which is the one that the proxy itself
/// saw; nothing when it names none.
std::optional<std::string> lastForwarded(std::string_view forwardedFor);

} // namespace service
