#pragma once

#include "Classes/foundation/Prelude.h"

namespace cirrus {

enum kSceneTag : int { kSceneTagMain, kSceneTagGame, kSceneTagSelLv, kSceneTagSelHero, kSceneTagShop };

/// Goes to another screen by way of the relay.
void changeSceneByTag(kSceneTag id);

/// The relay: an empty scene that stands between two screens for a moment, so that the old one is gone
/// before the new one is built. It readies the new one's pictures meanwhile.
class ZVChangeScenes : public Layer {
public:
    static Ref<Scene> scene(kSceneTag id) { return sceneOf(makeInitialised<ZVChangeScenes>(id)); }

    bool init(kSceneTag id);

private:
    void ChaneScene() const;

    kSceneTag target = kSceneTagMain;
};

} // namespace cirrus
