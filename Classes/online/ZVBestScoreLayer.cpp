/*
 * Shows the world ranking on a board that starts without rows. init() builds the board and sends
 * the request, whose number awaits() compares when a reply comes in.
 * getDataFinishedAndrefreshData() then merges the received rows with the player's own, sorts them
 * and lets each fall into its place. Whether the player is logged in decides whether the own row
 * is added, whether rows get buttons, and which account button and descriptions appear.
 */
#include "Classes/online/ZVBestScoreLayer.h"

#include "Classes/foundation/NodeTags.h"
#include "Classes/foundation/Widgets.h"
#include "Classes/online/RankingRow.h"
#include "Classes/online/RegisterLayer.h"

#include <algorithm>

namespace cirrus {
namespace {

constexpr std::size_t kMostRows = 11;
constexpr float kRowFontPoints = 12;

// The columns, in board widths from the middle of a row.
constexpr float kPlaceColumn = -0.4f;
constexpr float kNameColumn = -0.25f;
constexpr float kScoreColumn = 0.05f;
constexpr float kButtonColumn = 0.37f;
constexpr float kWidestName = 0.225f;

} // namespace

bool ZVBestScoreLayer::init() {
    ranking = registry().achieveWorldRankData();
    assets().loadAtlas("ui_tj.plist");
    assets().loadAtlas("ui_num.plist");

    mainBoard = addBoard(*this, 0, "ui_tj_board.png");
    const Size board = mainBoard->size();

    const auto content = make<Node>();
    content->setSize({board.width, 1.4f * board.height});
    container = content.get();
    ScrollView* scrollView = mainBoard->addAt(
        make<ScrollView>(Size{board.width, 0.66f * board.height}, ScrollView::Axis::Vertical, content),
        board.at(0, 0.05f));
    // The content is 1.4 board heights tall and its window 0.66, so it has to scroll. Half the
    // content's height makes this offset -0.7 board heights.
    scrollView->setOffset(container->size().at(0, -0.5f));

    addTitle(*mainBoard, "ui_tj_title.png", 1.8f);
    coinNumLabel = addCoinRow(*mainBoard, "ui_tj_coin_big.png", 0.81f);
    addPicture(*mainBoard, "ui_tj_tableHead.png", board.at(0.5f, 0.75f));
    addAccountButton();

    schedule<&ZVBestScoreLayer::updateCountTime>({.interval = 1});
    return true;
}

Ref<numLabel> ZVBestScoreLayer::rowNumber(int value) {
    Ref<numLabel> number = numLabel::create("ui_num.pvr.ccz", "num4_");
    number->setNum(value);
    return number;
}

Ref<Label> ZVBestScoreLayer::rowText(std::string_view text, float widest) {
    return fittedText(text, dialogFontSize(kRowFontPoints), widest);
}

void ZVBestScoreLayer::addAccountButton() {
    const Ref<MenuItem> account =
        stored::isLoggedIn() ? button(kPlateFrame, "ui_tj_button_zhqh.png", SwitchingAccountsButtonCallBack)
                             : button(kPlateFrame, "ui_tj_button_xgmc.png", modifiabilityCallBack);
    addMenu(*this, {inButtonRow(RowSide::Left, account)});
}

void ZVBestScoreLayer::SwitchingAccountsButtonCallBack() {
    // The tag is what RegisterLayer::closeButtonCallBack() looks for on the running scene; under
    // another one the form could not be closed.
    director().runningScene()->add(RegisterLayer::create(RegisterLayer::kLoginForm), kSceneZ,
                                   kTagRegisterLayer);
}

void ZVBestScoreLayer::modifiabilityCallBack() {
    director().runningScene()->add(RegisterLayer::create(RegisterLayer::kRegistrationForm), kSceneZ,
                                   kTagRegisterLayer);
}

// The list is cleared even when nothing is built, so the rows of one reply can't turn up in a
// later ranking. Clearing has to come last, because computeRank() reads the list.
void ZVBestScoreLayer::getDataFinishedAndrefreshData(bool build) {
    if (build)
        createRankInfo();
    registry().worldRankList.clear();
}

std::vector<S_ZVGAMERANK> ZVBestScoreLayer::computeRank() {
    const S_ZVGAMERANK player = playersRankingRow();
    const bool listsPlayer = stored::isLoggedIn();

    std::vector<S_ZVGAMERANK> rows;
    // Going in first secures the player a row however low the score, and puts it ahead of rivals
    // with an equal score, as the sort is stable.
    if (listsPlayer)
        rows.push_back(player);
    // The limit applies in the order of the list, before the sort: a logged-in player is joined by
    // the first 10 rivals, otherwise the first 11 are taken. The service's own row for the player
    // is skipped in favour of the stored score. Accounts are compared, since two long names can
    // look the same once cut.
    for (const S_ZVGAMERANK& row : registry().worldRankList)
        if (rows.size() < kMostRows && !(listsPlayer && row.account == player.account))
            rows.push_back(row);
    std::ranges::stable_sort(rows, std::greater{}, &S_ZVGAMERANK::score);
    return rows;
}

void ZVBestScoreLayer::createRankInfo() {
    const S_ZVGAMERANK player = playersRankingRow();
    // The place counts up from 1 in sorted order, so rows with equal scores still get different
    // places.
    for (int place = 0; const S_ZVGAMERANK& row : computeRank())
        addRow(row, ++place, player);

    addDescription(1, -0.7f);
    if (!stored::isLoggedIn())
        addDescription(2, 0.7f);
}

void ZVBestScoreLayer::addRow(const S_ZVGAMERANK& row, int place, const S_ZVGAMERANK& player) {
    const Size board = mainBoard->size();
    // The account alone is not enough: when nobody is logged in, the service's row for the stored
    // account is marked only if its score equals the stored one.
    const bool isPlayers = row.score == player.score && row.account == player.account;

    Node& node = *container->addAt(make<Node>(), container->size().at(0.5f, 0.95f));
    Sprite* background = addPicture(node, "ui_tj_rank_bg.png", {}, -2);
    if (isPlayers)
        background->setColor(kBlack);
    node.addAt(rowNumber(place), board.at(kPlaceColumn, 0));
    node.addAt(rowText(row.name, kWidestName * board.width), board.at(kNameColumn, 0));
    node.addAt(rowNumber(row.score), board.at(kScoreColumn, 0));

    if (stored::isLoggedIn()) {
        // An equal score counts as not higher and so gets Despise. The player's own row passes no
        // gesture at all.
        const Gesture gesture = row.score > player.score ? Gesture::Provoke : Gesture::Despise;
        addInteraction(node, board.at(kButtonColumn, 0), place,
                       isPlayers ? std::nullopt : std::optional(gesture));
    }

    // All rows start at the top, and the lower ones fall farther and for longer.
    const float seconds = 3 * background->height() * static_cast<float>(place) / windowSize().height;
    // The step of 1.2 background heights leaves a gap of 0.2 between rows. With a background of 40
    // in a window 480 high, place 1 falls by 0 and place 3 by 96 in 0.75 seconds.
    const float depth = 1.2f * background->height() * static_cast<float>(place - 1);
    node.run(act::eased(ease::bounceOut, act::moveBy(seconds, {0, -depth})));
}

void ZVBestScoreLayer::addDescription(int number, float widthsFromCentre) {
    Sprite* picture = mainBoard->add(Sprite::fromFrame(fmt::format("ui_tj_desc{}.png", number)));
    // The sideways offset counts in the picture's own widths from the board's middle, so the two
    // descriptions, at -0.7 and 0.7, stand on either side of it.
    picture->setPosition(mainBoard->size().at(0.5f, 0) + picture->size().at(widthsFromCentre, 0.5f));
}

} // namespace cirrus
