#include "Classes/foundation/ZVChangeScenes.h"

#include "Classes/battle/ZVGame.h"
#include "Classes/screens/ZVMain.h"
#include "Classes/screens/ZVSelHeroLayer.h"
#include "Classes/screens/ZVSelLvLayer.h"
#include "Classes/screens/ZVShop.h"

namespace cirrus {
namespace {

constexpr float kRelaySeconds = 0.05f;

Ref<Scene> buildScene(kSceneTag id) {
    switch (id) {
    case kSceneTagMain: return ZVMain::scene();
    case kSceneTagGame: return ZVGame::scene();
    case kSceneTagSelLv: return ZVSelLvLayer::scene();
    case kSceneTagSelHero: return ZVSelHeroLayer::scene();
    case kSceneTagShop: return ZVShop::scene();
    }
    return nullptr;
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
