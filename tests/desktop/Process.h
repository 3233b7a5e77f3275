#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>

/// A shell command that runs beside the test and never outlives it. Both its output streams are read as one.
class Process {
public:
    explicit Process(const std::string& command) {
        const std::string script = "exec env " + command;
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0 || (id = fork()) < 0)
            throw std::runtime_error("cannot start " + command);
        if (id == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(ends[1], STDOUT_FILENO);
            dup2(ends[1], STDERR_FILENO);
            execl("/bin/sh", "sh", "-c", script.c_str(), nullptr);
            _exit(EXIT_FAILURE);
        }
        close(ends[1]);
        stream = ends[0];
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() {
        if (id > 0) {
            terminate();
            wait();
        }
        close(stream);
    }

    /// Reads on until the output ends with the text. False when the process ends or falls silent first.
    bool prints(std::string_view text, int patienceMs = kPatienceMs) {
        while (readByte(patienceMs))
            if (output.ends_with(text))
                return true;
        return false;
    }

    pid_t pid() const { return id; }
    void terminate() const { kill(id, SIGTERM); }

    /// The exit code, or -1 when it crashed or had to be killed.
    int wait() {
        while (readByte(kPatienceMs)) {
        }
        // A process may shut its output and still not end, as a display server that missed its signal does.
        int status = 0;
        pid_t ended = 0;
        for (int waitedMs = 0;
             hasEnded && waitedMs < kPatienceMs && (ended = waitpid(id, &status, WNOHANG)) == 0;
             waitedMs += kPollMs)
            usleep(kPollMs * 1000);
        if (ended != id) {
            kill(id, SIGKILL);
            waitpid(id, &status, 0);
        }
        id = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output;

private:
    static constexpr int kPatienceMs = 60'000;
    static constexpr int kPollMs = 10;

    bool readByte(int patienceMs) {
        char byte = 0;
        if (pollfd readable{stream, POLLIN, 0}; poll(&readable, 1, patienceMs) != 1)
            return false;
        hasEnded = read(stream, &byte, 1) != 1;
        if (!hasEnded)
            output += byte;
        return !hasEnded;
    }

    pid_t id = 0;
    int stream = -1;
    bool hasEnded = false;
};
