#pragma once

#include "Classes/foundation/EatTouchLayer.h"
#include "Classes/foundation/Singletons.h"

#include <optional>

namespace cirrus {

/// The modal form in which the player logs in or registers. It hands the two texts to the registry, which
/// deals with the reply.
class RegisterLayer : public EatTouchLayer {
public:
    enum RegisterType : int {
        kLoginForm,        ///< for switching to another account
        kRegistrationForm, ///< offers a login too
    };

    // The result dialogs are made of the form's pictures.
    static constexpr std::string_view kAtlas = "ui_register.plist";
    static constexpr std::string_view kBoardFrame = "ui_register_alert_bg.png";
    static constexpr std::string_view kCloseFrame = "ui_register_button_close.png";

    static Ref<RegisterLayer> create(RegisterType type);
    ~RegisterLayer() override;

    /// Whether the request is the last that this form sent.
    bool awaits(int request) const { return request == awaited; }

    /// Takes the form off the running scene, if it is there.
    static void closeButtonCallBack();
    /// Pays the reward for a new account.
    static void RegisterSucceed();

private:
    using Submit = void (RegisterLayer::*)();

    void initLogin();
    void initRegister();
    void addPanel();
    EditBox* addField(float y, EditBox::Style style, int tag);
    Ref<MenuItem> submitButton(std::string_view wordFrame, float widthsFromCentre, Submit submit);
    Ref<MenuItem> closeItem() const;

    void LoginButtonCallBack();
    void RegisterButtonCallBack();
    /// Marks this form as the one that waits for the request, if one was sent.
    void ask(int request);

    Node* cover = nullptr;
    Sprite* board = nullptr;
    EditBox* accountBox = nullptr;
    EditBox* passwordBox = nullptr;
    std::optional<Registration<RegisterLayer>> asking;
    int awaited = 0;
};

} // namespace cirrus
