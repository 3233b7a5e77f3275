#pragma once

#include "engine/io/Audio.h"
#include "engine/io/Renderer.h"
#include "engine/io/Store.h"

#include <map>

namespace engine {

/// Draws nothing. It still reads each picture once, for its size and to find it whole.
class NullRenderer : public Renderer {
public:
    Ref<Texture> createTexture(const Image& image) override { return make<Texture>(image.size()); }
    Ref<Texture> loadTexture(const std::filesystem::path& file) override;
    void clear() override {}
    void clip(Rect) override {}
    void drawQuads(const Texture*, std::span<const Vertex>, Drawing) override {}

private:
    std::map<std::filesystem::path, Size> sizes;
};

/// Plays nothing.
class NullAudio : public Audio {
public:
    void playMusic(const std::filesystem::path&) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void playEffect(const std::filesystem::path&) override {}
};

/// Keeps its values for as long as it lives.
class MemoryStore : public Store {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    std::string get(std::string_view key) const override;
    void set(std::string_view key, std::string_view value) override { values[std::string(key)] = value; }
    void flush() override {}

    Values values;
};

} // namespace engine
