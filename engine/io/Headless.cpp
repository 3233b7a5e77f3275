/*
 * A failed load stores no size, so a later call reads the file again; an absent key gives an empty
 * string.
 */
#include "engine/io/Headless.h"

namespace engine {

Ref<Texture> NullRenderer::loadTexture(const std::filesystem::path& file) {
    if (!sizes.contains(file))
        sizes.emplace(file, loadImage(file).size());
    return make<Texture>(sizes[file]);
}

std::string MemoryStore::get(std::string_view key) const {
    const auto found = values.find(key);
    return found == values.end() ? "" : found->second;
}

} // namespace engine
