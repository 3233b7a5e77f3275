/*
 * Lets a test run a Director without a screen, sound or network, by hand and step by step. The
 * renderer records what is drawn, the HTTP client echoes each request, and actions made by `note`
 * leave words in `events` to compare. `touch` and `press` each post one input and take one step,
 * so a test that counts steps must count these too.
 */
#pragma once

#include "engine/Engine.h"
#include "engine/io/Headless.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <deque>

namespace engine {

// GoogleTest finds this through the namespace of Vec2 and shows (x, y) in a failed comparison.
inline void PrintTo(Vec2 v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ')';
}

/// Notes every draw call with the rectangle that clipped it, and the pictures that it reads itself.
class RecordingRenderer final : public NullRenderer {
public:
    struct Call {
        Rect clip;
        std::vector<Vertex> vertices;
        Drawing drawing;
    };

    Ref<Texture> loadTexture(const std::filesystem::path& file) override {
        // The folder is left out, since it differs from run to run.
        reads.push_back(file.filename());
        return NullRenderer::loadTexture(file);
    }
    Ref<Texture> createTexture(const Image& image) override {
        ++texturesMade;
        return NullRenderer::createTexture(image);
    }

    // `calls` therefore holds what was drawn since the last clear, while `reads` and
    // `texturesMade` go on growing.
    void clear() override { calls.clear(); }
    void clip(Rect pixels) override { currentClip = pixels; }
    void drawQuads(const Texture*, std::span<const Vertex> vertices, Drawing drawing) override {
        // The vertices are copied, as a span doesn't own what it shows.
        calls.push_back({currentClip, {vertices.begin(), vertices.end()}, drawing});
    }

    std::vector<Call> calls;
    std::vector<std::string> reads;
    int texturesMade = 0;

private:
    Rect currentClip;
};

/// Answers every request at once, with its own body.
class EchoHttp final : public HttpClient {
public:
    void send(int ticket, HttpRequest request) override {
        replies.push_back({ticket, request.body, HttpOutcome::Answered, 200});
    }

    std::optional<HttpReply> poll() override {
        if (replies.empty())
            return std::nullopt;
        // Copied before the pop, which destroys the element in the queue.
        const HttpReply reply = replies.front();
        replies.pop_front();
        return reply;
    }

private:
    std::deque<HttpReply> replies;
};

/// A director with an empty scene, in a window of 640 by 960.
class EngineTest : public testing::Test {
protected:
    EngineTest() { running.runScene(make<Scene>()); }

    Scene& scene() { return *running.runningScene(); }

    void step(int count = 1) {
        for (int i = 0; i < count; ++i)
            running.step();
    }

    void touch(TouchPhase phase, Vec2 location, int finger = 0) {
        running.input().postTouch(phase, {finger, location});
        step();
    }

    void tap(Vec2 location) {
        touch(TouchPhase::Began, location);
        touch(TouchPhase::Ended, location);
    }

    void press(Key key) {
        running.input().postKey(key);
        step();
    }

    static SpriteFrame blank(Size size) { return SpriteFrame::whole(make<Texture>(size)); }

    /// An action that adds a word to `events`.
    Action note(const std::string& word) {
        // The action refers to the fixture, so it must not run after the test.
        return act::call([this, word] { events.push_back(word); });
    }

    std::vector<std::string> events;
    ScratchFolder resources;
    RecordingRenderer renderer;
    NullAudio audio;
    MemoryStore store;
    EchoHttp http;
    SystemClock clock;
    // Stays last: members are built in the order of their declaration, and this one is made from
    // those above. It is also destroyed first, while they still exist.
    Director running{{renderer, audio, store, http, clock, resources.path}, {640, 960}};
};

} // namespace engine
