#include "Classes/foundation/DateText.h"
#include "Classes/foundation/UserData.h"
#include "Classes/foundation/Widgets.h"
#include "Classes/foundation/ZVTools.h"
#include "Classes/online/ZVBestScoreLayer.h"

// The buttons of the ranking board's rows: the reward, its burst of stars, and the day's wait for the next.

namespace cirrus {
namespace {

constexpr int kReward = 100;
constexpr int kStarCount = 50;
constexpr int kHoursPerDay = 24;

/// A button that comes back while the board is open provokes down to this place, and despises below it.
constexpr int kLastProvokedPlace = 4;

/// One calendar day after the stored start; empty when that is unreadable.
std::string endOfWait(const StoredText& start) {
    std::optional<std::tm> time = parseTime(start.read(), kTimeFormat);
    if (!time)
        return "";
    ++time->tm_mday;
    timegm(&*time); // carries the day into month and year
    return timeText(*time);
}

Countdown timeLeftUntil(const std::string& endTime) {
    return CountdownTime(userData().serverTime, endTime, kTimeFormat);
}

std::string countdownText(Countdown left) {
    if (left.days < 0)
        return "00:00:00";
    return fmt::format("{:02}:{:02}:{:02}", left.days * kHoursPerDay + left.hours, left.minutes,
                       left.seconds);
}

void throwStar(Node& star, const std::function<void(Node&)>& onEnd) {
    const float signX = randomSign();
    const float signY = randomSign();
    const float seconds = 1 + 0.5f * randomFraction();
    const float reachX = 0.1f + 0.5f * randomFraction();
    const float reachY = 0.1f + 0.5f * randomFraction();
    const float quarterTurnSeconds = 0.03f * randomFraction();

    const Vec2 way = windowSize().at(signX * reachX, signY * reachY);
    star.run(act::sequence(
        act::together(act::eased(ease::exponentialOut, act::moveBy(seconds, way)), act::fadeOut(seconds)),
        act::call(onEnd)));
    star.run(act::forever(act::rotateBy(quarterTurnSeconds, signX * 90)));
}

} // namespace

/// The place's countdown while its wait runs, or else its button, if it has a gesture.
void ZVBestScoreLayer::addInteraction(Node& row, Vec2 position, int place, std::optional<Gesture> gesture) {
    if (stored::interaction(place).read() == 1) {
        if (JudgeTimeOver(stored::interactionTime(place)) >= 0) {
            createCountdown(row, position, place);
            return;
        }
        const SaveTogether event;
        stored::interaction(place).save(0);
        stored::interactionTime(place).save("0");
    }
    if (gesture)
        addRowButton(row, position, place, *gesture);
}

void ZVBestScoreLayer::addRowButton(Node& parent, Vec2 position, int place, Gesture gesture) {
    const char* pictureFrame = gesture == Gesture::Provoke ? "ui_tj_button_tx.png" : "ui_tj_button_bs.png";
    const auto onPress = [this, place](MenuItem& item) { ProvokeButtonCallBack(item, place); };
    parent.addAt(ZVMenuClass::create(button("ui_tj_button_bg2.png", pictureFrame, onPress)), position);
}

/// The action of the despise buttons too.
void ZVBestScoreLayer::ProvokeButtonCallBack(MenuItem& item, int place) {
    addAt(rowNumber(kReward), windowSize().centre())
        ->run(act::sequence(act::eased(ease::bounceIn, act::scaleTo(1.5f, 5)),
                            act::call([this](Node& number) { EffectFinishedCallBack(number); })));

    item.setEnabled(false);
    const SaveTogether event;
    stored::interaction(place).save(1);
    coinNumLabel->setNum(stored::coins.add(kReward));
    saveLocalTimestamp(place);

    item.picture().setVisible(false);
    createCountdown(item, item.size().centre(), place);
}

void ZVBestScoreLayer::EffectFinishedCallBack(Node& number) {
    number.removeFromParent();
    Node& burst = *add(SpriteBatch::fromFile("ui_tj.pvr.ccz"));
    for (int i = 0; i < kStarCount; ++i)
        throwStar(*addPicture(burst, "ui_tj_star.png", windowSize().centre(), 2, kTagBurstSprite),
                  EffectStarFinishedCallBack);
}

/// The first star to finish ends its whole burst.
void ZVBestScoreLayer::EffectStarFinishedCallBack(Node& star) {
    star.parent()->removeFromParent();
}

void ZVBestScoreLayer::saveLocalTimestamp(int place) {
    stored::interactionTime(place).save(userData().serverTime);
    logLine("Save Timestamp");
}

/// The whole days left of a wait; negative when it is over.
int ZVBestScoreLayer::JudgeTimeOver(const StoredText& start) {
    return timeLeftUntil(endOfWait(start)).days;
}

void ZVBestScoreLayer::createCountdown(Node& parent, Vec2 position, int place) {
    addTimestampOnSprite(*addPicture(parent, "ui_tj_button_bg3.png", position), place);
}

void ZVBestScoreLayer::addTimestampOnSprite(Node& picture, int place) {
    const std::string endTime = endOfWait(stored::interactionTime(place));
    const Ref<Label> label = rowText(countdownText(timeLeftUntil(endTime)), 0.85f * picture.width());
    countdownLabelArray.push_back({picture.addAt(label, picture.size().centre(), 0, place), endTime});
}

void ZVBestScoreLayer::updateCountTime() {
    std::string& now = userData().serverTime;
    if (parseTime(now, kTimeFormat))
        now = timeText(localServerTimeCompute(now));

    for (CountdownLabel& countdown : std::exchange(countdownLabelArray, {})) {
        const Countdown left = timeLeftUntil(countdown.endTime);
        if (left.days < 0) {
            countDownFinishedCreateMenu(*countdown.label);
        } else {
            countdown.label->setText(countdownText(left));
            countdownLabelArray.push_back(std::move(countdown));
        }
    }
}

void ZVBestScoreLayer::countDownFinishedCreateMenu(Label& label) {
    const int place = label.tag();
    logLine("countDownFinishedCreateMenu:,{}", place);
    addRowButton(*label.parent(), label.position(), place,
                 place <= kLastProvokedPlace ? Gesture::Provoke : Gesture::Despise);
    label.removeFromParent();
}

} // namespace cirrus
