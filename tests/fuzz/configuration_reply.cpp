#include "Classes/screens/ZVLogo.h"
#include "tests/fuzz/OnlineGame.h"

// The reply to the configuration request, which a logo sends as it is made.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz;
    static OnlineGame& game = *new OnlineGame;
    game.answer(Fields(data, size).rest(), [] { ZVLogo::create(); });
    require(isTimeOrEmpty(stored::serverDate.read()), "the first server date is stored as 14 digits");
    game.restore({stored::serverDate.key, stored::serverDate.key + "_MD5"});
    return 0;
}
