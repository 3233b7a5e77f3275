/*
 * Parses an XML property list with pugixml into a tree of `PropertyList` objects and answers
 * look-ups from it. `load` hands the root dictionary to `Reader::read`, which calls itself for
 * nested ones, so the tree holds its own copies and the XML document can go. Values stay text
 * until `number` parses them. Each level carries the file's name, because `reject`, where failed
 * look-ups end, puts it in the error.
 */
#include "engine/io/PropertyList.h"

#include "engine/core/Error.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>

namespace engine {

/// Keeps the XML library out of the header.
struct PropertyList::Reader {
    static PropertyList read(pugi::xml_node dict, const std::string& fileName) {
        PropertyList list;
        list.fileName = fileName;
        for (const pugi::xml_node key : dict.children("key")) {
            // By default pugixml drops comments and blank text between tags, so a key's next
            // sibling is its value.
            const pugi::xml_node value = key.next_sibling();
            if (std::string_view(value.name()) == "dict")
                list.children.emplace(key.child_value(), read(value, fileName));
            else
                list.values.emplace(key.child_value(), value.child_value());
        }
        return list;
    }
};

PropertyList PropertyList::load(const std::filesystem::path& file) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result result = document.load_file(file.c_str()); !result)
        throw Error("can't read {}: {}", file.string(), result.description());
    const pugi::xml_node root = document.child("plist").child("dict");
    if (!root)
        throw Error("{} is not a property list", file.string());
    return Reader::read(root, file.string());
}

const std::string& PropertyList::text(const std::string& key) const {
    const auto found = values.find(key);
    if (found == values.end())
        reject(key);
    return found->second;
}

float PropertyList::number(const std::string& key) const {
    const std::string& digits = text(key);
    const char* end = digits.data() + digits.size();
    float value = 0;
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // The number must fill the whole text: "12.5" passes, "12px" stops early, and "inf" parses but
    // isn't finite.
    if (error != std::errc{} || stop != end || !std::isfinite(value))
        reject(key);
    return value;
}

const PropertyList& PropertyList::dictionary(const std::string& key) const {
    const auto found = children.find(key);
    if (found == children.end())
        reject(key);
    return found->second;
}

void PropertyList::reject(const std::string& key) const {
    throw Error("{} is damaged: it has no usable \"{}\"", fileName, key);
}

} // namespace engine
