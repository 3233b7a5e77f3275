#pragma once

#include "Classes/battle/Actors.h"
#include "Classes/battle/AddEnemyStruct.h"
#include "Classes/battle/GameControl.h"
#include "Classes/battle/boss/ZVBaseBoss.h"
#include "Classes/battle/enemy/ZVBaseEnemy.h"

namespace cirrus {

/// Runs a level: releases its queued spawns, steps the enemies and brings on the boss. A level is a subclass
/// whose `init` fills the queue and then calls this one's.
class ZVLvLayer : public Layer {
public:
    /// Makes and initialises the class of the current level.
    static Ref<ZVLvLayer> createLvLayer();

    virtual bool init();

    /// Advances the cursor by one step, and queues a spawn behind all that are not later.
    void initAddEnemyData(float time, Vec2 position, kEnemy kind, MoveStruct move, ItemCounts drops = {});
    /// Queues `count` spawns, `interval` apart.
    void initAddEnemyDatas(int count, float interval, float start, Vec2 position, kEnemy kind,
                           MoveStruct move);
    /// The same, and the spawn numbered `which`, from 1, carries the drops.
    void initAddEnemyDatas_haveitem(int count, float interval, float start, Vec2 position, kEnemy kind,
                                    MoveStruct move, int which, ItemCounts drops);

    virtual void LvLoop(float dt);
    /// Pays for a dead boss and removes it.
    virtual void DelBoss(ZVBaseBoss& boss);
    /// Whether the tutorial's frame loop is to run the pilot's own update.
    virtual bool isPilotActive() const { return true; }

    ZVBaseEnemy* addenemy(const AddEnemyStruct& record);
    void AddBoss();
    /// Only a killed enemy leaves its items and crystals.
    void delEnemy(ZVBaseEnemy& enemy, bool killed);

    void LvPause() { setAllPaused(bossArray, true); }
    void LvResume() { setAllPaused(bossArray, false); }

    /// Every spawn of the level by time, the released ones included.
    const std::vector<AddEnemyStruct>& queue() const { return addEnemyList; }
    const Actors<ZVBaseEnemy>& enemies() const { return enemyArray; }
    const Actors<ZVBaseBoss>& bosses() const { return bossArray; }

    // The scripts' time cursor, and how far every queued spawn moves it.
    float addTime = 0;
    float addTimeStep = 0;

protected:
    /// Runs the clock, the enemies and the bosses for a step, and releases at most one spawn.
    void advanceField(float dt);
    /// Whether the queue is spent, the field empty and the battle still undecided.
    bool isBossDue() const;
    /// Takes a boss and its life bar off the field.
    void removeBoss(ZVBaseBoss& boss);

    float lvTime = 0;

private:
    std::vector<AddEnemyStruct> addEnemyList;
    std::size_t addIndex = 0;
    Actors<ZVBaseEnemy> enemyArray;
    Actors<ZVBaseBoss> bossArray;
    SpriteBatch* batchNode = nullptr;
    Registration<ZVLvLayer> registration{registry().lvLayer, this};
};

} // namespace cirrus
