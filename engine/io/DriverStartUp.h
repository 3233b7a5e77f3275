#pragma once

#include "engine/io/QuietStderr.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

/// Lives while SDL starts the system's sound or graphics drivers, and keeps their habits to themselves: they
/// print about each device that they try, and they never free what they allocate for starting.
class DriverStartUp {
    QuietStderr quiet;
#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler leaksAreNotOurs;
#endif
};

} // namespace engine
