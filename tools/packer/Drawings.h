#pragma once

#include "tools/packer/Variables.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace pugi {
class xml_document;
}

namespace packer {

/// The folder of drawings, which turns any of them into plain SVG. Threads may share it.
class Drawings {
public:
    explicit Drawings(std::filesystem::path folder) : folder(std::move(folder)) {}

    /// The drawing with its braces filled, its additions carried out and the palette added.
    std::string toSvg(const std::string& name, const Variables& variables);

    /// A drawing as it is written; read only once.
    const pugi::xml_document& source(const std::string& name);

    std::vector<std::filesystem::path> filesRead() const;

private:
    std::filesystem::path folder;
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<const pugi::xml_document>> sources;
};

} // namespace packer
