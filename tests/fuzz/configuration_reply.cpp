#include "Classes/screens/ZVLogo.h"
#include "tests/fuzz/OnlineGame.h"
#include "tests/fuzz/Reply.h"

// The reply to the configuration request, which a logo sends as it is made. A built input is the fields ret
// and timestamp, then the name of each entry.

namespace {

std::string configurationBody(const std::uint8_t* data, std::size_t size) {
    fuzz::Reply reply(data, size);
    reply.add(reply.root(), "ret");
    reply.add(reply.root(), "timestamp");
    cJSON* entries = cJSON_AddArrayToObject(reply.root(), "data");
    while (reply.hasMore())
        reply.add(fuzz::Reply::newEntry(entries), "name");
    return reply.text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz;
    static OnlineGame& game = *new OnlineGame;
    game.answer(configurationBody(data, size), [] { ZVLogo::create(); });
    require(isTimeOrEmpty(stored::serverDate.read()), "the first server date is stored as 14 digits");
    game.restore({stored::serverDate.key, stored::serverDate.key + "_MD5"});
    return 0;
}
