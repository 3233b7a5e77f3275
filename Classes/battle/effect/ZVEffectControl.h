#pragma once

#include "Classes/battle/Actors.h"
#include "Classes/battle/GameControl.h"

namespace cirrus {

enum kEffectType : int { kEffectCoinBurst };

/// The layer of the small flourishes. Each leaves it when it has played.
class ZVEffectControl : public Layer {
public:
    static Ref<ZVEffectControl> effect() { return make<ZVEffectControl>(); }

    void createEffect(kEffectType kind, Vec2 p);
    void CreateHitScoreItemEffect(Vec2 p);
    /// One puff of exhaust under the pilot.
    void CreateHeroEffect();

    /// The layer's turn in the frame loop. Its flourishes run on their actions alone.
    void EffectLoop() {}

private:
    Sprite* addEffect(std::string_view frame, Vec2 p);
    /// Runs the action on a flourish, and then removes it.
    void play(Sprite& flourish, Action action);
    void DelEffect(Sprite& flourish) { dismiss(effectArray, flourish); }

    Actors<Sprite> effectArray;
    SpriteBatch* batchNode = add(SpriteBatch::fromFile(kBattleTexture));
    Registration<ZVEffectControl> registration{registry().effectControl, this};
};

} // namespace cirrus
