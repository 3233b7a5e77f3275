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

    /// A request that the rules turn away, and how long it waits at least before it may be tried again;
    /// nought where that is not the rules' to tell.
    struct Refused {
        Reports::Refusal why;
        Moment::duration wait{};
    };

    /// An HTTP status, and the JSON that goes with a 200; or a refusal, which the HTTP side answers.
    struct Answer {
        unsigned status = 0;
        std::string body;
        std::optional<Refused> refused;
    };

    explicit Protocol(const Options& options);

    /// A 404 when the path is none of the five.
    Answer answer(const Request& request);

    /// Whether the path, as it was sent, asks for a password's hash: a login or a registration.
    static bool needsHash(const std::string& path);

    /// What the head of a login or a registration tells, before its hash: whether it is refused at once, and
    /// whether its client is a home of the account that it logs in to.
    struct Head {
        std::optional<Refused> refused;
        bool isHome = false;
    };
    Head atHead(const std::string& client, const std::string& path);

    /// What the service tells its owner about the requests that it refuses.
    Reports reports;

private:
    /// The segments of a path that vary, in order.
    using Arguments = std::vector<std::string>;

    /// Throws `FileLocked` where a write waited too long for the file.
    Answer answerAsItCan(const Request& request);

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
