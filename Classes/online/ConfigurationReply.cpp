/*
 * Handles the configuration reply: logs the body and the entry names, then keeps the server's
 * time.
 */
#include "Classes/online/ServiceReply.h"
#include "Classes/screens/ZVLogo.h"

namespace cirrus {

void ZVLogo::getConfCallBack(const std::string& response) {
    logLine("flashExchange:\n{}", response);
    const std::optional<ServiceReply> reply = ServiceReply::parse(response);
    if (!reply || !reply->succeeded())
        return;

    for (const JsonValue entry : reply->data().entries())
        logLine("name str : {}", entry["name"].text());

    // The time is optional, so a successful reply without one leaves the kept dates as they were.
    if (const std::optional<std::string> now = reply->serverTime()) {
        serverDate = *now;
        keepFirstServerDate(*now);
    }
}

} // namespace cirrus
