#pragma once

#include "Classes/foundation/Host.h"
#include "Classes/foundation/StoredValues.h"
#include "engine/core/Time.h"
#include "engine/io/Headless.h"
#include "engine/io/HttpClient.h"

#include <deque>
#include <functional>

// What stands in for the outside world while the game is driven by a program.

namespace cirrus::playtest {

/// Keeps its values in memory, and notes what each flush would have made durable.
class RecordingStore final : public engine::MemoryStore {
public:
    void set(std::string_view key, std::string_view value) override {
        MemoryStore::set(key, value);
        pending[std::string(key)] = value;
    }

    void flush() override {
        if (!pending.empty())
            flushes.push_back(std::exchange(pending, {}));
    }

    std::vector<Values> flushes; ///< the writes that each flush took

private:
    Values pending;
};

/// Passes everything on to the store under it, and refuses a flush while a `SaveTogether` is open: that would
/// make part of an event durable, and a game stopped then would keep half of it.
class ScopeWatch final : public Store {
public:
    std::string get(std::string_view key) const override { return under->get(key); }
    void set(std::string_view key, std::string_view value) override { under->set(key, value); }

    void flush() override {
        if (SaveTogether::isOpen())
            throw Error("the store was flushed while a SaveTogether was open");
        under->flush();
    }

    std::optional<std::string> takeNotice() override { return under->takeNotice(); }

    Store* under = nullptr;
};

/// Notes what would be heard.
class RecordingAudio final : public engine::Audio {
public:
    void playMusic(const std::filesystem::path& file) override { music = file.filename(); }
    void stopMusic() override { music.clear(); }
    void pauseMusic() override { isMusicPaused = true; }
    void resumeMusic() override { isMusicPaused = false; }
    void playEffect(const std::filesystem::path& file) override { ++effects[file.filename()]; }

    std::string music; ///< empty while none plays
    bool isMusicPaused = false;
    std::map<std::string, int> effects; ///< how often each was played
};

/// Notes what the game tells its host, and keeps its id in the store as the desktop's host does.
class RecordingHost final : public Host {
public:
    static constexpr std::string_view kDeviceIdKey = "playtest.deviceId";

    explicit RecordingHost(Store& keepsDeviceId) : store(keepsDeviceId) {}

    bool callExternal(const HostCall& call) override {
        calls.push_back(call);
        return true;
    }

    bool analytics(const std::string& id, const std::string& value) override {
        events.emplace_back(id, value);
        return true;
    }

    void tellPlayer(const std::string& line) override { told.push_back(line); }

    std::string getUDID() override {
        return keptDeviceId(store, kDeviceIdKey, [] { return std::string("playtest-device"); });
    }

    std::vector<HostCall> calls;
    std::vector<std::pair<std::string, std::string>> events;
    std::vector<std::string> told; ///< the lines for the player

private:
    Store& store;
};

/// A network that answers as it is told.
class ScriptedHttp final : public engine::HttpClient {
public:
    using Responder = std::function<std::string(const engine::HttpRequest&)>;

    void send(int ticket, engine::HttpRequest request) override {
        if (responder)
            replies.push_back({ticket, responder(request), engine::HttpOutcome::Answered, kOk});
        else
            replies.push_back({ticket});
        requests.push_back(std::move(request));
    }

    std::optional<engine::HttpReply> poll() override {
        if (isStalled || replies.empty())
            return std::nullopt;
        const auto next = isNewestFirst ? std::prev(replies.end()) : replies.begin();
        engine::HttpReply reply = std::move(*next);
        replies.erase(next);
        return reply;
    }

    static constexpr int kOk = 200;

    Responder responder;        ///< Gives each request's reply body. Without one, every transfer fails.
    bool isStalled = false;     ///< holds the replies back
    bool isNewestFirst = false; ///< answers the latest request first, as a slow transfer lets it
    std::vector<engine::HttpRequest> requests;

private:
    std::deque<engine::HttpReply> replies;
};

/// A calendar that moves only with the game's steps, or when it is set.
class SteppedClock final : public engine::Clock {
public:
    static constexpr std::time_t kDay = 24L * 60 * 60;

    std::time_t now() const override { return start + steps / engine::kStepsPerSecond; }

    std::time_t start = 1'718'452'800; ///< noon, UTC, on 15 June 2024
    long steps = 0;
};

} // namespace cirrus::playtest
