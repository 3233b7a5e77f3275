/*
 * Packs pictures into one texture and writes it compressed, next to a property list that says
 * where each picture lies. The constructor gives every picture a cell with room for its margin,
 * has smallestLayout() try many widths through packInto(), and pastes the pictures where their
 * cells ended up. save() then only turns the finished texture and the recorded places into two
 * files.
 */
#include "tools/packer/Atlas.h"

#include "tools/packer/Error.h"
#include "tools/packer/Files.h"

#include <pugixml.hpp>
#include <stb_rect_pack.h>
#include <zlib.h>

#include <algorithm>
#include <sstream>

namespace packer {
namespace {

constexpr int kLongestSide = 4096;
/// What every graphics card takes; only an atlas that does not fit grows beyond it.
constexpr int kUsualSide = 2048;
/// Each frame's edge is repeated this far, so that filtering never reaches a neighbour.
constexpr int kMargin = 1;

struct Layout {
    std::vector<stbrp_rect> cells;
    int width = 1;
    int height = 1;
};

// Takes the cells by value, because the packer writes each position into them. It leaves them in
// the order given, so cell i still belongs to picture i. The size returned is what the cells
// really cover, not the area offered; with no cells it stays 1 by 1.
std::optional<Layout> packInto(std::vector<stbrp_rect> cells, int width, int height) {
    stbrp_context context;
    // One node per pixel of width keeps the packer from rounding widths up. The context points
    // into this vector, which must outlive the packing.
    std::vector<stbrp_node> nodes(width);
    stbrp_init_target(&context, width, height, nodes.data(), width);
    if (!stbrp_pack_rects(&context, cells.data(), int(cells.size())))
        return std::nullopt;
    Layout layout{std::move(cells)};
    for (const stbrp_rect& cell : layout.cells) {
        layout.width = std::max(layout.width, cell.x + cell.w);
        layout.height = std::max(layout.height, cell.y + cell.h);
    }
    return layout;
}

// Tries each width in steps of 8 with the full side as height, and keeps the layout that covers
// the least area. Of equal areas the first, found at the narrower offer, stays. The larger side is
// tried only if no width fits the usual one.
Layout smallestLayout(const std::vector<stbrp_rect>& cells) {
    constexpr int kWidthStep = 8;
    for (const int side : {kUsualSide, kLongestSide}) {
        std::optional<Layout> best;
        for (int width = kWidthStep; width <= side; width += kWidthStep) {
            auto layout = packInto(cells, width, side);
            if (layout && (!best || layout->width * layout->height < best->width * best->height))
                best = std::move(layout);
        }
        if (best)
            return *best;
    }
    throw Error("the frames do not fit {0}x{0} pixels", kLongestSide);
}

std::string toPvr(const Image& image) {
    const uint32_t header[] = {
        0x03525650,               // "PVR", version 3
        0,                        // flags: alpha is straight
        0x61626772,               // channels "rgba"
        0x08080808,               // bits in each
        0,                        // colour space: linear
        0,                        // channel type: normalised unsigned byte
        uint32_t(image.height()), //
        uint32_t(image.width()),  //
        1,                        // depth
        1,                        // surfaces
        1,                        // faces
        1,                        // mipmap levels
        0,                        // bytes of metadata
    };
    std::string file;
    // Writes each word's lowest byte first whatever the machine's own order, so 0x03525650 becomes
    // the bytes 50 56 52 03.
    for (const uint32_t word : header)
        for (int shift = 0; shift < 32; shift += 8)
            file += char(word >> shift);
    return file += image.bytes();
}

std::string deflated(const std::string& data) {
    // The bound is the worst case, so the buffer can't be too small. compress() then puts the true
    // length into `size`, and the rest is cut off.
    uLongf size = compressBound(data.size());
    std::string result(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(result.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                 data.size()) != Z_OK)
        throw Error("cannot compress the texture");
    result.resize(size);
    return result;
}

// In a property list a key and its value are siblings, so the value must be appended right after
// its key. Returns the value's element for the caller to fill.
pugi::xml_node addEntry(pugi::xml_node dictionary, const std::string& key, const char* type) {
    dictionary.append_child("key").text() = key.c_str();
    return dictionary.append_child(type);
}

} // namespace

Atlas::Atlas(const std::vector<Picture>& pictures) {
    std::vector<stbrp_rect> cells(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        // A margin on both sides: a picture 10 pixels wide takes a cell of 12.
        cells[i].w = pictures[i].image.width() + 2 * kMargin;
        cells[i].h = pictures[i].image.height() + 2 * kMargin;
    }
    const Layout layout = smallestLayout(cells);

    texture = Image(layout.width, layout.height);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& [name, image] = pictures[i];
        // The place is the picture itself without its margin, which paste() fills around it from
        // the picture's edge pixels.
        const Place place{layout.cells[i].x + kMargin, layout.cells[i].y + kMargin, image.width(),
                          image.height()};
        texture.paste(image, place.x, place.y, kMargin);
        // A name already present would be left as it is; readFrameList() rejects lists with equal
        // names. Being a map, `places` also puts the property list in the order of names.
        places.emplace(name, place);
    }
}

void Atlas::save(const std::filesystem::path& folder, const std::string& name) const {
    const std::string textureFile = name + ".pvr.ccz";
    writeFile(folder / textureFile, deflated(toPvr(texture)));
    writeFile(folder / (name + ".plist"), propertyList(textureFile));
}

std::string Atlas::propertyList(const std::string& textureFile) const {
    pugi::xml_document document;
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    const pugi::xml_node root = plist.append_child("dict");
    addEntry(root, "texture", "string").text() = textureFile.c_str();
    const pugi::xml_node frames = addEntry(root, "frames", "dict");
    for (const auto& [name, place] : places) {
        const pugi::xml_node frame = addEntry(frames, name, "dict");
        addEntry(frame, "x", "integer").text() = place.x;
        addEntry(frame, "y", "integer").text() = place.y;
        addEntry(frame, "width", "integer").text() = place.width;
        addEntry(frame, "height", "integer").text() = place.height;
    }
    std::ostringstream text;
    document.save(text, "  ");
    return std::move(text).str();
}

} // namespace packer
