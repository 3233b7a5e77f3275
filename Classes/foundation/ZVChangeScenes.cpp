#include "Classes/foundation/ZVChangeScenes.h"

#include "Classes/battle/Actors.h"
#include "Classes/battle/ZVGame.h"
#include "Classes/battle/scenery/ZVMap.h"
#include "Classes/foundation/UserData.h"
#include "Classes/screens/ZVMain.h"
#include "Classes/screens/ZVSelHeroLayer.h"
#include "Classes/screens/ZVSelLvLayer.h"
#include "Classes/screens/ZVShop.h"

namespace cirrus {
namespace {

constexpr float kRelaySeconds = 0.05f;

/// The pictures that a battle reads as it begins, the slowest to read first, and last the board of its pause
/// and its result, which the shop before it holds already.
std::vector<std::string> battlePictures() {
    std::vector<std::string> files{std::string(kBattleTexture), "bomb.pvr.ccz",
                                   "ui_game.pvr.ccz",           "ui_num.pvr.ccz",
                                   "ui_cloud.pvr.ccz",          ZVMap::groundFile(userData().curLv)};
    if (userData().isTutorial())
        files.emplace_back("ui_teach.pvr.ccz");
    files.emplace_back(kMainBoardFile);
    return files;
}

/// The first two take two thirds of the reading, and half of the pixels: read while the shop shows, they fit
/// in the memory that the battle will take, and the rest is read in the relay's wait with time to spare.
constexpr std::size_t kPicturesReadAtTheShop = 2;

std::vector<std::string> picturesReadAhead(kSceneTag id) {
    switch (id) {
    case kSceneTagMain: return ZVMain::pictures();
    case kSceneTagGame: return battlePictures();
    case kSceneTagSelLv: return ZVSelLvLayer::pictures();
    case kSceneTagSelHero: return ZVSelHeroLayer::pictures();
    case kSceneTagShop: {
        std::vector<std::string> files = ZVShop::pictures();
        const std::vector<std::string> battle = battlePictures();
        files.insert(files.end(), battle.begin(), battle.begin() + kPicturesReadAtTheShop);
        return files;
    }
    }
    return {};
}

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
    // The next screen's pictures are read on other threads, and handed to the renderer in the steps of the
    // relay's wait, so that building the screen finds them made.
    assets().readAhead(picturesReadAhead(id));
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
