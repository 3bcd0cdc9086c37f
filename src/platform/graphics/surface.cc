// The logo's 16-colour graphics surface and its drawing primitives.
#include "platform/graphics/surface.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>

namespace horalux::graphics {
namespace {

struct Offset {
  int dx, dy;
};

// The first-quadrant points of an ellipse outline (midpoint algorithm),
// from (0, ry) to (rx, 0), 8-connected so that a 4-connected fill cannot
// slip through.
std::vector<Offset> QuarterEllipse(int rx, int ry) {
  std::vector<Offset> points;
  if (rx == 0 || ry == 0) {
    for (int x = 0; x <= rx; ++x) points.push_back({x, 0});
    for (int y = 1; y <= ry; ++y) points.push_back({0, y});
    return points;
  }
  const double rx2 = double(rx) * rx;
  const double ry2 = double(ry) * ry;
  int x = 0;
  int y = ry;
  double dx = 0;
  double dy = 2 * rx2 * y;
  double p = ry2 - rx2 * ry + 0.25 * rx2;
  while (dx < dy) {
    points.push_back({x, y});
    ++x;
    dx += 2 * ry2;
    if (p < 0) {
      p += dx + ry2;
    } else {
      --y;
      dy -= 2 * rx2;
      p += dx - dy + ry2;
    }
  }
  p = ry2 * (x + 0.5) * (x + 0.5) + rx2 * (y - 1.0) * (y - 1.0) - rx2 * ry2;
  while (y >= 0) {
    points.push_back({x, y});
    --y;
    dy -= 2 * rx2;
    if (p > 0) {
      p += rx2 - dy;
    } else {
      ++x;
      dx += 2 * ry2;
      p += dx - dy + rx2;
    }
  }
  return points;
}

// Angle of an outline point in degrees [0, 360), anticlockwise from the
// rightward direction, measured on the round circle the ellipse shows.
double AngleOf(Offset o, int rx, int ry) {
  const double up = ry == 0 ? 0.0 : -double(o.dy) * rx / ry;
  double degrees = std::atan2(up, double(o.dx)) * 180.0 / std::numbers::pi;
  if (degrees < 0) degrees += 360.0;
  return degrees;
}

}  // namespace

Surface::Surface(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("surface size");
  for (auto& page : pages_) page.assign(static_cast<std::size_t>(width) * height, 0);
}

void Surface::SetActivePage(int page) {
  if (page >= 0 && page < kPages) activePage_ = page;
}

void Surface::SetVisualPage(int page) {
  if (page >= 0 && page < kPages) visualPage_ = page;
}

void Surface::PutPixel(int x, int y, std::uint8_t colour) {
  if (Inside(x, y)) Active()[static_cast<std::size_t>(y) * width_ + x] = colour & 15;
}

std::uint8_t Surface::GetPixel(int x, int y) const {
  return Inside(x, y) ? Active()[static_cast<std::size_t>(y) * width_ + x] : 0;
}

int Surface::VerticalRadius(int radius) const {
  // Width and height fill a 4:3 screen, so one pixel is (4 / width) wide
  // and (3 / height) high.
  const double aspect = (4.0 * height_) / (3.0 * width_);
  return static_cast<int>(std::lround(radius * aspect));
}

void Surface::Line(int x0, int y0, int x1, int y1) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    PutPixel(x0, y0, colour_);
    if (x0 == x1 && y0 == y1) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

void Surface::Circle(int x, int y, int radius) { Arc(x, y, 0, 360, radius); }

void Surface::Arc(int x, int y, int startAngle, int endAngle, int radius) {
  if (radius < 0 || endAngle < startAngle) return;
  const int rx = radius;
  const int ry = VerticalRadius(radius);
  constexpr double kSlack = 1e-9;
  for (const Offset q : QuarterEllipse(rx, ry)) {
    for (const Offset o :
         {Offset{q.dx, q.dy}, Offset{-q.dx, q.dy}, Offset{q.dx, -q.dy}, Offset{-q.dx, -q.dy}}) {
      const double angle = AngleOf(o, rx, ry);
      const bool within =
          (angle >= startAngle - kSlack && angle <= endAngle + kSlack) ||
          (angle + 360.0 >= startAngle - kSlack && angle + 360.0 <= endAngle + kSlack);
      if (within) PutPixel(x + o.dx, y + o.dy, colour_);
    }
  }
}

void Surface::SetFillPattern(const FillPattern& pattern, std::uint8_t colour) {
  pattern_ = pattern;
  fillColour_ = colour & 15;
}

void Surface::FloodFill(int x, int y, std::uint8_t border) {
  border &= 15;
  if (!Inside(x, y) || GetPixel(x, y) == border) return;
  // Pixels painted with the background colour look unfilled: keep track of
  // what was reached instead of testing colours.
  std::vector<bool> reached(static_cast<std::size_t>(width_) * height_, false);
  auto open = [&](int px, int py) {
    return Inside(px, py) && !reached[static_cast<std::size_t>(py) * width_ + px] &&
           GetPixel(px, py) != border;
  };
  std::vector<Offset> pending{{x, y}};
  while (!pending.empty()) {
    const Offset seed = pending.back();
    pending.pop_back();
    if (!open(seed.dx, seed.dy)) continue;
    // Fill the run of the scan line through the seed, and queue the runs
    // above and below it.
    int left = seed.dx;
    while (open(left - 1, seed.dy)) --left;
    int right = seed.dx;
    while (open(right + 1, seed.dy)) ++right;
    for (int px = left; px <= right; ++px) {
      reached[static_cast<std::size_t>(seed.dy) * width_ + px] = true;
      const bool set = (pattern_[seed.dy & 7] >> (7 - (px & 7))) & 1;
      PutPixel(px, seed.dy, set ? fillColour_ : 0);
    }
    for (const int row : {seed.dy - 1, seed.dy + 1}) {
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool canGo = open(px, row);
        if (canGo && !inRun) pending.push_back({px, row});
        inRun = canGo;
      }
    }
  }
}

void Surface::SetTextStyle(const StrokedFont& font, int magnification) {
  font_ = &font;
  magnification_ = magnification < 1 ? 1 : magnification;
}

double Surface::TextScale() const {
  return font_ == nullptr ? 0.0 : font_->PixelsPerUnit() * magnification_;
}

int Surface::TextWidth(std::string_view text) const {
  if (font_ == nullptr) return 0;
  return static_cast<int>(std::lround(font_->WidthOf(text) * TextScale()));
}

int Surface::TextHeight() const {
  if (font_ == nullptr) return 0;
  return static_cast<int>(std::lround((font_->Ascent() + font_->Descent()) * TextScale()));
}

void Surface::OutTextXY(int x, int y, std::string_view text) {
  if (font_ == nullptr) return;
  const double scale = TextScale();
  // Font y runs upwards from the baseline; the surface's runs downwards
  // from the top of the line.
  auto px = [&](double penX, int fx) {
    return x + static_cast<int>(std::lround(penX + fx * scale));
  };
  auto py = [&](int fy) {
    return y + static_cast<int>(std::lround((font_->Ascent() - fy) * scale));
  };
  double penX = 0;
  for (char c : text) {
    const Glyph& glyph = font_->GlyphOf(static_cast<unsigned char>(c));
    for (const auto& stroke : glyph.strokes) {
      if (stroke.size() == 1) PutPixel(px(penX, stroke[0].x), py(stroke[0].y), colour_);
      for (std::size_t i = 1; i < stroke.size(); ++i) {
        Line(px(penX, stroke[i - 1].x), py(stroke[i - 1].y), px(penX, stroke[i].x),
             py(stroke[i].y));
      }
    }
    penX += glyph.width * scale;
  }
}

Image Surface::Page(int page) const {
  if (page < 0 || page >= kPages) page = visualPage_;
  return Image{width_, height_, pages_[page]};
}

}  // namespace horalux::graphics
