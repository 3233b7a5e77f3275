#pragma once

#include "Classes/foundation/Numbers.h"
#include "Classes/foundation/ZVMenuClass.h"

namespace cirrus {

/// The touch priority before all others, and the one just behind it.
inline constexpr int kDialogPriority = kSmallestInt;
inline constexpr int kCoverPriority = kDialogPriority + 1;

/// The cover of a modal dialog. Once initialised it swallows every touch that the dialog's own menu left.
class EatTouchLayer : public Layer {
public:
    static Ref<EatTouchLayer> CreateLayer() { return makeInitialised<EatTouchLayer>(); }

    EatTouchLayer() { targetTouches(kCoverPriority, Claimed::Swallowed); }

    virtual bool init() {
        setTouchEnabled(true);
        return true;
    }
};

/// The menu of a dialog, asked before everything else. Its buttons are silent and stay shrunk when released,
/// since the dialog is about to go.
class EatTouchMenu : public PressScaleMenu {
public:
    static Ref<EatTouchMenu> menuWithItems(const Items& items) { return make<EatTouchMenu>(items); }
    static Ref<EatTouchMenu> menuWithItem(Ref<MenuItem> item) { return menuWithItems({std::move(item)}); }

    explicit EatTouchMenu(const Items& items) : PressScaleMenu(items) {
        targetTouches(kDialogPriority, Claimed::Swallowed);
    }

protected:
    void itemReleased(MenuItem& item) override { item.stopActions(); }
};

} // namespace cirrus
