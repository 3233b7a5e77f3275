/*
 * Plays the logo while the configuration request is under way, then picks the next screen by the
 * days between the stored date and the server's. The decision is made when the logo has faded,
 * with whatever date has arrived by then.
 */
#include "Classes/screens/ZVLogo.h"

#include "Classes/foundation/DateText.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/online/ServiceConfig.h"
#include "Classes/screens/ZVLogin.h"
#include "Classes/screens/ZVMain.h"

namespace cirrus {
namespace {

constexpr float kLeaveSeconds = 0.1f;

} // namespace

void ZVLogo::init() {
    // The callback holds a Ref to the layer, so a late reply still finds it alive.
    ServiceConfig::getInstance()->getModelConf(
        "model",
        [self = Ref<ZVLogo>(this)](const std::string& response) { self->getConfCallBack(response); });

    add(make<ColorLayer>(kBackground, kOpaque));
    Sprite* logo = addAt(Sprite::fromFile("game_logo.png"), windowSize().centre());
    logo->setOpacity(0);
    logo->run(act::sequence(act::delay(0.5f), act::fadeIn(2), act::delay(1), act::fadeOut(1),
                            act::call([this] { logoPlayFinishedCallBack(); })));
}

void ZVLogo::logoPlayFinishedCallBack() {
    const SaveTogether event;
    // A gap of 0 changes nothing, 1 continues the run with a new reward, and 2 or more restart it
    // at day 1. A negative result keeps the stored values and leads to the main menu.
    const int days = DateInterval(stored::serverDate.read(), serverDate, kDateFormat);
    if (days < 0)
        director().showMessageBox("Server connection is timeout!", "Alert");
    if (days > 1)
        stored::loginDay.save(1);
    if (days > 0) {
        stored::rewardTaken.save(0);
        stored::serverDate.save(serverDate);
    }
    // Read after the block above, which may just have cleared the mark.
    goMainMenu = days < 0 || stored::rewardTaken.isSet();
    // Read and handed over while the logo waits, so that the next screen is built without them.
    assets().readAhead(goMainMenu ? ZVMain::pictures() : ZVLogin::pictures());
    scheduleOnce<&ZVLogo::ChangeScene>(kLeaveSeconds);
}

void ZVLogo::ChangeScene() const {
    director().replaceScene(goMainMenu ? ZVMain::scene() : ZVLogin::scene());
}

} // namespace cirrus
