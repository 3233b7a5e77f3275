#pragma once

#include "Classes/battle/GameControl.h"
#include "Classes/foundation/DateText.h"
#include "Classes/foundation/NodeTags.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/UserData.h"
#include "Classes/screens/ZVMain.h"
#include "tests/fuzz/Fields.h"
#include "tools/playtest/player/OnlinePlay.h"

#include <cstdio>
#include <cstdlib>

// The real game, launched once for a whole run at its main menu, that takes each fuzz input as the reply to a
// request. libFuzzer feeds one process many thousand inputs; a launch for each would be most of the work.

namespace fuzz {

using namespace cirrus;
using namespace cirrus::playtest;

/// Stops the run on a broken promise of the game, as a sanitizer stops it on a fault.
inline void require(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}

/// Empty, or 14 digits that read as a time.
inline bool isTimeOrEmpty(const std::string& text) {
    return text.empty() || (text.size() == 14 && text.find_first_not_of("0123456789") == text.npos &&
                            parseTime(text, kTimeFormat));
}

inline void requireNamedLogin() {
    require(!stored::loggedIn.isSet() || !stored::accountName.read().empty(),
            "whoever is logged in has a name");
}

inline HarnessSetup setupFor(MemoryStore::Values stored) {
    // The zone farthest ahead, so that the latest time stamp that a reply may hold is as late as it gets.
    setenv("TZ", "LINT-14", 1);
    tzset();
    return {.stored = std::move(stored)};
}

class OnlineGame {
public:
    explicit OnlineGame(MemoryStore::Values stored = {}) : harness(setupFor(std::move(stored))) {
        harness.http.responder = [this](const HttpRequest&) { return reply; };
        harness.open(ZVMain::scene());
        harness.step();
        settle();
    }

    /// A guest's, with the account form open and filled in over a ranking board.
    static OnlineGame& withAccountForm() {
        static OnlineGame& game = []() -> OnlineGame& {
            auto& made = *new OnlineGame;
            made.reply = rankingReply({{"Ace", 9}});
            openRanking(made.harness);
            made.harness.wait(2.5f);
            openAccountForm(made.harness);
            fillAccountForm(made.harness, "typed", "secret");
            made.settle();
            return made;
        }();
        return game;
    }

    /// Takes what the store holds now as what each input starts from.
    void settle() { before = harness.store.values; }

    /// Lets `send` make its request, and delivers this body as the reply.
    void answer(std::string body, const std::function<void()>& send) {
        reply = std::move(body);
        send();
        harness.step();
    }

    /// Checks that the store has changed in these keys at most, and puts back what a reply can change.
    void restore(std::initializer_list<std::string_view> changeable) {
        MemoryStore::Values after = std::exchange(harness.store.values, before);
        for (const std::string_view key : changeable) {
            if (const auto was = before.find(key); was != before.end())
                after[was->first] = was->second;
            else if (const auto is = after.find(key); is != after.end())
                after.erase(is);
        }
        require(after == before, "a reply changes only the stored values that it is for");

        harness.store.flushes.clear();
        harness.http.requests.clear();
        userData().serverTime.clear();
        registry().worldRankList.clear();
        while (director().messageBox())
            director().closeMessageBox();
        director().runningScene()->removeChildByTag(kTagResultAlert);
    }

    Harness harness;
    MemoryStore::Values before;

private:
    std::string reply;
};

} // namespace fuzz
