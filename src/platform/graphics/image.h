// A picture of 16-colour palette indices, row by row from the top-left:
// what a graphics page hands to a terminal to be shown. Also the palette
// that gives those indices their colours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace horalux::graphics {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height indices 0..15
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct Rgb {
  std::uint8_t red, green, blue;
};

// The standard 16-colour palette: 0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 brown, 7 light grey, 8-15 their bright forms.
inline constexpr std::array<Rgb, 16> kPalette{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The palette as red, green, blue bytes, colour after colour.
inline constexpr std::array<std::uint8_t, kPalette.size() * 3> PaletteBytes() {
  std::array<std::uint8_t, kPalette.size() * 3> bytes{};
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    bytes[3 * i] = kPalette[i].red;
    bytes[3 * i + 1] = kPalette[i].green;
    bytes[3 * i + 2] = kPalette[i].blue;
  }
  return bytes;
}

}  // namespace horalux::graphics
