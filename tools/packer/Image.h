#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace packer {

/// A colour with straight, not premultiplied, alpha.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

/// A picture in memory, in rows from top to bottom.
class Image {
public:
    Image() = default;
    Image(int width, int height) : columns(width), rows(height), pixels(size_t(width) * height) {}

    int width() const { return columns; }
    int height() const { return rows; }
    Pixel& at(int x, int y) { return pixels[size_t(y) * columns + x]; }
    const Pixel& at(int x, int y) const { return pixels[size_t(y) * columns + x]; }
    std::string_view bytes() const;

    /// Gives clear pixels near ink the colour of that ink, so that filtering mixes no black into an edge.
    void bleed();

    /// Copies `source` to (left, top), and repeats its outermost pixels for `margin` pixels around it.
    void paste(const Image& source, int left, int top, int margin);

    /// Lays `source` over this image, which must be opaque there.
    void blend(const Image& source, int left, int top);

    /// Writes a PNG or a JPEG file, by the ending of the name.
    void save(const std::filesystem::path& path) const;

private:
    int columns = 0;
    int rows = 0;
    std::vector<Pixel> pixels;
};

} // namespace packer
