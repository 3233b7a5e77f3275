#pragma once

#include "engine/io/Image.h"

#include <SDL.h>

#include <memory>

namespace engine {

/// Calls a C library's release function.
template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};

/// Owns an object of a C library.
template <class T, auto release>
using Handle = std::unique_ptr<T, Releaser<release>>;

using Surface = Handle<SDL_Surface, SDL_FreeSurface>;

/// A surface that only reads the pixels of `image`, and must not outlive them.
inline Surface surfaceOver(const Image& image) {
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()),
                                                      image.width, image.height, 8 * Image::kBytesPerPixel,
                                                      image.pitch(), SDL_PIXELFORMAT_RGBA32));
}

} // namespace engine
