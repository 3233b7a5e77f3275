/*
 * Finds out why a request to the service failed and tells the player once per cause.
 * checkedReply() wraps a request's handler so that each reply passes through
 * ServiceTrouble::check() before the handler gets the body. There causeOf() judges the transfer
 * first, then the HTTP status, then the body, and the cause picks the line to show. The set of
 * causes already told lasts as long as the ServiceTrouble instance.
 */
#include "Classes/online/ServiceTrouble.h"

#include "Classes/foundation/GameApplication.h"
#include "Classes/online/ServiceConfig.h"
#include "Classes/online/ServiceReply.h"

namespace cirrus {
namespace {

/// What the service answers to a signature or a score digest that isn't right.
constexpr int kRefused = 1005;

// The values are the indices of kLines, so a new cause and its line must go in at the same
// position in both.
enum Cause {
    kUnreachable,
    kUntrusted,
    kNoTrustFile,
    kOtherCertificate,
    kUnknownName,
    kRefusedConnection,
    kTimedOut,
    kWantsTls,
    kWantsPlain,
    kProxyFindsNoService,
    kBusy,
    kNameWaits,
    kSignUpsSpent,
    kProxyWaitedInVain,
    kKeysDiffer,
    kNotTheService,
};

/// For each cause, what the player reads: {0} is the service's address without its path, {1} the status, {2}
/// the variable that names the file of certificates to trust and {3} how long the service asks the game to
/// wait.
constexpr std::string_view kLines[] = {
    "the ranking at {0} can't be reached; start the game with --verbose to see why",
    "the ranking at {0} can't be reached: its certificate is not one that this computer trusts. Start the "
    "game with CURL_CA_BUNDLE naming the certificate file that came with the service, as in "
    "CURL_CA_BUNDLE=$PWD/cirrus.crt",
    "the ranking at {0} can't be reached: the certificate file that CURL_CA_BUNDLE (or SSL_CERT_FILE) "
    "names can't be read. Name the file that came with the service, by its full path",
    "the ranking at {0} can't be reached: the certificate file that {2} names is not the one that the "
    "service uses now. Ask whoever runs it for the service's new cirrus.crt, and put that in its place",
    "the ranking at {0} can't be reached: its name is not known here. Check the name in CIRRUS_SERVICE",
    "the ranking at {0} can't be reached: nothing answers there. Check the port in CIRRUS_SERVICE, or ask "
    "whoever runs the service to start it",
    "the ranking at {0} did not answer in time. Check the network, or ask whoever runs the service",
    "the ranking at {0} answers in https: begin the address in CIRRUS_SERVICE with https:// in place of "
    "http://",
    "the ranking at {0} answers in plain http, not https: use the service's https address, or begin the "
    "address in CIRRUS_SERVICE with http:// in place of https://",
    "the ranking at {0} is down: the proxy there can't reach the service behind it (HTTP {1}). Ask whoever "
    "runs the service to start it again",
    "the ranking at {0} is busy (HTTP {1}). Try again in {3}; if it stays busy, tell whoever runs it",
    "the ranking at {0} holds back logins to this name for now: it has had too many wrong passwords lately. "
    "Log in again in {3}, with the right password",
    "the ranking at {0} takes no more accounts from this computer's network address for now: too many were "
    "made from it this hour. Register again in {3}, or log in to an account that you have",
    "the ranking at {0} is not answering: the proxy there waited for the service behind it in vain (HTTP "
    "{1}). Ask whoever runs the service to look at it",
    "the ranking at {0} refuses this game's signature: CIRRUS_APP_ID, CIRRUS_SECRET_KEY or "
    "CIRRUS_SCORE_SALT is not the service's. Source its keys file again, as in . ./service-keys.env, and "
    "start the game anew",
    "what answers at {0} is not the ranking service (HTTP {1}). Check the address in CIRRUS_SERVICE, path "
    "and all",
};
// This catches a cause without a line or a line without a cause, but not two lines in the wrong
// order. It relies on kNotTheService staying last.
static_assert(std::size(kLines) == kNotTheService + 1);

// Gives no cause when the reply shows no trouble that the player could be told about. The order
// matters: the status counts only once an answer has arrived, and the body only if the status has
// not settled the matter.
std::optional<Cause> causeOf(const HttpReply& reply, Sent sent) {
    switch (reply.outcome) {
    case HttpOutcome::Answered: break;
    case HttpOutcome::Failed: return kUnreachable;
    case HttpOutcome::Untrusted: return kUntrusted;
    case HttpOutcome::NoTrustFile: return kNoTrustFile;
    case HttpOutcome::OtherCertificate: return kOtherCertificate;
    case HttpOutcome::UnknownName: return kUnknownName;
    case HttpOutcome::Refused: return kRefusedConnection;
    case HttpOutcome::TimedOut: return kTimedOut;
    case HttpOutcome::Garbled: return kNotTheService;
    case HttpOutcome::WantsTls: return kWantsTls;
    case HttpOutcome::WantsPlain: return kWantsPlain;
    }
    constexpr int kTooMany = 429, kBadGateway = 502, kUnavailable = 503, kGatewayTimeout = 504;
    switch (reply.status) {
    case kTooMany:
        // The same status means different things here: for a login it is the name that has to
        // wait, for a registration the network address, and for the other requests the service is
        // simply busy.
        if (sent == Sent::Login)
            return kNameWaits;
        return sent == Sent::Registration ? kSignUpsSpent : kBusy;
    case kBadGateway: return kProxyFindsNoService;
    case kUnavailable: return kBusy;
    case kGatewayTimeout: return kProxyWaitedInVain;
    default: break;
    }
    // Other statuses are judged by the body alone. A 404 with an HTML page is not the service,
    // while a 404 whose JSON has a numeric "ret" is, and is left to the handler.
    const std::optional<ServiceReply> parsed = ServiceReply::parse(reply.body);
    if (!parsed || !parsed->hasResult())
        return kNotTheService;
    // The refusal code points to the keys for signed requests alone. A login that gets 1005 shows
    // no trouble here, and its handler deals with the result.
    if (sent == Sent::Signed && parsed->result() == kRefused)
        return kKeysDiffer;
    return std::nullopt;
}

/// The scheme, host and port of the address, with no name or password before the host.
std::string originOf(std::string_view address) {
    // The search for the end starts behind the scheme, as the slashes of "://" would otherwise end
    // the address at once. Without a scheme the host starts at 0, and without a path the end is
    // the address's length.
    const size_t scheme = address.find("://");
    const size_t host = scheme == address.npos ? 0 : scheme + 3;
    const size_t end = std::min(address.find_first_of("/?#", host), address.size());
    const size_t credentials = address.substr(0, end).rfind('@');
    if (credentials == address.npos || credentials < host)
        return std::string(address.substr(0, end));
    return fmt::format("{}{}", address.substr(0, host),
                       address.substr(credentials + 1, end - credentials - 1));
}

/// The count and its unit, which has an s when the count is not 1.
std::string counted(std::int64_t count, std::string_view unit) {
    return fmt::format("{} {}{}", count, unit, count == 1 ? "" : "s");
}

/// A wait as the player reads it: in seconds under a minute, else in minutes, rounded up.
std::string waitOf(std::chrono::seconds wait) {
    using namespace std::chrono_literals;
    // A wait of zero or less gives no usable time, so the player reads "a minute" in place of "0
    // seconds".
    if (wait <= 0s)
        return "a minute";
    if (wait < 1min)
        return counted(wait.count(), "second");
    // Rounding up keeps the player from trying too early: 60 seconds read as "1 minute" and 61 as
    // "2 minutes".
    return counted(std::chrono::ceil<std::chrono::minutes>(wait).count(), "minute");
}

} // namespace

void ServiceTrouble::check(const HttpReply& reply, Sent sent, std::string_view address) {
    // Playing offline has been said at the start.
    if (address.empty())
        return;
    const std::optional<Cause> cause = causeOf(reply, sent);
    // insert() reports whether the cause is new, so looking it up and marking it are one step. The
    // cause alone is the key: a later failure for the same cause stays quiet even if its status,
    // wait or address differs.
    if (!cause || !told.insert(*cause).second)
        return;
    // The line is picked at run time, hence fmt::runtime, which gives up the compile-time check of
    // the format. All four values are passed whichever line it is, and a line uses those that it
    // numbers, so a new placeholder must stay within {0} to {3}.
    GameApplication::host().tellPlayer(fmt::format(fmt::runtime(kLines[*cause]), originOf(address),
                                                   reply.status, reply.trustFileVariable,
                                                   waitOf(reply.retryAfter)));
}

Director::ReplyHandler checkedReply(Sent sent, std::function<void(const std::string& body)> handler) {
    // The address is copied when the request is made, so a reply that comes after the settings
    // have changed is still judged by the address that was set then.
    return [sent, address = serviceConfig().settings().address,
            handler = std::move(handler)](const HttpReply& reply) {
        ServiceTrouble::getInstance()->check(reply, sent, address);
        // The handler runs after a failure too, with whatever body there is, so it must cope with
        // an empty or unreadable one.
        if (handler)
            handler(reply.body);
    };
}

} // namespace cirrus
