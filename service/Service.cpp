#include "service/Service.h"

#include "service/Log.h"
#include "service/Protocol.h"
#include "service/Turns.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <microhttpd.h>
#include <netdb.h>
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

using namespace std::chrono_literals;
using Instant = std::chrono::steady_clock::time_point;

/// For the time, the ranking and the scores, which need no hash and so never wait behind one.
constexpr size_t kWorkers = 4;
/// One hash at a time, whoever asks: a flood holds no more memory than one, and the addresses take turns.
constexpr size_t kHashingWorkers = 1;
/// The game's requests are under 100 bytes; these bounds leave room for a proxy's headers.
constexpr size_t kLongestHead = 16 * 1024;
constexpr size_t kLongestBody = 4 * 1024;
/// What the library may keep for one connection: the head, and its own records of it.
constexpr size_t kConnectionMemory = 2 * kLongestHead;
/// From its connection, a request must be whole within this time, however steadily it trickles in.
constexpr auto kPatience = 10s;
/// The places for connections whose heads have not come, and for the requests that need no hash.
constexpr unsigned kMostConnections = 256;
/// The places for logins and registrations, which no other request gives up its place to. One from an
/// address with none waiting waits for one hash of each at most: under two seconds where a hash takes 50 ms.
constexpr unsigned kMostHashing = 32;
/// The library's own cap, which holds new connections back unanswered, is only reached in the moment before
/// those beyond the places are shut.
constexpr unsigned kMostSockets = 2 * (kMostConnections + kMostHashing);
/// A game sends one request at a time, and a few games may share an address.
constexpr unsigned kMostConnectionsPerAddress = 16;
/// The logins and registrations that an address may have on their way at once: one being hashed, one
/// waiting. A flood of them keeps the others' turns at hashing short, and holds no connection long.
constexpr unsigned kMostHashingPerAddress = 2;
/// How long the service remembers what each address asked for, and how many addresses it remembers in that
/// time.
constexpr auto kMemory = 10s;
constexpr size_t kMostRemembered = 4096;

constexpr unsigned kNotFound = 404;
constexpr unsigned kBodyTooLarge = 413;
constexpr unsigned kHeadTooLarge = 431;
constexpr unsigned kInternalError = 500;
constexpr unsigned kBusy = 503;

/// One line on stderr, if it can be written.
void logLine(std::string_view what) noexcept {
    try {
        writeLine(STDERR_FILENO, fmt::format("service: {}\n", what));
    } catch (...) {
        writeLine(STDERR_FILENO, "service: a failure that could not be described\n");
    }
}

/// Runs a part of the service that the library or a worker calls, which no exception may leave: it is
/// logged, and the fallback's result stands for the part's.
template <typename Part, typename Fallback>
auto guarded(Part part, Fallback fallback) noexcept -> decltype(part()) {
    try {
        return part();
    } catch (const std::exception& error) {
        logLine(error.what());
    } catch (...) {
        logLine("an unknown failure");
    }
    return fallback();
}

/// Why a socket could not take an address: the common causes in the owner's words, and the rest as the system
/// words them.
std::string whyNotListening(int error) {
    constexpr struct {
        int error;
        const char* reason;
    } kReasons[] = {
        {EADDRINUSE, "the port is taken"},
        {EADDRNOTAVAIL, "the address is not one of this machine's"},
        {EACCES, "a port below 1024 needs the right to bind it"},
    };
    for (const auto& [known, reason] : kReasons)
        if (error == known)
            return reason;
    return std::strerror(error);
}

/// A socket that listens on the address, with SO_REUSEADDR alone: with SO_REUSEPORT a second service would
/// share the port unnoticed.
int listenOn(const std::string& host, int port) {
    const auto failure = [&](const std::string& reason) {
        return std::runtime_error(fmt::format("cannot listen on {}, port {}: {}", host, port, reason));
    };
    const addrinfo hints{.ai_flags = AI_PASSIVE | AI_NUMERICSERV, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (const int lookup = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
        lookup != 0)
        throw failure(gai_strerror(lookup));
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, freeaddrinfo);
    int firstError = 0;
    for (const addrinfo* address = found; address; address = address->ai_next) {
        const int listener = socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int yes = 1;
        if (listener >= 0 && setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
            bind(listener, address->ai_addr, address->ai_addrlen) == 0 && listen(listener, SOMAXCONN) == 0)
            return listener;
        firstError = firstError ? firstError : errno;
        if (listener >= 0)
            close(listener);
    }
    throw failure(whyNotListening(firstError));
}

/// The address, with an IPv4 one in its IPv6 form given as itself.
std::string plainAddress(const std::string& address) {
    in6_addr ipv6{};
    if (inet_pton(AF_INET6, address.c_str(), &ipv6) != 1 || !IN6_IS_ADDR_V4MAPPED(&ipv6))
        return address;
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &ipv6.s6_addr[12], text, sizeof text);
    return text;
}

/// Whom the bounds of an address hold: an IPv4 address, or the /64 of an IPv6 one, which one machine may hold
/// whole. Anything else that a proxy names is taken as it is.
std::string peerOf(const std::string& address) {
    std::string plain = plainAddress(address);
    in6_addr ipv6{};
    if (inet_pton(AF_INET6, plain.substr(0, plain.find('%')).c_str(), &ipv6) != 1)
        return plain;
    std::fill(std::begin(ipv6.s6_addr) + 8, std::end(ipv6.s6_addr), 0);
    char text[INET6_ADDRSTRLEN] = "";
    inet_ntop(AF_INET6, &ipv6, text, sizeof text);
    return std::string(text) + "/64";
}

/// How often each address has done something lately, over one or two spans of kMemory: which of those who are
/// alike now has asked the most. Beyond the addresses that it can remember, one counts as having done the
/// most.
class Lately {
public:
    void add(const std::string& peer, Instant now) {
        if (now - since >= kMemory) {
            before = std::exchange(lately, {});
            since = now;
        }
        if (lately.size() < kMostRemembered || lately.contains(peer))
            ++lately[peer];
    }

    unsigned of(const std::string& peer) const {
        const auto lateCount = lately.find(peer);
        if (lateCount == lately.end() && lately.size() >= kMostRemembered)
            return UINT_MAX;
        const auto earlierCount = before.find(peer);
        return (lateCount == lately.end() ? 0 : lateCount->second) +
               (earlierCount == before.end() ? 0 : earlierCount->second);
    }

private:
    std::unordered_map<std::string, unsigned> lately;
    std::unordered_map<std::string, unsigned> before;
    Instant since{};
};

/// The address and the port of a socket address, as numbers.
std::pair<std::string, std::string> numbersOf(const sockaddr* address) {
    char host[NI_MAXHOST] = "";
    char port[NI_MAXSERV] = "";
    const socklen_t size = address->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    getnameinfo(address, size, host, sizeof host, port, sizeof port, NI_NUMERICHOST | NI_NUMERICSERV);
    return {host, port};
}

/// The numeric form of an address, which is how a connection's own address is given.
std::string numericAddress(const std::string& address) {
    const addrinfo hints{.ai_flags = AI_NUMERICHOST};
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0)
        throw std::runtime_error(fmt::format("{} is not an address", address));
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, freeaddrinfo);
    return numbersOf(found->ai_addr).first;
}

/// The length of the request line and the headers, as the library read them: a NUL in a header hides what
/// follows it from anything that measures the texts.
size_t headLength(MHD_Connection* connection) {
    return MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE)->header_size;
}

/// The client that a proxy names last in X-Forwarded-For, which is the one that the proxy itself saw;
/// nothing when it names none.
std::optional<std::string> forwardedClient(MHD_Connection* connection) {
    std::string_view last;
    MHD_get_connection_values_n(
        connection, MHD_HEADER_KIND,
        [](void* found, MHD_ValueKind, const char* name, size_t, const char* value, size_t valueSize) {
            if (value && strcasecmp(name, "X-Forwarded-For") == 0)
                *static_cast<std::string_view*>(found) = {value, valueSize};
            return MHD_YES;
        },
        &last);
    last.remove_prefix(std::min(last.size(), last.rfind(',') + 1));
    constexpr std::string_view kBlanks = " \t";
    last.remove_prefix(std::min(last.size(), last.find_first_not_of(kBlanks)));
    last.remove_suffix(last.size() - std::min(last.size(), last.find_last_not_of(kBlanks) + 1));
    if (last.empty())
        return std::nullopt;
    return std::string(last);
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
            proxy.empty() ? kMostConnectionsPerAddress : 0, MHD_OPTION_CONNECTION_TIMEOUT,
            unsigned(kPatience.count()), MHD_OPTION_NOTIFY_CONNECTION, &Server::notify, this,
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
        hashingWorkers = std::make_unique<Turns>(kHashingWorkers);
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
    struct Visit {
        MHD_Connection* connection;
        int socket;
        Instant deadline;
        bool isCut = false;
        /// The client, as peerOf gives it: the connection's address, or once the head is in, the one that the
        /// proxy names.
        std::string peer;
        bool isFromProxy = false;
        /// Whether it is in its peer's counts yet, and has one of the hashing places.
        bool isCounted = false;
        bool isHashing = false;
        /// Its hashing job, once it waits for one.
        Turns::Ticket ticket = 0;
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

    /// Before the body's end, the library takes no reply, so one for a body that grows on unstated goes out
    /// beside it. The library has sent nothing but perhaps a 100 Continue, and the reply fits in the socket's
    /// empty buffer.
    static void refuseMidway(Visit& visit, unsigned status) {
        const std::string reply =
            fmt::format("HTTP/1.1 {} {}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", status,
                        MHD_get_reason_phrase_for(status));
        send(visit.socket, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        cut(visit);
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
                cutAndRemember(visit);
    }

    static bool holdsPlace(const Visit& visit) { return !visit.isCut && !visit.isHashing; }

    /// When every place is taken, the address that holds the most gives up the one of its requests that has
    /// been sending the longest, so that a flood from many addresses cannot keep out one that holds few. Of
    /// addresses that hold as many, the one that has had the most cut lately gives it up.
    void makeRoom() {
        if (std::ranges::count_if(visits, [](const auto& entry) { return holdsPlace(entry.second); }) <=
            kMostConnections)
            return;
        std::unordered_map<std::string_view, std::pair<unsigned, unsigned>> claims;
        for (const auto& [connection, visit] : visits)
            if (holdsPlace(visit))
                ++claims[visit.peer].first;
        for (auto& [peer, claim] : claims)
            claim.second = cuts.of(std::string(peer));
        const auto givesFirst = [&](const Visit& visit, const Visit& other) {
            return claims[visit.peer] > claims[other.peer] ||
                   (claims[visit.peer] == claims[other.peer] && visit.deadline < other.deadline);
        };
        Visit* given = nullptr;
        for (auto& [connection, visit] : visits)
            if (holdsPlace(visit) && isWaitedFor(visit) && (!given || givesFirst(visit, *given)))
                given = &visit;
        if (given)
            cutAndRemember(*given);
    }

    void cutAndRemember(Visit& visit) {
        cuts.add(visit.peer, std::chrono::steady_clock::now());
        cut(visit);
    }

    /// How strongly an address holds on to the hashing places: by those it has, then by how many it has
    /// asked for lately.
    std::pair<unsigned, unsigned> hashingClaim(const std::string& peer) const {
        return {peers.at(peer).hashing, asks.of(peer)};
    }

    /// Gives the request a hashing place, when all are taken the place of a waiting one from the address
    /// with the strongest claim, so that an address with nothing waiting always gets its turn soon. False
    /// when no other address has a stronger claim than the request's own.
    bool admitHashing(Visit& visit) {
        asks.add(visit.peer, std::chrono::steady_clock::now());
        if (peers.at(visit.peer).hashing >= kMostHashingPerAddress ||
            (hashingRequests >= kMostHashing && !makeHashingRoom(hashingClaim(visit.peer))))
            return false;
        ++peers.at(visit.peer).hashing;
        ++hashingRequests;
        visit.isHashing = true;
        return true;
    }

    /// Answers a waiting hashing request 503 at once, the latest of the address with the strongest claim,
    /// when that is stronger than the newcomer's would be with a place: a swap of equals gains nobody.
    bool makeHashingRoom(std::pair<unsigned, unsigned> newcomer) {
        ++newcomer.first;
        struct Waiting {
            std::pair<unsigned, unsigned> claim;
            Visit* visit;
        };
        std::vector<Waiting> stronger;
        for (auto& [connection, visit] : visits)
            if (visit.isHashing && !visit.isCut)
                if (const auto claim = hashingClaim(visit.peer); claim > newcomer)
                    stronger.push_back({claim, &visit});
        std::ranges::sort(stronger, std::greater(), [](const Waiting& waiting) {
            return std::pair(waiting.claim, waiting.visit->deadline);
        });
        for (const auto& [claim, visit] : stronger) {
            if (visit->stage == Stage::Receiving) {
                release(*visit);
                refuseMidway(*visit, kBusy);
                return true;
            }
            // One that is being hashed, or has been, keeps its place.
            if (hashingWorkers->withdraw(visit->peer, visit->ticket)) {
                release(*visit);
                visit->status = kBusy;
                resume(*visit);
                return true;
            }
        }
        return false;
    }

    /// Gives its hashing place back.
    void release(Visit& visit) {
        if (!visit.isHashing)
            return;
        --peers.at(visit.peer).hashing;
        --hashingRequests;
        visit.isHashing = false;
    }

    static void notify(void* self, MHD_Connection* connection, void** context,
                       MHD_ConnectionNotificationCode code) {
        Server& server = *static_cast<Server*>(self);
        guarded([&] { server.notice(connection, context, code); },
                // Without a visit, the connection gets no further.
                [&] {
                    shutdown(
                        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd,
                        SHUT_RDWR);
                });
    }

    void notice(MHD_Connection* connection, void** context, MHD_ConnectionNotificationCode code) {
        if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            if (const auto closed = visits.find(connection); closed != visits.end()) {
                uncount(closed->second);
                visits.erase(closed);
            }
            return;
        }
        const MHD_ConnectionInfo* socket =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        const MHD_ConnectionInfo* address =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        Visit& visit =
            visits
                .try_emplace(connection, Visit{.connection = connection,
                                               .socket = socket->connect_fd,
                                               .deadline = std::chrono::steady_clock::now() + kPatience})
                .first->second;
        *context = &visit;
        const std::string from = plainAddress(numbersOf(address->client_addr).first);
        visit.peer = peerOf(from);
        visit.isFromProxy = !proxy.empty() && from == proxy;
        // The proxy's connections count once their heads say for whom.
        if (!visit.isFromProxy && !count(visit))
            cut(visit);
        makeRoom();
    }

    /// False when the peer has as many connections as it may have.
    bool count(Visit& visit) {
        Counts& counts = peers[visit.peer];
        if (counts.connections >= kMostConnectionsPerAddress)
            return false;
        ++counts.connections;
        visit.isCounted = true;
        return true;
    }

    void uncount(Visit& visit) {
        if (!visit.isCounted)
            return;
        release(visit);
        const auto counts = peers.find(visit.peer);
        --counts->second.connections;
        if (counts->second.connections == 0)
            peers.erase(counts);
    }

    static Visit* visitOf(MHD_Connection* connection) {
        return static_cast<Visit*>(
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT)->socket_context);
    }

    /// Keeps the path as it was sent: the library would decode it, and it would lose where its segments end.
    static void* begin(void*, const char* target, MHD_Connection* connection) {
        if (Visit* visit = visitOf(connection))
            guarded([&] { visit->target = target; }, [&] { cut(*visit); });
        return nullptr;
    }

    static MHD_Result dispatch(void* self, MHD_Connection* connection, const char*, const char* method,
                               const char*, const char* data, size_t* size, void**) {
        Visit* visit = visitOf(connection);
        if (!visit)
            return MHD_NO;
        return guarded([&] { return static_cast<Server*>(self)->handle(*visit, method, data, size); },
                       [&] { return respond(connection, kInternalError); });
    }

    MHD_Result handle(Visit& visit, std::string_view method, const char* data, size_t* size) {
        MHD_Connection* connection = visit.connection;
        switch (visit.stage) {
        case Stage::Arriving: {
            if (visit.isCut)
                return MHD_NO;
            if (headLength(connection) > kLongestHead)
                return respond(connection, kHeadTooLarge);
            if (method != MHD_HTTP_METHOD_POST)
                return respond(connection, kNotFound);
            if (statedLength(connection).value_or(0) > kLongestBody)
                return respond(connection, kBodyTooLarge);
            if (visit.isFromProxy) {
                visit.peer = peerOf(forwardedClient(connection).value_or(proxy));
                if (!count(visit))
                    return respond(connection, kBusy);
            }
            if (Protocol::needsHash(visit.target) &&
                (protocol.isHeldBack(visit.peer, visit.target) || !admitHashing(visit))) {
                protocol.reports.refused(Reports::Refusal::Busy, visit.peer, Instant::clock::now());
                return respond(connection, kBusy);
            }
            if (const char* hostHeader =
                    MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_HOST))
                visit.hostHeader = hostHeader;
            visit.stage = Stage::Receiving;
            return MHD_YES;
        }
        case Stage::Receiving:
            if (visit.isCut)
                return MHD_NO;
            if (*size > 0) {
                if (visit.body.size() + *size > kLongestBody) {
                    refuseMidway(visit, kBodyTooLarge);
                    return MHD_NO;
                }
                visit.body.append(data, *size);
                *size = 0;
                return MHD_YES;
            }
            visit.stage = Stage::Working;
            MHD_suspend_connection(connection);
            guarded(
                [&] {
                    visit.ticket =
                        (visit.isHashing ? hashingWorkers : workers)->add(visit.peer, [this, &visit] {
                            if (!isStopping)
                                answer(visit);
                            resume(visit);
                        });
                },
                [&] {
                    visit.status = kInternalError;
                    resume(visit);
                });
            return MHD_YES;
        case Stage::Working: return isStopping ? MHD_NO : respond(connection, visit.status, visit.reply);
        }
        return MHD_NO;
    }

    /// On a worker.
    void answer(Visit& visit) {
        guarded(
            [&] {
                auto [status, reply] =
                    protocol.answer({visit.peer, visit.hostHeader, visit.target, visit.body});
                visit.status = status;
                visit.reply = std::move(reply);
            },
            [&] { visit.status = kInternalError; });
    }

    /// Lets the library send the reply that a worker has left.
    void resume(const Visit& visit) {
        MHD_resume_connection(visit.connection);
        // Without a thread of its own, the library would not notice.
        eventfd_write(wake, 1);
    }

    /// What a client has at the service.
    struct Counts {
        unsigned connections = 0;
        unsigned hashing = 0;
    };

    /// The address whose connections are a proxy's, or nothing.
    std::string proxy;
    Protocol protocol;
    int listener;
    std::atomic<bool> isStopping = false;
    int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    MHD_Daemon* daemon = nullptr;
    /// Only the loop's thread touches these.
    std::unordered_map<MHD_Connection*, Visit> visits;
    std::unordered_map<std::string, Counts> peers;
    unsigned hashingRequests = 0;
    /// The hashing requests of each address, and its requests cut to make room or for being late.
    Lately asks;
    Lately cuts;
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
