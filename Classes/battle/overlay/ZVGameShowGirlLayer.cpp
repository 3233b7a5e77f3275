/*
 * Shows how near the next pilot is by covering her portrait with a tile for each level still to
 * win. One further tile stands for the level just played: after a win it blinks away, after a loss
 * it is hidden at once. Either way a banner then drops onto the board, saying which it was. The
 * unlocked level is read while the layer is built, so a win has to be recorded before that.
 */
#include "Classes/battle/overlay/ZVGameShowGirlLayer.h"

#include "Classes/battle/overlay/BattleBoard.h"
#include "Classes/foundation/StoredValues.h"

namespace cirrus {
namespace {

constexpr int kTilesPerRow = 4;
constexpr float kBeatSeconds = 0.2f;
constexpr float kBlinkSeconds = 0.8f;
constexpr int kBlinks = 4;

/// Tiles fill the portrait from its bottom right corner, leftwards and then upwards.
Sprite* addTile(Node& portrait, int index) {
    // Index 5 gives column 1 and row 1, so the tile's centre lies 1.5 tile widths left of the
    // portrait's right edge and 1.5 tile heights above its bottom.
    const int column = index % kTilesPerRow;
    const int row = index / kTilesPerRow;
    Sprite* tile = portrait.add(Sprite::fromFrame("ui_selHero_girlMask.png"));
    tile->setPosition(portrait.size().at(1, 0) +
                      tile->size().at(-0.5f - static_cast<float>(column), 0.5f + static_cast<float>(row)));
    return tile;
}

Ref<Sprite> congratulations() {
    Ref<Sprite> banner = Sprite::fromFrame("ui_tj_gx.png");
    Sprite* hint = banner->add(Sprite::fromFrame("ui_tj_kqmz.png"));
    hint->setPosition(banner->size().centre() - hint->size().at(0, 1.5f));
    return banner;
}

} // namespace

Ref<ZVGameShowGirlLayer> ZVGameShowGirlLayer::create(int page) {
    auto layer = make<ZVGameShowGirlLayer>();
    layer->initShow(page);
    return layer;
}

bool ZVGameShowGirlLayer::initShow(int page) {
    // Both the portrait and the tiles are frames of this atlas, and the batch is made from its
    // texture.
    assets().loadAtlas("ui_selHero.plist");
    batch = add(SpriteBatch::fromFile("ui_selHero.pvr.ccz"));
    if (page == 1)
        init1();
    else if (page == 2)
        init2();
    return true;
}

void ZVGameShowGirlLayer::addPortrait(std::string_view frame, int joiningLevel) {
    board = addReportBoard(*this, -1);
    Sprite& portrait = *addPicture(*batch, frame, board->position(), -1);

    // With pilot 2 joining at level 12 and 10 unlocked, 2 levels are left: tiles 0 and 1 stay and
    // tile 2 is taken away. At 12 unlocked, tile 0 is the one that goes and the portrait is bare.
    const int levelsLeft = joiningLevel - stored::unlockedLevel.read();
    for (int index = 0; index < levelsLeft; ++index)
        addTile(portrait, index);
    // Past the joining level the count is negative, and there is neither a tile to remove nor a
    // banner, as the banner follows from `takeAway`.
    if (levelsLeft >= 0)
        takeAway(*addTile(portrait, levelsLeft));
}

void ZVGameShowGirlLayer::takeAway(Node& tile) {
    // After a loss no level was gained, so the further tile never shows and the banner follows
    // after one beat. After a win the banner waits for the whole blink.
    if (isBattleLost()) {
        tile.setVisible(false);
        scheduleOnce<&ZVGameShowGirlLayer::createMessageCallBack>(kBeatSeconds);
    } else {
        tile.run(act::sequence(act::delay(kBeatSeconds), act::blink(kBlinkSeconds, kBlinks),
                               act::delay(kBeatSeconds), act::hide(),
                               act::call([this] { createMessageCallBack(); })));
    }
}

void ZVGameShowGirlLayer::createMessageCallBack() {
    // Starts above the top edge of the window, out of sight.
    const Vec2 start{board->x(), 1.1f * windowSize().height};
    Sprite* banner =
        addAt(isBattleLost() ? Sprite::fromFrame("ui_tj_failed.png") : congratulations(), start, 1);
    const Vec2 end = board->position() - board->size().at(0, 0.5f) + banner->size().at(0, 2);
    // The fall takes as many seconds as the start height holds board heights: 1100 points over a
    // board of 550 make 2 seconds.
    banner->run(act::eased(ease::bounceOut, act::moveTo(start.y / board->height(), end)));
}

} // namespace cirrus
