#pragma once

#include "Classes/foundation/Prelude.h"

namespace cirrus {

/// A menu whose buttons shrink under the finger and spring back when it slides off.
class PressScaleMenu : public Menu {
public:
    using Menu::Menu;

protected:
    void itemPressed(MenuItem& item) override;
    void itemAbandoned(MenuItem& item) override { springBack(item); }

    static void springBack(MenuItem& item);
};

/// The ordinary menu of every screen: a released button clicks and springs back.
class ZVMenuClass : public PressScaleMenu {
public:
    using PressScaleMenu::PressScaleMenu;

    static Ref<ZVMenuClass> createWithArray(const Items& items) { return make<ZVMenuClass>(items); }

    template <std::same_as<MenuItem>... Item>
    static Ref<ZVMenuClass> create(Ref<Item>... item) {
        return createWithArray({std::move(item)...});
    }

protected:
    void itemReleased(MenuItem& item) override;
};

} // namespace cirrus
