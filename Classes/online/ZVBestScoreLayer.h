#pragma once

#include "Classes/battle/GameControl.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/numLabel.h"

namespace cirrus {

/// The board of the world ranking. A player who is logged in finds a button on each rival's row, which pays
/// coins once a day. That wait belongs to the row's place, counted from 1, not to whoever stands there.
class ZVBestScoreLayer : public Layer {
public:
    /// Puts a new board on the running scene, in place of any that is there, and gives it its leave button.
    /// After a won battle that is enter, `ZVGameOverLayer::ReplayButtonCallBack`; anywhere else it is close,
    /// `ZVMain::BackButtonCallBack`, and the board brings the menu sky with it.
    static void open();

    /// A board without rows, which has asked for them.
    static Ref<ZVBestScoreLayer> BestScoreLayer() { return makeInitialised<ZVBestScoreLayer>(); }

    bool init();

    /// Whether this is the board that sent the request, whose reply it waits for.
    bool awaits(int request) const { return request == ranking; }
    /// Uses up the rows that the registry has received.
    void getDataFinishedAndrefreshData(bool build);

private:
    /// What a row's button says. Both do the same.
    enum class Gesture { Provoke, Despise };

    /// A running wait. The label's tag is its place.
    struct CountdownLabel {
        Label* label;
        std::string endTime;
    };

    static constexpr int kSceneZ = 90;
    static constexpr std::string_view kPlateFrame = "ui_tj_button_bg1.png";

    static Ref<numLabel> rowNumber(int value);
    static Ref<Label> rowText(std::string_view text, float widest);

    void addAccountButton();
    static void SwitchingAccountsButtonCallBack();
    static void modifiabilityCallBack();

    static std::vector<S_ZVGAMERANK> computeRank();
    void createRankInfo();
    void addRow(const S_ZVGAMERANK& row, int place, const S_ZVGAMERANK& player);
    void addDescription(int number, float widthsFromCentre);

    // The rows' buttons and their waits, in RankingInteractions.cpp.

    void addInteraction(Node& row, Vec2 position, int place, std::optional<Gesture> gesture);
    void addRowButton(Node& parent, Vec2 position, int place, Gesture gesture);
    void ProvokeButtonCallBack(MenuItem& item, int place);
    void EffectFinishedCallBack(Node& number);
    static void EffectStarFinishedCallBack(Node& star);

    static void saveLocalTimestamp(int place);
    static int JudgeTimeOver(const StoredText& start);
    void createCountdown(Node& parent, Vec2 position, int place);
    void addTimestampOnSprite(Node& picture, int place);
    void updateCountTime();
    void countDownFinishedCreateMenu(Label& label);

    Registration<ZVBestScoreLayer> registration{registry().bestScoreLayer, this};
    Sprite* mainBoard = nullptr;
    Node* container = nullptr;
    numLabel* coinNumLabel = nullptr;
    std::vector<CountdownLabel> countdownLabelArray;
    int ranking = 0; ///< the request for its rows
};

} // namespace cirrus
