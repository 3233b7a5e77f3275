#include "service/Service.h"

#include "service/Protocol.h"

#include <fmt/format.h>
#include <httplib.h>

#include <future>

namespace service {
namespace {

using namespace std::chrono_literals;

constexpr size_t kWorkers = 4;
/// The only body that the game sends is a signature.
constexpr size_t kLongestBody = 1024;
/// How long a silent peer can hold a worker, and with it the end of the service.
constexpr auto kPatience = 2s;

constexpr int kNotFound = 404;
constexpr int kInternalError = 500;

/// The library's own choice includes SO_REUSEPORT, with which a second service would share the port
/// unnoticed.
void reuseAddressOnly(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

} // namespace

/// The HTTP side. It has no request log, because passwords travel in the paths.
class Service::Server {
public:
    explicit Server(const Options& options)
        : host(options.bindAddress), port(options.port), protocol(options) {
        http.new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kWorkers).release(); };
        http.set_socket_options(reuseAddressOnly)
            .set_tcp_nodelay(true)
            .set_payload_max_length(kLongestBody)
            .set_keep_alive_max_count(1) // An idle connection would keep its worker polling.
            .set_keep_alive_timeout(kPatience.count())
            .set_read_timeout(kPatience)
            .set_write_timeout(kPatience);
        route();
        listen();
    }

    ~Server() {
        http.stop();
        listening.wait();
    }

    std::string host;
    int port;

private:
    void route() {
        using Handling = httplib::Server::HandlerResponse;
        http.Post(R"([\s\S]*)", std::bind_front(&Server::answer, this));
        // Where no length is stated there is no body, but the library would wait for one.
        http.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            if (request.method != "POST" || request.has_header("Content-Length") ||
                request.has_header("Transfer-Encoding"))
                return Handling::Unhandled;
            answer(request, response);
            return Handling::Handled;
        });
    }

    void listen() {
        const int wanted = port;
        if (wanted == 0)
            port = http.bind_to_any_port(host);
        if (wanted == 0 ? port < 0 : !http.bind_to_port(host, port))
            throw std::runtime_error(fmt::format("cannot listen on {}, port {}", host, wanted));

        listening = std::async(std::launch::async, [this] { http.listen_after_bind(); });
        // Until it runs, the server would not notice being stopped.
        while (!http.is_running())
            if (listening.wait_for(100us) == std::future_status::ready)
                throw std::runtime_error("cannot accept connections");
    }

    void answer(const httplib::Request& request, httplib::Response& response) {
        try {
            // `request.path` is decoded already, and so has lost where its segments end.
            if (const auto reply =
                    protocol.answer({request.get_header_value("Host"), request.target, request.body}))
                response.set_content(*reply, "application/json");
            else
                response.status = kNotFound;
        } catch (const std::exception& error) {
            fmt::print(stderr, "service: {}\n", error.what());
            response.status = kInternalError;
        }
    }

    Protocol protocol;
    httplib::Server http;
    std::future<void> listening;
};

Service::Service(const Options& options) : server(std::make_unique<Server>(options)) {}

Service::~Service() = default;

int Service::port() const {
    return server->port;
}

std::string Service::address() const {
    const bool isIpv6 = server->host.find(':') != std::string::npos;
    return fmt::format("http://{}:{}{}", isIpv6 ? '[' + server->host + ']' : server->host, port(), kBasePath);
}

} // namespace service
