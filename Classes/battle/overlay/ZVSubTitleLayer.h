#pragma once

#include "Classes/battle/GameControl.h"
#include "Classes/foundation/Prelude.h"

namespace cirrus {

/// One picture of a subtitle.
class ZVSubTitle : public Sprite {
public:
    static Ref<ZVSubTitle> createSubtitleByFrameName(std::string_view frame) {
        return make<ZVSubTitle>(assets().frame(frame));
    }

    using Sprite::Sprite;

    bool isPlayFinished() const { return playFinished; }
    void setPlayFinished(bool isOn) { playFinished = isOn; }

private:
    bool playFinished = false;
};

/// Tells the level's story over a battle: a briefing that ends by starting the battle, a warning that ends by
/// bringing on the boss, or the lines of a win.
class ZVSubTitleLayer : public Layer {
public:
    enum Mode : int { kModeIntro = 1, kModeBossWarning, kModeWin };

    static Ref<ZVSubTitleLayer> create(Mode mode) { return makeInitialised<ZVSubTitleLayer>(mode); }

    bool init(Mode mode);

    /// Removes the pictures that have had their turn.
    void deleteSubtitle();

    void pause() { setPaused(true); }
    void resume() { setPaused(false); }

private:
    /// Adds a hidden picture.
    ZVSubTitle* addLine(std::string_view frame, Vec2 anchor, Vec2 position);
    /// Adds a hidden picture whose anchor lies so many of its own heights below a point.
    ZVSubTitle* addLineBelow(std::string_view frame, Vec2 anchor, Vec2 point, float heights = 1);

    void createSubtitle();
    void addStoryLines();
    void addBriefing();
    void playedLocaltion_CallBack();
    void subtitleLoop();
    void bossNameDisplayed_CallBack();
    void messageStartGame_CallBack();

    void createBossSubtitle();
    void bossWarnLoop();
    void mapSpeddDown_CallBack();
    void mapSpeddUpdate_CallBack();
    void BossFlyAdd(float delay);
    void BossFlyEffect();
    void bossSubtitleStart();

    void createWinSubtitle();

    SpriteBatch* batch = nullptr;
    std::vector<Ref<Node>> subtitleArray; // waiting for removal

    std::vector<Node*> briefing; // the lines that have yet to fade in, in order
    Node* bossName = nullptr;
    Node* startPicture = nullptr;

    Registration<ZVSubTitleLayer> registration{registry().subTitleLayer, this};
};

} // namespace cirrus
