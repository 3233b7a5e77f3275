/*
 * Keeps the list of live items and the batch that holds their sprites, adds and removes entries,
 * and publishes itself so that an item can ask for its own removal.
 */
#pragma once

#include "Classes/battle/Actors.h"
#include "Classes/battle/GameControl.h"
#include "Classes/battle/item/ZVBaseItem.h"

namespace cirrus {

/// The layer of the items. The collision pass moves them.
class ZVItemControl : public Layer {
public:
    static Ref<ZVItemControl> itemControl() { return make<ZVItemControl>(); }

    ZVBaseItem* createItem(kGameItem kind, Vec2 p);
    void createItems(int count, kGameItem kind, Vec2 p);
    void delItem(ZVBaseItem& item) { dismiss(itemArray, item); }

    void pause() { setItemsPaused(true); }
    void resume() { setItemsPaused(false); }

    const Actors<ZVBaseItem>& items() const { return itemArray; }

private:
    void setItemsPaused(bool isOn);

    Actors<ZVBaseItem> itemArray;
    SpriteBatch* batchNode = add(SpriteBatch::fromFile(kBattleTexture));
    // Fills the registry's `itemControl` slot, through which a crystal reaches `delItem` when its
    // time is up.
    Registration<ZVItemControl> registration{registry().itemControl, this};
};

} // namespace cirrus
