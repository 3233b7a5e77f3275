/*
 * Feeds Warnings a timed run of lines of two kinds and checks which of them reach the function
 * that it was given.
 */
#include "service/Log.h"

#include <gmock/gmock.h>

namespace service {
namespace {

using namespace std::chrono_literals;

TEST(Warnings, SayEachKindAtMostOnceAMinute) {
    // Each kind has its own minute, counted from its last line said: "locked", said at 0 s, is
    // silent at 59 s and said again at 60 s.
    const struct {
        std::chrono::seconds at;
        const char* kind;
        bool isSaid;
    } warnings[] = {
        {0s, "locked", true},  {1s, "locked", false}, {1s, "full", true},    {59s, "locked", false},
        {60s, "locked", true}, {61s, "full", true},   {100s, "full", false}, {119s, "locked", false},
    };
    std::vector<std::string> said;
    Warnings warn([&](std::string_view line) { said.emplace_back(line); });
    const Instant start;
    std::vector<std::string> expected;
    for (const auto& [at, kind, isSaid] : warnings) {
        const std::string line = fmt::format("{} at {}", kind, at.count());
        warn.warn(kind, line, start + at);
        if (isSaid)
            expected.push_back(line);
    }
    EXPECT_EQ(said, expected);
}

} // namespace
} // namespace service
