#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Touch.h"

#include <string>

namespace engine {

/// A titled message with an OK button, over a dimmed window. The director shows it, outside any scene.
class MessageBox : public Node {
public:
    MessageBox(std::string_view text, std::string_view title);

    const std::string& text() const { return message; }
    const std::string& title() const { return heading; }
    const Node& button() const { return *okButton; }

    /// Follows a touch, and tells whether it has just pressed and released the button.
    bool isClosedBy(TouchPhase phase, const Touch& touch);

private:
    std::string message;
    std::string heading;
    Node* okButton = nullptr;
    std::optional<int> pressingTouch;
};

} // namespace engine
