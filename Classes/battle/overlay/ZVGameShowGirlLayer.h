#pragma once

#include "Classes/foundation/Campaign.h"
#include "Classes/foundation/Prelude.h"

namespace cirrus {

/// The portrait of the pilot who joins when a page of levels is won, under one tile for each level still to
/// win.
class ZVGameShowGirlLayer : public Layer {
public:
    /// Page 1 brings pilot 2 and page 2 pilot 3. For any other the layer stays empty.
    static Ref<ZVGameShowGirlLayer> create(int page);

    bool initShow(int page);

private:
    void init1() { addPortrait("ui_selHero_hero_2.png", levelAfterPage(1)); }
    void init2() { addPortrait("ui_selHero_hero_3.png", levelAfterPage(2)); }

    /// The pilot joins when `joiningLevel` is unlocked.
    void addPortrait(std::string_view frame, int joiningLevel);
    void takeAway(Node& tile);
    void createMessageCallBack();

    SpriteBatch* batch = nullptr;
    Sprite* board = nullptr;
};

} // namespace cirrus
