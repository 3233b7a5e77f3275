/*
 * Builds a modal form: a dimmer, a board with two edit boxes, and the buttons below it. A submit
 * button sends both texts, and the number of the request is kept so that awaits() can tell the
 * form's latest request from older ones. The atlas is loaded while the form is set up, and its
 * texture is released when the form is destroyed. Whoever shows the form must put it directly on
 * the running scene under kTagRegisterLayer, because closing looks for it there by that tag.
 */
#include "Classes/online/RegisterLayer.h"

#include "Classes/battle/GameControl.h"
#include "Classes/foundation/NodeTags.h"
#include "Classes/foundation/StoredValues.h"
#include "Classes/foundation/Widgets.h"

namespace cirrus {
namespace {

constexpr std::string_view kTexture = "ui_register.pvr.ccz";
constexpr std::string_view kAccountTitleFrame = "ui_register_title1.png";
constexpr std::string_view kFieldFrame = "ui_register_input_bg.png";
constexpr std::string_view kLoginFrame = "ui_register_button_login.png";

constexpr std::uint8_t kCoverOpacity = 150;
constexpr std::size_t kMostCharacters = 10;
constexpr int kTagAccountBox = 1000;
constexpr int kTagPasswordBox = 1001;
constexpr int kRegistrationReward = 2000;

float heightOf(std::string_view frame) {
    return assets().frame(frame).size().height;
}

} // namespace

Ref<RegisterLayer> RegisterLayer::create(RegisterType type) {
    auto form = makeInitialised<RegisterLayer>();
    if (type == kLoginForm)
        form->initLogin();
    else
        form->initRegister();
    return form;
}

RegisterLayer::~RegisterLayer() {
    assets().release(kTexture);
}

void RegisterLayer::initLogin() {
    addPanel();
    const Ref<MenuItem> loginItem = submitButton(kLoginFrame, 0, &RegisterLayer::LoginButtonCallBack);
    addMenu<EatTouchMenu>(*cover, {loginItem, closeItem()});
}

void RegisterLayer::initRegister() {
    addPanel();
    const Ref<MenuItem> loginItem = submitButton(kLoginFrame, 0.6f, &RegisterLayer::LoginButtonCallBack);
    const Ref<MenuItem> registerItem =
        submitButton("ui_register_button_register.png", -0.6f, &RegisterLayer::RegisterButtonCallBack);
    addMenu<EatTouchMenu>(*cover, {loginItem, closeItem(), registerItem});
}

// Both init methods call this before they make buttons, because the buttons are placed by the
// board and added to the cover, and both are null until now.
void RegisterLayer::addPanel() {
    assets().loadAtlas(kAtlas);
    cover = addDimmer(*this, kCoverOpacity, -2);
    board =
        addPicture(*cover->add(SpriteBatch::fromFile(kTexture)), kBoardFrame, windowSize().at(0.5f, 0.6f));

    const float titleHeight = heightOf(kAccountTitleFrame);
    const float fieldHeight = heightOf(kFieldFrame);
    float y = board->height() - 0.7f * titleHeight;
    addPicture(*board, kAccountTitleFrame, {board->width() / 2, y});
    y -= titleHeight;
    accountBox = addField(y, {.placeholder = "Enter the user name"}, kTagAccountBox);
    y -= fieldHeight;
    addPicture(*board, "ui_register_title2.png", {board->width() / 2, y});
    y -= fieldHeight;
    passwordBox = addField(y, {.placeholder = "Enter the password", .masked = true}, kTagPasswordBox);

    accountBox->next = passwordBox;
    passwordBox->next = accountBox;
}

EditBox* RegisterLayer::addField(float y, EditBox::Style style, int tag) {
    const Sprite* field = addPicture(*board, kFieldFrame, {board->width() / 2, y});
    style.maxCharacters = kMostCharacters;
    style.touchPriority = kCoverPriority;
    // The box is a child of the cover, while its picture is a child of the board. The position is
    // therefore turned from board to world coordinates, which fits as long as the cover's own
    // coordinates are the world's.
    return cover->addAt(make<EditBox>(field->size(), field->frame(), std::move(style)),
                        board->toWorld()(field->position()), 1, tag);
}

Ref<MenuItem> RegisterLayer::submitButton(std::string_view wordFrame, float widthsFromCentre, Submit submit) {
    Ref<MenuItem> item = button("ui_register_button_bg1.png", wordFrame, [this, submit](MenuItem& pressed) {
        pressed.setScale(1); // a dialog's menu leaves it shrunk, but this dialog may stay
        std::invoke(submit, this);
    });
    // The sideways offset counts in the button's own widths. At 0.6 and -0.6, two buttons of one
    // size stand 1.2 widths apart, with a gap of 0.2 between them; 0 centres a lone one.
    item->setPosition(board->position() - board->size().at(0, 0.6f) + item->size().at(widthsFromCentre, -1));
    return item;
}

Ref<MenuItem> RegisterLayer::closeItem() const {
    Ref<MenuItem> item = button(kCloseFrame, closeButtonCallBack);
    item->setPosition(board->position() + board->size().centre());
    return item;
}

void RegisterLayer::LoginButtonCallBack() {
    ask(GameControl::LoginUser(accountBox->text(), passwordBox->text()));
}

void RegisterLayer::RegisterButtonCallBack() {
    ask(registry().RegisterUser(accountBox->text(), passwordBox->text()));
}

void RegisterLayer::ask(int request) {
    // 0 means that no request was sent. The registration and number of an earlier request then
    // stay, so its reply is still awaited.
    if (request == 0)
        return;
    // On a repeated press, emplace destroys the old registration before it makes the new one, so
    // the form holds one at a time.
    asking.emplace(registry().askingForm, this);
    awaited = request;
}

void RegisterLayer::closeButtonCallBack() {
    director().runningScene()->removeChildByTag(kTagRegisterLayer);
}

void RegisterLayer::RegisterSucceed() {
    // Each call adds the 2000 coins anew, so the caller must make it once per new account.
    stored::coins.add(kRegistrationReward);
}

} // namespace cirrus
