#pragma once

#include <filesystem>

namespace engine {

/// The seam to the sound card. A damaged file is an `Error` that names it.
class Audio {
public:
    virtual ~Audio() = default;

    /// Loops a tune from its start, in place of the one that was playing.
    virtual void playMusic(const std::filesystem::path& file) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;

    virtual void playEffect(const std::filesystem::path& file) = 0;
};

} // namespace engine
