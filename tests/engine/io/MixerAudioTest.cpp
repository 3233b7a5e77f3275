/*
 * Plays music and effects through SDL's disk driver, which writes the mixed sound to a file, and
 * judges the result from that file. Tones are made with the sox and lame programs, which must be
 * installed. After a test starts a sound, listen waits for a further second of output and
 * amplitudeAt measures how strongly one frequency is present in it. The last test asks for a card
 * that doesn't exist instead.
 */
#include "engine/io/MixerAudio.h"

#include "engine/core/Error.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing;

constexpr int kSampleRate = 44100;

/// Plays into a file in place of a sound card.
class MixerAudioTest : public Test {
protected:
    // The members are already built when this body runs, so these settings count only because
    // audio opens its device later.
    MixerAudioTest() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder / "played").c_str(), 1);
    }

    /// A sine wave at 0.8 of full scale, encoded as the game's own sounds are.
    fs::path tone(int hertz, double seconds) {
        fs::path file = folder / fmt::format("{}.mp3", hertz);
        const auto command = fmt::format(
            "sox -r {0} -n -b 16 '{1}.wav' synth {2} sine {3} vol 0.8 && lame --quiet '{1}.wav' '{1}'",
            kSampleRate, file.string(), seconds, hertz);
        EXPECT_EQ(std::system(command.c_str()), 0);
        return file;
    }

    /// Plays on for a second, and gives the left channel from its first sound.
    std::vector<float> listen() {
        // A frame is two floats, left and right, so a second is 2 * 4 * 44100 = 352800 bytes
        // beyond the present size.
        const auto enough = fs::file_size(folder / "played") + 2 * sizeof(float) * kSampleRate;
        while (fs::file_size(folder / "played") < enough)
            std::this_thread::sleep_for(10ms);

        const std::string bytes = folder.read("played");
        std::vector<float> left;
        // Steps over the right channel. The file is still growing, so the bound leaves out a
        // sample that is only partly written.
        for (std::size_t at = 0; at + sizeof(float) <= bytes.size(); at += 2 * sizeof(float)) {
            float sample = 0;
            std::memcpy(&sample, &bytes[at], sizeof sample);
            // Only the silence before the first sound is dropped; later zeros belong to the wave
            // and keep its timing.
            if (sample != 0 || !left.empty())
                left.push_back(sample);
        }
        return left;
    }

    // Correlates the samples with a sine and a cosine, so the phase at which the sound starts
    // doesn't matter. A steady tone at 0.8 gives about 0.8; other frequencies average out, and so
    // does a tone whose phase keeps jumping.
    static double amplitudeAt(int hertz, const std::vector<float>& samples) {
        double sine = 0;
        double cosine = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double angle = 2 * std::numbers::pi * hertz * static_cast<double>(i) / kSampleRate;
            sine += samples[i] * std::sin(angle);
            cosine += samples[i] * std::cos(angle);
        }
        return 2 * std::hypot(sine, cosine) / static_cast<double>(samples.size());
    }

    // Declared before audio so that the folder is removed only after the player is gone.
    ScratchFolder folder;
    MixerAudio audio;
};

TEST_F(MixerAudioTest, LoopsATuneWithoutAGap) {
    // The tone holds whole waves, so only a seamless loop keeps its phase and adds up to its full strength.
    audio.playMusic(tone(1000, 0.2));
    // 0.2 s at 1000 Hz is 200 whole waves. The bound is 90% of the tone's 0.8.
    EXPECT_GT(amplitudeAt(1000, listen()), 0.72);
}

TEST_F(MixerAudioTest, ABurstOfOneEffectNeitherClipsNorCrowdsOutAnother) {
    const fs::path coin = tone(2000, 3);
    const fs::path blast = tone(300, 3);
    audio.preloadEffects(folder.path);
    // The burst takes about 0.3 s and each tone lasts 3 s, so all would still overlap when the
    // blast starts. Added at full strength, 60 tones of 0.8 would far exceed full scale.
    for (int i = 0; i < 60; ++i) {
        audio.playEffect(coin);
        std::this_thread::sleep_for(5ms);
    }
    audio.playEffect(blast);

    const std::vector<float> played = listen();
    // The bounds are strict because a clipped sample would sit exactly at -1 or 1.
    EXPECT_THAT(played, Each(AllOf(Gt(-1), Lt(1))));
    EXPECT_GT(amplitudeAt(300, played), 0.03);
}

TEST_F(MixerAudioTest, ADamagedFileIsAnErrorThatNamesIt) {
    const fs::path file = folder.write("damaged.mp3", std::string(5000, 'x'));
    EXPECT_THAT([&] { audio.playEffect(file); }, ThrowsMessage<Error>(HasSubstr(file.string())));
    EXPECT_THAT([&] { audio.playMusic(file); }, ThrowsMessage<Error>(HasSubstr(file.string())));
}

TEST_F(MixerAudioTest, WithoutADeviceItIsSilentAndPrintsNothing) {
    // Made before stderr is captured, as the encoders write to the same stream.
    const fs::path file = tone(440, 0.1);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "no-such-card", 1);

    internal::CaptureStderr();
    audio.preloadEffects(folder.path);
    audio.playMusic(file);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.playEffect(file);
    audio.stopMusic();
    EXPECT_EQ(internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace engine
