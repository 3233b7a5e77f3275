/*
 * Plays one looping tune and many short effects through the system's sound card. The card is
 * looked for once, on the first call that needs it; without one, every call quietly does nothing.
 * Each effect is decoded once and owns a block of mixer channels, which its copies take in turn.
 * The mixed output passes through the limiter, which lives in the `Device` for as long as the
 * mixer may call it.
 */
#include "engine/io/MixerAudio.h"

#include "engine/core/Error.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/io/DriverStartUp.h"
#include "engine/io/Limiter.h"
#include "engine/io/QuietStderr.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <map>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 1024;
constexpr int kForever = -1;

constexpr int kChannelsPerEffect = 4;
constexpr std::uintmax_t kLargestEffectFile = 128 << 10;

/// Copies of an effect that start closer together than this would be heard as one, only louder.
constexpr std::chrono::milliseconds kShortestRepeat{40};

/// A decoded effect, and which of its channels is next in turn.
struct Effect {
    Handle<Mix_Chunk, Mix_FreeChunk> samples;
    int firstChannel = 0;
    int turn = 0;
    SteadyClock::time_point lastStart;
};

template <class Sound>
Sound* load(Sound* (*loader)(const char*), const fs::path& file) {
    const QuietStderr quiet;
    Sound* sound = loader(file.c_str());
    if (!sound)
        throw Error("cannot load the sound {}: {}", file.string(), Mix_GetError());
    return sound;
}

// The bytes are floats because `open` asks for `AUDIO_F32SYS` and allows the card no changes. A
// buffer of 1024 stereo frames is 8192 bytes, so 2048 samples.
void limit(void* limiter, Uint8* bytes, int count) {
    static_cast<Limiter*>(limiter)->process({reinterpret_cast<float*>(bytes), count / sizeof(float)});
}

} // namespace

/// The open sound card, and all that is loaded for it.
class MixerAudio::Device {
public:
    /// None when there is no sound card.
    static std::unique_ptr<Device> open() {
        {
            const DriverStartUp startUp;
            // Floating-point samples can add up beyond full scale, for the limiter to bring back.
            if (Mix_OpenAudioDevice(kSampleRate, AUDIO_F32SYS, kStereo, kBufferFrames, nullptr, 0) == 0)
                return std::make_unique<Device>();
        }
        logLine("playing without sound: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }

    Device() { Mix_SetPostMix(limit, &limiter); }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() {
        // Tune and effects must be freed while the mixer is still open; left to the members' own
        // destruction, they would go after it closed. The limiter is unhooked before it dies.
        music.reset();
        effects.clear();
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Effect& effect(const fs::path& file) {
        // This adds an empty entry, which stays empty if loading throws, so the next call tries
        // again. Channels are added only after a load succeeds: the first effect gets 0 to 3, the
        // second 4 to 7. The returned reference survives later loads, since a map doesn't move its
        // entries.
        Effect& found = effects[file];
        if (!found.samples) {
            found.samples.reset(load(Mix_LoadWAV, file));
            found.firstChannel = channelCount;
            channelCount = Mix_AllocateChannels(channelCount + kChannelsPerEffect);
        }
        return found;
    }

    Handle<Mix_Music, Mix_FreeMusic> music;

private:
    Limiter limiter;
    std::map<fs::path, Effect> effects;
    int channelCount = 0;
};

MixerAudio::MixerAudio() = default;

MixerAudio::~MixerAudio() = default;

bool MixerAudio::openDevice() {
    // The flag is set before the attempt, so a failed one is not repeated.
    if (!std::exchange(hasLookedForDevice, true))
        device = Device::open();
    return device != nullptr;
}

void MixerAudio::preloadEffects(const fs::path& folder) {
    if (!openDevice())
        return;
    // Larger files and those in subfolders are passed over; an effect not loaded here is decoded
    // when first played.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".mp3" && entry.file_size() <= kLargestEffectFile)
            device->effect(entry.path());
}

void MixerAudio::playMusic(const fs::path& file) {
    if (!openDevice())
        return;
    // The new tune is loaded before the old one is freed, so a failed load leaves the old one
    // playing.
    device->music.reset(load(Mix_LoadMUS, file));
    if (Mix_PlayMusic(device->music.get(), kForever) != 0)
        throw Error("cannot play the tune {}: {}", file.string(), Mix_GetError());
}

void MixerAudio::stopMusic() {
    // Freeing the tune also halts it. No device is opened just to stop.
    if (device)
        device->music.reset();
}

void MixerAudio::pauseMusic() {
    if (device)
        Mix_PauseMusic();
}

void MixerAudio::resumeMusic() {
    if (device)
        Mix_ResumeMusic();
}

void MixerAudio::playEffect(const fs::path& file) {
    if (!openDevice())
        return;
    Effect& effect = device->effect(file);
    const auto now = SteadyClock::now();
    // A dropped copy doesn't move `lastStart`: after a start at 0 ms, a call at 30 ms is dropped
    // but one at 45 ms plays.
    if (now - effect.lastStart < kShortestRepeat)
        return;
    effect.lastStart = now;
    // The fifth start returns to the first channel and cuts off whatever still plays there.
    Mix_PlayChannel(effect.firstChannel + effect.turn, effect.samples.get(), 0);
    effect.turn = (effect.turn + 1) % kChannelsPerEffect;
}

} // namespace engine
