#pragma once

#include "service/Accounts.h"
#include "service/Limits.h"
#include "service/Options.h"
#include "service/Reports.h"

#include <string_view>

namespace service {

/// The path below which every request lies.
inline constexpr std::string_view kBasePath = "/Vorta/index.php";

/// The digest that signs an upload of the score for the name: the MD5 of the salt and the upload's fields.
std::string scoreDigest(const Keys& keys, std::string_view name, std::string_view score);

/// The game's five requests and their replies, apart from how they travel.
class Protocol {
public:
    struct Request {
        /// Whom the request counts for: an address, or a network of them.
        std::string client;
        /// The Host header and the path, both exactly as they were sent.
        std::string host;
        std::string path;
        std::string body;
    };

    /// An HTTP status, and the JSON that goes with a 200.
    struct Answer {
        unsigned status;
        std::string body;
    };

    explicit Protocol(const Options& options);

    /// A 404 when the path is none of the five, and a 503 for a login or a registration that has to wait.
    Answer answer(const Request& request);

    /// Whether the path, as it was sent, asks for a password's hash: a login or a registration.
    static bool needsHash(const std::string& path);

    /// Whether a login or a registration from the client has to wait, which it is told at once and
    /// without a hash.
    bool isHeldBack(const std::string& client, const std::string& path);

    /// What the service tells its owner about the requests that it refuses.
    Reports reports;

private:
    /// The segments of a path that vary, in order.
    using Arguments = std::vector<std::string>;

    std::string configuration(const Request& request, const Arguments& arguments);
    std::string ranking();
    std::string upload(const Request& request, const Arguments& arguments);
    /// The answer to a signature or a score digest that is not this service's, which is reported.
    std::string refuseSignature(const Request& request);
    Answer login(const Request& request, const Arguments& arguments);
    Answer registration(const Request& request, const Arguments& arguments);

    Keys keys;
    Clock clock;
    Accounts accounts;
    Guesses guesses;
    SignUps signUps;
};

} // namespace service
