#pragma once

#include "Classes/battle/Actors.h"
#include "Classes/battle/GameControl.h"

namespace cirrus {

/// The explosions. A value without a name makes a hit spark.
enum kBombType : int { kBombHitSpark = 1, kBombExplosion, kBombBigExplosion, kBombLaserSpark, kBombEmpty };

/// One explosion. It leaves its layer when it has played.
class ZVBomb01 : public Sprite {
public:
    static Ref<ZVBomb01> create(kBombType kind);

private:
    void init1(); ///< `kBombHitSpark`
    void init2(); ///< `kBombExplosion`
    void init3(); ///< `kBombBigExplosion`
    void init4(); ///< `kBombLaserSpark`

    void explode(std::string_view framePattern, int frameCount);
    /// Runs the action, and then leaves.
    void play(Action action);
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
    void DelBomb(ZVBomb01& explosion) { dismiss(bombArray, explosion); }

private:
    Actors<ZVBomb01> bombArray;
    SpriteBatch* batchNode = nullptr;
    Registration<ZVBombControl> registration{registry().bombControl, this};
};

} // namespace cirrus
