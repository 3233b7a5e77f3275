#pragma once

#include "service/Accounts.h"
#include "service/Service.h"

#include <optional>
#include <string_view>

namespace service {

/// The path below which every request lies.
inline constexpr std::string_view kBasePath = "/Vorta/index.php";

/// The game's five requests and their replies, apart from how they travel.
class Protocol {
public:
    struct Request {
        /// The Host header and the path, both exactly as they were sent.
        std::string host;
        std::string path;
        std::string body;
    };

    explicit Protocol(const Options& options);

    /// The reply, as JSON; nothing when the path is none of the five.
    std::optional<std::string> answer(const Request& request);

    /// Whether the path, as it was sent, asks for a password's hash: a login or a registration.
    static bool needsHash(const std::string& path);

private:
    /// The segments of a path that vary, in order.
    using Arguments = std::vector<std::string>;

    std::string configuration(const Request& request, const Arguments& arguments) const;
    std::string ranking();
    std::string upload(const Arguments& arguments);
    std::string login(const Arguments& arguments);
    std::string registration(const Arguments& arguments);

    Keys keys;
    Clock clock;
    Accounts accounts;
};

} // namespace service
