#pragma once

#include "engine/io/Renderer.h"

#include <future>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

/// A picture: a rectangle of a texture, in pixels from its top left.
struct SpriteFrame {
    Ref<Texture> texture;
    Rect pixels;

    static SpriteFrame whole(const Ref<Texture>& texture) { return {texture, Rect::of(texture->size)}; }

    Size size() const { return pixels.size(); }

    friend bool operator==(const SpriteFrame&, const SpriteFrame&) = default;
};

/// Finds the game's files, and caches its textures and the frames of its atlases. Whatever is missing or
/// damaged is an `Error` that names it.
///
/// Releasing never harms anyone. It waits for the end of the step, when what is being destroyed has let go;
/// it spares textures in use; and the frames of a released atlas bring their texture back when asked for.
///
/// Pictures can be read ahead, on other threads, and handed to the renderer a few at a time, so that a scene
/// that is built later finds its textures made; the director hands over a slice in each step. Releasing
/// spares them until they are asked for.
class Assets {
public:
    Assets(Renderer& textureMaker, std::filesystem::path resourceRoot)
        : renderer(textureMaker), root(std::move(resourceRoot)) {}

    /// Folders below the resource root, searched in order.
    void setSearchPaths(std::vector<std::filesystem::path> folders) { searchPaths = std::move(folders); }
    std::filesystem::path locate(std::string_view file) const;

    Ref<Texture> texture(std::string_view file);

    /// Starts reading the pictures that are neither cached nor on their way, and forgets those read ahead
    /// that are not among them. What can't be read is the error of the `texture` that asks for it.
    void readAhead(const std::vector<std::string>& files);
    /// Makes textures of the pictures read ahead that have been read, until they hold this many bytes of
    /// pixels or none is left. Tells whether any is still to be made.
    bool handOver(std::size_t bytes);
    /// Waits for all the pictures on their way and makes textures of them, so that no thread is left reading:
    /// a process that forks copies none of its threads, and its copy would wait for ever for their pictures.
    void finishReadingAhead();

    /// Makes the frames of an atlas known by their names, and loads its texture.
    void loadAtlas(std::string_view propertyList);
    SpriteFrame frame(std::string_view name);
    bool hasFrame(std::string_view name) const { return atlasEntries.contains(name); }

    /// The frames that a pattern such as "coin{}.png" names for the numbers from `first` to `last`.
    std::vector<SpriteFrame> frames(std::string_view pattern, int first, int last);

    /// Asks for one texture to be dropped from the cache.
    void release(std::string_view file) { releases.emplace(file); }
    /// Asks for all of them to be dropped.
    void releaseUnused() { releasesAll = true; }
    /// Carries out those requests.
    void collect();

private:
    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    template <class T>
    using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

    struct AtlasEntry {
        std::string textureFile;
        Rect pixels;
    };

    /// A picture read ahead: on its way, made a texture of, or the error that reading it met.
    struct Ahead {
        std::future<Image> reading;
        Ref<Texture> texture;
        std::exception_ptr failure;
    };

    Ref<Texture> take(Ahead& picture);
    /// Makes the texture of a picture read ahead, once it is read, or keeps the error that reading it met.
    /// Returns the bytes of its pixels.
    std::size_t make(Ahead& picture);

    Renderer& renderer;
    std::filesystem::path root;
    std::vector<std::filesystem::path> searchPaths{"."};

    ByName<Ref<Texture>> textures;
    ByName<Ahead> ahead;
    ByName<std::string> atlasTextures;
    ByName<AtlasEntry> atlasEntries;

    std::set<std::string> releases;
    bool releasesAll = false;
};

} // namespace engine
