/*
 * Plays explosions and sparks as sprites that run one timed action and then dismiss themselves.
 * `createBomb` has `ZVBomb01::create` build the kind and start its action, and then lists the
 * sprite in the layer. The closing call finds that layer through the registry, so the layer must
 * still be registered when an explosion ends.
 */
#include "Classes/battle/effect/ZVBombControl.h"

#include "Classes/foundation/UserData.h"
#include "Classes/foundation/ZVTools.h"

namespace cirrus {
namespace {

constexpr std::string_view kSparkFrame = "bomb_bullet.png";
constexpr float kSecondsPerFrame = 0.04f;

} // namespace

Ref<ZVBomb01> ZVBomb01::create(kBombType kind) {
    auto bomb = make<ZVBomb01>();
    switch (kind) {
    case kBombExplosion: bomb->init2(); break;
    case kBombBigExplosion: bomb->init3(); break;
    case kBombLaserSpark: bomb->init4(); break;
    case kBombEmpty: break;
    default: bomb->init1();
    }
    return bomb;
}

void ZVBomb01::init1() {
    setFrame(kSparkFrame);
    setScale(0.1f);
    play(act::sequence(act::scaleTo(0.08f, 1), act::fadeOut(0.03f)));
}

void ZVBomb01::init2() {
    explode("bomb_1_{}.png", 9);
    setRotation(360 * randomFraction());
}

void ZVBomb01::init3() {
    explode("bomb_3_{}.png", 23);
}

void ZVBomb01::init4() {
    setFrame(kSparkFrame);
    setScale(0);
    setRotation(360 * randomFraction());
    play(act::sequence(act::scaleTo(0.05f, 0.5f + 0.5f * randomFraction()), act::fadeOut(0.1f)));

    const Vec2 side{-randomSign(), -randomSign()};
    const Vec2 stray{randomFraction() * side.x * width(), randomFraction() * side.y * height()};
    Sprite* ember = addAt(Sprite::fromFrame("bomb_fire.png"), size().centre());
    ember->setColor({20, 255, 255});
    ember->setScale(0.6f + 0.7f * randomFraction());
    ember->run(act::eased(ease::sineInOut, act::moveBy(0.15f, size().centre() + stray)));
    // The ember is the spark's child and goes when the spark does. Its 0.1 + 0.05 seconds fill the
    // spark's 0.05 + 0.1.
    ember->run(act::sequence(act::delay(0.1f), act::fadeOut(0.05f)));
}

void ZVBomb01::explode(std::string_view framePattern, int frameCount) {
    userData().PlayEffect("bomb_enemy.mp3");
    std::vector<SpriteFrame> frames = assets().frames(framePattern, 1, frameCount);
    // The first frame is shown at once, so the sprite has a picture before the animation starts.
    // At 0.04 seconds a frame, 9 frames last 0.36 seconds and 23 last 0.92.
    setFrame(frames.front());
    play(act::animate(std::move(frames), kSecondsPerFrame));
}

void ZVBomb01::play(Action action) {
    run(act::sequence(std::move(action), act::call([this] { registry().bombControl->DelBomb(*this); })));
}

bool ZVBombControl::init() {
    assets().loadAtlas("bomb.plist");
    // `batchNode` is null until this has run, and `createBomb` dereferences it.
    batchNode = add(SpriteBatch::fromFile("bomb.pvr.ccz"));
    return true;
}

ZVBomb01* ZVBombControl::createBomb(kBombType kind, Vec2 p) {
    return enlistAt(bombArray, *batchNode, ZVBomb01::create(kind), p);
}

void ZVBombControl::blowUp(const Node& wreck, float leastScale) {
    ZVBomb01* explosion = createBomb(kBombExplosion, wreck.position());
    // This scale lasts, since `init2` starts no scaling of its own. The default gives 1.5 to 2.5.
    explosion->setScale(leastScale + randomFraction());
}

} // namespace cirrus
