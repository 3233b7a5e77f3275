#pragma once

#include "tests/desktop/Process.h"
#include "tests/support/Loopback.h"
#include "tests/support/ScratchFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <random>
#include <thread>

/// nginx on the proxy sample in service/, filled in as its README says, with a certificate made as it says.
/// It runs in the foreground and in one process, which keeps the user that started it, even root, and ends
/// with the test; its pid file, logs and temporary files stay in a folder of its own.
class SampleProxy {
public:
    /// In front of the service on the port.
    testing::AssertionResult start(int servicePort) {
        const std::string certificate = (folder / "cirrus.crt").string();
        const std::string key = (folder / "cirrus.key").string();
        Process made(fmt::format("openssl req -x509 -newkey rsa:2048 -noenc -days 1 -subj /CN=localhost "
                                 "-addext subjectAltName=DNS:localhost -keyout '{}' -out '{}'",
                                 key, certificate));
        if (made.wait() != 0)
            return testing::AssertionFailure() << made.output;

        // A port that was free can be taken before nginx listens on it; then nginx stops, and another is
        // tried.
        for (int attempt = 0; attempt < 5; ++attempt, port = freePort())
            if (listenOn(servicePort, certificate, key))
                return testing::AssertionSuccess();
        return testing::AssertionFailure() << "nginx did not start: " << stop() << folder.read("error.log");
    }

    /// Ends nginx, and gives what it said.
    std::string stop() {
        if (!nginx)
            return "";
        nginx->terminate();
        nginx->wait();
        std::string said = std::move(nginx->output);
        nginx.reset();
        return said;
    }

    /// As the players' game addresses it, with the port.
    std::string host() const { return fmt::format("localhost:{}", port); }
    std::string address() const { return fmt::format("https://{}/Vorta/index.php", host()); }
    std::filesystem::path certificate() const { return folder / "cirrus.crt"; }

    /// All that nginx has written, each file under its name.
    std::string writings() const {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path))
            if (entry.is_regular_file() && !isGiven(entry.path().filename()))
                all += fmt::format("{}:\n{}\n", entry.path().filename().string(), folder.read(entry.path()));
        return all;
    }

private:
    /// Whether nginx, started on the sample for the port, answers there.
    bool listenOn(int servicePort, const std::string& certificate, const std::string& key) {
        stop();
        std::string sample = folder.read(CIRRUS_NGINX_SAMPLE);
        // The key's placeholder begins with the certificate's, so it goes first.
        const std::pair<std::string_view, std::string> fillings[] = {
            {"SERVER_NAME", "localhost"},
            {"PUBLIC_PORT", std::to_string(port)},
            {"CERTIFICATE_KEY", key},
            {"CERTIFICATE", certificate},
            {"SERVICE_PORT", std::to_string(servicePort)}};
        for (const auto& [placeholder, value] : fillings)
            for (std::size_t at; (at = sample.find(placeholder)) != std::string::npos;)
                sample.replace(at, placeholder.size(), value);
        folder.write("cirrus.conf", sample);
        // As Debian's nginx.conf includes a site, with the access log that it keeps for all of them.
        folder.write("nginx.conf", fmt::format(R"(daemon off;
master_process off;
pid {0}/nginx.pid;
events {{}}
http {{
    access_log {0}/access.log;
    client_body_temp_path {0}/body;
    proxy_temp_path {0}/proxy;
    fastcgi_temp_path {0}/fastcgi;
    uwsgi_temp_path {0}/uwsgi;
    scgi_temp_path {0}/scgi;
    include {0}/cirrus.conf;
}}
)",
                                               folder.path.string()));

        nginx.emplace(
            fmt::format("PATH=\"$PATH:/usr/sbin\" nginx -p '{0}' -c '{0}/nginx.conf' -e '{0}/error.log'",
                        folder.path.string()));
        using namespace std::chrono_literals;
        for (int attempt = 0; attempt < 500; ++attempt, std::this_thread::sleep_for(10ms))
            if (LoopbackClient("127.0.0.1", port).send(""))
                return true;
        return false;
    }

    static bool isGiven(const std::filesystem::path& name) {
        for (const char* given : {"cirrus.crt", "cirrus.key", "cirrus.conf", "nginx.conf"})
            if (name == given)
                return true;
        return false;
    }

    /// A port that is free now, below the range that the system gives clients theirs from, which the other
    /// tests' many connections go through.
    static int freePort() {
        static std::minstd_rand pick(std::random_device{}());
        while (true) {
            const int candidate = std::uniform_int_distribution(20'000, 32'000)(pick);
            // On every address of both families, as nginx listens.
            const int listener = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in6 address{.sin6_family = AF_INET6,
                                 .sin6_port = htons(static_cast<uint16_t>(candidate)),
                                 .sin6_addr = in6addr_any};
            const bool isFree = bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(listener);
            if (isFree)
                return candidate;
        }
    }

    ScratchFolder folder;
    int port = freePort();
    std::optional<Process> nginx;
};
