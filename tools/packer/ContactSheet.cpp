/*
 * Lays pictures out in rows, like words on a page, for someone to look through. A first pass fixes
 * each picture's corner and gathers outlines and captions as SVG. The ground and these marks are
 * then rendered in one go, and the pictures are blended on top at the same corners.
 */
#include "tools/packer/ContactSheet.h"

#include "tools/packer/Svg.h"

#include <fmt/format.h>
#include <glib.h>

#include <algorithm>
#include <memory>

namespace packer {
namespace {

constexpr int kRowWidth = 1600;
constexpr int kGap = 10;
constexpr int kCaptionHeight = 14;
constexpr int kCaptionLetterWidth = 6;

std::string outlineAndCaption(const std::string& caption, const Image& image, int x, int y) {
    const std::unique_ptr<char, decltype(&g_free)> escaped(g_markup_escape_text(caption.c_str(), -1), g_free);
    // The half pixel centres the one-pixel stroke on the pixels just outside the picture: for x =
    // 10 the left line runs at 9.5 and covers pixel 9.
    return fmt::format(
        R"(<rect x="{}" y="{}" width="{}" height="{}" fill="none" stroke="#888" opacity=".3"/>)"
        R"(<text x="{}" y="{}" fill="#aab">{}</text>)",
        x - 0.5, y - 0.5, image.width() + 1, image.height() + 1, x, y + image.height() + kCaptionHeight - 2,
        escaped.get());
}

} // namespace

Image contactSheet(const std::vector<Picture>& pictures, const std::string& ground) {
    std::vector<std::pair<int, int>> corners;
    std::string marks;
    int x = kGap, y = kGap, width = kGap, height = kGap;
    for (const auto& [name, image] : pictures) {
        const std::string caption = std::filesystem::path(name).stem();
        const int cellWidth = std::max(image.width(), int(caption.size()) * kCaptionLetterWidth) + kGap;
        // The first cell of a row never wraps, so one wider than the whole row doesn't leave an
        // empty row before it.
        if (x > kGap && x + cellWidth > kRowWidth) {
            x = kGap;
            // `height` already includes the tallest cell so far, its caption and the gap.
            y = height;
        }
        corners.emplace_back(x, y);
        marks += outlineAndCaption(caption, image, x, y);
        x += cellWidth;
        width = std::max(width, x);
        height = std::max(height, y + image.height() + kCaptionHeight + kGap);
    }

    Image sheet = renderSvg(fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" font-family="monospace" font-size="10">)"
        R"(<rect width="100%" height="100%" fill="{}"/>{}</svg>)",
        width, height, ground, marks));
    for (size_t i = 0; i < pictures.size(); ++i)
        sheet.blend(pictures[i].image, corners[i].first, corners[i].second);
    return sheet;
}

} // namespace packer
