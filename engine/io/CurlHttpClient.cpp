#include "engine/io/CurlHttpClient.h"

#include "engine/core/Error.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace engine {
namespace {

/// A peer that has just answered tells soon whether it speaks the other scheme.
constexpr std::chrono::seconds kLongestProbe{3};

/// One request on its way, and then its outcome.
struct Transfer {
    HttpRequest request;
    HttpReply reply;
    CURLcode result = CURLE_FAILED_INIT;
    std::array<char, CURL_ERROR_SIZE> failure{}; ///< what went wrong, in more words than the result has
    Handle<CURL, curl_easy_cleanup> easy;
    /// The address under the other scheme, while the peer is asked whether it speaks that.
    std::string probe;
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

bool isHttps(std::string_view url) {
    return url.starts_with("https:");
}

bool isOnThisComputer(std::string_view url) {
    return url.starts_with("http://127.0.0.1:") || url.starts_with("http://localhost:");
}

/// The file of certificates that a player trusts in place of the system's, such as a service's own.
struct TrustFile {
    std::string_view variable; ///< that named it
    std::string path;          ///< empty for the system's
};

/// The file named in the first of the variables that the curl tool reads.
TrustFile trustFile() {
    for (const char* variable : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"})
        if (const char* file = std::getenv(variable); file && *file)
            return {variable, file};
    return {};
}

/// What either kind of transfer needs.
void configureAddress(CURL* easy, const std::string& url) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    if (isOnThisComputer(url))
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    // Requests are minutes apart, and an idle connection would only tie up the peer.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    // A name lookup that hangs is left behind, not waited for.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
}

void configure(Transfer& transfer, HttpTimeouts timeouts, const TrustFile& certificates) {
    CURL* easy = transfer.easy.get();
    const HttpRequest& request = transfer.request;
    configureAddress(easy, request.url);
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.reply.body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.failure.data());
    if (!certificates.path.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, certificates.path.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }

    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeouts.connect.count()));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeouts.read.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>((timeouts.connect + timeouts.read).count()));
}

/// Asks the peer only whether it speaks the probe's scheme: an https one for a handshake, whoever signed its
/// certificate, and an http one for the head of its root.
void configureProbe(Transfer& transfer) {
    CURL* easy = transfer.easy.get();
    configureAddress(easy, transfer.probe);
    if (isHttps(transfer.probe))
        curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L);
    else
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(kLongestProbe.count()));
}

/// The host and port of the address under the other scheme, with nothing of its path or of a password: empty
/// when it has none.
std::string underOtherScheme(const std::string& url) {
    const Handle<CURLU, curl_url_cleanup> parts(curl_url());
    char* port = nullptr;
    if (curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parts.get(), CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) != CURLUE_OK)
        return "";
    curl_url_set(parts.get(), CURLUPART_PORT, port, 0);
    curl_free(port);
    curl_url_set(parts.get(), CURLUPART_SCHEME, isHttps(url) ? "http" : "https", 0);
    for (const CURLUPart part :
         {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS, CURLUPART_QUERY, CURLUPART_FRAGMENT})
        curl_url_set(parts.get(), part, nullptr, 0);
    curl_url_set(parts.get(), CURLUPART_PATH, "/", 0);
    char* whole = nullptr;
    if (curl_url_get(parts.get(), CURLUPART_URL, &whole, 0) != CURLUE_OK)
        return "";
    std::string probe = whole;
    curl_free(whole);
    return probe;
}

/// Whether no certificate that this computer trusts vouches for the peer's, as opposed to one that does, but
/// for another name or time. The codes are those of OpenSSL, through which this curl speaks TLS.
bool isUnvouched(CURL* easy) {
    long verified = X509_V_OK;
    curl_easy_getinfo(easy, CURLINFO_SSL_VERIFYRESULT, &verified);
    switch (verified) {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN: return true;
    default: return false;
    }
}

HttpOutcome outcomeOf(CURL* easy, CURLcode result, const TrustFile& certificates) {
    switch (result) {
    case CURLE_OK: return HttpOutcome::Answered;
    case CURLE_PEER_FAILED_VERIFICATION:
        return !certificates.path.empty() && isUnvouched(easy) ? HttpOutcome::OtherCertificate
                                                               : HttpOutcome::Untrusted;
    case CURLE_SSL_CACERT_BADFILE: return HttpOutcome::NoTrustFile;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST: return HttpOutcome::UnknownName;
    case CURLE_COULDNT_CONNECT: return HttpOutcome::Refused;
    case CURLE_OPERATION_TIMEDOUT: return HttpOutcome::TimedOut;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR: return HttpOutcome::Garbled;
    case CURLE_UNSUPPORTED_PROTOCOL: { // also for an answer of HTTP/0.9, which came from somewhere
        const char* peer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIMARY_IP, &peer);
        return peer && *peer ? HttpOutcome::Garbled : HttpOutcome::Failed;
    }
    default: return HttpOutcome::Failed;
    }
}

/// The whole seconds of the reply's one Retry-After, when it gives them; 0 otherwise.
std::chrono::seconds retryAfterOf(CURL* easy) {
    curl_header* header = nullptr;
    if (curl_easy_header(easy, "Retry-After", 0, CURLH_HEADER, -1, &header) != CURLHE_OK ||
        header->amount != 1)
        return {};
    const std::string_view value = header->value;
    std::chrono::seconds::rep seconds = 0;
    const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (failure != std::errc() || end != value.data() + value.size() || seconds < 0)
        return {};
    return std::chrono::seconds(seconds);
}

/// Whether the peer may speak the other scheme: a TLS handshake that fails, or a plain answer that is none or
/// no HTTP, or a 400, which a TLS port gives to plain HTTP.
bool mayWantOtherScheme(const Transfer& transfer) {
    constexpr long kBadRequest = 400;
    if (isHttps(transfer.request.url))
        return transfer.result == CURLE_SSL_CONNECT_ERROR;
    return (transfer.reply.outcome == HttpOutcome::Garbled && transfer.result != CURLE_PARTIAL_FILE) ||
           (transfer.result == CURLE_OK && transfer.reply.status == kBadRequest);
}

} // namespace

/// Drives all open transfers from one thread.
class CurlHttpClient::Worker {
public:
    explicit Worker(HttpTimeouts limits) : timeouts(limits), certificates(trustFile()) {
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
        transfer->easy.reset(curl_easy_init());
        configure(*transfer, timeouts, certificates);
        add(std::move(transfer));
    }

    void add(std::unique_ptr<Transfer> transfer) {
        CURL* easy = transfer->easy.get();
        open.emplace(easy, std::move(transfer));
        if (curl_multi_add_handle(multi.get(), easy) != CURLM_OK)
            end(easy, CURLE_FAILED_INIT);
    }

    void end(CURL* easy, CURLcode result) {
        curl_multi_remove_handle(multi.get(), easy);
        auto transfer = std::move(open.extract(easy).mapped());
        if (!transfer->probe.empty()) {
            if (result == CURLE_OK)
                speaksOtherScheme(*transfer);
        } else {
            transfer->result = result;
            transfer->reply.outcome = outcomeOf(easy, result, certificates);
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            transfer->reply.status = static_cast<int>(status);
            transfer->reply.retryAfter = retryAfterOf(easy);
            transfer->reply.trustFileVariable = certificates.variable;
            if (mayWantOtherScheme(*transfer))
                if (std::string probe = underOtherScheme(transfer->request.url); !probe.empty()) {
                    transfer->probe = std::move(probe);
                    transfer->easy.reset(curl_easy_init());
                    configureProbe(*transfer);
                    add(std::move(transfer));
                    return;
                }
        }
        transfer->easy.reset();
        completed.put(std::move(transfer));
    }

    static void speaksOtherScheme(Transfer& transfer) {
        const bool wantsTls = isHttps(transfer.probe);
        transfer.reply.outcome = wantsTls ? HttpOutcome::WantsTls : HttpOutcome::WantsPlain;
        const std::string_view said = wantsTls ? "the peer speaks https" : "the peer speaks plain http";
        std::ranges::copy(said, transfer.failure.begin());
        transfer.failure[said.size()] = '\0';
    }

    HttpTimeouts timeouts;
    TrustFile certificates;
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
    if (transfer->reply.outcome != HttpOutcome::Answered) {
        // The address stays out of the log, since its path may hold a password.
        const std::string_view failure = transfer->failure.data();
        logLine("request {} failed: {}", transfer->reply.ticket,
                failure.empty() ? curl_easy_strerror(transfer->result) : failure);
        transfer->reply.body.clear();
        transfer->reply.status = 0;
        transfer->reply.retryAfter = {};
    }
    return std::move(transfer->reply);
}

} // namespace engine
