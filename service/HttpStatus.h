#pragma once

namespace service {

/// The HTTP statuses that the service answers with.
namespace status {
inline constexpr unsigned kOk = 200;
inline constexpr unsigned kNotFound = 404;
inline constexpr unsigned kBodyTooLarge = 413;
inline constexpr unsigned kTooManyRequests = 429;
inline constexpr unsigned kHeadTooLarge = 431;
inline constexpr unsigned kInternalError = 500;
inline constexpr unsigned kBusy = 503;
} // namespace status

} // namespace service
