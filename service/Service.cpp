#include "service/Service.h"

#include "service/Protocol.h"
#include "service/Turns.h"

#include <fmt/format.h>
#include <microhttpd.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cstring>
#include <thread>
#include <unordered_map>

namespace service {
namespace {

using namespace std::chrono_literals;
using Instant = std::chrono::steady_clock::time_point;

constexpr size_t kWorkers = 4;
/// The game's requests are under 100 bytes; these bounds leave room for a proxy's headers.
constexpr size_t kLongestHead = 16 * 1024;
constexpr size_t kLongestBody = 4 * 1024;
/// What the library may keep for one connection: the head, and its own records of it.
constexpr size_t kConnectionMemory = 2 * kLongestHead;
/// From its connection, a request must be whole within this time, however steadily it trickles in.
constexpr auto kPatience = 10s;
constexpr unsigned kMostConnections = 256;
/// The library's own cap, which holds new connections back unanswered, is only reached in the moment before
/// those beyond kMostConnections are shut.
constexpr unsigned kMostSockets = 2 * kMostConnections;
/// A game sends one request at a time, and a few games may share an address.
constexpr unsigned kMostConnectionsPerAddress = 16;

constexpr unsigned kOk = 200;
constexpr unsigned kNotFound = 404;
constexpr unsigned kBodyTooLarge = 413;
constexpr unsigned kHeadTooLarge = 431;
constexpr unsigned kInternalError = 500;

/// A socket that listens on the address, with SO_REUSEADDR alone: with SO_REUSEPORT a second service would
/// share the port unnoticed.
int listenOn(const std::string& host, int port) {
    const addrinfo hints{.ai_flags = AI_PASSIVE | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) == 0) {
        const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, freeaddrinfo);
        for (const addrinfo* address = found; address; address = address->ai_next) {
            const int listener = socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            const int yes = 1;
            if (listener >= 0 && setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
                bind(listener, address->ai_addr, address->ai_addrlen) == 0 &&
                listen(listener, SOMAXCONN) == 0)
                return listener;
            if (listener >= 0)
                close(listener);
        }
    }
    throw std::runtime_error(fmt::format("cannot listen on {}, port {}", host, port));
}

/// The address and the port of a socket address, as numbers.
std::pair<std::string, std::string> numbersOf(const sockaddr* address) {
    char host[NI_MAXHOST] = "";
    char port[NI_MAXSERV] = "";
    const socklen_t size = address->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    getnameinfo(address, size, host, sizeof host, port, sizeof port, NI_NUMERICHOST | NI_NUMERICSERV);
    return {host, port};
}

/// The length of the request line and the headers, near enough.
size_t headLength(MHD_Connection* connection, std::string_view requestLine) {
    size_t length = requestLine.size();
    MHD_get_connection_values(
        connection, MHD_HEADER_KIND,
        [](void* total, MHD_ValueKind, const char* name, const char* value) {
            *static_cast<size_t*>(total) += std::strlen(name) + (value ? std::strlen(value) : 0) + 4;
            return MHD_YES;
        },
        &length);
    return length;
}

std::optional<size_t> statedLength(MHD_Connection* connection) {
    const char* stated =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    size_t length = 0;
    if (!stated || std::from_chars(stated, stated + std::strlen(stated), length).ec != std::errc())
        return std::nullopt;
    return length;
}

/// One connection carries one request, so that nobody holds a connection open beyond it.
MHD_Result respond(MHD_Connection* connection, unsigned status, const std::string& body = {}) {
    MHD_Response* response =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (!response)
        return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    if (!body.empty())
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json");
    const MHD_Result queued = MHD_queue_response(connection, status, response);
    MHD_destroy_response(response);
    return queued;
}

} // namespace

/// The HTTP side: one thread of its own for all connections, and the workers. It has no request log, because
/// passwords travel in the paths.
class Service::Server {
public:
    explicit Server(const Options& options)
        : host(options.bindAddress), protocol(options), listener(listenOn(host, options.port)) {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = std::stoi(numbersOf(reinterpret_cast<sockaddr*>(&address)).second);

        daemon = MHD_start_daemon(
            MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr, &Server::dispatch, this,
            MHD_OPTION_LISTEN_SOCKET, listener, MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,
            MHD_OPTION_CONNECTION_LIMIT, kMostSockets, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
            kMostConnectionsPerAddress, MHD_OPTION_CONNECTION_TIMEOUT, unsigned(kPatience.count()),
            MHD_OPTION_NOTIFY_CONNECTION, &Server::notify, this, MHD_OPTION_URI_LOG_CALLBACK, &Server::begin,
            this, MHD_OPTION_END);
        if (!daemon || wake < 0) {
            if (daemon)
                MHD_stop_daemon(daemon);
            else
                close(listener);
            close(wake);
            throw std::runtime_error("cannot accept connections");
        }
        loop = std::thread(&Server::run, this);
    }

    ~Server() {
        isStopping = true;
        eventfd_write(wake, 1);
        loop.join();
        // The daemon may stop only when no connection waits for a worker.
        workers.reset();
        MHD_stop_daemon(daemon);
        close(wake);
    }

    std::string host;
    int port = 0;

private:
    enum class Stage { Arriving, Receiving, Working };

    /// A connection, and the one request that it carries.
    struct Visit {
        MHD_Connection* connection;
        int socket;
        Instant deadline;
        bool isCut = false;
        std::string peer;
        std::string target;
        std::string hostHeader;
        std::string body;
        Stage stage = Stage::Arriving;
        /// Written by a worker while the connection rests.
        unsigned status = kNotFound;
        std::string reply;
    };

    void run() {
        const int events = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_EPOLL_FD)->epoll_fd;
        // The library watches its sockets only once it has run.
        while (!isStopping) {
            MHD_run(daemon);
            cutLateRequests();
            pollfd ready[] = {{events, POLLIN, 0}, {wake, POLLIN, 0}};
            if (poll(ready, std::size(ready), waitMs()) > 0 && ready[1].revents != 0) {
                eventfd_t ignored = 0;
                eventfd_read(wake, &ignored);
            }
        }
    }

    /// Until the library has something to do, or a request is late.
    int waitMs() const {
        MHD_UNSIGNED_LONG_LONG libraryMs = 0;
        auto wait = std::chrono::milliseconds::max();
        if (MHD_get_timeout(daemon, &libraryMs) == MHD_YES)
            wait = std::chrono::milliseconds(std::min<MHD_UNSIGNED_LONG_LONG>(libraryMs, INT_MAX));
        const Instant now = std::chrono::steady_clock::now();
        for (const auto& [connection, visit] : visits)
            if (isWaitedFor(visit))
                wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(visit.deadline - now));
        return wait == std::chrono::milliseconds::max()
                   ? -1
                   : int(std::clamp<long long>(wait.count(), 0, INT_MAX));
    }

    /// The library closes a connection whose socket is shut.
    static void cut(Visit& visit) {
        shutdown(visit.socket, SHUT_RDWR);
        visit.isCut = true;
    }

    static bool isWaitedFor(const Visit& visit) { return visit.stage < Stage::Working && !visit.isCut; }

    void cutLateRequests() {
        const Instant now = std::chrono::steady_clock::now();
        for (auto& [connection, visit] : visits)
            if (isWaitedFor(visit) && visit.deadline <= now)
                cut(visit);
    }

    /// When every place is taken, a newcomer takes the place of whoever has been sending a request the
    /// longest, so that many slow senders cannot keep everybody else out.
    void makeRoom() {
        if (std::ranges::count_if(visits, [](const auto& entry) { return !entry.second.isCut; }) <=
            kMostConnections)
            return;
        Visit* oldest = nullptr;
        for (auto& [connection, visit] : visits)
            if (isWaitedFor(visit) && (!oldest || visit.deadline < oldest->deadline))
                oldest = &visit;
        if (oldest)
            cut(*oldest);
    }

    static void notify(void* self, MHD_Connection* connection, void** context,
                       MHD_ConnectionNotificationCode code) {
        static_cast<Server*>(self)->notice(connection, context, code);
    }

    void notice(MHD_Connection* connection, void** context, MHD_ConnectionNotificationCode code) {
        if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            visits.erase(connection);
            return;
        }
        const MHD_ConnectionInfo* peer =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        const MHD_ConnectionInfo* socket =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        Visit& visit =
            visits
                .try_emplace(connection, Visit{.connection = connection,
                                               .socket = socket->connect_fd,
                                               .deadline = std::chrono::steady_clock::now() + kPatience,
                                               .peer = numbersOf(peer->client_addr).first})
                .first->second;
        *context = &visit;
        makeRoom();
    }

    static Visit& visitOf(MHD_Connection* connection) {
        return *static_cast<Visit*>(
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT)->socket_context);
    }

    /// Keeps the path as it was sent: the library would decode it, and it would lose where its segments end.
    static void* begin(void*, const char* target, MHD_Connection* connection) {
        visitOf(connection).target = target;
        return nullptr;
    }

    static MHD_Result dispatch(void* self, MHD_Connection* connection, const char*, const char* method,
                               const char* version, const char* data, size_t* size, void**) {
        return static_cast<Server*>(self)->handle(visitOf(connection), method, version, data, size);
    }

    MHD_Result handle(Visit& visit, std::string_view method, std::string_view version, const char* data,
                      size_t* size) {
        MHD_Connection* connection = visit.connection;
        switch (visit.stage) {
        case Stage::Arriving: {
            const std::string requestLine = fmt::format("{} {} {}\r\n", method, visit.target, version);
            if (headLength(connection, requestLine) > kLongestHead)
                return respond(connection, kHeadTooLarge);
            if (method != MHD_HTTP_METHOD_POST)
                return respond(connection, kNotFound);
            if (statedLength(connection).value_or(0) > kLongestBody)
                return respond(connection, kBodyTooLarge);
            if (const char* hostHeader =
                    MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_HOST))
                visit.hostHeader = hostHeader;
            visit.stage = Stage::Receiving;
            return MHD_YES;
        }
        case Stage::Receiving:
            if (*size > 0) {
                // Before the body's end, the library takes no reply, so one that grows on unstated is cut.
                if (visit.body.size() + *size > kLongestBody)
                    return respond(connection, kBodyTooLarge);
                visit.body.append(data, *size);
                *size = 0;
                return MHD_YES;
            }
            visit.stage = Stage::Working;
            MHD_suspend_connection(connection);
            workers->add(visit.peer, [this, &visit] {
                if (!isStopping)
                    answer(visit);
                MHD_resume_connection(visit.connection);
                // Without a thread of its own, the library would not notice.
                eventfd_write(wake, 1);
            });
            return MHD_YES;
        case Stage::Working: return isStopping ? MHD_NO : respond(connection, visit.status, visit.reply);
        }
        return MHD_NO;
    }

    /// On a worker.
    void answer(Visit& visit) {
        try {
            if (auto reply = protocol.answer({visit.hostHeader, visit.target, visit.body})) {
                visit.status = kOk;
                visit.reply = std::move(*reply);
            }
        } catch (const std::exception& error) {
            fmt::print(stderr, "service: {}\n", error.what());
            visit.status = kInternalError;
        }
    }

    Protocol protocol;
    int listener;
    std::atomic<bool> isStopping = false;
    int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    MHD_Daemon* daemon = nullptr;
    /// Only the loop's thread touches these.
    std::unordered_map<MHD_Connection*, Visit> visits;
    std::unique_ptr<Turns> workers = std::make_unique<Turns>(kWorkers);
    std::thread loop;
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
