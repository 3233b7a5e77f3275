#pragma once

#include "engine/core/Error.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

namespace measures {

double secondsTaken(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The value that this share of the samples stays under.
inline double quantile(std::vector<double> samples, double share) {
    std::ranges::sort(samples);
    return samples.at(static_cast<std::size_t>(share * static_cast<double>(samples.size())));
}

/// One of the sizes that the kernel keeps for a process, such as "VmRSS:".
inline double megabytesOf(pid_t process, std::string_view field) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string word; status >> word;)
        if (double kilobytes = 0; word == field && status >> kilobytes)
            return kilobytes / 1024;
    throw engine::Error("process {} has no {}", process, field);
}

} // namespace measures
