// Strangers who rotate their addresses, each login from a fresh address at a fresh name, and a player who
// logs in from home now and then: how long the player waits to get in.

#include "service/Text.h"

#include <CLI/CLI.hpp>
#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using service::md5;

struct Settings {
    std::string service = "http://127.0.0.1:8080/Vorta/index.php";
    std::string certificate;
    std::string family = "ipv4";
    std::string home = "127.0.0.3";
    int connections = 64;
    double rate = 1000;
    double seconds = 60;
    double every = 5;
};

/// The stranger's n-th address: 127.1.0.0 on, or the first address of the n-th /48 of 2001:db8::/32.
std::string strangerAt(const std::string& family, unsigned n) {
    if (family == "ipv6")
        return fmt::format("2001:db8:{:x}::1", n % 0xffff + 1);
    return fmt::format("127.{}.{}.{}", 1 + n / 65536 % 254, n / 256 % 256, n % 256);
}

/// The status of a POST from the address, and its body.
std::pair<long, std::string> post(CURL* curl, const Settings& settings, const std::string& path,
                                  const std::string& from) {
    std::string body;
    const std::string url = settings.service + path;
    const std::string interface = "host!" + from;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_INTERFACE, interface.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_IPRESOLVE,
                     from.find(':') == std::string::npos ? CURL_IPRESOLVE_V4 : CURL_IPRESOLVE_V6);
    if (!settings.certificate.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, settings.certificate.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char* bytes, size_t, size_t count, void* to) {
            static_cast<std::string*>(to)->append(bytes, count);
            return count;
        });
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return {status, body};
}

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

Handle newHandle() {
    return {curl_easy_init(), curl_easy_cleanup};
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int run(const Settings& settings) {
    const Handle player = newHandle();
    const std::string name = fmt::format("P{}", getpid() % 100000);
    const std::string welcome = fmt::format(R"({{"ret":1000,"data":{{"account":"{}"}}}})", name);
    const auto [registered, said] =
        post(player.get(), settings, fmt::format("/customer/regist/{}/secret/a%40b.org/null", name),
             settings.home);
    if (said != welcome) {
        fmt::print(stderr, "flood: the registration from {} was answered {} {}\n", settings.home, registered,
                   said);
        return 1;
    }

    // Each stranger's login waits for its moment in the schedule, so that the new addresses come at the rate,
    // until the player's last login is in.
    const Clock::time_point start = Clock::now();
    const auto after = [](double seconds) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    std::atomic<bool> isFlooding = true;
    std::atomic<unsigned> next = 0;
    std::atomic<unsigned> answered = 0;
    std::atomic<unsigned> refused = 0;
    std::atomic<unsigned> failed = 0;
    std::vector<std::jthread> strangers;
    for (int i = 0; i < settings.connections; ++i)
        strangers.emplace_back([&] {
            const Handle curl = newHandle();
            while (isFlooding) {
                const unsigned n = next++;
                std::this_thread::sleep_until(start + after(n / settings.rate));
                const auto [status, body] = post(
                    curl.get(), settings, fmt::format("/customer/auth/S{}x{}/{}", getpid(), n, md5("guess")),
                    strangerAt(settings.family, n));
                ++(status == 200 ? answered : status == 0 ? failed : refused);
            }
        });

    // The player logs in again a while after each time that it got in, and one that is turned away tries
    // again after a moment, as one pressing the button again would; a login that takes two minutes counts as
    // that.
    std::vector<double> waits;
    for (Clock::time_point login = start + after(settings.every); login < start + after(settings.seconds);
         login = Clock::now() + after(settings.every)) {
        std::this_thread::sleep_until(login);
        int tries = 0;
        while (post(player.get(), settings, fmt::format("/customer/auth/{}/{}", name, md5("secret")),
                    settings.home)
                       .second != welcome &&
               Clock::now() < login + 120s) {
            ++tries;
            std::this_thread::sleep_for(250ms);
        }
        waits.push_back(secondsSince(login));
        fmt::print("at {:.1f} s the player got in after {:.3f} s and {} refusals\n", secondsSince(start),
                   waits.back(), tries);
        std::fflush(stdout);
    }
    isFlooding = false;
    strangers.clear();
    const double took = secondsSince(start);
    std::vector<double> sorted = waits;
    std::ranges::sort(sorted);
    const unsigned sent = answered + refused + failed;
    fmt::print("strangers: {} new addresses in {:.1f} s ({:.0f} a second), {} answered, {} refused, {} not "
               "answered\n",
               sent, took, sent / took, answered.load(), refused.load(), failed.load());
    if (!sorted.empty())
        fmt::print("the player's {} logins: median {:.3f} s, worst {:.3f} s\n", sorted.size(),
                   sorted.size() % 2 ? sorted[sorted.size() / 2]
                                     : (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2,
                   sorted.back());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    CLI::App app("Strangers rotating their addresses, and a player logging in from home among them");
    app.add_option("--service", settings.service, "The service's address, with /Vorta/index.php");
    app.add_option("--certificate", settings.certificate, "The certificate to trust over https");
    app.add_option("--family", settings.family,
                   "ipv4: strangers from 127.1.0.0 on; ipv6: from a /48 each of "
                   "2001:db8::/32, which must be routed to loopback")
        ->check(CLI::IsMember({"ipv4", "ipv6"}));
    app.add_option("--home", settings.home, "The player's address");
    app.add_option("--connections", settings.connections, "The strangers' connections at a time");
    app.add_option("--rate", settings.rate, "The strangers' new addresses a second");
    app.add_option("--seconds", settings.seconds, "How long the flood lasts");
    app.add_option("--every", settings.every, "Seconds between the player's logins");
    CLI11_PARSE(app, argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return run(settings);
}
