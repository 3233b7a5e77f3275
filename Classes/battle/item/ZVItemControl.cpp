/*
 * Puts new items into the layer's list and sprite batch, and pauses or resumes them as a group.
 */
#include "Classes/battle/item/ZVItemControl.h"

namespace cirrus {

ZVBaseItem* ZVItemControl::createItem(kGameItem kind, Vec2 p) {
    return enlist(itemArray, *batchNode, ZVBaseItem::createByType(kind, p));
}

void ZVItemControl::createItems(int count, kGameItem kind, Vec2 p) {
    for (int i = 0; i < count; ++i)
        createItem(kind, p);
}

void ZVItemControl::setItemsPaused(bool isOn) {
    for (const Ref<ZVBaseItem>& item : itemArray) {
        item->setPaused(isOn);
        // The glow is a child node, so it is paused beside its item.
        for (const Ref<Node>& glow : item->children())
            glow->setPaused(isOn);
    }
}

} // namespace cirrus
