/*
 * Reads and writes whole files in binary mode, so that line endings stay as they are, and turns
 * failures into Error. readXml() builds on readFile() because it needs the text again to find the
 * line of a fault.
 */
#include "tools/packer/Files.h"

#include "tools/packer/Error.h"

#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace packer {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw Error("cannot read {}", path.string());
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

void writeFile(const std::filesystem::path& path, std::string_view content) {
    std::ofstream file(path, std::ios::binary);
    // Without the flush, a full disk might show only when the destructor closes the file, where
    // the failure would go unnoticed.
    if (!(file << content << std::flush))
        throw Error("cannot write {}", path.string());
}

void readXml(const std::filesystem::path& path, pugi::xml_document& document) {
    const std::string text = readFile(path);
    const auto result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) {
        const auto line = 1 + std::ranges::count(text.substr(0, result.offset), '\n');
        throw Error("line {}: bad XML: {}", line, result.description());
    }
}

} // namespace packer
