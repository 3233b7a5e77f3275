#pragma once

#include <chrono>
#include <functional>

namespace service {

/// A time of day, as the service's clock tells it and its file keeps it: when an account's guesses came, or
/// when it was logged in to.
using Moment = std::chrono::system_clock::time_point;
/// A point on a clock that only goes forwards, for what lasts seconds and is never kept: deadlines, and how
/// often a client was refused.
using Instant = std::chrono::steady_clock::time_point;

/// Tells the moment; called on the service's own threads.
using Clock = std::function<Moment()>;

} // namespace service
