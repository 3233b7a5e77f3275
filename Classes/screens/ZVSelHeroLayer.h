#pragma once

#include "Classes/foundation/UserData.h"
#include "Classes/screens/BoardScreen.h"

#include <array>

namespace cirrus {

/// Pilot select: the four pilots' cards, and above them a panel with the one who is chosen, her stars and her
/// attributes. Coins upgrade and unlock pilots here.
class ZVSelHeroLayer : public BoardScreen {
public:
    static constexpr int kTagUnlockAlert = 10006;

    static constexpr std::string_view kAtlas = "ui_selHero";

    static Ref<Scene> scene() { return sceneOf(create()); }
    static Ref<ZVSelHeroLayer> create() { return makeInitialised<ZVSelHeroLayer>(); }

    ZVSelHeroLayer() : BoardScreen(kGameStateSelHero, kAtlas, ZVTeachLayer::kTeachPilotSelect) {}

    static std::vector<std::string> pictures() { return picturesOf(kAtlas); }

    void init();

protected:
    bool touchBegan(const Touch&) override;
    void ButtonCallBack(kSceneTag target) override;

private:
    static constexpr int kGuideOver = 4;

    /// One node for each pilot, found by her number.
    template <class T>
    class PerPilot {
    public:
        T*& operator[](int pilot) { return nodes[pilot - 1]; }

    private:
        std::array<T*, kPilotCount> nodes{};
    };

    bool isGuiding() const { return teachStep != kGuideOver; }

    void addPanel();
    void createHeroAttributeNum(const Node& attributeBg);
    void createHeroLvStar(int count);
    void addUpgradeCost();
    void addToPanel(int pilot, bool isChosen);
    const Menu& addCard(int pilot);
    void createHeroUpdateLv_Menu(int chosen);

    void SelHeroCallBack(int pilot);
    void heroInfoDisplayChange(int pilot);
    void bringForward(int pilot);
    void tintPortraits(int pilot, Color tint);
    void allowUpgrades(int pilot, bool isOn);

    // Defined in PilotPurchases.cpp.

    void heroUpdateCallBack(int pilot);
    void createHeroUPStarEffect(int slot);

    void addLock(int pilot, Vec2 cardPosition);
    void HeroUnlockEffectCallBack(int pilot);
    void SelUnlockHeroCallBack(int pilot);
    void CreateBuyHero4Alert(int pilot);
    void UnlockHeroEnterCallBack(int pilot);
    void UnLockAlertCancelCallBack();
    void closeAlertButton_CallBack();

    Registration<ZVSelHeroLayer> registration{userData().selHeroLayer, this};
    Sprite* heroSelBg = nullptr;
    SpriteBatch* effectBatchNode = nullptr;
    numLabel* updateCoinLabel = nullptr;
    std::vector<numLabel*> attributeNumArray;
    std::vector<Sprite*> updateArrowArray;
    std::vector<numLabel*> attributeNextNumArray; // after the next upgrade
    std::vector<Sprite*> lvStarArray;
    PerPilot<Sprite> heroNameArray;
    PerPilot<Sprite> heroPortraitArray; // on the panel
    PerPilot<Sprite> heroIconArray;     // on the cards
    PerPilot<Menu> upgradeMenuArray;
    PerPilot<Menu> lockMenuArray; // over the cards of those who are locked
    int teachStep = kGuideOver;   // from 1 on the first visit
};

} // namespace cirrus
