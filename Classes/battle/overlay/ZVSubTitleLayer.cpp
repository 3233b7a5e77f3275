/*
 * Plays one of three timed stories over a battle, made of hidden pictures in one batch that delays
 * and timers bring into view. The intro is a chain in which each step sets up the next: two story
 * lines, a briefing that fades in line by line, the boss's name, and the start picture with which
 * the battle begins. The warning lays out its whole timetable at once and ends by adding the boss.
 * Pictures that have had their turn wait in subtitleArray for deleteSubtitle. The timers also
 * steer the shared map's speed.
 */
#include "Classes/battle/overlay/ZVSubTitleLayer.h"

#include "Classes/battle/Balance.h"
#include "Classes/battle/ZVGame.h"
#include "Classes/battle/ZVLvLayer.h"
#include "Classes/battle/effect/ZVBombControl.h"
#include "Classes/battle/overlay/ZVGameUILayer.h"
#include "Classes/battle/scenery/ZVMap.h"
#include "Classes/foundation/UserData.h"

namespace cirrus {
namespace {

constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopMiddle{0.5f, 1};
constexpr Vec2 kMiddleLeft{0, 0.5f};
constexpr Vec2 kMiddle{0.5f, 0.5f};

constexpr float kTargetHeadingY = 0.35f; // of the window's height

// Opacity climbs by 7 a frame until it is at least 250, which is 252 after 36 frames. That still
// fits the eight bits it is cast to, while a step that ran past 255 would wrap round to nearly
// invisible.
constexpr int kFadeStep = 7;
constexpr int kFadedIn = 250;

// The background's speeds, in points a frame.
constexpr int kSlowestScroll = 3;
constexpr int kUsualScroll = 6;
constexpr int kTakeOffScroll = 8;
constexpr int kFastestScroll = 10;

/// The story whose briefing and warning are short. The last story borrows them.
constexpr int kShortStory = 6;
constexpr int kBossNameLine = 9;

/// Each boss has its story. They count from 1.
int story() {
    return bossIndexOf(userData().curLv) + 1;
}

bool isShortStory() {
    return story() == kShortStory || story() == kBossCount;
}

std::string storyFrame(int line, int ofStory = story()) {
    return fmt::format("subtitle_lv{}_info{}.png", ofStory, line);
}

std::string commonFrame(int line) {
    return fmt::format("subtitle_pb_info{}.png", line);
}

std::string threatFrame() {
    constexpr int kHigh = 6, kSevere = 7, kExtreme = 8;
    // One entry for each story in order, holding the number of a common picture. Story 4 reads
    // index 3, kSevere, and gets subtitle_pb_info7.png.
    constexpr std::array<int, kBossCount> kThreats{kHigh,    kHigh,   kHigh,    kSevere, kSevere,
                                                   kExtreme, kSevere, kExtreme, kExtreme};
    return commonFrame(kThreats[static_cast<std::size_t>(story() - 1)]);
}

Node* showAfter(float seconds, Node* line) {
    line->run(act::sequence(act::delay(seconds), act::show()));
    return line;
}

} // namespace

bool ZVSubTitleLayer::init(Mode mode) {
    assets().loadAtlas("subtitle.plist");
    batch = add(SpriteBatch::fromFile("subtitle.pvr.ccz"));
    switch (mode) {
    case kModeIntro: createSubtitle(); break;
    case kModeBossWarning: createBossSubtitle(); break;
    case kModeWin: createWinSubtitle(); break;
    }
    registry().map->schedule<&ZVMap::mapMoveLoop>();
    return true;
}

ZVSubTitle* ZVSubTitleLayer::addLine(std::string_view frame, Vec2 anchor, Vec2 position) {
    ZVSubTitle* line = batch->addAt(ZVSubTitle::createSubtitleByFrameName(frame), position);
    line->setAnchor(anchor);
    line->setVisible(false);
    return line;
}

ZVSubTitle* ZVSubTitleLayer::addLineBelow(std::string_view frame, Vec2 anchor, Vec2 point, float heights) {
    ZVSubTitle* line = addLine(frame, anchor, point);
    // The height is known only once the picture exists, so it is added at the point and then
    // lowered. At 1.1 heights a picture 40 high ends up 44 below.
    line->setY(point.y - heights * line->height());
    return line;
}

Node& ZVSubTitleLayer::showTagged(Tag tag) {
    Node& line = *subtitleArray.emplace_back(batch->childByTag(tag));
    line.setVisible(true);
    return line;
}

void ZVSubTitleLayer::deleteSubtitle() {
    // The list is already empty when the first picture goes, and the Refs taken out of it keep the
    // pictures alive during the loop.
    for (const Ref<Node>& line : std::exchange(subtitleArray, {}))
        line->removeFromParent();
}

// The intro.

void ZVSubTitleLayer::createSubtitle() {
    const Size window = windowSize();
    addStoryLines();
    addBriefing();
    addLineBelow(storyFrame(kBossNameLine), kTopMiddle, window.at(0.5f, kTargetHeadingY))
        ->setTag(kTagBossName);
    addLine(commonFrame(3), kMiddle, window.centre())->setTag(kTagStartPicture);
    for (Sprite* tile : registry().map->tiles())
        tile->run(act::sequence(act::delay(0.7f), act::fadeIn(0.2f)));
}

void ZVSubTitleLayer::addStoryLines() {
    const Size window = windowSize();
    Node* place = showAfter(0.3f, addLine(storyFrame(1), kTopLeft, window.at(0, 0.95f)));
    Node* operation = showAfter(1.3f, addLine(storyFrame(2), kTopMiddle, window.at(0.5f, 0.55f)));
    // This runs alongside the delayed showing, so the 3.3 seconds leave the line on view for two.
    operation->run(act::after(3.3f, [this] { playedLocaltion_CallBack(); }));
    subtitleArray = {place, operation};
}

void ZVSubTitleLayer::addBriefing() {
    const auto queue = [this](Node* line) {
        // Tags follow the order of fading: a short story's four lines get 1000 to 1003, the seven
        // of the others 1000 to 1006. The opacity must start at zero, because subtitleLoop reads
        // it to tell whether a line is done.
        line->setTag(endTag++);
        line->setOpacity(0);
    };
    const Size window = windowSize();
    const Vec2 top = window.at(0.05f, 0.98f);
    queue(addLine(commonFrame(1), kTopLeft, top));
    for (int row = 1; row <= (isShortStory() ? 2 : 5); ++row) {
        // Pictures 1 and 2 belong to addStoryLines, so row 1 shows picture 3.
        const std::string frame = storyFrame(2 + row, isShortStory() ? kShortStory : story());
        queue(addLineBelow(frame, kTopLeft, {0, top.y}, static_cast<float>(row)));
    }
    queue(addLine(commonFrame(2), kTopLeft, window.at(0.05f, kTargetHeadingY)));
}

void ZVSubTitleLayer::playedLocaltion_CallBack() {
    deleteSubtitle();
    schedule<&ZVSubTitleLayer::subtitleLoop>();
}

void ZVSubTitleLayer::subtitleLoop() {
    Node* line = batch->childByTag(fadeTag);
    if (line->opacity() < kFadedIn) {
        fadeLevel += kFadeStep;
        line->setOpacity(static_cast<std::uint8_t>(fadeLevel));
        line->setVisible(true);
        return;
    }
    fadeLevel = 0;
    subtitleArray.emplace_back(line);
    if (++fadeTag == endTag) {
        // The loop has to stop here, as no line of the briefing carries the tag endTag. The timer
        // is set afterwards, because unscheduleAll would cancel it too.
        unscheduleAll();
        scheduleOnce<&ZVSubTitleLayer::bossNameDisplayed_CallBack>(0.3f);
    }
}

void ZVSubTitleLayer::bossNameDisplayed_CallBack() {
    showTagged(kTagBossName);
    registry().map->speed = kTakeOffScroll;
    scheduleOnce<&ZVSubTitleLayer::messageStartGame_CallBack>(1);
}

void ZVSubTitleLayer::messageStartGame_CallBack() {
    // The briefing goes first, since showTagged puts the start picture on the same list. That
    // picture then stays for two seconds over a battle that has already begun.
    deleteSubtitle();
    showTagged(kTagStartPicture).run(act::after(2, [this] { playFinished_CallBack(); }));

    GameControl& battle = registry();
    battle.map->speed = kUsualScroll;
    battle.map->cloudsOn = true;
    battle.gameUILayer->setVisible(true);
    battle.game->gameStart();
}

// The boss warning.

void ZVSubTitleLayer::createBossSubtitle() {
    schedule<&ZVSubTitleLayer::bossWarnLoop>({.interval = 1});
    schedule<&ZVSubTitleLayer::mapSpeddDown_CallBack>({.interval = 0.3f, .calls = 4});

    // Every half second the next line.
    float time = 0;
    // The half second is added before use, so the first line shows at 0.5 and time holds the
    // moment of the latest line.
    const auto next = [&time](Node* line) { return showAfter(time += 0.5f, line); };

    const Size window = windowSize();
    const float margin = 0.02f * window.width;
    const float middle = 0.5f * window.width;
    const Node* line = next(addLine(storyFrame(8), kTopLeft, {margin, 0.95f * window.height}));
    line = next(addLineBelow(storyFrame(kBossNameLine), kTopMiddle, {middle, line->y()}));
    line = next(addLine(commonFrame(4), kTopLeft, {0, line->y() - line->height()}));

    const float fileTop = line->y();
    if (isShortStory()) {
        line = next(addLineBelow(storyFrame(10, kShortStory), kTopLeft, {0, fileTop}));
    } else {
        int number = 10;
        for (const float row : {1.1f, 2.0f, 3.0f, 4.0f})
            line = next(addLineBelow(storyFrame(number++), kTopLeft, {margin, fileTop}, row));
    }

    // The boss sets off at 2.5 seconds in a short story, together with the line added next, and
    // otherwise at 3.5, with the last row.
    const float flyBy = isShortStory() ? time + 0.5f : time;
    BossFlyAdd(flyBy);
    schedule<&ZVSubTitleLayer::BossFlyEffect>({.interval = 0.15f, .calls = 16, .firstAfter = flyBy + 0.7f});

    line = next(addLineBelow(commonFrame(5), kTopLeft, {0, line->y()}));
    Node* threat = next(addLineBelow(threatFrame(), kMiddle, {middle, line->y()}));
    // By now time is the threat's own moment, 3 or 4.5 seconds, so the boss comes on at 4.5
    // seconds in a short story and at 6 in the others.
    threat->run(act::after(time + 1.5f, [this] { bossSubtitleStart(); }));
}

void ZVSubTitleLayer::bossWarnLoop() {
    userData().PlayEffect("warn.mp3");
}

void ZVSubTitleLayer::mapSpeddDown_CallBack() {
    // From a speed of 6, three calls lead to 5, 4 and 3, and the fourth finds nothing left to slow
    // and sets up the speeding up. From a higher speed the four calls would run out before that.
    if (int& speed = registry().map->speed; speed > kSlowestScroll)
        --speed;
    else
        schedule<&ZVSubTitleLayer::mapSpeddUpdate_CallBack>({.interval = 0.1f, .calls = 8, .firstAfter = 2});
}

void ZVSubTitleLayer::mapSpeddUpdate_CallBack() {
    // Seven calls lead from 3 to 10, and the eighth changes nothing.
    if (int& speed = registry().map->speed; speed < kFastestScroll)
        ++speed;
}

void ZVSubTitleLayer::BossFlyAdd(float delay) {
    const Size window = windowSize();
    Sprite* boss = add(Sprite::fromFrame(fmt::format("boss_lv{}.png", story())), -5);
    const Size size = boss->size();
    boss->setScale(2);
    boss->setPosition(size.at(-1, 1));

    const Vec2 corner = window.at(1, 1);
    // The length is that of a straight line near the curve, and dividing it by the window's width
    // gives a speed of about one window width a second. A boss 100 points square in a window of
    // 640 by 960 takes about 1.9 seconds.
    const float seconds = distance(size.at(-1, -1), window.at(1, 0.8f) + size.at(1, 0)) / window.width;
    boss->run(
        act::sequence(act::delay(delay), act::curveTo(seconds, size.centre(), corner + size.at(0.5f, -1),
                                                      corner + size.at(1, 1))));
}

void ZVSubTitleLayer::BossFlyEffect() {
    const float x = randomFraction();
    const float y = randomFraction();
    registry().bombControl->createBomb(kBombBigExplosion, windowSize().at(x, y))->setScale(2);
}

void ZVSubTitleLayer::bossSubtitleStart() {
    registry().gameUILayer->setVisible(true);
    registry().lvLayer->AddBoss();
    batch->removeAllChildren();
    // This silences the warning sound and cuts off the explosions that are left. In a long story
    // the sixteenth would be due at 6.45 seconds, after the end at 6.
    unscheduleAll();
}

// The win.

void ZVSubTitleLayer::createWinSubtitle() {
    const Size window = windowSize();
    Node* name = addLine(storyFrame(kBossNameLine), kTopLeft, window.at(0, 0.85f));
    // The name hangs from its top left corner, so one width right and half a height down is the
    // middle of its right edge, where this line begins.
    Node* destroyed = addLine(commonFrame(9), kMiddleLeft, name->position() + name->size().at(1, -0.5f));
    Node* complete = addLine(commonFrame(10), kMiddle, window.centre());
    Node* homeward = addLineBelow(commonFrame(11), kMiddle, complete->position());
    subtitleArray = {showAfter(0.5f, name), showAfter(1, destroyed), showAfter(2, complete),
                     showAfter(2.5f, homeward)};
}

} // namespace cirrus
