// The entries that NativeGame.java declares.

#include "Classes/foundation/GameApplication.h"
#include "engine/io/CurlHttpClient.h"
#include "engine/io/MixerAudio.h"
#include "engine/io/SdlWindow.h"
#include "engine/io/SqliteStore.h"
#include "jni/JavaHost.h"

#include <iostream>

namespace jni {
namespace {

using namespace engine;

/// Where the host keeps things.
struct Folders {
    std::filesystem::path resources;
    std::filesystem::path data;
};

cirrus::ServiceSettings serviceSettings() {
    const auto [settings, complaint] = cirrus::readServiceEnvironment();
    // A complaint doesn't stop the start: without settings, the game runs on default ones.
    if (!complaint.empty())
        logLine("{}", complaint);
    return settings.value_or(cirrus::ServiceSettings{});
}

/// The running game, with all that it stands on.
struct Session {
    Session(JavaVM& vm, const Folders& folders, Size frame)
        : surface({.size = frame, .mode = WindowSettings::Mode::Windowed, .title = "Cirrus Vanguard"}),
          store(folders.data / "progress.db"), host(vm),
          director({surface.renderer(), audio, store, http, clock, folders.resources}, frame),
          game(host, serviceSettings()) {
        // Runs once all members exist, including those declared after the game.
        game.launch();
    }

    // Members are built in this order, whatever the initializer list says. The director is handed
    // the five above the host, and the game takes the host, so these must stay ahead of them.
    SdlWindow surface;
    MixerAudio audio;
    SqliteStore store;
    CurlHttpClient http;
    SystemClock clock;
    JavaHost host;
    Director director;
    cirrus::GameApplication game;
    FramePacer pacer;
};

// Set by JNI_OnLoad, which Java runs while it loads the library and so before any entry; start can
// dereference it without a test.
JavaVM* machine = nullptr;
std::optional<Folders> hostFolders;

// Never destroyed: Java ends the process from another thread, where the window and its textures can't be
// closed.
Session* session = nullptr;

/// Keeps C++ exceptions from unwinding through Java.
template <class Work>
void guarded(JNIEnv* env, Work work) {
    try {
        work();
    } catch (const std::exception& error) {
        // The Java exception is merely pending here and takes effect when the entry returns to
        // Java, so no further JNI work should follow.
        env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), error.what());
    }
}

/// What a host reports before the start is dropped.
template <class Work>
void withGame(JNIEnv* env, Work work) {
    if (session)
        guarded(env, [&] { work(*session); });
}

template <class Enum>
Enum enumerator(jint value, Enum last) {
    // Relies on enumerators that count up from 0 without gaps. Cancelled is 3, so a phase of 4 or
    // -1 throws; an enumerator added after the last one needs the callers changed too.
    if (value < 0 || value > static_cast<jint>(last))
        throw Error("{} is not one of NativeGame's constants", value);
    return static_cast<Enum>(value);
}

} // namespace

// Java finds an entry by this name, made of package, class and method, so renaming any of them on
// one side alone breaks the link.
#define ENTRY(name) extern "C" JNIEXPORT void JNICALL Java_com_lumenvale_wingDuelists_NativeGame_##name

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    machine = vm;
    logSink = [](std::string_view line) { std::clog << "cirrus: " << line << '\n'; };
    return JNI_VERSION_1_4;
}

ENTRY(setFolders)(JNIEnv* env, jclass, jstring resources, jstring data) {
    guarded(env, [&] { hostFolders = Folders{toUtf8(*env, resources), toUtf8(*env, data)}; });
}

ENTRY(start)(JNIEnv* env, jclass, jint width, jint height) {
    // A repeated start leaves the running game as it is.
    if (session)
        return;
    guarded(env, [&] {
        if (!hostFolders)
            throw Error("setFolders must come before start");
        if (width < 1 || height < 1)
            throw Error("there can be no surface of {} by {} pixels", width, height);
        const Size frame{static_cast<float>(width), static_cast<float>(height)};
        // The pointer is set after the constructor has finished, launch included. If that throws,
        // what was built is destroyed, session stays null and the host may call start again.
        session = std::make_unique<Session>(*machine, *hostFolders, frame).release();
    });
}

ENTRY(frame)(JNIEnv* env, jclass, jdouble seconds) {
    withGame(env, [&](Session& running) {
        if (!running.director.isAnimating())
            return;
        // Negative times and NaN fail the comparison and count as 0. After a stall of 5 seconds
        // the game catches up on 1 at most. The picture is drawn even when no step is due.
        for (int steps = running.pacer.stepsAfter(std::clamp(seconds > 0 ? seconds : 0, 0.0, 1.0)); steps > 0;
             --steps)
            running.director.step();
        running.director.draw();
        running.surface.present();
    });
}

ENTRY(touch)(JNIEnv* env, jclass, jint phase, jint id, jfloat x, jfloat y) {
    withGame(env, [&](Session& running) {
        // The host gives pixels of its surface, while a Touch holds design points.
        running.director.input().postTouch(enumerator(phase, TouchPhase::Cancelled),
                                           {id, running.director.frameToWorld({x, y})});
    });
}

ENTRY(key)(JNIEnv* env, jclass, jint key) {
    withGame(env, [&](Session& running) { running.director.input().postKey(enumerator(key, Key::Tab)); });
}

ENTRY(type)(JNIEnv* env, jclass, jstring text) {
    // A null text is posted as an empty one.
    withGame(env, [&](Session& running) { running.director.input().postText(toUtf8(*env, text)); });
}

// The host may forward pauses and resumes from the beginning, since they do nothing until a start
// has succeeded.
ENTRY(pause)(JNIEnv* env, jclass) {
    withGame(env, [](Session& running) { running.game.enterBackground(); });
}

ENTRY(resume)(JNIEnv* env, jclass) {
    withGame(env, [](Session& running) { running.game.enterForeground(); });
}

} // namespace jni
