#pragma once

#include <string_view>

namespace cirrus {

/// The tune of the screens between battles.
inline constexpr std::string_view kMenuMusic = "music03.mp3";

} // namespace cirrus
