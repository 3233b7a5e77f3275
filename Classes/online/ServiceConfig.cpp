/*
 * Builds request addresses from the service settings and sends the signed request for a remote
 * configuration. Both read the settings at the moment of the call, so these must be set up first.
 */
#include "Classes/online/ServiceConfig.h"

#include "Classes/online/Crypto.h"
#include "Classes/online/ServiceTrouble.h"

namespace cirrus {
namespace {

bool isUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string percentEncoded(std::string_view segment) {
    // A segment that is just one or two dots has them encoded as well: ".." becomes %2E%2E, while
    // v1.2 keeps its dot.
    const bool wouldSteerThePath = segment == "." || segment == "..";
    std::string encoded;
    // This works on bytes, not characters: a/b becomes a%2Fb, and a two-byte UTF-8 character
    // becomes two escapes.
    for (const char c : segment) {
        if (isUnreserved(c) && !wouldSteerThePath)
            encoded += c;
        else
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return encoded;
}

} // namespace

std::string ServiceConfig::url(std::initializer_list<std::string_view> segments) const {
    std::string whole = current.address;
    for (const std::string_view segment : segments)
        whole += '/' + percentEncoded(segment);
    return whole;
}

void ServiceConfig::getModelConf(std::string_view model,
                                 std::function<void(const std::string& body)> handler) const {
    // The digest covers the plain texts, while url() encodes the segments; the two match for
    // unreserved characters. The key enters the digest alone, not the address or the body.
    const std::string signature = Crypto::md5(fmt::format(
        "{}/serviceconf/getModelConf/{}/{}{}", current.address, current.appID, model, current.secretKey));
    director().post({url({"serviceconf", "getModelConf", current.appID, model}), "sign=" + signature},
                    checkedReply(Sent::Signed, std::move(handler)));
}

} // namespace cirrus
