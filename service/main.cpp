#include "service/Log.h"
#include "service/Service.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <csignal>

namespace {

service::Keys findKeys(const std::filesystem::path& dataFolder) {
    if (const auto given = service::Keys::fromEnvironment())
        return *given;
    service::Keys keys = service::Keys::loadOrGenerate(dataFolder);
    service::writeLine(STDOUT_FILENO, fmt::format("Players need the keys in {}\n",
                                                  service::Keys::fileIn(dataFolder).string()));
    return keys;
}

void serveUntilSignalled(const service::Options& options) {
    // Blocked before any thread starts, so that they all inherit it and only sigwait takes these.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    const service::Service running(options);
    service::writeLine(STDOUT_FILENO, fmt::format("Serving at {}\n", running.address()));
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
