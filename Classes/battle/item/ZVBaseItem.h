#pragma once

#include "Classes/foundation/Prelude.h"

namespace cirrus {

/// What can be picked up. A value without a name is a power-up.
enum kGameItem : int {
    kItemPowerUp,
    kItemFullPower,
    kItemSparePowerUp, ///< the same as `kItemPowerUp`
    kItemCrystal,
    kItemBomb,
    kItemEscortCall,
    kItemLife,
};

/// Something on the field that the pilot can pick up.
class ZVBaseItem : public Sprite {
public:
    /// An item of this kind, on its way from the point.
    static Ref<ZVBaseItem> createByType(kGameItem kind, Vec2 p);

    /// One frame of its own motion.
    virtual void Move(float dt);
    /// The pilot has picked it up.
    virtual void HitCallBack() = 0;

    /// Whether it moves on its own, as a crystal does once its burst is over.
    bool getMoveFinished() const { return moveFinished; }
    void setMoveFinished(bool isFinished) { moveFinished = isFinished; }

    kGameItem itemType = kItemPowerUp;

protected:
    ZVBaseItem();
    /// An icon with a glow of three frames over it.
    ZVBaseItem(std::string_view icon, std::string_view glowPattern);

    /// Sets it going from where it has been placed.
    virtual void launch() {}
    /// Moves by the velocity, and turns back at the window's edges.
    void driftAndBounce();

    Vec2 velocity; ///< points per frame

private:
    bool moveFinished = false;
};

} // namespace cirrus
