// A stroked (vector) font read from a Hershey .jhf file: every glyph is a
// few polylines in font units, x from the glyph's left edge, y upwards from
// the baseline.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace horalux::graphics {

struct FontPoint {
  int x, y;
};

struct Glyph {
  int width = 0;  // advance, font units; 0 for a character the font lacks
  std::vector<std::vector<FontPoint>> strokes;
};

class StrokedFont {
 public:
  // `pixelsPerUnit` is the size at magnification 1: each font has its own
  // design size, as the stroked fonts of the old graphics libraries did.
  // Empty when the file is missing or cannot be read as a Hershey font.
  static std::optional<StrokedFont> Load(const std::filesystem::path& file, double pixelsPerUnit);

  const Glyph& GlyphOf(unsigned char c) const { return glyphs_[c]; }
  double PixelsPerUnit() const { return pixelsPerUnit_; }
  // Highest point of any glyph above the baseline: the top of a text line.
  int Ascent() const { return ascent_; }
  // Lowest point of any glyph below the baseline (a positive number).
  int Descent() const { return descent_; }
  // Sum of the advances, font units.
  int WidthOf(std::string_view text) const;

 private:
  std::array<Glyph, 256> glyphs_;
  double pixelsPerUnit_ = 1.0;
  int ascent_ = 0;
  int descent_ = 0;
};

}  // namespace horalux::graphics
