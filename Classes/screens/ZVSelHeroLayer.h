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

    static Ref<Scene> scene() { return sceneOf(create()); }
    static Ref<ZVSelHeroLayer> create() { return makeInitialised<ZVSelHeroLayer>(); }

    ZVSelHeroLayer() : BoardScreen(kGameStateSelHero, "ui_selHero", ZVTeachLayer::kTeachPilotSelect) {}

    void init();

protected:
    bool touchBegan(const Touch&) override;
    void ButtonCallBack(kSceneTag target) override;

private:
    static constexpr int kGuideOver = 4;

    /// What the screen shows of one pilot.
    struct PilotNodes {
        Sprite* cardPortrait = nullptr;
        Menu* lockMenu = nullptr; ///< over her card, while she is locked
        Sprite* portrait = nullptr;
        Sprite* name = nullptr;
        Menu* upgradeMenu = nullptr;

        void tintPortraits(Color tint) const;
        void allowUpgrades(bool isOn) const;
    };

    /// An attribute's value now and after the next upgrade.
    struct AttributeRow {
        numLabel* current = nullptr;
        Sprite* arrow = nullptr;
        numLabel* next = nullptr;
    };

    PilotNodes& nodesOf(int pilot) { return pilots[pilot - 1]; }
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
    std::vector<AttributeRow> attributeRows;
    std::vector<Sprite*> lvStarArray;
    std::array<PilotNodes, kPilotCount> pilots;
    int teachStep = kGuideOver; // from 1 on the first visit
};

} // namespace cirrus
