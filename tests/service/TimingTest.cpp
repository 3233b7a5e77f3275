/*
 * Starts the service as a separate process, registers one account, then times refused logins for
 * unregistered names and for that account with a wrong password. The median times of the two
 * groups must stay within a factor of 1.5 of each other.
 */
#include "service/Keys.h"
#include "service/Text.h"
#include "tests/desktop/Process.h"
#include "tests/support/Loopback.h"
#include "tests/support/ScratchFolder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace service {
namespace {

using Clock = std::chrono::steady_clock;

/// The program as players run it alone, timed from outside over loopback.
TEST(TimingTest, ALoginTakesAsLongWhetherOrNotTheNameExists) {
    const ScratchFolder folder;
    const Keys keys = Keys::generate();
    Process service(fmt::format(
        "CIRRUS_APP_ID={} CIRRUS_SECRET_KEY={} CIRRUS_SCORE_SALT={} '{}' --port 0 --data '{}'", keys.appId,
        keys.secretKey, keys.scoreSalt, CIRRUS_SERVICE_PROGRAM, folder.path.string()));
    constexpr std::string_view kServing = "Serving at http://127.0.0.1:";
    // The port is parsed from this output, so the path after it must have appeared first, which
    // means the digits are complete.
    ASSERT_TRUE(service.prints("/Vorta/index.php\n")) << service.output;
    const int port = std::stoi(service.output.substr(service.output.find(kServing) + kServing.size()));
    const auto ask = [&](std::string_view path) {
        return bodyOf(exchange("127.0.0.1", port, postRequest(fmt::format("/Vorta/index.php{}", path))));
    };
    ASSERT_EQ(ask("/customer/regist/Ada/secret/a%40b.org/null"), R"({"ret":1000,"data":{"account":"Ada"}})");

    const auto refusalMs = [&](const std::string& name) {
        const Clock::time_point asked = Clock::now();
        // EXPECT rather than ASSERT, because a lambda returning a value cannot use gtest's fatal
        // assertions.
        EXPECT_EQ(ask(fmt::format("/customer/auth/{}/{}", name, md5("guess"))), R"({"ret":1005})") << name;
        return std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
    };
    constexpr int kRounds = 10;
    std::vector<double> unknownMs;
    std::vector<double> wrongMs;
    // Alternating the two cases spreads any drift in machine load over both groups.
    for (int round = 0; round < kRounds; ++round) {
        unknownMs.push_back(refusalMs(fmt::format("Nobody{}", round)));
        wrongMs.push_back(refusalMs("Ada"));
    }
    const auto median = [](std::vector<double> samples) {
        // With 10 samples this picks index 5, the sixth smallest, so a single slow outlier barely
        // matters.
        std::ranges::nth_element(samples, samples.begin() + kRounds / 2);
        return samples[kRounds / 2];
    };
    const double unknown = median(unknownMs);
    const double wrong = median(wrongMs);
    fmt::print("a login took {:.1f} ms for an unknown name and {:.1f} ms with a wrong password (medians)\n",
               unknown, wrong);
    // Checked both ways: if wrong is 90 ms, unknown must lie between 60 and 135 ms.
    EXPECT_LT(unknown, 1.5 * wrong);
    EXPECT_LT(wrong, 1.5 * unknown);
}

} // namespace
} // namespace service
