#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

/// A picture in memory: rows from the top, four bytes a pixel (red, green, blue, straight alpha).
struct Image {
    static constexpr int kBytesPerPixel = 4;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    /// A clear picture.
    static Image blank(int width, int height);

    int pitch() const { return width * kBytesPerPixel; }
    std::uint8_t* pixel(int x, int y) {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * kBytesPerPixel];
    }
    Size size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

/// Which texels of a picture are opaque, one bit each.
class OpaqueTexels {
public:
    OpaqueTexels() = default;
    explicit OpaqueTexels(const Image& image);

    /// Whether all of them are inside the rectangle, which is rounded outwards to whole texels. False for a
    /// rectangle that reaches outside the picture.
    bool cover(Rect texels) const;

private:
    static constexpr int kBitsPerWord = 64;

    int width = 0;
    int height = 0;
    int wordsPerRow = 0;
    std::vector<std::uint64_t> bits;
};

/// Reads a PNG, a JPEG or a ".pvr.ccz" (a zlib stream holding a PVR v3 RGBA8888 image).
/// Throws an `Error` that names the file when it is missing or damaged.
Image loadImage(const std::filesystem::path& file);
/// The same, for a thread other than the main one. It leaves the standard error stream as it is, since
/// silencing it would silence every thread: the decoder of a damaged PNG may write a line there.
Image loadImageAside(const std::filesystem::path& file);

/// Throws an `Error` when the file can't be written.
void savePng(const Image& image, const std::filesystem::path& file);

} // namespace engine
