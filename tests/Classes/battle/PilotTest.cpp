/*
 * Steers, hurts and arms the pilot, then checks her position, her heroData, the bullets she has
 * fired and the stored counts she uses up. Tests that count shots fire through tick, which
 * confines her guns to one frame, so what is in the air comes from a known volley. Tests with a
 * table of cases start a new battle for each entry, so damage and attack level do not carry over.
 */
#include "tests/Classes/battle/BattleTest.h"

namespace cirrus::playtest {
namespace {

class Pilot : public BattleTest {
protected:
    /// Has her guns tick once.
    void tick() {
        pilot().heroData.fireInterval = 0;
        game.step();
        // With an interval this long nothing more is fired in the frames that follow, until a test
        // ticks again or sets an interval of its own.
        pilot().heroData.fireInterval = 1e6f;
    }
};

TEST_F(Pilot, FollowsTheFirstFingersMovementWithinTheWindow) {
    start();
    game.drag({500, 600}, {450, 630});
    // She moves by the finger's way, not to the finger: (-50, +30) from her starting place at
    // (320, 288) gives (270, 318).
    EXPECT_THAT(pilot().position(), IsNear(Vec2{320 - 50, 288 + 30}, 0.01f));
    // The last argument is the finger's number. A second finger that moves by 100 both ways leaves
    // her where she was.
    game.touch(TouchPhase::Began, {400, 400}, 1);
    game.touch(TouchPhase::Moved, {500, 500}, 1);
    EXPECT_THAT(pilot().position(), IsNear(Vec2{270, 318}, 0.01f));

    game.drag({200, 50}, {640, 960});
    // The limits differ by side: she stops half her width from the right edge but her whole height
    // below the top. At the lower left she stops at half her size.
    EXPECT_EQ(pilot().position(), (Vec2{640 - pilot().width() / 2, 960 - pilot().height()}));
    game.drag({640, 780}, {0, -200});
    EXPECT_EQ(pilot().position(), pilot().size().centre());
}

TEST_F(Pilot, AHitCostsAnAttackLevelUnlessHerUpgradesProtectIt) {
    // Upgrade 6 keeps level 4 but lets 5 fall to 4, upgrade 9 keeps 5 as well, and level 0 stays 0
    // instead of going negative.
    const struct {
        int upgrade, before, after;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {6, 4, 4}, {6, 5, 4}, {9, 5, 5}};
    for (const auto& [upgrade, before, after] : cases) {
        start({kPlainLevel, 1, upgrade});
        pilot().heroData.atkLevel = before;
        pilot().ChangeLife(-1);
        EXPECT_EQ(pilot().heroData.atkLevel, after) << "upgrade " << upgrade;
    }
}

TEST_F(Pilot, AStoredLifeSavesHerOnceAndThenSheDies) {
    stored::lives.save(1);
    stored::revives.save(1);
    start();
    shootDownPilot();
    EXPECT_EQ(pilot().life(), 1.5f);
    EXPECT_TRUE(pilot().shield().isVisible());
    EXPECT_EQ(stored::lives.read(), 0);
    EXPECT_EQ(registry().gameUILayer->lifeNumLabel->getNum(), 0);

    // The second hit has to come after the wait, and finds no stored life left. The stored revive
    // does not save her by itself: she dies, and a second later the battle stands paused.
    game.wait(3.1f);
    shootDownPilot();
    EXPECT_EQ(pilot().life(), 0);
    game.wait(1);
    EXPECT_EQ(itemsOf(kItemPowerUp), 5);
    EXPECT_TRUE(registry().isPause);
}

TEST_F(Pilot, TheTutorialsIsTheFourthAndCannotBeHurt) {
    // Pilot 1 is asked for, yet the tutorial level brings its own, and a loss of 100 leaves her
    // life at 6.
    start({kTestLv, 1});
    pilot().ChangeLife(-100);
    EXPECT_EQ(pilot().heroData.name, "Kestrin");
    EXPECT_EQ(pilot().heroData.atkLevel, 4);
    EXPECT_EQ(pilot().life(), 6);
}

TEST_F(Pilot, VolleysGrowWithTheAttackLevelAndAreSymmetrical) {
    const struct {
        int type, damage;
        float speed;
        // Entry n is the number of bullets at attack level n, so pilot 3 fires five at level 4 and
        // seven at level 5.
        std::array<std::size_t, kTopAttackLevel + 1> bullets;
    } cases[] = {
        {1, 1, 1400, {2, 3, 4, 4, 6, 6}}, {3, 3, 1200, {3, 3, 4, 4, 5, 7}}, {4, 6, 1600, {8, 8, 8, 8, 8, 8}}};
    for (const auto& [type, damage, speed, counts] : cases) {
        for (int attackLevel = 0; attackLevel <= kTopAttackLevel; ++attackLevel) {
            SCOPED_TRACE(fmt::format("pilot {} at attack level {}", type, attackLevel));
            start({kPlainLevel, type});
            pilot().heroData.atkLevel = attackLevel;
            tick();
            ASSERT_EQ(bullets().bullets().size(), counts[attackLevel]);
            EXPECT_EQ(bullets().bullets().front()->bulletData.damage, damage);

            game.step(5);
            float sideways = 0;
            for (const Vec2 velocity : velocitiesOf(bullets().bullets())) {
                EXPECT_NEAR(length(velocity), speed, speed / 100);
                sideways += velocity.x;
            }
            // Every bullet has the same speed whatever its angle, so the sideways parts cancel
            // only if the volley leans equally to both sides.
            EXPECT_NEAR(sideways, 0, 0.1f);
            game.wait(0.6f);
            EXPECT_TRUE(bullets().bullets().empty());
        }
    }
}

TEST_F(Pilot, GunsTakeABreathBeforeEachSound) {
    // One character stands for one tick: x for a volley, a dot for silence and ! for the sound.
    // "xxx..!x" is three volleys, two silent ticks, the sound, and the first volley of the next
    // round.
    for (const auto& [type, cycle] : {std::pair{1, "xxx..!x"}, {3, "xxxx.!x"}, {4, "xxxxxxx..!x"}}) {
        start({kPlainLevel, type});
        std::string heard;
        while (heard.size() < std::string_view(cycle).size()) {
            // Bullets and sounds of the previous tick must go first, or a silent tick would be
            // read as a volley or a sound.
            bullets().delBulletsIf([](const Node&) { return true; });
            game.audio.effects.clear();
            tick();
            heard += game.audio.effects.contains("attack.mp3") ? '!'
                     : bullets().bullets().empty()             ? '.'
                                                               : 'x';
        }
        EXPECT_EQ(heard, cycle);
    }
}

TEST_F(Pilot, TheBeamStopsAtTheLowestEnemyAheadAndItsBulletsFollowHer) {
    start({kPlainLevel, 2});
    tick();
    game.drag({300, 300}, {200, 300}, 1);
    // The bullet was fired before the drag, so equal x means that it moved sideways with her.
    EXPECT_EQ(bullets().bullets().front()->x(), pilot().x());

    // The drag took her from 320 to 220, so all three enemies stand in her column, two ahead and
    // one behind.
    const ZVBaseEnemy& far = station(kEnemyGunship, {220, 800});
    const ZVBaseEnemy& near = station(kEnemyGunship, {220, 600});
    const ZVBaseEnemy& behind = station(kEnemyGunship, {220, 100});
    // Replaces the huge interval that tick left behind, so the beam keeps hitting.
    pilot().heroData.fireInterval = 0.08f;
    game.wait(0.8f);
    const Sprite& beam = *findPicture("bullet_hero_03_1.png");
    // The beam's upper end is its y plus its scaled height, and it must lie where the nearer enemy
    // stands.
    EXPECT_NEAR(beam.y() + beam.height() * beam.scaleY(), 600, 0.01f);
    EXPECT_LT(near.enemyData.life, near.score);
    EXPECT_EQ(far.enemyData.life, far.score);
    EXPECT_EQ(behind.enemyData.life, behind.score);
}

TEST_F(Pilot, EscortsFlyInFireAndLeaveAfterThirtySeconds) {
    stored::escortCalls.save(1);
    start();
    const MenuItem& call = *registry().gameUILayer->friendPlaneButton;
    game.tap(call);
    ASSERT_EQ(pilot().escorts().size(), 2u);
    EXPECT_FALSE(pilot().CreateFriendPlane());

    // One that starts on its very place has no direction to fly in.
    const Vec2 leftPost = pilot().position() + pilot().size().at(-1, -0.8f);
    pilot().escorts().front()->setPosition(leftPost);
    game.wait(0.25f);
    EXPECT_EQ(pilot().escorts().front()->position(), leftPost);
    ASSERT_EQ(bullets().bullets().size(), 2u);
    EXPECT_EQ(bullets().bullets().front()->bulletData.damage, 3);

    game.wait(29.9f);
    // 30.15 s after the call one of the two has left. The button stays hidden until the other has
    // gone too, within the next second.
    EXPECT_EQ(pilot().escorts().size(), 1u);
    EXPECT_FALSE(call.isVisible());
    game.wait(1);
    EXPECT_TRUE(pilot().escorts().empty());
    EXPECT_TRUE(call.isVisible());
}

} // namespace
} // namespace cirrus::playtest
