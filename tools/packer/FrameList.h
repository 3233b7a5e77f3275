#pragma once

#include "tools/packer/Drawings.h"
#include "tools/packer/Image.h"

namespace packer {

/// One picture that a list asks for.
struct Frame {
    std::string name;
    std::string drawing;
    Variables variables;
};

/// A frame once it is drawn.
struct Picture {
    std::string name;
    Image image;
};

/// The frames of a list, with its groups and ranges spelled out.
std::vector<Frame> readFrameList(const std::filesystem::path& path);

/// Draws the frames on all cores.
std::vector<Picture> drawFrames(const std::vector<Frame>& frames, Drawings& drawings, double scale = 1);

} // namespace packer
