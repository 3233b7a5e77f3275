#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Touch.h"

namespace engine {

/// A node as large as the window that can take touches and the back key while it is in the running scene.
/// It stands on its bottom left corner and pivots about its centre.
///
/// As it is made, a layer is a multi-touch listener: it sees every touch that nobody swallowed. After
/// `targetTouches` it is offered touches one by one instead, and follows those that it claims.
class Layer : public Node {
public:
    enum class Claimed { Shared, Swallowed };

    Layer();

    bool isTouchEnabled() const { return touchEnabled; }
    void setTouchEnabled(bool isOn);
    void setBackKeyEnabled(bool isOn);

    /// Lower priorities are asked first, and among equals whoever began to listen last.
    void targetTouches(int priority, Claimed claimed);

protected:
    void onEnter() override { listen(); }
    void onExit() override { listen(); }

    /// Returns whether the layer claims the touch.
    virtual bool touchBegan(const Touch&) { return true; }
    virtual void touchMoved(const Touch&) {}
    virtual void touchEnded(const Touch&) {}
    virtual void touchCancelled(const Touch&) {}

    virtual void touchesBegan(Touches) {}
    virtual void touchesMoved(Touches) {}
    /// Also when they are cancelled.
    virtual void touchesEnded(Touches) {}

    virtual void backKeyPressed() {}

private:
    friend class Input;

    void listen();

    std::optional<int> touchPriority; // none for a multi-touch listener
    bool swallowsTouches = false;
    bool touchEnabled = false;
    bool backKeyEnabled = false;
};

} // namespace engine
