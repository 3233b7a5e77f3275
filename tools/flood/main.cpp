// Floods of wrong logins, and what a player meets among them. "rotating": strangers who rotate their
// addresses, each login from a fresh address at a fresh name, while a player logs in from home now and then,
// and how long the player waits to get in. "steady": each of so many addresses keeps two wrong logins on
// their way, while another asks for the ranking now and then and the player logs in once, halfway, and how
// long those take.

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
    int addresses = 300;
    bool isOneName = false;
    std::string ranker = "127.0.0.2";
};

/// What the flood's logins were answered.
struct Counts {
    std::atomic<unsigned> answered = 0;
    std::atomic<unsigned> refused = 0;
    std::atomic<unsigned> failed = 0;

    void count(long status) { ++(status == 200 ? answered : status == 0 ? failed : refused); }
};

/// The stranger's n-th address: 127.1.0.0 on, or the first address of the n-th /48 of 2001:db8::/32.
std::string strangerAt(const std::string& family, unsigned n) {
    if (family == "ipv6")
        return fmt::format("2001:db8:{:x}::1", n % 0xffff + 1);
    return fmt::format("127.{}.{}.{}", 1 + n / 65536 % 254, n / 256 % 256, n % 256);
}

/// The n-th of the addresses that keep their logins on their way: 127.0.1.1 on, or of the /64
/// 2001:db8:1::/64.
std::string steadyAt(const std::string& family, int n) {
    if (family == "ipv6")
        return fmt::format("2001:db8:1::{:x}", n + 1);
    return fmt::format("127.0.{}.{}", 1 + n / 250, 1 + n % 250);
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

Clock::duration after(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

/// The player's account, registered from home, and its right login.
struct Player {
    Handle curl = newHandle();
    std::string name = fmt::format("P{}", getpid() % 100000);
    std::string welcome = fmt::format(R"({{"ret":1000,"data":{{"account":"{}"}}}})", name);

    bool registers(const Settings& settings, const std::string& from) {
        const auto [status, said] =
            post(curl.get(), settings, fmt::format("/customer/regist/{}/secret/a%40b.org/null", name), from);
        if (said != welcome)
            fmt::print(stderr, "flood: the registration from {} was answered {} {}\n", from, status, said);
        return said == welcome;
    }

    bool logsIn(const Settings& settings) {
        return post(curl.get(), settings, fmt::format("/customer/auth/{}/{}", name, md5("secret")),
                    settings.home)
                   .second == welcome;
    }
};

double median(std::vector<double> samples) {
    std::ranges::sort(samples);
    const size_t half = samples.size() / 2;
    return samples.size() % 2 ? samples[half] : (samples[half - 1] + samples[half]) / 2;
}

/// The player registered from the ranker's address, so that its login comes from one that is not its home.
int steady(const Settings& settings) {
    Player player;
    if (!player.registers(settings, settings.ranker))
        return 1;
    const Clock::time_point start = Clock::now();
    std::atomic<bool> isFlooding = true;
    Counts counts;
    std::vector<std::jthread> strangers;
    for (int i = 0; i < 2 * settings.addresses; ++i)
        strangers.emplace_back([&, i] {
            const Handle curl = newHandle();
            const std::string from = steadyAt(settings.family, i % settings.addresses);
            for (int request = 0; isFlooding; ++request) {
                const std::string name = settings.isOneName ? std::string("Victim")
                                                            : fmt::format("S{}x{}x{}", getpid(), i, request);
                counts.count(
                    post(curl.get(), settings, fmt::format("/customer/auth/{}/{}", name, md5("guess")), from)
                        .first);
            }
        });
    std::jthread login([&] {
        std::this_thread::sleep_until(start + after(settings.seconds / 2));
        const Clock::time_point asked = Clock::now();
        const bool isIn = player.logsIn(settings);
        fmt::print("the right login, halfway, {} in {:.0f} ms\n", isIn ? "got" : "did not get",
                   1000 * secondsSince(asked));
    });
    constexpr int kRankings = 20;
    std::vector<double> rankingMs;
    const Handle ranker = newHandle();
    for (int i = 0; i < kRankings; ++i) {
        std::this_thread::sleep_until(start + after(settings.seconds * i / kRankings));
        const Clock::time_point asked = Clock::now();
        const long status =
            post(ranker.get(), settings, "/ranking/getRanks/SkyGlider/worldlb/uid1/0/30", settings.ranker)
                .first;
        rankingMs.push_back(1000 * secondsSince(asked));
        if (status != 200)
            fmt::print("a ranking was answered {}\n", status);
    }
    std::this_thread::sleep_until(start + after(settings.seconds));
    isFlooding = false;
    strangers.clear();
    login.join();
    fmt::print(
        "from {} addresses, {} wrong logins hashed, {} refused and {} not answered; the {} rankings took "
        "{:.1f} ms at worst, {:.1f} ms the median\n",
        settings.addresses, counts.answered.load(), counts.refused.load(), counts.failed.load(), kRankings,
        std::ranges::max(rankingMs), median(rankingMs));
    return 0;
}

int rotating(const Settings& settings) {
    Player player;
    if (!player.registers(settings, settings.home))
        return 1;

    // Each stranger's login waits for its moment in the schedule, so that the new addresses come at the rate,
    // until the player's last login is in.
    const Clock::time_point start = Clock::now();
    std::atomic<bool> isFlooding = true;
    std::atomic<unsigned> next = 0;
    Counts counts;
    std::vector<std::jthread> strangers;
    for (int i = 0; i < settings.connections; ++i)
        strangers.emplace_back([&] {
            const Handle curl = newHandle();
            while (isFlooding) {
                const unsigned n = next++;
                std::this_thread::sleep_until(start + after(n / settings.rate));
                counts.count(post(curl.get(), settings,
                                  fmt::format("/customer/auth/S{}x{}/{}", getpid(), n, md5("guess")),
                                  strangerAt(settings.family, n))
                                 .first);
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
        while (!player.logsIn(settings) && Clock::now() < login + 120s) {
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
    const unsigned sent = counts.answered + counts.refused + counts.failed;
    fmt::print("strangers: {} new addresses in {:.1f} s ({:.0f} a second), {} answered, {} refused, {} not "
               "answered\n",
               sent, took, sent / took, counts.answered.load(), counts.refused.load(), counts.failed.load());
    if (!waits.empty())
        fmt::print("the player's {} logins: median {:.3f} s, worst {:.3f} s\n", waits.size(), median(waits),
                   std::ranges::max(waits));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    CLI::App app("Floods of wrong logins, and what a player meets among them");
    app.require_subcommand(1);
    app.add_option("--service", settings.service, "The service's address, with /Vorta/index.php");
    app.add_option("--certificate", settings.certificate, "The certificate to trust over https");
    app.add_option("--family", settings.family,
                   "ipv4: strangers from 127.0.0.0/8; ipv6: rotating, from a /48 each of 2001:db8::/32, and "
                   "steady, from 2001:db8:1::/64, which must be routed to loopback")
        ->check(CLI::IsMember({"ipv4", "ipv6"}));
    app.add_option("--home", settings.home, "The player's address");
    app.add_option("--seconds", settings.seconds, "How long the flood lasts");
    CLI::App* rotatingFlood = app.add_subcommand("rotating", "Strangers who rotate their addresses");
    rotatingFlood->add_option("--connections", settings.connections, "The strangers' connections at a time");
    rotatingFlood->add_option("--rate", settings.rate, "The strangers' new addresses a second");
    rotatingFlood->add_option("--every", settings.every, "Seconds between the player's logins");
    CLI::App* steadyFlood = app.add_subcommand("steady", "Addresses that keep two wrong logins on their way");
    steadyFlood->add_option("--addresses", settings.addresses, "How many");
    steadyFlood->add_flag("--one-name", settings.isOneName, "All for one name, which is not the player's");
    steadyFlood->add_option("--ranker", settings.ranker, "The address that asks for the ranking");
    CLI11_PARSE(app, argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return steadyFlood->parsed() ? steady(settings) : rotating(settings);
}
