// A picture of 16-colour palette indices, row by row from the top-left:
// what a graphics page hands to a terminal to be shown.
#pragma once

#include <cstdint>
#include <vector>

namespace horalux::graphics {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height indices 0..15
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace horalux::graphics
