#include "tests/fuzz/OnlineGame.h"

// The reply to a login from the account form of a guest.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz;
    static OnlineGame& game = []() -> OnlineGame& {
        auto* made = new OnlineGame;
        made->openAccountForm(rankingReply({{"Ace", 9}}));
        return *made;
    }();
    game.answer(Fields(data, size).rest(), [] { GameControl::LoginUser("typed", "secret"); });
    require(!stored::loggedIn.isSet() || !stored::accountName.read().empty(),
            "whoever is logged in has a name");
    game.restore({stored::loggedIn.key, stored::accountName.key});
    return 0;
}
