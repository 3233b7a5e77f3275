#pragma once

#include "tools/packer/Image.h"

#include <string>

namespace packer {

/// Renders plain SVG at `scale` times the width and height that it states.
Image renderSvg(const std::string& svg, double scale = 1);

} // namespace packer
