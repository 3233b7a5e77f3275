/*
 * Drives the game one step at a time against the doubles. Input is posted and followed by a step,
 * and waiting is a count of steps, not real time.
 */
#include "tools/playtest/harness/Harness.h"

namespace cirrus::playtest {
namespace {

int stepsIn(float seconds) {
    // Rounds, since a product that falls just short of a whole number would lose a step if it were
    // cut off.
    return static_cast<int>(std::lround(seconds * kStepsPerSecond));
}

} // namespace

Harness::Harness(HarnessSetup settings) : setup(std::move(settings)) {
    store.values = setup.stored;
    // The values in setup.stored reach only the memory store, so a setup that brings a storage
    // plays on what that storage holds.
    watched.under = setup.storage ? setup.storage : &store;
    http.responder = setup.responder;
    if (setup.draws)
        window.emplace(WindowSettings{.size = setup.frame});
    launch();
}

Harness::~Harness() = default;

void Harness::launch() {
    Renderer& blindRenderer = setup.renderer ? *setup.renderer : blind;
    running.emplace(Platform{window ? window->renderer() : blindRenderer, audio, watched,
                             setup.network ? *setup.network : http, clock, CIRRUS_RESOURCE_ROOT},
                    setup.frame);
    // Seeded before the app launches, so that random numbers drawn during the launch repeat too. A
    // restart begins the same sequence again.
    running->random().seed(setup.seed);
    app.emplace(host, setup.service).launch();
}

void Harness::restart() {
    // The director goes before the audio is cleared, so nothing it plays or stops while quitting
    // is left in the new record.
    running.reset();
    audio = {};
    launch();
}

void Harness::open(Ref<Scene> scene) {
    running->runScene(std::move(scene));
}

void Harness::step(int count) {
    for (int i = 0; i < count; ++i) {
        running->step();
        ++clock.steps;
    }
}

void Harness::wait(float seconds) {
    step(stepsIn(seconds));
}

bool Harness::waitUntil(const std::function<bool()>& condition, float atMostSeconds) {
    // The condition is tried before the first step and again after the last, so a limit of zero
    // still tests it once.
    for (int left = stepsIn(atMostSeconds); !condition(); --left) {
        if (left == 0)
            return false;
        step();
    }
    return true;
}

void Harness::touch(TouchPhase phase, Vec2 location, int finger) {
    running->input().postTouch(phase, {finger, location});
    step();
}

void Harness::tap(Vec2 location) {
    touch(TouchPhase::Began, location);
    touch(TouchPhase::Ended, location);
}

void Harness::tapPicture(std::string_view frame) {
    const Sprite* picture = findPicture(frame);
    if (!picture)
        throw Error("{} is not on the screen", frame);
    tap(*picture);
}

void Harness::drag(Vec2 from, Vec2 to, int steps) {
    touch(TouchPhase::Began, from);
    // With 10 steps from x = 0 to x = 100 the moves land on 10, 20 and so on up to 100. The whole
    // drag takes 12 steps, counting the touch and the release.
    for (int i = 1; i <= steps; ++i)
        touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    touch(TouchPhase::Ended, to);
}

void Harness::press(Key key) {
    running->input().postKey(key);
    step();
}

void Harness::type(std::string text) {
    running->input().postText(std::move(text));
    step();
}

int Harness::draw() {
    running->draw();
    return running->drawCalls();
}

Image Harness::screenshot() {
    if (!window)
        throw Error("a screenshot needs a harness that draws");
    draw();
    return window->screenshot();
}

void Harness::saveScreenshot(const std::filesystem::path& file) {
    // A bare file name has no parent path, so it is made absolute first; its folder is then the
    // working one.
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
    savePng(screenshot(), file);
}

} // namespace cirrus::playtest
