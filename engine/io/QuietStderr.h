#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace engine {

/// While it lives, the standard error stream leads nowhere. Sound drivers and decoders print pages of their
/// own about a failure that they also return, and the player is to see one line at most.
class QuietStderr {
public:
    QuietStderr() {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0) {
            dup2(nowhere, STDERR_FILENO);
            close(nowhere);
        }
    }
    QuietStderr(const QuietStderr&) = delete;

    static auto around(const auto& work) {
        const QuietStderr quiet;
        return work();
    }

    QuietStderr& operator=(const QuietStderr&) = delete;
    ~QuietStderr() {
        dup2(original, STDERR_FILENO);
        close(original);
    }

private:
    int original = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
};

} // namespace engine
