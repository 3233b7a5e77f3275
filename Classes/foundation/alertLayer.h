#pragma once

#include "Classes/foundation/EatTouchLayer.h"

namespace cirrus {

/// How much an ordinary dialog darkens the window.
inline constexpr std::uint8_t kLightCover = 100;

/// A modal board in the middle of a darkened window. Whoever opens it removes it in its buttons' callbacks.
class alertLayer : public Layer {
public:
    using Callback = std::function<void()>;

    /// A message with a close button.
    static Ref<alertLayer> create(std::string_view boardFrame, std::string_view closeFrame, Callback onClose,
                                  std::string_view text);

    /// A board that is one big button itself, with a close button.
    static Ref<alertLayer> create(std::string_view boardFrame, Callback onBoard, std::string_view closeFrame,
                                  Callback onClose);

    /// A wrapped message with a confirm button and a close button.
    static Ref<alertLayer> create(std::string_view boardFrame, std::string_view buttonFrame,
                                  std::string_view iconFrame, Callback onConfirm, std::string_view closeFrame,
                                  Callback onClose, std::string_view text);

    alertLayer(std::string_view boardFrame, std::uint8_t coverOpacity);

private:
    Sprite* board;
};

/// A modal question with two round buttons.
class exitAlertLayer : public EatTouchLayer {
public:
    using Callback = std::function<void()>;

    /// The first button stands on the right.
    static Ref<exitAlertLayer> create(std::string_view boardFrame, std::string_view firstIconFrame,
                                      Callback onFirst, std::string_view secondIconFrame, Callback onSecond,
                                      std::string_view text);
};

/// A close button with its centre on a board's top right corner.
Ref<MenuItem> closeButton(const Node& board, std::string_view frame, std::function<void()> onClose);

/// Fills a dialog's board: the text hangs from its top, and the confirm button stands at its foot.
void addQuestion(Node& board, Ref<Label> text, Ref<MenuItem> confirm, Ref<MenuItem> close);

/// Puts a message on a screen, tagged `kTagMessageAlert`, on the dialog board of an atlas such as "ui_main".
void addMessage(Node& screen, std::string_view atlas, std::string_view text, std::function<void()> onClose);

} // namespace cirrus
