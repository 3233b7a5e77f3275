#pragma once

#include "Classes/foundation/Prelude.h"

namespace cirrus {

enum FriendPlaneType : int { kFriendPlaneLeft, kFriendPlaneRight };

/// An escort: it flies in from a bottom corner, fires from the pilot's side for half a minute, and leaves.
class ZVFirendPlane : public Sprite {
public:
    static Ref<ZVFirendPlane> create(FriendPlaneType type);

    void moveLoop(float dt);

private:
    void planeinit(FriendPlaneType type);
    /// Returns whether it is still on its way.
    bool FlyIn();
    Vec2 GetMyTargetPos() const;
    void fire();

    float side = 0; // −1 on the left, 1 on the right
    bool arrived = false;
    float fireTime = 0;
    float lifeTime = 0;
};

} // namespace cirrus
