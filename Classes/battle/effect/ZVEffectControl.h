#pragma once

#include "Classes/battle/Actors.h"
#include "Classes/battle/GameControl.h"

namespace cirrus {

enum kEffectType : int { kEffectCoinBurst };

/// The layer of the small flourishes. Each removes itself when it has played.
class ZVEffectControl : public Layer {
public:
    static Ref<ZVEffectControl> effect() { return make<ZVEffectControl>(); }

    void createEffect(kEffectType kind, Vec2 p);
    void CreateHitScoreItemEffect(Vec2 p);
    /// One puff of exhaust under the pilot.
    void CreateHeroEffect();

private:
    SpriteBatch* batchNode = add(SpriteBatch::fromFile(kBattleTexture));
    Registration<ZVEffectControl> registration{registry().effectControl, this};
};

} // namespace cirrus
