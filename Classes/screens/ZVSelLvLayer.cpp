/*
 * Builds a sideways strip of level pages in a scroll view one board wide, and keeps two choices
 * apart: the page in view, curPage, and the chosen level, curLv in the user data. Arrows and
 * swipes both end in showPage, which moves the strip, the lit dot and the arrows together. A
 * level's button ends in SelLvCallBack, which leaves the page alone. Both work on nodes that
 * init's helpers make, so they may run only after those.
 */
#include "Classes/screens/ZVSelLvLayer.h"

#include "Classes/foundation/StoredValues.h"
#include "Classes/screens/MenuMusic.h"

namespace cirrus {
namespace {

constexpr int kPageCount = kLevelCount / kLevelsPerPage;
constexpr float kSwipeLength = 50;

constexpr std::string_view kPlainPlate = "ui_mission_unsel.png";
constexpr std::string_view kChosenPlate = "ui_mission_sel.png";
constexpr std::string_view kDimDot = "ui_mission_point_1.png";
constexpr std::string_view kLitDot = "ui_mission_point_2.png";
constexpr std::string_view kArrow = "ui_mission_direction.png";

// Levels and pages both count from 1. With sixteen levels to a page, level 16 gives 15 / 16 + 1 =
// 1 and level 17 gives 16 / 16 + 1 = 2.
constexpr int pageOf(int level) {
    return (level - 1) / kLevelsPerPage + 1;
}

/// A grid of level buttons, as large as the board. It fills row by row from the top left.
class MissionPage : public Node {
public:
    explicit MissionPage(Size board) { setSize(board); }

    void addLevel(const Ref<MenuItem>& item) {
        // The number of children so far is the new button's index. The sixth button finds five, so
        // it gets row 1, column 1, at 0.4 of the width and 0.45 of the height. Any other child on
        // the page would shift the buttons after it.
        const auto [row, column] = std::div(static_cast<int>(children().size()), kColumns);
        addMenu(*this, {item})->setPosition(size().at(0.2f + 0.2f * column, 0.65f - 0.2f * row));
    }

private:
    static constexpr int kColumns = 4;
};

void addLevelNumber(Sprite& plate, int level) {
    numLabel* number = plate.add(numLabel::create("ui_num.pvr.ccz", "num_"));
    number->setNum(level);
    number->setPos(plate.size().centre());
}

} // namespace

void ZVSelLvLayer::init() {
    if (!stored::unlockedLevel.isSet())
        stored::unlockedLevel.save(1);
    const int highestUnlocked = stored::unlockedLevel.read();
    // The guide goes up before the buttons are made, because levelButton asks whether it is up.
    addFirstVisitGuide(stored::levelGuideShown);

    addMainBoard("ui_mission_word.png");
    addPageView();
    addPageDots();
    addArrows();
    addPages(highestUnlocked);
    addBackAndEnter(kSceneTagMain, kSceneTagSelHero);

    SelLvCallBack(highestUnlocked);
    showPage(pageOf(highestUnlocked));
    userData().PlayMusic(kMenuMusic);
    targetTouches(0, Claimed::Swallowed);
    setTouchEnabled(true);
}

void ZVSelLvLayer::addPageView() {
    const Size view{mainBoard->width(), 0.8f * mainBoard->height()};
    const auto pages = make<Layer>();
    pages->setSize({kPageCount * view.width, view.height});
    scrollView = mainBoard->add(make<ScrollView>(view, ScrollView::Axis::Horizontal, pages));
    // The view only shows and scrolls. Touches are left to this layer, whose swipes turn whole
    // pages.
    scrollView->setTouchEnabled(false);
}

void ZVSelLvLayer::addPageDots() {
    SpriteBatch* pointBatch = mainBoard->add(SpriteBatch::fromFile("ui_mission.pvr.ccz"), 1);
    for (int page = 1; page <= kPageCount; ++page) {
        Sprite* dot = pageDots.emplace_back(pointBatch->add(Sprite::fromFrame(kDimDot)));
        // The three dots stand -1, 0 and 1 dot widths from the middle. The 2 is the middle page,
        // so it has to follow a change in the number of pages.
        dot->setPosition(mainBoard->size().at(0.5f, 0.08f) + dot->size().at(page - 2, 0));
    }
}

void ZVSelLvLayer::addArrows() {
    const Ref<Sprite> mirrored = Sprite::fromFrame(kArrow);
    mirrored->setFlippedX(true);
    const Vec2 inset = mirrored->size().at(0.25f, 0);

    const MenuItem::Callback turn = [this](MenuItem& arrow) { directionMenuCallBack(arrow); };
    ZVMenuClass* directionMenu = addMenu(*mainBoard, {});
    leftArrow = directionMenu->addAt(make<MenuItem>(mirrored, turn), mainBoard->size().at(0, 0.4f) + inset);
    rightArrow = directionMenu->addAt(button(kArrow, turn), mainBoard->size().at(1, 0.4f) - inset);
}

void ZVSelLvLayer::addPages(int highestUnlocked) {
    const Size board = mainBoard->size();
    for (int before = 0; before < kPageCount; ++before) {
        MissionPage* page = scrollView->content().addAt(make<MissionPage>(board), board.at(before, 0));
        // Levels must be made in ascending order from 1, as SelLvCallBack finds a level's plate at
        // index level - 1.
        for (int level = levelAfterPage(before); level < levelAfterPage(before + 1); ++level)
            page->addLevel(levelButton(level, highestUnlocked));
    }
}

Ref<MenuItem> ZVSelLvLayer::levelButton(int level, int highestUnlocked) {
    const Ref<Sprite> plate = Sprite::fromFrame(kPlainPlate);
    lvSpriteArray.push_back(plate.get());
    auto item = make<MenuItem>(plate, [this, level] { SelLvCallBack(level); });
    item->setTag(level);

    const bool isWon = level < highestUnlocked;
    const bool isLocked = level > highestUnlocked;
    // With level 10 the highest unlocked, level 4 is won and closed, level 5 is won but open to
    // replay, level 10 is open and level 11 is locked.
    const bool isClosed = isWon && !isReplayLevel(level);
    if (isClosed)
        addPicture(*item, "ui_mission_pass.png", item->size().centre());
    else
        addLevelNumber(*plate, level);
    if (isWon && !isClosed) {
        Sprite* ribbon = item->add(Sprite::fromFrame("ui_mission_rechanllenge.png"));
        ribbon->setPosition({0.5f * item->width(), 0.6f * ribbon->height()});
    }
    if (isLocked)
        addPicture(*plate, "ui_mission_lock.png", plate->size().centre());
    item->setEnabled(!isClosed && !isLocked && !isFirstVisitGuideUp());
    return item;
}

void ZVSelLvLayer::SelLvCallBack(int level) {
    for (Sprite* plate : lvSpriteArray)
        plate->setFrame(kPlainPlate);
    lvSpriteArray[level - 1]->setFrame(kChosenPlate);
    userData().curLv = level;
}

void ZVSelLvLayer::directionMenuCallBack(const MenuItem& arrow) {
    showPage(&arrow == rightArrow ? curPage + 1 : curPage - 1);
}

void ZVSelLvLayer::adjustScrollView(float dx) {
    showPage(dx < 0 ? curPage + 1 : curPage - 1);
}

void ZVSelLvLayer::showPage(int page) {
    pageDots[curPage - 1]->setFrame(kDimDot);
    // A page past either end becomes the end page. The old dot is dimmed first, while curPage
    // still names it.
    curPage = std::clamp(page, 1, kPageCount);
    pageDots[curPage - 1]->setFrame(kLitDot);
    leftArrow->setVisible(curPage > 1);
    rightArrow->setVisible(curPage < kPageCount);
    // Going forward moves the strip left: page 3 rests at -2 board widths.
    scrollView->scrollTo(mainBoard->size().at(1 - curPage, 0));
}

bool ZVSelLvLayer::touchBegan(const Touch& touch) {
    touchBeganPoint = touch.location;
    touchClosesGuide(stored::levelGuideShown);
    return true;
}

void ZVSelLvLayer::touchEnded(const Touch& touch) {
    if (const float dx = touch.location.x - touchBeganPoint.x; std::abs(dx) > kSwipeLength)
        adjustScrollView(dx);
}

void ZVSelLvLayer::ButtonCallBack(kSceneTag target) {
    // During the tutorial the way on to pilot select is shut, but the way back stays open.
    if (target != kSceneTagSelHero || !userData().isTutorial())
        changeSceneByTag(target);
}

} // namespace cirrus
