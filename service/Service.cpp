#include "service/Service.h"

#include "service/Addresses.h"
#include "service/HttpStatus.h"
#include "service/Log.h"
#include "service/Places.h"
#include "service/Protocol.h"
#include "service/Sockets.h"
#include "service/Turns.h"

#include <fmt/format.h>
#include <microhttpd.h>
#include <poll.h>
#include <pthread.h>
#include <strings.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace service {
namespace {

/// For the time, the ranking and the scores, which need no hash and so never wait behind one.
constexpr size_t kWorkers = 4;
/// The game's requests are under 100 bytes; these bounds leave room for a proxy's headers.
constexpr size_t kLongestHead = 16 * 1024;
constexpr size_t kLongestBody = 4 * 1024;
/// What the library may keep for one connection: the head, and its own records of it.
constexpr size_t kConnectionMemory = 2 * kLongestHead;
/// The library's own cap, which holds new connections back unanswered, is only reached in the moment before
/// those beyond the places are shut.
constexpr unsigned kMostSockets = 2 * (Places::kMostConnections + Places::kMostHashingPlaces);

using namespace status;

/// How long one refused for want of a place waits before it asks again: places come free within seconds, as
/// each waits for 10 s at most, or for 32 hashes.
constexpr std::chrono::seconds kRetryWhenFull{3};

/// Runs a part of the service that the library or a worker calls, which no exception may leave: it is
/// logged, unless the accounts have told it already, and the fallback's result stands for the part's.
template <typename Part, typename Fallback>
auto guarded(Part part, Fallback fallback) noexcept -> decltype(part()) {
    try {
        return part();
    } catch (const FileLocked&) {
    } catch (const FileUnwritable&) {
    } catch (const std::exception& error) {
        logLine(error.what());
    } catch (...) {
        logLine("an unknown failure");
    }
    return fallback();
}

/// The length of the request line and the headers, as the library read them: a NUL in a header hides what
/// follows it from anything that measures the texts.
size_t headLength(MHD_Connection* connection) {
    return MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE)->header_size;
}

/// The value of the last X-Forwarded-For header, or nothing.
std::string_view forwardedFor(MHD_Connection* connection) {
    std::string_view last;
    MHD_get_connection_values_n(
        connection, MHD_HEADER_KIND,
        [](void* found, MHD_ValueKind, const char* name, size_t, const char* value, size_t valueSize) {
            if (value && strcasecmp(name, "X-Forwarded-For") == 0)
                *static_cast<std::string_view*>(found) = {value, valueSize};
            return MHD_YES;
        },
        &last);
    return last;
}

std::optional<size_t> statedLength(MHD_Connection* connection) {
    const char* stated =
        MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    size_t length = 0;
    if (!stated || std::from_chars(stated, stated + std::strlen(stated), length).ec != std::errc())
        return std::nullopt;
    return length;
}

/// What tells a refused client why: a name's wait and spent sign-ups are the rules' own and last as long as
/// they say, while the rest mean that the service is full for a moment. With the whole seconds to wait,
/// rounded up and at least one.
std::pair<unsigned, long long> replyTo(const Protocol::Refused& refused) {
    using enum Reports::Refusal;
    const bool isTheRules = refused.why == NameWaits || refused.why == SignUpsSpent;
    const std::chrono::seconds wait =
        isTheRules ? std::chrono::ceil<std::chrono::seconds>(refused.wait) : kRetryWhenFull;
    return {isTheRules ? kTooManyRequests : kBusy, std::max<long long>(wait.count(), 1)};
}

/// One connection carries one request, so that nobody holds a connection open beyond it.
MHD_Result respond(MHD_Connection* connection, unsigned status, const std::string& body = {},
                   long long retryAfter = 0) {
    MHD_Response* response =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    if (!response)
        return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    if (!body.empty())
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json");
    if (retryAfter > 0)
        MHD_add_response_header(response, MHD_HTTP_HEADER_RETRY_AFTER, std::to_string(retryAfter).c_str());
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
        : host(options.bindAddress),
          proxy(options.proxyAddress.empty() ? "" : plainAddress(numericAddress(options.proxyAddress))),
          protocol(options), listener(listenOn(host, options.port)) {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = std::stoi(numbersOf(reinterpret_cast<sockaddr*>(&address)).second);

        // The library would hold the proxy to the cap of one address, so then the service counts alone.
        daemon = MHD_start_daemon(
            MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr, &Server::dispatch, this,
            MHD_OPTION_LISTEN_SOCKET, listener, MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,
            MHD_OPTION_CONNECTION_LIMIT, kMostSockets, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
            proxy.empty() ? Places::kMostConnectionsPerAddress : 0, MHD_OPTION_CONNECTION_TIMEOUT,
            unsigned(Places::kPatience.count()), MHD_OPTION_NOTIFY_CONNECTION, &Server::notify, this,
            MHD_OPTION_URI_LOG_CALLBACK, &Server::begin, this, MHD_OPTION_END);
        if (!daemon || wake < 0) {
            if (daemon)
                MHD_stop_daemon(daemon);
            else
                close(listener);
            close(wake);
            throw std::runtime_error("cannot accept connections");
        }
        // A log on a pipe whose reader has gone would raise SIGPIPE, which ends a process. The threads made
        // here inherit this thread's mask; the process's own handling is its program's business.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        sigset_t before;
        pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
        workers = std::make_unique<Turns>(kWorkers);
        hashingWorkers = std::make_unique<Turns>(kHashesAtOnce);
        loop = std::thread(&Server::run, this);
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }

    ~Server() {
        isStopping = true;
        eventfd_write(wake, 1);
        loop.join();
        // The daemon may stop only when no connection waits for a worker.
        workers.reset();
        hashingWorkers.reset();
        MHD_stop_daemon(daemon);
        close(wake);
    }

    std::string host;
    int port = 0;

private:
    enum class Stage { Arriving, Receiving, Working };

    /// A connection, and the one request that it carries.
    struct Exchange {
        MHD_Connection* connection;
        int socket;
        bool isFromProxy = false;
        bool isCut = false;
        /// Whether it is a login from a home of its account, as its head found.
        bool isHome = false;
        /// Whether its job is the hashing workers', and its hashing place not given back yet.
        bool holdsHashingPlace = false;
        /// Its job, once it waits for one, and whom the job counts for, as the rules gave it.
        Turns::Ticket ticket = 0;
        std::string client;
        std::string target;
        std::string hostHeader;
        std::string body;
        Stage stage = Stage::Arriving;
        /// Written by a worker while the connection rests, or by the rules that turn it away.
        unsigned status = kNotFound;
        std::string reply;
        std::optional<Protocol::Refused> refused;
    };

    static Places::Id idOf(const Exchange& exchange) {
        return reinterpret_cast<Places::Id>(exchange.connection);
    }

    Exchange& exchangeNamed(Places::Id id) { return exchanges.at(reinterpret_cast<MHD_Connection*>(id)); }

    void run() {
        const int events = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_EPOLL_FD)->epoll_fd;
        // The library watches its sockets only once it has run.
        while (!isStopping) {
            MHD_run(daemon);
            cutAll(places.late(std::chrono::steady_clock::now()));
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
        if (const auto deadline = places.nextDeadline())
            wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(
                                      *deadline - std::chrono::steady_clock::now()));
        return wait == std::chrono::milliseconds::max()
                   ? -1
                   : int(std::clamp<long long>(wait.count(), 0, INT_MAX));
    }

    /// Before the head is in or the body has ended, the library takes no reply, so one goes out beside it,
    /// and the connection is cut. The library has sent nothing but perhaps a 100 Continue, and the reply fits
    /// in the socket's empty buffer.
    static void refuseAside(Exchange& exchange, unsigned status, long long retryAfter = 0) {
        const std::string wait = retryAfter > 0 ? fmt::format("Retry-After: {}\r\n", retryAfter) : "";
        const std::string reply =
            fmt::format("HTTP/1.1 {} {}\r\nConnection: close\r\n{}Content-Length: 0\r\n\r\n", status,
                        MHD_get_reason_phrase_for(status), wait);
        send(exchange.socket, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        cut(exchange);
    }

    /// Every refusal but a wrong signature's is reported here, and told as its reason says.
    std::pair<unsigned, long long> refusal(const Exchange& exchange, const Protocol::Refused& refused) {
        protocol.reports.refused(refused.why, places.clientOf(idOf(exchange)),
                                 std::chrono::steady_clock::now());
        return replyTo(refused);
    }

    MHD_Result refuse(const Exchange& exchange, const Protocol::Refused& refused) {
        const auto [status, retryAfter] = refusal(exchange, refused);
        return respond(exchange.connection, status, {}, retryAfter);
    }

    /// The library closes a connection whose socket is shut.
    static void cut(Exchange& exchange) {
        shutdown(exchange.socket, SHUT_RDWR);
        exchange.isCut = true;
    }

    void cutAll(const std::vector<Places::Id>& cuts) {
        for (const Places::Id id : cuts)
            cut(exchangeNamed(id));
    }

    void turnAway(const std::vector<Places::Cut>& cuts) {
        for (const auto& [id, why] : cuts) {
            Exchange& exchange = exchangeNamed(id);
            const auto [status, retryAfter] = refusal(exchange, {why});
            refuseAside(exchange, status, retryAfter);
        }
    }

    /// A login or a registration that the bounds on hashing leave without a place, answered at once.
    void refuseHashingPlace(Exchange& exchange, Reports::Refusal why) {
        exchange.holdsHashingPlace = false;
        exchange.refused = Protocol::Refused{why};
        resume(exchange);
    }

    static void notify(void* self, MHD_Connection* connection, void** context,
                       MHD_ConnectionNotificationCode code) {
        Server& server = *static_cast<Server*>(self);
        guarded([&] { server.notice(connection, context, code); },
                // Without an exchange, the connection gets no further.
                [&] {
                    shutdown(
                        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd,
                        SHUT_RDWR);
                });
    }

    void notice(MHD_Connection* connection, void** context, MHD_ConnectionNotificationCode code) {
        if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            places.close(reinterpret_cast<Places::Id>(connection));
            exchanges.erase(connection);
            return;
        }
        const MHD_ConnectionInfo* socket =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        const MHD_ConnectionInfo* address =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        const std::string from = plainAddress(numbersOf(address->client_addr).first);
        Exchange& exchange =
            exchanges
                .try_emplace(connection, Exchange{.connection = connection,
                                                  .socket = socket->connect_fd,
                                                  .isFromProxy = !proxy.empty() && from == proxy})
                .first->second;
        *context = &exchange;
        turnAway(places.open(idOf(exchange), from, exchange.isFromProxy, std::chrono::steady_clock::now()));
    }

    static Exchange* exchangeOf(MHD_Connection* connection) {
        return static_cast<Exchange*>(
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT)->socket_context);
    }

    /// Keeps the path as it was sent: the library would decode it, and it would lose where its segments end.
    static void* begin(void*, const char* target, MHD_Connection* connection) {
        if (Exchange* exchange = exchangeOf(connection))
            guarded([&] { exchange->target = target; }, [&] { cut(*exchange); });
        return nullptr;
    }

    static MHD_Result dispatch(void* self, MHD_Connection* connection, const char*, const char* method,
                               const char*, const char* data, size_t* size, void**) {
        Exchange* exchange = exchangeOf(connection);
        if (!exchange)
            return MHD_NO;
        return guarded([&] { return static_cast<Server*>(self)->handle(*exchange, method, data, size); },
                       [&] { return respond(connection, kInternalError); });
    }

    MHD_Result handle(Exchange& exchange, std::string_view method, const char* data, size_t* size) {
        MHD_Connection* connection = exchange.connection;
        switch (exchange.stage) {
        case Stage::Arriving: {
            if (exchange.isCut)
                return MHD_NO;
            if (headLength(connection) > kLongestHead)
                return respond(connection, kHeadTooLarge);
            if (method != MHD_HTTP_METHOD_POST)
                return respond(connection, kNotFound);
            if (statedLength(connection).value_or(0) > kLongestBody)
                return respond(connection, kBodyTooLarge);
            if (const auto refusal =
                    places.head(idOf(exchange), exchange.isFromProxy ? lastForwarded(forwardedFor(connection))
                                                                     : std::nullopt))
                return refuse(exchange, {*refusal});
            if (Protocol::needsHash(exchange.target)) {
                const Protocol::Head head = protocol.atHead(places.clientOf(idOf(exchange)), exchange.target);
                if (head.refused)
                    return refuse(exchange, *head.refused);
                exchange.isHome = head.isHome;
            }
            if (const char* hostHeader =
                    MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_HOST))
                exchange.hostHeader = hostHeader;
            exchange.stage = Stage::Receiving;
            return MHD_YES;
        }
        case Stage::Receiving:
            if (exchange.isCut)
                return MHD_NO;
            if (*size > 0) {
                if (exchange.body.size() + *size > kLongestBody) {
                    places.cut(idOf(exchange));
                    refuseAside(exchange, kBodyTooLarge);
                    return MHD_NO;
                }
                exchange.body.append(data, *size);
                *size = 0;
                return MHD_YES;
            }
            exchange.stage = Stage::Working;
            MHD_suspend_connection(connection);
            guarded([&] { work(exchange); },
                    [&] {
                        exchange.status = kInternalError;
                        resume(exchange);
                    });
            return MHD_YES;
        case Stage::Working:
            if (std::exchange(exchange.holdsHashingPlace, false))
                places.hashed(idOf(exchange), std::chrono::steady_clock::now());
            if (isStopping)
                return MHD_NO;
            if (exchange.refused)
                return refuse(exchange, *exchange.refused);
            return respond(connection, exchange.status, exchange.reply);
        }
        return MHD_NO;
    }

    /// Its request is whole: a hashing place for a login or a registration, then a worker.
    void work(Exchange& exchange) {
        // The workers may not read the rules, which the loop alone changes.
        exchange.client = places.clientOf(idOf(exchange));
        if (Protocol::needsHash(exchange.target)) {
            const auto [refusal, displaced] = places.hash(
                idOf(exchange), exchange.isHome, std::chrono::steady_clock::now(), [this](Places::Id id) {
                    return hashingWorkers->withdraw(exchangeNamed(id).client, exchangeNamed(id).ticket);
                });
            if (displaced)
                refuseHashingPlace(exchangeNamed(*displaced), Reports::Refusal::Displaced);
            if (refusal)
                return refuseHashingPlace(exchange, *refusal);
            exchange.holdsHashingPlace = true;
        } else {
            places.work(idOf(exchange));
        }
        Turns::Job job = [this, &exchange] {
            if (!isStopping)
                answer(exchange);
            resume(exchange);
        };
        // A login from home waits for no stranger's hash.
        exchange.ticket = (exchange.holdsHashingPlace ? hashingWorkers : workers)
                              ->add(exchange.client, std::move(job), exchange.isHome);
    }

    /// On a worker.
    void answer(Exchange& exchange) {
        guarded(
            [&] {
                auto [status, reply, refused] =
                    protocol.answer({exchange.client, exchange.hostHeader, exchange.target, exchange.body});
                exchange.status = status;
                exchange.reply = std::move(reply);
                exchange.refused = refused;
            },
            [&] { exchange.status = kInternalError; });
    }

    /// Lets the library send the reply that a worker has left.
    void resume(const Exchange& exchange) {
        MHD_resume_connection(exchange.connection);
        // Without a thread of its own, the library would not notice.
        eventfd_write(wake, 1);
    }

    /// The address whose connections are a proxy's, or nothing.
    std::string proxy;
    /// Only the loop's thread touches these.
    Places places;
    std::unordered_map<MHD_Connection*, Exchange> exchanges;
    Protocol protocol;
    int listener;
    std::atomic<bool> isStopping = false;
    int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    MHD_Daemon* daemon = nullptr;
    std::unique_ptr<Turns> workers;
    std::unique_ptr<Turns> hashingWorkers;
    std::thread loop;
};

Service::Service(const Options& options) : server(std::make_unique<Server>(options)) {}

Service::~Service() = default;

int Service::port() const {
    return server->port;
}

std::string Service::address() const {
    return addressAt(server->host, port());
}

std::string addressAt(const std::string& host, int port) {
    const bool isIpv6 = host.find(':') != std::string::npos;
    return fmt::format("http://{}:{}{}", isIpv6 ? '[' + host + ']' : host, port, kBasePath);
}

} // namespace service
