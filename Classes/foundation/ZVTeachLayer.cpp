/*
 * Builds one step of a screen's guide as a layer of arrows, text boards and labels. `create` loads
 * the atlas, adds the sprite batch and then hands over to the one routine that lays out the chosen
 * guide. Those routines measure the window and the pictures afresh and place everything through
 * `addArrow` and `addText`. Arrows and boards go into the shared batch, while labels are added to
 * the layer itself.
 */
#include "Classes/foundation/ZVTeachLayer.h"

#include "Classes/foundation/Widgets.h"

namespace cirrus {
namespace {

constexpr std::string_view kDownArrow = "ui_teach_downArrow.png";
constexpr std::string_view kLeftArrow = "ui_teach_leftArrow.png";
constexpr std::string_view kTextBoard = "ui_teach_alertboard.png";

/// What the guides are laid out from.
struct Measures {
    Size window = windowSize();
    // The frame sizes come from the guide's own atlas, which is why `create` loads it before any
    // layout routine runs.
    Size arrow = assets().frame(kDownArrow).size();
    Size leftArrow = assets().frame(kLeftArrow).size();
    float band = assets().frame(kTextBoard).size().height;
};

/// The same for the screens, whose arrows point at their big board.
struct BoardMeasures : Measures {
    Size board = assets().texture(kMainBoardFile)->size;
    // Has to stay declared after `board`, because members are initialised in the order of their
    // declaration.
    Vec2 centre = boardPosition(board);
};

Ref<Label> guideLabel(std::string_view text) {
    return make<Label>(text, TextStyle{dialogFontSize(), TextAlign::Left});
}

} // namespace

Ref<ZVTeachLayer> ZVTeachLayer::create(k_TeachType kind, int step) {
    assets().loadAtlas("ui_teach.plist");
    auto layer = make<ZVTeachLayer>();
    // A kind outside the enum gives an empty layer, not a null one. Its `batch` stays null, so
    // nothing may be added to it through `addArrow` or `addTextBoard`.
    if (kind < kTeachBattle || kind > kTeachShop)
        return layer;
    // Must come before the switch: every layout routine adds its pictures through `batch`.
    layer->batch = layer->add(SpriteBatch::fromFile("ui_teach.pvr.ccz"), -1);
    switch (kind) {
    case kTeachBattle: layer->initTest(step); break;
    case kTeachLevelSelect: layer->initMission(); break;
    case kTeachPilotSelect: layer->initHero(step); break;
    case kTeachShop: layer->initShop(step); break;
    }
    return layer;
}

void ZVTeachLayer::initTest(int step) {
    const auto [window, arrow, leftArrow, band] = Measures{};
    // Steps 2 and 3 share this point, so moving it shifts the arrows of both.
    const Vec2 besideBombButton{1.5f * leftArrow.width, 0.2f * window.height};
    switch (step) {
    default:
        // Serves step 1 and any number without a case of its own. With an arrow 60 wide, the three
        // stand at x = 90, 210 and 330, all at 85% of the window's height.
        for (const float widths : {1.5f, 3.5f, 5.5f})
            addArrow(Pointing::Up, {widths * arrow.width, 0.85f * window.height}, ease::elasticIn);
        addText(0.7f * window.height - 1.1f * band,
                "Left: Life Value, when it turns to 0, game is over\nMiddle: currently coins number\n"
                "Right: Click to pause");
        break;
    case 2:
        addText(0.7f * window.height - 0.6f * band,
                "Life Re: Automaticly get 50% life revive \nwhen life value comes to 0\n"
                "Bomb: Click to kill all the enemies \nwithin the screen\n"
                "Escort: Click to call reinforcements \nfighting together");
        // Stacks the arrows one arrow height apart around the shared point. In a window 800 high
        // with arrows 50 high, they stand at y = 210, 160 and 110.
        for (const float heights : {1.0f, 0.0f, -1.0f})
            addArrow(Pointing::Left, besideBombButton + leftArrow.at(0, heights), ease::bounceIn);
        break;
    case 3:
        addText(0.7f * window.height - 1.1f * band,
                "The Boss is powerful, \nit's time to use Bomb. \n"
                "Kestrin's Bomb can bring extra coins \nfrom the enemies bullts!");
        addArrow(Pointing::Left, besideBombButton, ease::bounceIn);
        break;
    }
}

void ZVTeachLayer::initMission() {
    const BoardMeasures m;
    addArrow(Pointing::Up, {1.3f * m.arrow.width, m.centre.y + 0.5f * m.arrow.height});
    addArrow(Pointing::Down, {m.centre.x + 0.25f * m.board.width, 1.5f * m.arrow.height});
    addText(m.centre.y - 0.25f * m.board.height,
            "Click the level button to choose a level,\nClick continue to enter next step,\n"
            "Only the re-challenge marked level\n can be chanllenge again!");
}

void ZVTeachLayer::initHero(int step) {
    const BoardMeasures m;
    // Used by the first step and by the one that follows defeats, which point at the same spot.
    const Vec2 aboveUpgradeButton{0.85f * m.window.width, m.centre.y + m.arrow.height};
    switch (step) {
    default:
        addArrow(Pointing::Left, {0.4f * m.window.width, m.centre.y + m.leftArrow.height});
        addArrow(Pointing::Down, aboveUpgradeButton);
        addText(1.5f * m.band, "Here is the capability number of the girls!");
        break;
    case 2:
        addArrow(Pointing::Up, m.centre + m.board.at(0.25f, -0.25f));
        addText(0.5f * m.band, "Click the role to unlock and switch new girls!");
        break;
    case 3:
        addArrow(Pointing::Down, m.window.at(0.5f, 0) + m.arrow.at(1.4f, 1.5f));
        addText(2 * m.band, "Click continue to enter next step!");
        break;
    case kPilotDefeatStep:
        addArrow(Pointing::Down, aboveUpgradeButton);
        addText(1.5f * m.band, "您可以给角色升级或者\n提前解锁更强大的妹纸来帮助您过关!");
        break;
    }
}

void ZVTeachLayer::initShop(int step) {
    const BoardMeasures m;
    const Vec2 aboveBuyButtons{0.88f * m.window.width, m.centre.y + 2.5f * m.arrow.height};
    // Unlike the battle and pilot guides, this one has no default: any other step leaves the layer
    // without arrows or text.
    if (step == 1) {
        addArrow(Pointing::Down, {m.arrow.width, m.centre.y + 0.6f * m.arrow.height});
        addArrow(Pointing::Down, aboveBuyButtons);
        addArrow(Pointing::Up, m.centre);
        Sprite* board =
            addText(1.5f * m.band, "Tools are a great helper for passing the level,\n"
                                   "Below the icon is the tools number you have,\n"
                                   "In the middle is the function\n and price for the tools,\n"
                                   "Buy life-re, and bombs etc.\nfunctions can get extra scores!!");
        // Only the board grows taller. Its label is a child of the layer, so the letters keep
        // their shape.
        board->setScaleY(1.1f);
    } else if (step == kShopDefeatStep) {
        addArrow(Pointing::Down, aboveBuyButtons);
        addText(1.5f * m.band, "您可以购买强力道具来辅助您过关!");
    }
}

void ZVTeachLayer::addArrow(Pointing pointing, Vec2 position, ease::Curve pulse) {
    Sprite* arrow = addPicture(*batch, pointing == Pointing::Left ? kLeftArrow : kDownArrow, position);
    // There is no picture for pointing up; the down arrow is mirrored instead.
    arrow->setFlippedY(pointing == Pointing::Up);
    // The curve bends the whole 1.5 seconds of shrinking and growing as one, not each half by
    // itself.
    arrow->run(act::forever(act::eased(pulse, act::sequence(act::scaleTo(0.5f, 0.8f), act::scaleTo(1, 1)))));
}

Sprite* ZVTeachLayer::addTextBoard(float y) {
    Sprite* board = addPicture(*batch, kTextBoard, {windowSize().width / 2, y});
    // Stretches the board to the full width of the window: a picture 320 wide in a window of 480
    // gets a scale of 1.5.
    board->setScaleX(windowSize().width / board->width());
    return board;
}

Sprite* ZVTeachLayer::addText(float y, std::string_view text) {
    Sprite* board = addTextBoard(y);
    // The board's position is in the batch's coordinates and the label's in the layer's. They
    // agree as long as the batch is not moved.
    addAt(guideLabel(text), board->position());
    return board;
}

} // namespace cirrus
