#include "service/Log.h"
#include "service/Protocol.h"
#include "service/Service.h"

#include <CLI/CLI.hpp>
#include <arpa/inet.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>

#include <csignal>

namespace {

service::Keys findKeys(const std::filesystem::path& dataFolder) {
    if (const auto given = service::Keys::fromEnvironment())
        return *given;
    service::Keys keys = service::Keys::loadOrGenerate(dataFolder);
    service::writeLine(
        STDOUT_FILENO,
        fmt::format("Players need the keys in {}: \"{}\" in a player's shell exports them for the "
                    "game\n",
                    std::filesystem::absolute(service::Keys::fileIn(dataFolder)).string(),
                    service::Keys::exportCommand(dataFolder)));
    return keys;
}

/// The family of the addresses that a socket on 0.0.0.0 or :: takes, which are all of the machine's: a socket
/// on :: takes IPv4 connections too. Nothing for any other address.
std::optional<int> familyOfEveryAddress(const std::string& address) {
    in_addr ipv4{};
    if (inet_pton(AF_INET, address.c_str(), &ipv4) == 1 && ipv4.s_addr == INADDR_ANY)
        return AF_INET;
    in6_addr ipv6{};
    if (inet_pton(AF_INET6, address.c_str(), &ipv6) == 1 && IN6_IS_ADDR_UNSPECIFIED(&ipv6))
        return AF_UNSPEC;
    return std::nullopt;
}

/// An address that reaches this machine only from its own link, and only with the interface named.
bool isLinkLocal(const sockaddr* address) {
    constexpr uint32_t kLinkLocalIpv4 = 0xa9fe0000; // 169.254.0.0/16
    if (address->sa_family == AF_INET6)
        return IN6_IS_ADDR_LINKLOCAL(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
    return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) & 0xffff0000) ==
           kLinkLocalIpv4;
}

/// The machine's addresses of the family, or of both: loopback ones last, for players on this computer, and
/// link-local ones left out.
std::vector<std::string> machineAddresses(int family) {
    ifaddrs* found = nullptr;
    if (getifaddrs(&found) != 0)
        return {};
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owned(found, freeifaddrs);
    std::vector<std::string> outward;
    std::vector<std::string> loopback;
    for (const ifaddrs* entry = found; entry; entry = entry->ifa_next) {
        const sockaddr* address = entry->ifa_addr;
        if (!address || !(entry->ifa_flags & IFF_UP) ||
            (address->sa_family != AF_INET && address->sa_family != AF_INET6) ||
            (family != AF_UNSPEC && address->sa_family != family) || isLinkLocal(address))
            continue;
        char host[NI_MAXHOST] = "";
        const socklen_t size = address->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
        if (getnameinfo(address, size, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0)
            continue;
        auto& list = entry->ifa_flags & IFF_LOOPBACK ? loopback : outward;
        if (std::ranges::find(list, host) == list.end())
            list.emplace_back(host);
    }
    outward.insert(outward.end(), loopback.begin(), loopback.end());
    return outward;
}

/// What players put in CIRRUS_SERVICE, which is where the service listens only when that is one address and
/// no proxy stands in front.
std::string playersAddresses(const service::Options& options, const service::Service& running) {
    if (!options.proxyAddress.empty())
        return fmt::format(
            "Players set CIRRUS_SERVICE to the proxy's https address with the path {0}, such as "
            "https://HOST:PORT{0}\n",
            service::kBasePath);
    std::vector<std::string> addresses = {running.address()};
    if (const auto family = familyOfEveryAddress(options.bindAddress)) {
        addresses.clear();
        for (const std::string& host : machineAddresses(*family))
            addresses.push_back(service::addressAt(host, running.port()));
    }
    if (addresses.size() == 1)
        return fmt::format("Players set CIRRUS_SERVICE to {}\n", addresses.front());
    std::string text = "Players set CIRRUS_SERVICE to one of:\n";
    for (const std::string& address : addresses)
        text += fmt::format("  {}\n", address);
    return text;
}

void serveUntilSignalled(const service::Options& options) {
    // Blocked before any thread starts, so that they all inherit it and only sigwait takes these.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    const service::Service running(options);
    // In one piece, so that a reader who has the first line has the rest.
    service::writeLine(STDOUT_FILENO, fmt::format("Serving at {}\n{}", running.address(),
                                                  playersAddresses(options, running)));
    int received = 0;
    sigwait(&endings, &received);
}

} // namespace

int main(int argc, char** argv) try {
    // An output whose reader has gone is no reason to end, before serving or while serving.
    std::signal(SIGPIPE, SIG_IGN);
    CLI::App app("Keeps accounts and a ranking for players of Cirrus Vanguard.");
    app.footer(
        "The keys are CIRRUS_APP_ID, CIRRUS_SECRET_KEY and CIRRUS_SCORE_SALT. When none is set, they are\n"
        "generated and kept in the data folder.");
    service::Options options;
    app.add_option("--port", options.port, "The port to listen on; 0 takes a free one")
        ->required()
        ->check(CLI::Range(0, 65535));
    app.add_option("--data", options.dataFolder, "The folder for the accounts and scores")->required();
    app.add_option("--bind", options.bindAddress, "The address to listen on")->capture_default_str();
    app.add_option("--proxy", options.proxyAddress,
                   "The address of the proxy in front, whose connections count as the client that it names "
                   "last in X-Forwarded-For");
    CLI11_PARSE(app, argc, argv);

    options.keys = findKeys(options.dataFolder);
    serveUntilSignalled(options);
} catch (const std::exception& error) {
    service::writeLine(STDERR_FILENO, fmt::format("cirrus-service: {}\n", error.what()));
    return EXIT_FAILURE;
}
