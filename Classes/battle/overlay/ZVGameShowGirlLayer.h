#pragma once

#include "Classes/foundation/Prelude.h"

namespace cirrus {

/// The portrait of the pilot who joins when a page of levels is won, under one tile for each level still to
/// win.
class ZVGameShowGirlLayer : public Layer {
public:
    /// Page 1 brings pilot 2 and page 2 pilot 3. For any other the layer stays empty.
    static Ref<ZVGameShowGirlLayer> create(int page) { return makeInitialised<ZVGameShowGirlLayer>(page); }

    bool init(int page);

private:
    void initShow(int page);
    void takeAway(Node& tile);
    void createMessageCallBack();

    SpriteBatch* batch = nullptr;
    Sprite* board = nullptr;
};

} // namespace cirrus
