#pragma once

#include "Classes/battle/ZVLvLayer.h"
#include "Classes/levels/Script.h"

namespace cirrus {

/// A level that queues its whole timeline when it is built, and leaves the rest to the runner.
template <void (*Timeline)(levels::Script&)>
class ScriptedLevel : public ZVLvLayer {
public:
    bool init() override {
        levels::Script script(*this);
        Timeline(script);
        ZVLvLayer::init();
        return true;
    }
};

} // namespace cirrus
