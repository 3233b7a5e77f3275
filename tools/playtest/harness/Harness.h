#pragma once

#include "Classes/foundation/GameApplication.h"
#include "engine/io/SdlWindow.h"
#include "tools/playtest/harness/Doubles.h"
#include "tools/playtest/harness/Search.h"

namespace cirrus::playtest {

/// How a harness starts the game.
struct HarnessSetup {
    Size frame = kNominalSize;
    bool draws = false; ///< into a hidden window, which needs a display; screenshots need this
    std::uint32_t seed = 1;
    MemoryStore::Values stored;        ///< a number without its digest is trusted
    ScriptedHttp::Responder responder; ///< for the scripted network, from the launch on
    HttpClient* network = nullptr;     ///< a real one in its place, which must outlive the harness
    Store* storage = nullptr;          ///< a real store in place of the memory one, which must outlive it
    Renderer* renderer = nullptr;      ///< in place of the null one when nothing is drawn; it must outlive it
    ServiceSettings service{"http://service.test/Vorta/index.php", "0123456789abcdef01234567",
                            "fedcba9876543210", "playtest-salt", "nobody@example.com"};
};

/// Runs the real game step by step, as fast as it goes, on a throw-away store, and plays it by real touches.
/// There can be one at a time, and no node may outlive it. What can't be done as asked is an `Error`.
class Harness {
    ScopeWatch watched; ///< between the game, its host and the store

public:
    /// Launches the game.
    explicit Harness(HarnessSetup settings = {});
    ~Harness();

    /// Quits, and launches again on the same store.
    void restart();
    GameApplication& application() { return *app; }

    /// Jumps to a scene.
    void open(Ref<Scene> scene);

    void step(int count = 1);
    void wait(float seconds);
    /// Steps until the condition holds, and tells whether it did in time.
    bool waitUntil(const std::function<bool()>& condition, float atMostSeconds = 10);

    /// Steps until there is a node of this class.
    template <class T>
    T& waitFor(float atMostSeconds = 10) {
        waitUntil([] { return find<T>() != nullptr; }, atMostSeconds);
        return require<T>();
    }

    // Input, in design points. Each call takes the steps that the game needs to see it.

    void touch(TouchPhase phase, Vec2 location, int finger = 0);
    void tap(Vec2 location);
    void tap(const Node& node) { tap(centreOf(node)); }
    /// Taps the last shown sprite of this atlas frame, such as a button's word.
    void tapPicture(std::string_view frame);
    void drag(Vec2 from, Vec2 to, int steps = 10);
    void press(Key key);
    void type(std::string text);

    /// Draws the present frame, and returns how many draw calls that took. Works without a window too.
    int draw();
    Image screenshot();
    /// Makes the folder if need be.
    void saveScreenshot(const std::filesystem::path& file);

    RecordingStore store; ///< unused when the setup brings a store of its own
    RecordingAudio audio;
    RecordingHost host{watched};
    ScriptedHttp http;
    SteppedClock clock;

private:
    void launch();

    HarnessSetup setup;
    NullRenderer blind;
    std::optional<SdlWindow> window;
    std::optional<GameApplication> app;
    std::optional<Director> running;
};

} // namespace cirrus::playtest
