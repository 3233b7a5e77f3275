/*
 * Works on the pixels of an Image, whose alpha is straight, not multiplied into the colour.
 * bleed() prepares a drawn picture for filtering, paste() copies it into a larger image with its
 * edge repeated, blend() lays it over a ground, and save() encodes it. paste() and blend() do not
 * clip, so the caller must make the target large enough.
 */
#include "tools/packer/Image.h"

#include "tools/packer/Error.h"
#include "tools/packer/Files.h"

#include <stb_image_write.h>

#include <algorithm>

namespace packer {
namespace {

/// Linear filtering reaches one pixel; the rest is for frames that are drawn much smaller.
constexpr int kBleedDistance = 4;
/// Above 90 the encoder keeps colour at full resolution.
constexpr int kJpegQuality = 93;

} // namespace

// The view is valid only as long as the pixels are neither resized nor destroyed.
std::string_view Image::bytes() const {
    return {reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(Pixel)};
}

// Gives fully transparent pixels near the ink the colour of their neighbours while their alpha
// stays 0. Otherwise filtering would mix in whatever colour they hold and leave a fringe.
void Image::bleed() {
    // A pixel's say in its neighbours' colour: faint ink has little, as rounding has spoilt its colour.
    std::vector<uint8_t> weights(pixels.size());
    std::ranges::transform(pixels, weights.begin(), &Pixel::a);

    for (int ring = 0; ring < kBleedDistance; ++ring) {
        // Weights are read from a copy, so pixels filled in this pass count only in the next. Each
        // pass thus grows the colour by one pixel on all sides, instead of dragging it along in
        // the direction of the loops.
        const std::vector<uint8_t> before = weights;
        const uint8_t* const weightAt = before.data();
        for (int y = 0; y < rows; ++y) {
            const int top = std::max(y - 1, 0), bottom = std::min(y + 1, rows - 1);
            for (int x = 0; x < columns; ++x) {
                if (weightAt[y * columns + x])
                    continue;
                const int left = std::max(x - 1, 0), right = std::min(x + 1, columns - 1);
                int r = 0, g = 0, b = 0, total = 0;
                for (int v = top; v <= bottom; ++v) {
                    for (int u = left; u <= right; ++u) {
                        if (const int weight = weightAt[v * columns + u]) {
                            const Pixel near = at(u, v);
                            r += near.r * weight;
                            g += near.g * weight;
                            b += near.b * weight;
                            total += weight;
                        }
                    }
                }
                if (total) {
                    // The weighted mean: red 200 at alpha 255 and red 100 at alpha 1 give 51100 /
                    // 256 = 199.
                    at(x, y) = {uint8_t(r / total), uint8_t(g / total), uint8_t(b / total), 0};
                    // The smallest weight that counts, enough for the next ring to start from
                    // here.
                    weights[y * columns + x] = 1;
                }
            }
        }
    }
}

void Image::paste(const Image& source, int left, int top, int margin) {
    // Runs past the source by the margin on each side; the clamp turns those positions into the
    // nearest edge pixel.
    for (int y = -margin; y < source.rows + margin; ++y)
        for (int x = -margin; x < source.columns + margin; ++x)
            at(left + x, top + y) =
                source.at(std::clamp(x, 0, source.columns - 1), std::clamp(y, 0, source.rows - 1));
}

void Image::blend(const Image& source, int left, int top) {
    for (int y = 0; y < source.rows; ++y) {
        for (int x = 0; x < source.columns; ++x) {
            const Pixel over = source.at(x, y);
            Pixel& under = at(left + x, top + y);
            // The 127 rounds to the nearest value: 201 at alpha 128 over 100 is 38428 / 255 =
            // 150.7 and becomes 151. The alpha below is left alone, which suits an opaque ground.
            for (const auto channel : {&Pixel::r, &Pixel::g, &Pixel::b})
                under.*channel =
                    uint8_t((over.*channel * over.a + under.*channel * (255 - over.a) + 127) / 255);
        }
    }
}

void Image::save(const std::filesystem::path& path) const {
    std::string file;
    // The encoder may deliver its output in several pieces, so each is appended.
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
    };
    const auto ending = path.extension();
    if (ending == ".png")
        stbi_write_png_to_func(append, &file, columns, rows, sizeof(Pixel), pixels.data(), 0);
    else if (ending == ".jpg" || ending == ".jpeg")
        stbi_write_jpg_to_func(append, &file, columns, rows, sizeof(Pixel), pixels.data(), kJpegQuality);
    // Both an unknown ending and a failed encoding leave the string empty. As nothing has been
    // written yet, a file already at this path stays untouched.
    if (file.empty())
        throw Error("{}: cannot be encoded; the name must end in .png or .jpg", path.filename().string());
    writeFile(path, file);
}

} // namespace packer
