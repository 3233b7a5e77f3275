/*
 * Feeds hand-made SDL events to the controls and checks the touches and back keys that reach a
 * layer in the running scene. The fixture builds mouse, finger and key events, the layer turns
 * what it hears into lines of text, and each test compares the whole list, so a missing, extra or
 * misplaced event fails it.
 */
#include "desktop/Controls.h"

#include "tests/engine/EngineTest.h"

#include <fmt/core.h>

namespace desktop {
namespace {

using namespace engine;
using testing::ElementsAre;

/// Writes down all that it is told.
class Listener : public Layer {
public:
    Listener() {
        targetTouches(0, Claimed::Shared);
        setTouchEnabled(true);
        setBackKeyEnabled(true);
    }

    std::vector<std::string> heard;

private:
    bool touchBegan(const Touch& touch) override {
        note("began", touch);
        return true;
    }
    void touchMoved(const Touch& touch) override { note("moved", touch); }
    void touchEnded(const Touch& touch) override { note("ended", touch); }
    void touchCancelled(const Touch& touch) override { note("cancelled", touch); }
    void backKeyPressed() override { heard.emplace_back("back"); }

    void note(std::string_view what, const Touch& touch) {
        // Rounded, so that small float errors in the conversion don't reach the expected text.
        heard.push_back(fmt::format("{} {} at {},{}", what, touch.id, std::lround(touch.location.x),
                                    std::lround(touch.location.y)));
    }
};

/// A window twice as wide as the picture, on a display with two pixels to each of the mouse's units.
class ControlsTest : public EngineTest {
protected:
    static constexpr Size kWindow{640, 480};

    ControlsTest() {
        // The picture fills the height and stands in the middle, 640 of 1280 pixels wide, so it
        // spans 160 to 480 in the mouse's units.
        running.setFrameSize({1280, 960});
        listener = scene().add(make<Listener>());
    }

    void button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT, Uint32 mouse = 0) {
        controls.handle({.button = {.type = type, .which = mouse, .button = which, .x = x, .y = y}}, kWindow);
    }
    void move(int x, int y) {
        controls.handle({.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y}}, kWindow);
    }
    void finger(Uint32 type, SDL_FingerID id, float y) {
        controls.handle({.tfinger = {.type = type, .touchId = 3, .fingerId = id, .x = 0.5f, .y = y}},
                        kWindow);
    }

    std::vector<std::string> heard() {
        step();
        return listener->heard;
    }

    Controls controls{running};
    Listener* listener;
};

TEST_F(ControlsTest, TheLeftButtonIsTouchZeroWhichBeginsOnlyOnThePicture) {
    move(200, 200);
    button(SDL_MOUSEBUTTONDOWN, 200, 200, SDL_BUTTON_RIGHT);
    // At 100 the pointer is left of the picture, so no touch begins, and the release that follows
    // on the picture has none to end.
    button(SDL_MOUSEBUTTONDOWN, 100, 200);
    button(SDL_MOUSEBUTTONUP, 200, 200);

    // Doubled to pixels this is 340,940; less the 320 at the left, and with y counted from the
    // bottom, it is 20,20. Once begun, the touch goes on outside the picture: x 100 gives 200 -
    // 320 = -120.
    button(SDL_MOUSEBUTTONDOWN, 170, 470);
    move(100, 0);
    button(SDL_MOUSEBUTTONUP, 480, 0);
    move(200, 200);
    EXPECT_THAT(heard(), ElementsAre("began 0 at 20,20", "moved 0 at -120,960", "ended 0 at 640,960"));
}

TEST_F(ControlsTest, EachFingerKeepsTheLowestIdThatWasFreeUntilTheWindowLetsGo) {
    finger(SDL_FINGERDOWN, 71, 0.25f);
    // SDL marks mouse events that it makes out of touches with this id. This one lies where the
    // first finger does, and must not count as a second touch.
    button(SDL_MOUSEBUTTONDOWN, 320, 120, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 72, 0.5f);
    finger(SDL_FINGERUP, 71, 0.25f);
    finger(SDL_FINGERMOTION, 72, 0.75f);
    // Id 0 is free again since finger 71 rose, so the new finger takes it while 72 keeps 1.
    finger(SDL_FINGERDOWN, 73, 0.5f);
    // Both touches are cancelled where they last were, and the later release of 72 is not heard.
    controls.letGo();
    finger(SDL_FINGERUP, 72, 0.75f);
    EXPECT_THAT(heard(), ElementsAre("began 0 at 320,720", "began 1 at 320,480", "ended 0 at 320,720",
                                     "moved 1 at 320,240", "began 0 at 320,480", "cancelled 1 at 320,240",
                                     "cancelled 0 at 320,480"));
}

TEST_F(ControlsTest, EscapeHeldDownIsOneBackKey) {
    // The first event is the press itself, the other two are the keyboard's repeats, which must
    // add nothing.
    for (const Uint8 repeat : {0, 1, 1})
        controls.handle({.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = SDLK_ESCAPE}}},
                        kWindow);
    EXPECT_THAT(heard(), ElementsAre("back"));
}

} // namespace
} // namespace desktop
