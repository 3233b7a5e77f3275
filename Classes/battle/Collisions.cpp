// GameControl's collision pass. Every reach is a distance between centres, and must be undercut.

#include "Classes/battle/Collisions.h"

#include "Classes/battle/ZVLvLayer.h"
#include "Classes/battle/bullet/ZVBulletControl.h"
#include "Classes/battle/effect/ZVBombControl.h"
#include "Classes/battle/item/ZVItemControl.h"
#include "Classes/battle/pilot/ZVBaseHero.h"

namespace cirrus {
namespace {

bool areWithin(float reach, const Node& a, const Node& b) {
    return distance(a.position(), b.position()) < reach;
}

// Half the width after scaling: a node 40 wide at scale 1.5 gives 30.
float scaledRadius(const Node& node) {
    return 0.5f * node.width() * node.scale();
}

/// The five passes of one frame.
class Contacts {
public:
    explicit Contacts(GameControl& parts) : control(parts) {}

    // Runs before the pilot's own pass, so a bullet caught here can't also reach her core in this
    // frame. A bullet 20 wide is caught by a shield 120 wide nearer than 5 + 60 = 65 points.
    void shieldAgainstBullets() {
        if (!pilot.shield().isVisible())
            return;
        bullets.delEnemyBulletsIf([&](const ZVBulletBase& bullet) {
            const bool isCaught =
                areWithin(0.25f * bullet.width() + 0.5f * pilot.shield().width(), pilot, bullet);
            if (isCaught)
                sparkAt(bullet);
            return isCaught;
        });
    }

    // This walk is also what moves the released orbit bullets, as far as it gets.
    void bulletsAgainstPilot() {
        // The walk ends at the first hit, so a call deals her one bullet's damage at most, and
        // neither that bullet nor those behind it in the list are looped this time. A bullet 20
        // wide hits a pilot 60 wide nearer than 5 + 10 = 15 points.
        const Ref<ZVBulletBase> hit = firstOf(bullets.enemyBullets(), [&](ZVBulletBase& bullet) {
            if (areWithin(bulletReach(bullet, pilot), pilot, bullet))
                return true;
            bullet.loop();
            return false;
        });
        if (!hit)
            return;
        sparkAt(*hit);
        hurtPilot(hit->bulletData.damage);
        bullets.delEnemyBullet(*hit);
    }

    void shotsAgainstEnemies() {
        bullets.delBulletsIf([&](ZVBulletBase& shot) {
            // Beam shots are moved here, and one that is below the pilot is removed before it can
            // strike.
            if (ridesTheBeam(shot) && !followPilot(shot))
                return true;
            // Both strikes run before their results are joined. With a direct `||`, a shot that
            // hit an enemy would never be tried against a boss.
            const bool spentOnEnemy = strikeEnemy(shot);
            const bool spentOnBoss = strikeBoss(shot);
            return spentOnEnemy || spentOnBoss;
        });
    }

    void enemiesAgainstPilot() {
        const Ref<ZVBaseEnemy> rammed = firstOf(level.enemies(), [&](const ZVBaseEnemy& enemy) {
            return areWithin(ramReach(enemy, pilot), pilot, enemy);
        });
        if (!rammed)
            return;
        // Ramming destroys the enemy whatever life it has left. It still scores, but the `false`
        // below means it leaves no items.
        explosions.blowUp(*rammed, 1);
        hurtPilot(1);
        control.EnemyScoreCompute(rammed->enemyData.type, rammed->score);
        level.delEnemy(*rammed, false);
    }

    void itemsAgainstPilot(float dt) {
        // Moving and collecting happen inside the test, which runs once for each item. The
        // deletions wait until the walk over the list has ended.
        const Actors<ZVBaseItem> taken = those(control.itemControl->items(), [&](ZVBaseItem& item) {
            item.Move(dt);
            const bool isInReach = areWithin(0.5f * item.width() + pilot.width() / 3, pilot, item);
            if (isInReach)
                item.HitCallBack();
            return isInReach;
        });
        for (const Ref<ZVBaseItem>& item : taken)
            control.itemControl->delItem(*item);
    }

private:
    static bool ridesTheBeam(const ZVBulletBase& shot) { return shot.bulletData.type == kBulletHero2; }

    /// Keeps a shot in the pilot's column. Returns whether it is still ahead of her.
    bool followPilot(ZVBulletBase& shot) const {
        // The climb is per call, not per second: a speed of 800 adds 8 points.
        shot.setPosition({pilot.x(), static_cast<float>(shot.y() + shot.bulletData.speed * 0.01)});
        return shot.y() >= pilot.y();
    }

    /// Returns whether the shot is used up.
    bool strikeEnemy(const ZVBulletBase& shot) {
        // Takes the oldest enemy in reach, which need not be the nearest.
        const Ref<ZVBaseEnemy> enemy = firstOf(level.enemies(), [&](const ZVBaseEnemy& target) {
            return areWithin(scaledRadius(target) + scaledRadius(shot), shot, target);
        });
        if (!enemy)
            return false;
        if (!ridesTheBeam(shot))
            sparkAt(shot);
        if (enemy->enemyHurtAndIsDie(shot.bulletData.damage)) {
            explosions.blowUp(*enemy);
            control.EnemyScoreCompute(enemy->enemyData.type, enemy->score);
            level.delEnemy(*enemy, true);
        }
        return true;
    }

    /// Returns whether the shot is used up; the one that kills the boss flies on.
    bool strikeBoss(const ZVBulletBase& shot) {
        // Only the shot's scale counts here: a boss 200 wide and an unscaled shot 20 wide give 100
        // + 10 = 110.
        const Ref<ZVBaseBoss> boss = firstOf(level.bosses(), [&](const ZVBaseBoss& target) {
            return areWithin(0.5f * target.width() + scaledRadius(shot), shot, target);
        });
        if (!boss)
            return false;
        if (!ridesTheBeam(shot))
            sparkAt(shot);
        if (!boss->ChangeLifeAndIsDie(-shot.bulletData.damage))
            return true;
        wreck(*boss);
        level.DelBoss(*boss);
        return false;
    }

    void wreck(const ZVBaseBoss& boss) {
        constexpr int kExplosions = 5;
        // For a side of 200, a draw of 0.5 gives 0 and one of 0.75 gives 50, so the explosions
        // scatter around the centre.
        const auto within = [](float side) { return 0.5f * side * (2 * randomFraction() - 1); };
        for (int i = 0; i < kExplosions; ++i) {
            const Vec2 offset{within(boss.width()), within(boss.height())};
            explosions.createBomb(kBombBigExplosion, boss.position() + offset)->setScale(1.2f);
        }
    }

    void sparkAt(const Node& bullet) { explosions.createBomb(kBombHitSpark, bullet.position()); }

    // A visible shield swallows the damage, but the callers remove the bullet or enemy all the
    // same.
    void hurtPilot(int damage) {
        if (!pilot.shield().isVisible())
            pilot.ChangeLife(-damage);
    }

    // Must stay the first member: the references below are initialised from it, in order of
    // declaration.
    GameControl& control;
    ZVBaseHero& pilot = *control.hero;
    ZVBulletControl& bullets = *control.bulletControl;
    ZVLvLayer& level = *control.lvLayer;
    ZVBombControl& explosions = *control.bombControl;
};

} // namespace

void GameControl::elementHitControl(float dt) {
    Contacts contacts(*this);
    contacts.shieldAgainstBullets();
    contacts.bulletsAgainstPilot();
    contacts.shotsAgainstEnemies();
    contacts.enemiesAgainstPilot();
    contacts.itemsAgainstPilot(dt);
}

} // namespace cirrus
