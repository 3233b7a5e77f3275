#include "tests/fuzz/OnlineGame.h"
#include "tests/fuzz/Reply.h"

// The reply to a registration from the account form of a guest. Its body is built as welcomeBody says.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz;
    static OnlineGame& game = OnlineGame::withAccountForm();
    const int coins = stored::coins.read();
    game.answer(welcomeBody(data, size), [] { game.harness.tapPicture(kRegisterWord); });
    const int paid = stored::coins.read() - coins;
    require(paid == 0 || (paid == 2000 && stored::loggedIn.isSet()), "only a new account is paid for");
    requireNamedLogin();
    game.restore(
        {stored::loggedIn.key, stored::accountName.key, stored::coins.key, stored::coins.key + "_MD5"});
    return 0;
}
