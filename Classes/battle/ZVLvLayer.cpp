/*
 * Plays a level's script: timed spawns first, then a boss when the script is used up and the field
 * is empty. The `initAddEnemy` methods fill a list sorted by time, and `LvLoop` moves everything
 * and walks that list with `addIndex`. The collision pass reports kills through `delEnemy` and
 * `DelBoss`, and the fall of the last boss wins the battle.
 */
#include "Classes/battle/ZVLvLayer.h"

#include "Classes/battle/Balance.h"
#include "Classes/battle/ZVGame.h"
#include "Classes/battle/bullet/ZVBulletControl.h"
#include "Classes/battle/item/ZVItemControl.h"
#include "Classes/battle/overlay/ZVGameUILayer.h"
#include "Classes/foundation/UserData.h"

namespace cirrus {
namespace {

// What a boss pays for each of its crystals, besides the crystal.
constexpr int kBossCoinsPerCrystal = 9;
constexpr int kBossScorePerCrystal = 100;

void dropRewards(const ZVBaseEnemy& enemy) {
    ZVItemControl& items = *registry().itemControl;
    const auto [drop0, drop1, drop2] = enemy.enemyData.itemCount;
    items.createItems(drop0, kItemPowerUp, enemy.position());
    items.createItems(drop1, kItemFullPower, enemy.position());
    items.createItems(drop2, kItemSparePowerUp, enemy.position());
    items.createItems(crystalsOf(enemy.enemyData.type), kItemCrystal, enemy.position());
}

} // namespace

bool ZVLvLayer::init() {
    batchNode = add(SpriteBatch::fromFile(kBattleTexture));
    randomFraction(); // Unused, but every later draw of the battle is counted from it.
    return true;
}

// Keeps the list sorted; a record goes behind those of equal time, so these spawn in the order
// they were added. Once spawning has begun, a record sorted in before `addIndex` would shift the
// list and make a past spawn come again.
void ZVLvLayer::initAddEnemyData(float time, Vec2 position, kEnemy kind, MoveStruct move, ItemCounts drops) {
    addTime += addTimeStep;
    addEnemyList.insert(std::ranges::upper_bound(addEnemyList, time, {}, &AddEnemyStruct::time),
                        {time, position, kind, baseLifeOf(kind), drops, move});
}

void ZVLvLayer::initAddEnemyDatas(int count, float interval, float start, Vec2 position, kEnemy kind,
                                  MoveStruct move) {
    // No spawn has the number 0, so none of them carries items.
    initAddEnemyDatas_haveitem(count, interval, start, position, kind, move, 0, {});
}

void ZVLvLayer::initAddEnemyDatas_haveitem(int count, float interval, float start, Vec2 position, kEnemy kind,
                                           MoveStruct move, int which, ItemCounts drops) {
    // `which` counts from 1. Three spawns from 2 at an interval of 0.5 come at 2, 2.5 and 3, and
    // with `which` 2 the middle one carries the drops.
    for (int i = 0; i < count; ++i)
        initAddEnemyData(start + static_cast<float>(i) * interval, position, kind, move,
                         i + 1 == which ? drops : ItemCounts{});
}

void ZVLvLayer::LvLoop(float dt) {
    advanceField(dt);
    if (isBossDue())
        AddBoss();
}

void ZVLvLayer::advanceField(float dt) {
    lvTime += dt;

    // Finished enemies are gathered first, because `delEnemy` erases from the list being walked.
    Actors<ZVBaseEnemy> flownOut;
    for (const Ref<ZVBaseEnemy>& enemy : enemyArray) {
        if (enemy->IsMoveFinished())
            flownOut.push_back(enemy);
        else
            enemy->updata(dt);
    }
    for (const Ref<ZVBaseEnemy>& enemy : flownOut)
        delEnemy(*enemy, false);

    for (const Ref<ZVBaseBoss>& boss : bossArray)
        boss->Loop(dt);

    // Brings in one record a call at most, so two with the same time appear on successive frames.
    if (addIndex < addEnemyList.size() && lvTime > addEnemyList[addIndex].time)
        addenemy(addEnemyList[addIndex++]);
}

// The state check matters after the last boss has fallen: all the lists are empty again, but the
// battle is already won.
bool ZVLvLayer::isBossDue() const {
    return addIndex >= addEnemyList.size() && enemyArray.empty() && bossArray.empty() &&
           registry().gameState == kGameStateBattle;
}

ZVBaseEnemy* ZVLvLayer::addenemy(const AddEnemyStruct& record) {
    return enlist(enemyArray, *batchNode, ZVBaseEnemy::createEnemy(record));
}

void ZVLvLayer::AddBoss() {
    enlist(bossArray, *batchNode, ZVBaseBoss::CreateBoss(userData().curLv));
}

void ZVLvLayer::delEnemy(ZVBaseEnemy& enemy, bool killed) {
    if (killed)
        dropRewards(enemy);
    // Comes before `dismiss`, while the enemy is still in its list and in the scene.
    enemy.onRemoved();
    dismiss(enemyArray, enemy);
}

// Everything that reads the boss comes before its removal. Levels 1 and 10 share the first boss:
// 10 crystals, with 90 coins and 1000 crystal score on top.
void ZVLvLayer::DelBoss(ZVBaseBoss& boss) {
    GameControl& parts = registry();
    const int crystals = BossCoinTable[bossIndexOf(userData().curLv)];
    userData().PlayEffect("bomb_boss.mp3");
    parts.BossScoreCompute(boss.startLife);
    parts.game->SetCoin(kBossCoinsPerCrystal * crystals);
    parts.game->addCrystalScore(kBossScorePerCrystal * crystals);
    parts.itemControl->createItems(crystals, kItemCrystal, boss.position());

    removeBoss(boss);
    if (bossArray.empty()) {
        logLine("delboss");
        parts.game->GameWin();
    }
    parts.bulletControl->turnEnemyBulletsToCrystals();
}

// Only clears the boss away; the rewards and the win are left to `DelBoss`.
void ZVLvLayer::removeBoss(ZVBaseBoss& boss) {
    registry().gameUILayer->DelBossLifeLine();
    dismiss(bossArray, boss);
}

} // namespace cirrus
