#pragma once

#include "Classes/battle/Actors.h"
#include "Classes/battle/GameControl.h"
#include "Classes/battle/pilot/HeroDataTable.h"
#include "Classes/battle/pilot/ZVFirendPlane.h"

namespace cirrus {

/// The fighter that the player steers: its life, shield, attack level and escorts. The four pilots add their
/// looks and their fire.
class ZVBaseHero : public Sprite {
public:
    /// The tutorial always gets pilot 4, and an unknown type pilot 1.
    static Ref<ZVBaseHero> createHero(int type);

    virtual void heroLoop(float dt);
    virtual void ChangeAtkLv(int n);

    // She follows the first finger's movement, wherever it came down.
    void touchesBegan(Touches touches);
    void touchesMoved(Touches touches);
    /// The nearest place to which she can be steered: all of her stays in view, and below the title bar.
    Vec2 nearestReachable(Vec2 p) const;
    void heroMoveToPoint(Vec2 p) { setPosition(nearestReachable(p)); }

    /// Damage is negative. A gain beyond her maximum leaves her with half of it.
    void ChangeLife(int n);
    void HeroRevive();

    float life() const { return heroData.maxLife; }
    float fullLife() const { return HeroDataTable(heroData.heroType, heroLevel).maxLife; }
    bool isDead() const { return life() <= 0; }
    /// Whether hits are ignored for the moment, with or without a shield to show for it.
    bool isProtected() const { return protectTime > 0; }
    const Sprite& shield() const { return *protectSprite; }

    /// Calls two escorts, unless one is still with her.
    bool CreateFriendPlane();
    void DelFriendPlane(ZVFirendPlane& escort);
    const Actors<ZVFirendPlane>& escorts() const { return friendPlaneArray; }

    HeroDataStruct heroData; ///< her row of the table, but `maxLife` and `atkLevel` are the current ones
    int heroLevel = 0;
    bool isOver = false; ///< silences her guns

protected:
    /// Sets up her pictures.
    virtual void heroInit() = 0;
    /// One tick of her guns.
    virtual void HeroFire() = 0;

    void setFighter(std::string_view frame);

private:
    void initData(int type);
    void flyIn();
    void absorbHit();
    void raiseShield();
    void dropShield();
    bool spendStoredLife();
    void explode();
    void HeroDie();

    Vec2 lastTouch;
    float fireTime = 0;
    float protectTime = 0;
    Sprite* protectSprite = nullptr;
    Actors<ZVFirendPlane> friendPlaneArray;
    Registration<ZVBaseHero> registration{registry().hero, this};
};

} // namespace cirrus
