#include "tests/fuzz/OnlineGame.h"

// The reply to a login from the account form of a guest.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz;
    static OnlineGame& game = OnlineGame::withAccountForm();
    game.answer(Fields(data, size).rest(), [] { game.harness.tapPicture(kLoginWord); });
    requireNamedLogin();
    game.restore({stored::loggedIn.key, stored::accountName.key});
    return 0;
}
