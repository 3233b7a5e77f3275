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
    case kBombExplosion:
        bomb->initExplosion("bomb_1_{}.png", 9);
        bomb->setRotation(360 * randomFraction());
        break;
    case kBombBigExplosion: bomb->initExplosion("bomb_3_{}.png", 23); break;
    case kBombLaserSpark: bomb->initLaserSpark(); break;
    case kBombEmpty: break;
    default: bomb->initHitSpark();
    }
    return bomb;
}

void ZVBomb01::initHitSpark() {
    setFrame(kSparkFrame);
    setScale(0.1f);
    run(act::sequence(act::scaleTo(0.08f, 1), act::fadeOut(0.03f), act::removeSelf()));
}

void ZVBomb01::initExplosion(std::string_view framePattern, int frameCount) {
    userData().PlayEffect("bomb_enemy.mp3");
    std::vector<SpriteFrame> frames = assets().frames(framePattern, 1, frameCount);
    setFrame(frames.front());
    run(act::sequence(act::animate(std::move(frames), kSecondsPerFrame), act::removeSelf()));
}

void ZVBomb01::initLaserSpark() {
    setFrame(kSparkFrame);
    setScale(0);
    setRotation(360 * randomFraction());
    run(act::sequence(act::scaleTo(0.05f, 0.5f + 0.5f * randomFraction()), act::fadeOut(0.1f),
                      act::removeSelf()));

    const Vec2 side{-randomSign(), -randomSign()};
    const Vec2 stray{randomFraction() * side.x * width(), randomFraction() * side.y * height()};
    Sprite* ember = addAt(Sprite::fromFrame("bomb_fire.png"), size().centre());
    ember->setColor({20, 255, 255});
    ember->setScale(0.6f + 0.7f * randomFraction());
    ember->run(act::eased(ease::sineInOut, act::moveBy(0.15f, size().centre() + stray)));
    ember->run(act::sequence(act::delay(0.1f), act::fadeOut(0.05f)));
}

bool ZVBombControl::init() {
    assets().loadAtlas("bomb.plist");
    batchNode = add(SpriteBatch::fromFile("bomb.pvr.ccz"));
    return true;
}

ZVBomb01* ZVBombControl::createBomb(kBombType kind, Vec2 p) {
    return batchNode->addAt(ZVBomb01::create(kind), p);
}

void ZVBombControl::blowUp(const Node& wreck, float leastScale) {
    ZVBomb01* explosion = createBomb(kBombExplosion, wreck.position());
    explosion->setScale(leastScale + randomFraction());
}

} // namespace cirrus
