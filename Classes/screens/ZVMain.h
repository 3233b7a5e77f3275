#pragma once

#include "Classes/foundation/NodeTags.h"
#include "Classes/foundation/ZVMenuClass.h"

namespace cirrus {

/// The main menu: the title screen with Play, the world ranking, the two sound switches, About, More and
/// Exit.
class ZVMain : public Layer {
public:
    static Ref<Scene> scene() { return sceneOf(create(), kTagMainLayer); }
    static Ref<ZVMain> create() { return makeInitialised<ZVMain>(); }

    ~ZVMain() override { assets().releaseUnused(); }

    /// What building it reads, to be read ahead.
    static std::vector<std::string> pictures();

    void init();

    /// Closes the ranking board over the running main menu, and gives the menu its buttons back.
    static void BackButtonCallBack();

protected:
    void backKeyPressed() override { exitButton_CallBack(); }

private:
    void addTitleArt();
    void addButtons();

    static void PlayGameButtonCallBack();
    void BestScoreButtonCallBack();
    void SetMusic();
    void SetSound();
    void aboutButton_CallBack();
    void closeAlertButton_CallBack();
    static void moreButton_CallBack();
    static void exitButton_CallBack();

    Sprite* musicIcon = nullptr;
    Sprite* soundIcon = nullptr;
    ZVMenuClass* mainMenu = nullptr;
};

} // namespace cirrus
