#pragma once

#include "engine/io/Audio.h"

#include <memory>

namespace engine {

/// Plays through the sound card, or silently where there is none. Finding the card is slow, so that waits
/// until it is needed.
///
/// Each effect has a few channels of its own, so a burst of one never crowds out another.
class MixerAudio final : public Audio {
public:
    MixerAudio();
    ~MixerAudio() override;

    /// Decodes those of a folder's MP3 files that are short enough to be effects, so that none is decoded in
    /// the middle of a battle.
    void preloadEffects(const std::filesystem::path& folder);

    void playMusic(const std::filesystem::path& file) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(const std::filesystem::path& file) override;

private:
    class Device;

    bool openDevice();

    std::unique_ptr<Device> device;
    bool hasLookedForDevice = false;
};

} // namespace engine
