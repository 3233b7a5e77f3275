#pragma once

#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/UserData.h"
#include "tools/playtest/player/Staging.h"

#include <gmock/gmock.h>

namespace cirrus::playtest {

using testing::ElementsAre;

/// A game in which a test stores what the player owns, and then starts a battle.
class OverlayTest : public testing::Test {
protected:
    /// Opens a battle and waits for its frame loop.
    void start(Sortie sortie = {}) {
        openBattle(game, sortie);
        game.wait(1.1f);
    }

    /// Lets a scene change pass through the relay, and tells where it led.
    kGameState nextScreen() {
        game.wait(0.2f);
        return registry().gameState;
    }

    long hostCalls(const char* code, const char* argument) const {
        return std::ranges::count(game.host.calls, HostCall{code, argument, {}, {}});
    }

    static ZVGameUILayer& overlay() { return *registry().gameUILayer; }
    static bool isShown(std::string_view frame) { return findPicture(frame) != nullptr; }
    static bool isPauseOpen() { return overlay().childByTag(ZVGameUILayer::kTagPauseLayer) != nullptr; }
    static bool isReviveOpen() { return overlay().childByTag(ZVGameUILayer::kTagReviveLayer) != nullptr; }

    Harness game;
};

} // namespace cirrus::playtest
