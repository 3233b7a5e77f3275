#include "service/Protocol.h"
#include "service/Text.h"
#include "tests/fuzz/ServiceInput.h"
#include "tests/support/ScratchFolder.h"

#include <cJSON.h>
#include <fmt/format.h>
#include <sodium.h>

#include <cstdio>
#include <cstdlib>

// Requests to the stand-in service, a few in a row, so that one can register the account that the next logs
// in with, composed or sent as ServiceInput says. In a sent one, an upload whose signature is SIGN, and a
// configuration whose body is "sign=SIGN", are signed here, so that a mutated name or score still gets past
// the signature. One database serves the whole run: opening one for each input was most of an input's time.
// It starts with accounts at the edges, which an input can log in with and upload for without registering
// them first.

namespace {

/// Name and password of each account that the database starts with: of one character, of three, and of the
/// most characters that a name may have.
constexpr std::pair<const char*, const char*> kAccounts[] = {
    {"A", "abc"},
    {"Ada", "abc"},
    {"%E4%B8%80%E4%BA%8C%E4%B8%89%E5%9B%9B%E4%BA%94%E5%85%AD%E4%B8%83%E5%85%AB%E4%B9%9D%F0%9F%9A%80", "pw"}};

/// The database syncs every write to its disk, which memory makes fast.
const char* scratchParent() {
    return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : nullptr;
}

constexpr std::string_view kUnsigned = "SIGN";

/// Puts the right signature in place of SIGN.
void sign(service::Protocol::Request& request, const service::Keys& keys) {
    if (request.body == fmt::format("sign={}", kUnsigned)) {
        request.body = fmt::format("sign={}", fuzz::configurationSignature(keys, request.host, request.path));
        return;
    }
    const auto segments = service::splitPath(request.path);
    const std::size_t at = request.path.rfind(fmt::format("/{}/", kUnsigned));
    if (!segments || segments->size() != 13 || segments->at(11) != kUnsigned || at == std::string::npos)
        return;
    request.path.replace(at + 1, kUnsigned.size(),
                         service::scoreDigest(keys, segments->at(7), segments->at(9)));
}

/// The next request of an input that is not composed.
service::Protocol::Request sent(fuzz::Fields& input, const service::Keys& keys) {
    service::Protocol::Request request;
    request.host = input.field();
    request.path = input.field();
    request.body = input.field();
    sign(request, keys);
    return request;
}

void requireJsonWithResult(const std::string& reply) {
    cJSON* parsed = cJSON_Parse(reply.c_str());
    const bool isAnswer = cJSON_IsNumber(cJSON_GetObjectItemCaseSensitive(parsed, "ret"));
    cJSON_Delete(parsed);
    if (!isAnswer) {
        std::fprintf(stderr, "broken: every reply is a JSON object with \"ret\"\n");
        std::abort();
    }
}

/// The service's time, which passes a minute with each input: as it stood still, the twenty accounts that an
/// address may make in an hour were made early in a run, and no registration after them got past the count.
std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(4102444800);

const service::Options& options() {
    static const ScratchFolder folder = [] {
        if (const char* parent = scratchParent())
            setenv("TMPDIR", parent, 1);
        return ScratchFolder();
    }();
    // The cheapest hash there is lets a login or a registration cost what any other request does.
    static const service::Options made{.dataFolder = folder.path,
                                       .keys = fuzz::ServiceInput::keys(),
                                       .clock = [] { return now; },
                                       .hashCost = {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}};
    return made;
}

service::Protocol& protocol() {
    static service::Protocol& made = []() -> service::Protocol& {
        auto& opened = *new service::Protocol(options());
        for (const auto& [name, password] : kAccounts)
            opened.answer({.host = "h",
                           .path = fmt::format("{}/customer/regist/{}/{}/a%40b.org/null", service::kBasePath,
                                               name, password)});
        return opened;
    }();
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    now += std::chrono::minutes(1);
    const bool isComposed = fuzz::ServiceInput::isComposed(data, size);
    fuzz::Fields input(data + isComposed, size - isComposed);
    fuzz::ComposedRequests composed(options().keys);
    for (int i = 0; i < fuzz::ServiceInput::kMostRequests && !input.isEmpty(); ++i) {
        const service::Protocol::Request request =
            isComposed ? composed.next(input) : sent(input, options().keys);
        if (const auto answer = protocol().answer(request); answer.status == 200)
            requireJsonWithResult(answer.body);
    }
    return 0;
}
