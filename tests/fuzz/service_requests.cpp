#include "service/Protocol.h"
#include "tests/fuzz/Fields.h"
#include "tests/support/ScratchFolder.h"

#include <cJSON.h>

#include <cstdio>
#include <cstdlib>

// Requests to the stand-in service, a few in a row on an empty database, so that one can register the account
// that the next logs in with. The input is host, path and body of each, all ended by zero bytes.

namespace {

constexpr int kMostRequests = 4;

/// The database syncs every write to its disk, which memory makes fast.
const char* scratchParent() {
    return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder = [] {
        if (const char* parent = scratchParent())
            setenv("TMPDIR", parent, 1);
        return ScratchFolder();
    }();
    static const service::Options options{
        .dataFolder = folder.path,
        .keys = {"0123456789abcdef01234567", "fedcba9876543210", "abcdefg_hijklmn"},
        .clock = [] { return std::chrono::system_clock::from_time_t(4102444800); }};

    std::filesystem::remove(folder / "service.sqlite");
    service::Protocol protocol(options);
    fuzz::Fields input(data, size);
    for (int i = 0; i < kMostRequests && !input.isEmpty(); ++i) {
        service::Protocol::Request request;
        request.host = input.field();
        request.path = input.field();
        request.body = input.field();
        if (const std::optional<std::string> reply = protocol.answer(request)) {
            cJSON* parsed = cJSON_Parse(reply->c_str());
            const bool isAnswer = cJSON_IsNumber(cJSON_GetObjectItemCaseSensitive(parsed, "ret"));
            cJSON_Delete(parsed);
            if (!isAnswer) {
                std::fprintf(stderr, "broken: every reply is a JSON object with \"ret\"\n");
                std::abort();
            }
        }
    }
    return 0;
}
