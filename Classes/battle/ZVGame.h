#pragma once

#include "Classes/battle/GameControl.h"
#include "Classes/foundation/Prelude.h"

namespace cirrus {

/// The z-orders of the battle layer's children.
enum kBattleZ : int {
    kZMap = -1,
    kZItems = 2,
    kZLevel = 3,
    kZBullets = 5,
    kZExplosions = 6,
    kZPilot = 8,
    kZClouds = 9,
    kZOverlay = 100,
    kZResult = 110,
};

/// The battle: builds its parts, drives them from one frame loop, keeps its counters and ends it.
class ZVGame : public Layer {
public:
    static Ref<Scene> scene() { return sceneOf(create()); }
    static Ref<ZVGame> create() { return makeInitialised<ZVGame>(); }

    /// The difficulty of a level, from 1 to 6.
    static constexpr int tierOf(int level) { return level / 9 + 1; }

    bool init();

    /// Takes the scrolling over from the background and starts the frame loop.
    void gameStart();
    void ZVGameLoop(float dt) { runFrame(dt, true); }
    /// The tutorial's frame loop, in which the pilot waits for her lesson.
    void TestGameLoop(float dt);

    /// Adds to the battle's coins.
    void SetCoin(int n);
    int GetCoin() const { return coin; }
    /// Adds to the score for destroyed enemies.
    void SetEnemyScore(int n);
    int GetEnemyScore() const { return enemyScore; }
    void addCrystalScore(int n);

    /// Freezes the level for three seconds from now.
    void AllEnmeyPause();

    // The first of these two stands; a later call does nothing.
    void GameWin();
    void GameLose();

    void Pause();
    void Resume();

    int tier = 1;
    int crystalScore = 0;

protected:
    void touchesBegan(Touches touches) override;
    void touchesMoved(Touches touches) override;
    void backKeyPressed() override;

private:
    void addParts();
    void runFrame(float dt, bool updatesPilot);
    void GameOver();
    void CreateOverLayer();

    int coin = 0;
    int enemyScore = 0;
    float enemyPauseTime = 0;
    Registration<ZVGame> registration{registry().game, this};
};

} // namespace cirrus
