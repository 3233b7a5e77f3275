/*
 * Shows one row for each reward day and pays out the day whose turn it is. The stored day decides
 * which button can be pressed. A claim moves that day on, adds the coins and marks the reward as
 * taken, a mark that ZVLogo checks when it picks the next screen. The main menu follows after a
 * short delay.
 */
#include "Classes/screens/ZVLogin.h"

#include "Classes/foundation/GameApplication.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/Widgets.h"
#include "Classes/screens/ZVMain.h"

namespace cirrus {
namespace {

constexpr std::string_view kSheet = "ui_login.pvr.ccz";
constexpr int kDayCount = LoginRewardTable.size();
constexpr int kFirstDayTag = 1000;
constexpr float kLeaveSeconds = 0.1f;

/// A stored day that has no button would leave the player no way on, so the run starts over.
int dayOnOffer() {
    // A stored 0 or 6, for example, is replaced by 1, which is then read back below.
    if (const int day = stored::loginDay.read(); day < 1 || day > kDayCount)
        stored::loginDay.save(1);
    return stored::loginDay.read();
}

Sprite* addDayRow(Node& batch, Size page, int day) {
    Sprite* row = batch.add(Sprite::fromFrame("ui_login_desc_board.png"));
    // Each day stands one row height below the day before: day 3 is two heights under the first
    // row, which lies at three quarters of the page.
    row->setPosition(page.at(0.5f, 0.75f) - row->size().at(0, day - 1));

    const Ref<Sprite> coins = Sprite::fromFrame(fmt::format("ui_login_coin{}.png", day));
    Sprite* socket = row->add(plateWith("ui_login_icon_bg.png", coins), 1);
    socket->setPosition({0.7f * socket->width(), 0.5f * row->height()});

    Sprite* words = addPicture(*row, "ui_login_desc.png", row->size().centre());
    addPicture(*words, fmt::format("ui_login_num_{}.png", day), words->size().at(0.88f, 0.5f));
    return row;
}

} // namespace

std::vector<std::string> ZVLogin::pictures() {
    return {std::string(kSheet), std::string(kBackdropFile)};
}

ZVLogin::~ZVLogin() {
    assets().release(kSheet);
    assets().release(kBackdropFile);
}

void ZVLogin::init() {
    assets().loadAtlas("ui_login.plist");
    const int today = dayOnOffer();

    addBackdrop(*this, -1);
    // The rows are centred across the window; a window taller than the nominal one adds sky above them.
    const Size page{windowSize().width, kNominalSize.height};
    SpriteBatch* batch = add(SpriteBatch::fromFile(kSheet));
    addPicture(*batch, "ui_login_title.png", page.at(0.5f, 0.9f));
    rewardMenu = addMenu(*this, {});
    for (int day = 1; day <= kDayCount; ++day)
        addDayButton(*addDayRow(*batch, page, day), day, today);
}

void ZVLogin::addDayButton(const Node& row, int day, int today) {
    // Past days take the "got" picture, today and later days the "get" picture. Only today's
    // button responds, and later ones are greyed as well.
    const Ref<MenuItem> claim = button(day < today ? "ui_login_button_got.png" : "ui_login_button_get.png",
                                       [this, day](MenuItem& sender) { RewardMenuCallBack(sender, day); });
    claim->setEnabled(day == today);
    if (day > today)
        claim->setColor(kDisabledGrey);
    // The button belongs to the menu and not to the row, so its place is worked out from the row's
    // position.
    rewardMenu->addAt(claim, row.position() + row.size().at(0.4f, 0), 0, kFirstDayTag + day - 1);
}

void ZVLogin::RewardMenuCallBack(MenuItem& sender, int day) {
    // Comes first, so that a second tap during the delay cannot pay twice.
    disable(sender);
    const SaveTogether event;
    // Day 2 leads to 3, while day 5 gives 5 % 5 + 1 and so starts again at 1.
    stored::loginDay.save(day % kDayCount + 1);
    stored::coins.add(LoginRewardTable[day - 1]);
    stored::rewardTaken.save(1);
    assets().readAhead(ZVMain::pictures()); // while the reward stays
    scheduleOnce<&ZVLogin::ChangeScene>(kLeaveSeconds);
}

void ZVLogin::ChangeScene() const {
    director().replaceScene(ZVMain::scene());
}

} // namespace cirrus
