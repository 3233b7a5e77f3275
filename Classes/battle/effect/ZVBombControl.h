#pragma once

#include "Classes/battle/GameControl.h"
#include "Classes/foundation/Prelude.h"

namespace cirrus {

/// The explosions. A value without a name makes a hit spark.
enum kBombType : int { kBombHitSpark = 1, kBombExplosion, kBombBigExplosion, kBombLaserSpark, kBombEmpty };

/// One explosion. It removes itself when it has played.
class ZVBomb01 : public Sprite {
public:
    static Ref<ZVBomb01> create(kBombType kind);

private:
    void initHitSpark();
    void initExplosion(std::string_view framePattern, int frameCount);
    void initLaserSpark();
};

/// The layer of the explosions.
class ZVBombControl : public Layer {
public:
    static Ref<ZVBombControl> bomb() { return makeInitialised<ZVBombControl>(); }

    bool init();

    /// The caller may scale the result; the two sparks then go on to scale themselves.
    ZVBomb01* createBomb(kBombType kind, Vec2 p);
    /// The explosion of a wreck, larger than `leastScale` by a random fraction.
    void blowUp(const Node& wreck, float leastScale = 1.5f);

private:
    SpriteBatch* batchNode = nullptr;
    Registration<ZVBombControl> registration{registry().bombControl, this};
};

} // namespace cirrus
