// The 16-colour graphics surface of the logo: two pages of palette indices,
// one drawn on and one on display, with the primitives the logo needs
// (outline circles and arcs, patterned flood fill, stroked text).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/graphics/stroked_font.h"

namespace horalux::graphics {

// Eight rows of eight pixels, most significant bit leftmost: set bits take
// the fill colour, clear bits the background (0).
using FillPattern = std::array<std::uint8_t, 8>;

class Surface {
 public:
  static constexpr int kPages = 2;

  // Both pages black; drawing and display on page 0.
  explicit Surface(int width = 640, int height = 350);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // The page drawn on, and the page on display.
  void SetActivePage(int page);
  void SetVisualPage(int page);
  int VisualPage() const { return visualPage_; }

  void SetColor(std::uint8_t colour) { colour_ = colour & 15; }

  // On the active page; points off the surface are ignored (0 when read).
  void PutPixel(int x, int y, std::uint8_t colour);
  std::uint8_t GetPixel(int x, int y) const;

  // The surface's pixels are taller than wide (its width and height fill a
  // 4:3 screen): a round circle of horizontal radius r is this high.
  int VerticalRadius(int radius) const;

  // Outlines in the drawing colour; the radius is horizontal.
  void Line(int x0, int y0, int x1, int y1);
  void Circle(int x, int y, int radius);
  // Degrees anticlockwise from the rightward direction, start <= end.
  void Arc(int x, int y, int startAngle, int endAngle, int radius);

  void SetFillPattern(const FillPattern& pattern, std::uint8_t colour);
  // Fills the 4-connected region around (x, y) up to pixels of the border
  // colour with the fill pattern. Nothing happens on a border pixel.
  void FloodFill(int x, int y, std::uint8_t border);

  // Stroked text, horizontal; the font must outlive its use.
  void SetTextStyle(const StrokedFont& font, int magnification);
  // Text in the drawing colour with its top-left corner at (x, y).
  void OutTextXY(int x, int y, std::string_view text);
  // Pixels that `text` takes across, and the height of a line of text.
  int TextWidth(std::string_view text) const;
  int TextHeight() const;

  Image Page(int page) const;
  // What is on display.
  Image Shown() const { return Page(visualPage_); }

 private:
  std::vector<std::uint8_t>& Active() { return pages_[activePage_]; }
  const std::vector<std::uint8_t>& Active() const { return pages_[activePage_]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  double TextScale() const;

  int width_, height_;
  std::array<std::vector<std::uint8_t>, kPages> pages_;
  int activePage_ = 0;
  int visualPage_ = 0;
  std::uint8_t colour_ = 15;
  FillPattern pattern_{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  std::uint8_t fillColour_ = 15;
  const StrokedFont* font_ = nullptr;
  int magnification_ = 1;
};

}  // namespace horalux::graphics
