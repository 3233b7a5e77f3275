/*
 * Shrinks a menu button while it is held and brings it back to full scale on release, when the
 * ordinary menu also plays a click.
 */
#include "Classes/foundation/ZVMenuClass.h"

#include "Classes/foundation/UserData.h"

namespace cirrus {
namespace {

constexpr float kPressedScale = 0.9f;
constexpr float kPressSeconds = 0.07f;
constexpr float kSpringSeconds = 0.1f;

} // namespace

void PressScaleMenu::itemPressed(MenuItem& item) {
    item.run(act::scaleTo(kPressSeconds, kPressedScale));
}

void PressScaleMenu::springBack(MenuItem& item) {
    // A quick tap can end before the shrinking does, and both actions set the scale.
    item.stopActions();
    item.run(act::scaleTo(kSpringSeconds, 1));
}

void ZVMenuClass::itemReleased(MenuItem& item) {
    userData().PlayEffect("button.mp3");
    springBack(item);
}

} // namespace cirrus
