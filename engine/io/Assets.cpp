/*
 * Finds files and keeps textures by name, whether they are loaded on request or read ahead. A
 * picture read ahead waits in `ahead`, where `handOver` or `finishReadingAhead` turns it into a
 * texture, until `texture` moves it into the cache. Errors met on the way are stored and thrown
 * only to whoever asks for that picture. Atlas entries hold a file name rather than a texture, so
 * `frame` goes through `texture` each time.
 */
#include "engine/io/Assets.h"

#include "engine/core/Error.h"
#include "engine/io/PropertyList.h"

#include <algorithm>
#include <chrono>

namespace engine {

std::filesystem::path Assets::locate(std::string_view file) const {
    std::filesystem::path path;
    for (const std::filesystem::path& folder : searchPaths) {
        path = root / folder / file;
        // With an error code, a folder that can't be examined counts as one without the file,
        // instead of throwing. The error below names the last path tried.
        if (std::error_code ignored; std::filesystem::is_regular_file(path, ignored))
            return path;
    }
    throw Error("{} is missing", path.string());
}

Ref<Texture> Assets::texture(std::string_view file) {
    if (const auto early = ahead.find(file); early != ahead.end()) {
        // Taken out of the map before `take` can throw, so a failure is reported once and the next
        // request loads the file afresh.
        Ahead picture = std::move(early->second);
        ahead.erase(early);
        if (!textures.contains(file))
            return textures.emplace(file, take(picture)).first->second;
    }
    if (const auto cached = textures.find(file); cached != textures.end())
        return cached->second;
    return textures.emplace(file, renderer.loadTexture(locate(file))).first->second;
}

void Assets::readAhead(const std::vector<std::string>& files) {
    // Forgetting a picture that is still being read waits for its thread, as the future of
    // std::async does when destroyed.
    std::erase_if(ahead,
                  [&](const auto& early) { return std::ranges::find(files, early.first) == files.end(); });
    for (const std::string& file : files) {
        if (ahead.contains(file))
            continue;
        Ahead& picture = ahead[file];
        // Held here, a cached texture outlasts the release of what uses it now.
        if (const auto cached = textures.find(file); cached != textures.end()) {
            picture.texture = cached->second;
            continue;
        }
        try {
            // `locate` runs on this thread, before the other one starts. If it throws, `reading`
            // stays without a result to wait for, which is why the loops below skip failures.
            picture.reading = std::async(std::launch::async, loadImageAside, locate(file));
        } catch (const Error&) {
            picture.failure = std::current_exception();
        }
    }
}

bool Assets::handOver(std::size_t bytes) {
    using namespace std::chrono_literals;
    std::size_t handed = 0;
    bool isLeft = false;
    for (auto& [file, picture] : ahead) {
        if (picture.texture || picture.failure)
            continue;
        // The limit is checked before each picture, not after, so the last may exceed it: with a
        // limit of 1000 and pictures of 600 bytes, two are made. The wait of 0 s only asks whether
        // the reading is over.
        if (handed >= bytes || picture.reading.wait_for(0s) != std::future_status::ready) {
            isLeft = true;
            continue;
        }
        handed += make(picture);
    }
    return isLeft;
}

void Assets::finishReadingAhead() {
    for (auto& [file, picture] : ahead)
        if (!picture.texture && !picture.failure)
            make(picture);
}

std::size_t Assets::make(Ahead& picture) {
    try {
        // Waits if need be, and rethrows here what the reading thread threw. A future gives its
        // result once, so each picture must come here only once.
        const Image image = picture.reading.get();
        picture.texture = renderer.createTexture(image);
        return image.pixels.size();
    } catch (const Error&) {
        picture.failure = std::current_exception(); // for whoever asks for the picture
        return 0;
    }
}

Ref<Texture> Assets::take(Ahead& picture) {
    if (picture.failure)
        std::rethrow_exception(picture.failure);
    // A picture not yet handed over is waited for here.
    return picture.texture ? picture.texture : renderer.createTexture(picture.reading.get());
}

void Assets::loadAtlas(std::string_view propertyList) {
    if (const auto known = atlasTextures.find(propertyList); known != atlasTextures.end()) {
        // The frames are known already, but the texture may have been released since, so it is
        // asked for again.
        texture(known->second);
        return;
    }

    const PropertyList atlas = PropertyList::load(locate(propertyList));
    const std::string& textureFile = atlas.text("texture");
    const Rect sheet = Rect::of(texture(textureFile)->size);
    for (const auto& [name, place] : atlas.dictionary("frames").dictionaries()) {
        const Rect pixels{place.number("x"), place.number("y"), place.number("width"),
                          place.number("height")};
        // A frame inside the sheet equals its intersection with it. On a sheet 100 wide, x = 90
        // with width 20 is cut to 10 and so rejected.
        if (pixels.width < 1 || pixels.height < 1 || intersection(sheet, pixels) != pixels)
            throw Error("{} is damaged: {} lies outside {}", propertyList, name, textureFile);
        // A name that an earlier atlas used too now means this picture.
        atlasEntries[name] = {textureFile, pixels};
    }
    // Recorded last, so an atlas that threw above is read again at the next attempt.
    atlasTextures.emplace(propertyList, textureFile);
}

SpriteFrame Assets::frame(std::string_view name) {
    const auto entry = atlasEntries.find(name);
    if (entry == atlasEntries.end())
        throw Error("no loaded atlas has the picture {}", name);
    return {texture(entry->second.textureFile), entry->second.pixels};
}

// Both ends count; the run is empty when `last` is below `first`.
std::vector<SpriteFrame> Assets::frames(std::string_view pattern, int first, int last) {
    std::vector<SpriteFrame> run;
    for (int number = first; number <= last; ++number)
        run.push_back(frame(fmt::format(fmt::runtime(pattern), number)));
    return run;
}

void Assets::collect() {
    if (!releasesAll && releases.empty())
        return;
    std::erase_if(textures, [this](const auto& cached) {
        // A count of 1 means that only the cache holds the texture.
        return cached.second->referenceCount() == 1 && (releasesAll || releases.contains(cached.first));
    });
    // Requests lapse even for textures that were spared, which stay cached until released again.
    releases.clear();
    releasesAll = false;
}

} // namespace engine
