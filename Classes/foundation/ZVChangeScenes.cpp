#include "Classes/foundation/ZVChangeScenes.h"

namespace cirrus {
namespace {

constexpr float kRelaySeconds = 0.05f;

Ref<Scene> buildScene(kSceneTag id) {
    switch (id) {
    default: return nullptr;
    }
}

} // namespace

void changeSceneByTag(kSceneTag id) {
    director().replaceScene(ZVChangeScenes::scene(id));
}

bool ZVChangeScenes::init(kSceneTag id) {
    target = id;
    run(act::after(kRelaySeconds, [this] { ChaneScene(); }));
    return true;
}

void ZVChangeScenes::ChaneScene() const {
    if (target == kSceneTagGame)
        platform().audio.stopMusic();
    if (Ref<Scene> next = buildScene(target))
        director().replaceScene(std::move(next));
}

} // namespace cirrus
