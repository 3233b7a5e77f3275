/*
 * Keeps the one current director and moves the game on in steps. A step lets input, a reply and
 * the scheduled nodes act on the running scene before a requested change replaces it, then tends
 * the picture cache and shows a notice from the store. Drawing puts the front message box over the
 * scene.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

/// What a step hands to the renderer of the pictures read ahead: on the software driver, some 4 ms of its
/// work.
constexpr std::size_t kBytesHandedOverPerStep = 8 << 20;

Director* current = nullptr;

// Counted for the whole process, so that a reply to an earlier director finds no handler.
int lastTicket = 0;

} // namespace

Director& director() {
    assert(current);
    return *current;
}

Director::Director(Platform platform, Size framePixels)
    : outside(std::move(platform)), frame(framePixels), design(framePixels),
      cache(outside.renderer, outside.resourceRoot), canvas(outside.renderer) {
    assert(!current);
    current = this;
}

Director::~Director() {
    // Handlers and scenes go while `current` is still set, because a node that leaves calls
    // `director()`.
    replyHandlers.clear();
    nextScene = nullptr;
    setScene(nullptr);
    current = nullptr;
}

void Director::step() {
    if (paused)
        return;
    events.dispatch();
    deliverReply();
    clients.step();
    if (nextScene)
        setScene(std::exchange(nextScene, nullptr));

    cache.handOver(kBytesHandedOverPerStep);
    cache.collect();
    if (const std::optional<std::string> notice = outside.store.takeNotice())
        showMessageBox(*notice, "Saved progress");
}

void Director::draw() {
    const Transform toFrame = worldToFrame();
    canvas.begin(fitInside(design, frame));
    if (scene)
        scene->render(canvas, toFrame);
    if (const MessageBox* box = messageBox())
        box->render(canvas, toFrame);
    canvas.end();
}

Transform Director::worldToFrame() const {
    const Rect viewport = fitInside(design, frame);
    // Flips the y axis: with a design of 320 by 480 and a viewport of 640 by 960 at the origin,
    // (0, 0) maps to (0, 960) and (0, 480) to (0, 0).
    return {{viewport.width / design.width, 0},
            {0, -viewport.height / design.height},
            {viewport.x, viewport.y + viewport.height}};
}

void Director::runScene(Ref<Scene> first) {
    setScene(std::move(first));
}

void Director::setScene(Ref<Scene> next) {
    if (scene)
        scene->leave();
    scene = std::move(next);
    if (scene)
        scene->enter();
}

void Director::showMessageBox(std::string_view text, std::string_view title) {
    // A text that is already showing or waiting is not queued twice, even under another title.
    if (std::ranges::find(messageBoxes, text, &MessageBox::text) == messageBoxes.end())
        messageBoxes.push_back(make<MessageBox>(text, title));
}

void Director::post(HttpRequest request, ReplyHandler handler) {
    const int ticket = ++lastTicket;
    if (handler)
        replyHandlers.emplace(ticket, std::move(handler));
    outside.http.send(ticket, std::move(request));
}

void Director::deliverReply() {
    if (const std::optional<HttpReply> reply = outside.http.poll())
        if (const auto waiting = replyHandlers.extract(reply->ticket))
            waiting.mapped()(*reply);
}

} // namespace engine
