#pragma once

#include "engine/core/Random.h"
#include "engine/io/Platform.h"
#include "engine/io/Typesetter.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Input.h"
#include "engine/ui/MessageBox.h"

#include <deque>

namespace engine {

/// The root of a tree of nodes: one screen of a game.
class Scene : public Node {};

/// Runs the scenes. A host makes one, posts input to it, and calls `step` sixty times a second and `draw`
/// whenever it wants a picture. While it lives it is what `director()` returns.
class Director {
public:
    using ReplyHandler = std::function<void(const HttpReply& reply)>;

    Director(Platform platform, Size framePixels);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    /// Input, at most one HTTP reply, actions, schedules, then a pending scene change, and a slice of the
    /// pictures read ahead handed to the renderer.
    void step();
    void draw();
    /// How many the last picture took.
    int drawCalls() const { return canvas.drawCalls(); }

    // The window is measured in design points. It fills the frame, between bars if their proportions differ.

    Size frameSize() const { return frame; }
    void setFrameSize(Size pixels) { frame = pixels; }
    Size windowSize() const { return design; }
    void setDesignSize(Size points) { design = points; }
    /// From design points to pixels from the frame's top left.
    Transform worldToFrame() const;
    Vec2 frameToWorld(Vec2 pixel) const { return worldToFrame().unmap(pixel).value_or(Vec2{}); }

    /// Starts the first scene, at once.
    void runScene(Ref<Scene> first);
    /// Changes scenes at the end of the step. Of two requests the later wins.
    void replaceScene(Ref<Scene> next) { nextScene = std::move(next); }
    Scene* runningScene() const { return scene.get(); }

    /// While paused, steps do nothing.
    void setPaused(bool isOn) { paused = isOn; }
    /// While this is off, the host need neither step nor draw.
    bool isAnimating() const { return animating; }
    void setAnimating(bool isOn) { animating = isOn; }

    /// Shows a message above every scene until the player closes it; further ones wait their turn.
    void showMessageBox(std::string_view text, std::string_view title);
    /// The one that is showing, or null.
    MessageBox* messageBox() const { return messageBoxes.empty() ? nullptr : messageBoxes.front().get(); }
    void closeMessageBox() { messageBoxes.pop_front(); }

    /// Sends a request. The handler, if there is one, gets the reply in some later step.
    void post(HttpRequest request, ReplyHandler handler);

    const Platform& platform() const { return outside; }
    Assets& assets() { return cache; }
    Input& input() { return events; }
    Random& random() { return generators; }
    Scheduler& scheduler() { return clients; }
    Typesetter& typesetter() { return fonts; }

private:
    void deliverReply();
    void setScene(Ref<Scene> next);

    Platform outside;
    Size frame;
    Size design;
    bool paused = false;
    bool animating = true;

    Random generators;
    Typesetter fonts;
    Assets cache;
    Canvas canvas;
    Scheduler clients;
    Input events;

    Ref<Scene> scene;
    Ref<Scene> nextScene;
    std::deque<Ref<MessageBox>> messageBoxes;
    std::map<int, ReplyHandler> replyHandlers;
};

Director& director();

inline const Platform& platform() {
    return director().platform();
}
inline Assets& assets() {
    return director().assets();
}
inline Size windowSize() {
    return director().windowSize();
}

/// A fresh draw of the 48-bit generator, from 0 to 1. Never draw twice in one argument list or one
/// expression: their order is the compiler's choice.
inline float randomFraction() {
    return director().random().fraction();
}

} // namespace engine
