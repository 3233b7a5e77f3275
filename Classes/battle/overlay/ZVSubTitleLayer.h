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
    /// Of the intro's pictures, in the batch. The lines of the briefing count up from the first.
    enum Tag : int { kTagFirstLine = 1000, kTagBossName = 1999, kTagStartPicture = 2000 };

    /// Adds a hidden picture.
    ZVSubTitle* addLine(std::string_view frame, Vec2 anchor, Vec2 position);
    /// Adds a hidden picture whose anchor lies so many of its own heights below a point.
    ZVSubTitle* addLineBelow(std::string_view frame, Vec2 anchor, Vec2 point, float heights = 1);
    /// Shows a picture of the batch until the next `deleteSubtitle`.
    Node& showTagged(Tag tag);

    void createSubtitle();
    void addStoryLines();
    void addBriefing();
    void playedLocaltion_CallBack();
    void subtitleLoop();
    void bossNameDisplayed_CallBack();
    void messageStartGame_CallBack();
    void playFinished_CallBack() { deleteSubtitle(); }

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

    int fadeTag = kTagFirstLine; // of the line that is fading in
    int endTag = kTagFirstLine;  // one past the last line
    int fadeLevel = 0;           // the opacity of the line that is fading in

    Registration<ZVSubTitleLayer> registration{registry().subTitleLayer, this};
};

} // namespace cirrus
