#pragma once

#include "tools/packer/FrameList.h"

namespace packer {

/// Pictures packed into one texture, neither trimmed nor turned.
class Atlas {
public:
    explicit Atlas(const std::vector<Picture>& pictures);

    /// Writes NAME.plist and NAME.pvr.ccz.
    void save(const std::filesystem::path& folder, const std::string& name) const;

private:
    struct Place {
        int x, y, width, height;
    };

    std::string propertyList(const std::string& textureFile) const;

    Image texture;
    std::map<std::string, Place> places;
};

} // namespace packer
