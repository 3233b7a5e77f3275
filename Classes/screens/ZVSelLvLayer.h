#pragma once

#include "Classes/foundation/UserData.h"
#include "Classes/screens/BoardScreen.h"

namespace cirrus {

/// Whether a level may be chosen again once it is won.
constexpr bool isReplayLevel(int level) {
    return level <= 3 || level % 5 == 0;
}

/// Level select: three pages of sixteen levels, turned by a swipe or an arrow. It opens on the highest
/// unlocked level.
class ZVSelLvLayer : public BoardScreen {
public:
    static constexpr std::string_view kAtlas = "ui_mission";

    static Ref<Scene> scene() { return sceneOf(create()); }
    static Ref<ZVSelLvLayer> create() { return makeInitialised<ZVSelLvLayer>(); }

    ZVSelLvLayer() : BoardScreen(kGameStateSelLv, kAtlas, ZVTeachLayer::kTeachLevelSelect) {}

    static std::vector<std::string> pictures() { return picturesOf(kAtlas); }

    void init();

protected:
    bool touchBegan(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override { touchEnded(touch); }
    void ButtonCallBack(kSceneTag target) override;

private:
    void addPageView();
    void addPageDots();
    void addArrows();
    void addPages(int highestUnlocked);
    Ref<MenuItem> levelButton(int level, int highestUnlocked);

    void SelLvCallBack(int level);
    void directionMenuCallBack(const MenuItem& arrow);
    /// Turns one page as a swipe of this length would: forward when it is negative.
    void adjustScrollView(float dx);
    void showPage(int page);

    Registration<ZVSelLvLayer> registration{userData().selLvLayer, this};
    ScrollView* scrollView = nullptr;
    std::vector<Sprite*> lvSpriteArray;
    std::vector<Sprite*> pageDots;
    MenuItem* leftArrow = nullptr;
    MenuItem* rightArrow = nullptr;

    int curPage = 1;
    Vec2 touchBeganPoint;
};

} // namespace cirrus
