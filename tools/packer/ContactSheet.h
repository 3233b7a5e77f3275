#pragma once

#include "tools/packer/FrameList.h"

namespace packer {

/// The pictures in rows on a ground of the given SVG colour, each in a thin outline and above its name.
Image contactSheet(const std::vector<Picture>& pictures, const std::string& ground);

} // namespace packer
