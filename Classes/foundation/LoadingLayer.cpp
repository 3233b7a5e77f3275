/*
 * Puts a looping four-frame spinner on the screen and swallows touches for as long as the layer
 * lives; the destructor releases the texture of the atlas that `init` loads.
 */
#include "Classes/foundation/LoadingLayer.h"

#include "Classes/foundation/EatTouchLayer.h"
#include "Classes/foundation/Widgets.h"

namespace cirrus {

LoadingLayer::~LoadingLayer() {
    assets().release("ui_loading.pvr.ccz");
}

bool LoadingLayer::init() {
    assets().loadAtlas("ui_loading.plist");
    Sprite* spinner = addPicture(*this, "ui_loading_1.png", windowSize().at(0.5f, 0.15f));
    spinner->run(act::forever(act::animate(assets().frames("ui_loading_{}.png", 1, 4), 0.25f)));
    targetTouches(kDialogPriority, Claimed::Swallowed);
    setTouchEnabled(true);
    return true;
}

} // namespace cirrus
