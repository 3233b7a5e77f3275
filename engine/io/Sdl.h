#pragma once

#include "engine/core/Handle.h"
#include "engine/io/Image.h"

#include <SDL.h>

namespace engine {

using Surface = Handle<SDL_Surface, SDL_FreeSurface>;

/// A surface that shares the pixels of `image`, and must not outlive them.
inline Surface surfaceOver(const Image& image) {
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()),
                                                      image.width, image.height, 8 * Image::kBytesPerPixel,
                                                      image.pitch(), SDL_PIXELFORMAT_RGBA32));
}

} // namespace engine
