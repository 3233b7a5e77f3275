#include "engine/io/CurlHttpClient.h"

#include "engine/core/Error.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"

#include <curl/curl.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace engine {
namespace {

/// One request on its way, and then its outcome.
struct Transfer {
    HttpRequest request;
    HttpReply reply;
    CURLcode result = CURLE_FAILED_INIT;
    std::array<char, CURL_ERROR_SIZE> failure{}; ///< what went wrong, in more words than the result has
    Handle<CURL, curl_easy_cleanup> easy;
};

/// Hands transfers from one thread to another.
class Mailbox {
public:
    void put(std::unique_ptr<Transfer> transfer) {
        const std::scoped_lock lock(mutex);
        transfers.push_back(std::move(transfer));
    }

    std::unique_ptr<Transfer> take() {
        const std::scoped_lock lock(mutex);
        if (transfers.empty())
            return nullptr;
        auto first = std::move(transfers.front());
        transfers.pop_front();
        return first;
    }

private:
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> transfers;
};

std::size_t appendToBody(char* bytes, std::size_t, std::size_t count, void* destination) {
    auto& body = *static_cast<std::string*>(destination);
    if (body.size() + count > CurlHttpClient::kMostReplyBytes)
        return CURL_WRITEFUNC_ERROR;
    body.append(bytes, count);
    return count;
}

bool isOnThisComputer(std::string_view url) {
    return url.starts_with("http://127.0.0.1:") || url.starts_with("http://localhost:");
}

/// The file of certificates that a player trusts in place of the system's, such as a service's own, named in
/// the variables that the curl tool reads; empty for the system's.
std::string trustedCertificates() {
    for (const char* variable : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"})
        if (const char* file = std::getenv(variable); file && *file)
            return file;
    return {};
}

void configure(Transfer& transfer, HttpTimeouts timeouts, const std::string& certificates) {
    CURL* easy = transfer.easy.get();
    const HttpRequest& request = transfer.request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    if (isOnThisComputer(request.url))
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.reply.body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.failure.data());
    if (!certificates.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, certificates.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }

    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeouts.connect.count()));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeouts.read.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>((timeouts.connect + timeouts.read).count()));

    // Requests are minutes apart, and an idle connection would only tie up the peer.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    // A name lookup that hangs is left behind, not waited for.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
}

} // namespace

/// Drives all open transfers from one thread.
class CurlHttpClient::Worker {
public:
    explicit Worker(HttpTimeouts limits) : timeouts(limits), certificates(trustedCertificates()) {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK)
            multi.reset(curl_multi_init());
        if (!multi)
            throw Error("cannot start the network library");
        thread = std::jthread([this](const std::stop_token& stop) { run(stop); });
    }

    void wake() { curl_multi_wakeup(multi.get()); }

    Mailbox requested;
    Mailbox completed;

private:
    void run(const std::stop_token& stop) {
        constexpr int kLongestSleepMs = 60'000;
        const std::stop_callback onStop(stop, [this] { wake(); });
        while (!stop.stop_requested()) {
            while (auto transfer = requested.take())
                begin(std::move(transfer));
            int count = 0;
            curl_multi_perform(multi.get(), &count);
            while (const CURLMsg* message = curl_multi_info_read(multi.get(), &count))
                end(message->easy_handle, message->data.result);
            curl_multi_poll(multi.get(), nullptr, 0, kLongestSleepMs, nullptr);
        }
        while (!open.empty())
            end(open.begin()->first, CURLE_ABORTED_BY_CALLBACK);
    }

    void begin(std::unique_ptr<Transfer> transfer) {
        CURL* easy = curl_easy_init();
        transfer->easy.reset(easy);
        configure(*transfer, timeouts, certificates);
        open.emplace(easy, std::move(transfer));
        if (curl_multi_add_handle(multi.get(), easy) != CURLM_OK)
            end(easy, CURLE_FAILED_INIT);
    }

    void end(CURL* easy, CURLcode result) {
        curl_multi_remove_handle(multi.get(), easy);
        auto transfer = std::move(open.extract(easy).mapped());
        transfer->easy.reset();
        transfer->result = result;
        completed.put(std::move(transfer));
    }

    HttpTimeouts timeouts;
    std::string certificates;
    Handle<CURLM, curl_multi_cleanup> multi;
    std::map<CURL*, std::unique_ptr<Transfer>> open;
    std::jthread thread;
};

CurlHttpClient::CurlHttpClient(HttpTimeouts timeouts) : worker(std::make_unique<Worker>(timeouts)) {}

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::send(int ticket, HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->reply.ticket = ticket;
    worker->requested.put(std::move(transfer));
    worker->wake();
}

std::optional<HttpReply> CurlHttpClient::poll() {
    const auto transfer = worker->completed.take();
    if (!transfer)
        return std::nullopt;
    if (transfer->result != CURLE_OK) {
        // The address stays out of the log, since its path may hold a password.
        const std::string_view failure = transfer->failure.data();
        logLine("request {} failed: {}", transfer->reply.ticket,
                failure.empty() ? curl_easy_strerror(transfer->result) : failure);
        transfer->reply.body.clear();
    }
    return std::move(transfer->reply);
}

} // namespace engine
