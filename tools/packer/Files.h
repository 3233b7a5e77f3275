#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
}

namespace packer {

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view content);

/// Reads an XML file, keeping the blanks between its elements, which count inside `<text>`.
void readXml(const std::filesystem::path& path, pugi::xml_document& document);

} // namespace packer
