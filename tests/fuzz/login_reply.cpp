#include "tests/fuzz/OnlineGame.h"
#include "tests/fuzz/Reply.h"

// The reply to a login from the account form of a guest. Its body is built as welcomeBody says.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz;
    static OnlineGame& game = OnlineGame::withAccountForm();
    game.answer(welcomeBody(data, size), [] { game.harness.tapPicture(kLoginWord); });
    requireNamedLogin();
    game.restore({stored::loggedIn.key, stored::accountName.key});
    return 0;
}
