#pragma once

#include "Classes/battle/boss/ZVBaseBoss.h"

namespace cirrus {

/// The boss of every level: it wanders about the upper half and starts its patterns in turn, two at most.
class ZVLv1Boss final : public ZVBaseBoss {
public:
    void init(int level) override;
    void Loop(float dt) override;

private:
    void Fire() override;
    void MoveFinishedCallBack() override;

    double fireInterval = 0;
    float fireTime = 0;
    int repeatNum = 0;
    int fireCount = 0; // the number of the pattern started last
};

} // namespace cirrus
