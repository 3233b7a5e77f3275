#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

/// A dictionary of an XML property list. Whatever is missing or of the wrong kind is an `Error` that names
/// the file.
class PropertyList {
public:
    using Dictionaries = std::map<std::string, PropertyList>;

    /// Reads the file's root dictionary.
    static PropertyList load(const std::filesystem::path& file);

    const std::string& text(const std::string& key) const;
    float number(const std::string& key) const;
    const PropertyList& dictionary(const std::string& key) const;

    /// The entries that are dictionaries themselves.
    const Dictionaries& dictionaries() const { return children; }

private:
    struct Reader;

    [[noreturn]] void reject(const std::string& key) const;

    std::string fileName;
    std::map<std::string, std::string> values;
    Dictionaries children;
};

} // namespace engine
