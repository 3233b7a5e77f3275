/*
 * Flies an escort from below the window to a post beside the pilot, then pins it there while it
 * shoots. `moveLoop` drives everything: nothing else runs while `FlyIn` reports that the craft is
 * under way, so the stay and the firing interval count from arrival. The post is worked out from
 * the registered hero, so she must exist throughout.
 */
#include "Classes/battle/pilot/ZVFirendPlane.h"

#include "Classes/battle/bullet/ZVBulletControl.h"
#include "Classes/battle/pilot/ZVBaseHero.h"

namespace cirrus {
namespace {

constexpr float kFlyInSpeed = 8; // points per frame
constexpr float kStaySeconds = 30;
constexpr float kFireInterval = 0.2f;

} // namespace

Ref<ZVFirendPlane> ZVFirendPlane::create(FriendPlaneType type) {
    auto escort = make<ZVFirendPlane>();
    escort->planeinit(type);
    return escort;
}

void ZVFirendPlane::planeinit(FriendPlaneType type) {
    setFrame("firend_plane.png");
    setScale(0.6f);
    side = type == kFriendPlaneLeft ? -1 : 1;
    setPosition({type == kFriendPlaneLeft ? 0 : windowSize().width, -height() / 2});
}

void ZVFirendPlane::moveLoop(float dt) {
    if (FlyIn())
        return;
    setPosition(GetMyTargetPos());
    lifeTime += dt;
    if (lifeTime >= kStaySeconds) {
        registry().hero->DelFriendPlane(*this);
        return;
    }
    fireTime += dt;
    if (fireTime >= kFireInterval)
        fire();
}

bool ZVFirendPlane::FlyIn() {
    if (arrived)
        return false;
    const Vec2 post = GetMyTargetPos();
    setPosition(position() + direction(position(), post) * kFlyInSpeed);
    // The post moves with the pilot, so a tenth of a width counts as there; `moveLoop` covers the
    // rest in the same tick.
    arrived = distance(position(), post) < width() / 10;
    return !arrived;
}

Vec2 ZVFirendPlane::GetMyTargetPos() const {
    const ZVBaseHero& pilot = *registry().hero;
    return pilot.position() + pilot.size().at(side, -0.8f);
}

void ZVFirendPlane::fire() {
    fireTime = 0;
    // One bullet leans a width to the left, the other a width to the right.
    for (const float targetX : {x() - width(), x() + width()}) {
        ZVBulletBase* bullet = registry().bulletControl->createBullet(kBulletEscort, position(), 1);
        bullet->flyTo({targetX, windowSize().height + bullet->height() / 2});
    }
}

} // namespace cirrus
