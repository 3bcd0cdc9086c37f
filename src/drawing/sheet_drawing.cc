// The drawing module: pages of plain data laid out and drawn with cairo
// (PDF, SVG and PNG surfaces) and Pango (the texts, in DejaVu from Debian,
// whose glyphs cairo embeds in the PDF). Black on white with grey hatching:
// nothing is told by colour alone, so the sheet reads the same printed in
// black and white.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/sheet.h"
#include "drawing/week_plan_drawing.h"
#include "platform/module_loader.h"

namespace horalux::drawing {
namespace {

constexpr double kMargin = 36;           // points: half an inch
constexpr double kPi = 3.14159265358979323846;
constexpr double kLineSpacing = 1.18;    // a monospaced line, in font sizes
constexpr double kBlockGap = 8;          // points between blocks
constexpr double kMinWheelDiameter = 200;
constexpr double kMaxTextSize = 9;       // points, for the windows' text
constexpr double kMinTextSize = 4.5;
constexpr const char* kMono = "DejaVu Sans Mono";
constexpr const char* kSans = "DejaVu Sans";

// The bytes a surface writes, gathered in memory; a string that cannot
// grow is a lack of memory, not a failed write.
struct Sink {
  std::string bytes;
  bool outOfMemory = false;
};

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  Sink& sink = *static_cast<Sink*>(closure);
  try {
    sink.bytes.append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (const std::bad_alloc&) {
    sink.outOfMemory = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

// The surface's status as the answer: a lack of memory said as such.
void Fail(cairo_status_t status, const Sink& sink, Drawn& out) {
  out.error = cairo_status_to_string(status);
  out.outOfMemory = status == CAIRO_STATUS_NO_MEMORY || sink.outOfMemory;
}

struct Extent {
  double width = 0;
  double height = 0;
};

// Text on one cairo context through one Pango layout, with every text drawn
// kept for the SVG's description.
class Painter {
 public:
  explicit Painter(cairo_t* cr) : cr_(cr), layout_(pango_cairo_create_layout(cr)) {
    // Unhinted metrics: text widths scale with the size, so what is measured
    // at one size fits at another, and the spacing on paper is the font's.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout_), options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(pango_layout_get_context(layout_), FALSE);
    pango_layout_context_changed(layout_);
  }
  ~Painter() { g_object_unref(layout_); }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  cairo_t* Cr() const { return cr_; }

  Extent Measure(std::string_view text, const char* family, double size, bool bold) {
    Set(text, family, size, bold);
    int width = 0;
    int height = 0;
    pango_layout_get_size(layout_, &width, &height);
    return {static_cast<double>(width) / PANGO_SCALE, static_cast<double>(height) / PANGO_SCALE};
  }

  // Draws with the top left corner at (x, y); returns the extent.
  Extent Draw(std::string_view text, const char* family, double size, bool bold, double x,
              double y) {
    const Extent extent = Measure(text, family, size, bold);
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, layout_);
    Keep(text);
    return extent;
  }

  // Centred on (x, y).
  Extent DrawCentred(std::string_view text, const char* family, double size, bool bold, double x,
                     double y) {
    const Extent extent = Measure(text, family, size, bold);
    return Draw(text, family, size, bold, x - extent.width / 2, y - extent.height / 2);
  }

  const std::string& Said() const { return said_; }
  // Text drawn by other hands on the same context, for the SVG's description.
  void Note(std::string_view text) { Keep(text); }

 private:
  void Set(std::string_view text, const char* family, double size, bool bold) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout_, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
  }
  void Keep(std::string_view text) {
    said_.append(text);
    said_ += '\n';
  }

  cairo_t* cr_;
  PangoLayout* layout_;
  std::string said_;
};

double TitleSize(double textSize) { return textSize + 1.5; }

// The height of a block drawn with monospaced text of `size`.
double BlockHeight(const TextBlock& block, double size) {
  return TitleSize(size) * 1.3 + 3 + static_cast<double>(block.lines.size()) * size * kLineSpacing;
}

// The monospaced size at which the widest line of the blocks takes `width`.
double SizeForWidth(Painter& painter, const std::vector<const TextBlock*>& blocks, double width) {
  constexpr double kProbe = 10;
  double widest = 0;
  for (const TextBlock* block : blocks) {
    for (const std::string& line : block->lines) {
      widest = std::max(widest, painter.Measure(line, kMono, kProbe, false).width);
    }
  }
  if (widest <= 0) return kMaxTextSize;
  return std::clamp(kProbe * width / widest, kMinTextSize, kMaxTextSize);
}

// The title in bold with a rule under it, then the lines; returns the height.
double DrawBlock(Painter& painter, const TextBlock& block, double size, double x, double y,
                 double width) {
  cairo_t* cr = painter.Cr();
  const Extent title = painter.Draw(block.title, kSans, TitleSize(size), true, x, y);
  double at = y + std::max(title.height, TitleSize(size) * 1.3);
  cairo_set_line_width(cr, 0.6);
  cairo_move_to(cr, x, at + 0.5);
  cairo_line_to(cr, x + width, at + 0.5);
  cairo_stroke(cr);
  at += 3;
  for (const std::string& line : block.lines) {
    if (!line.empty()) painter.Draw(line, kMono, size, false, x, at);
    at += size * kLineSpacing;
  }
  return at - y;
}

// The blocks split into columns in order, each column as even in height as
// the order allows.
std::vector<std::vector<const TextBlock*>> SplitColumns(const std::vector<TextBlock>& blocks,
                                                        int columns) {
  std::vector<std::vector<const TextBlock*>> split(static_cast<std::size_t>(std::max(columns, 1)));
  double total = 0;
  for (const TextBlock& block : blocks) total += BlockHeight(block, 1) + 1;
  double done = 0;
  std::size_t column = 0;
  for (const TextBlock& block : blocks) {
    const double height = BlockHeight(block, 1) + 1;
    // Move on once this column holds its share and the block would overrun it.
    const double share = total * static_cast<double>(column + 1) / static_cast<double>(split.size());
    if (column + 1 < split.size() && !split[column].empty() && done + height / 2 > share) ++column;
    split[column].push_back(&block);
    done += height;
  }
  return split;
}

double ColumnHeight(const std::vector<const TextBlock*>& column, double size) {
  double height = 0;
  for (const TextBlock* block : column) height += BlockHeight(*block, size) + kBlockGap;
  return height;
}

// Where the sector of `branch` stands: clockwise from the top, Zi at the top.
double AngleOf(double branchPlace) { return (branchPlace - 1) * kPi / 6; }
double XAt(double cx, double radius, double angle) { return cx + radius * std::sin(angle); }
double YAt(double cy, double radius, double angle) { return cy - radius * std::cos(angle); }

// The ring sector between radii r0 and r1 around the angle, as a path.
void SectorPath(cairo_t* cr, double cx, double cy, double r0, double r1, double middle) {
  const double from = middle - kPi / 12 - kPi / 2;  // cairo counts from +x, clockwise
  const double to = middle + kPi / 12 - kPi / 2;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r1, from, to);
  cairo_arc_negative(cr, cx, cy, r0, to, from);
  cairo_close_path(cr);
}

void Hatch(cairo_t* cr, double cx, double cy, double radius) {
  cairo_save(cr);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.7, 0.7, 0.7);
  cairo_set_line_width(cr, 0.6);
  for (double d = -2 * radius; d <= 2 * radius; d += 5) {
    cairo_move_to(cr, cx + d - radius, cy - radius);
    cairo_line_to(cr, cx + d + radius, cy + radius);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The horary clock in the square of side `side` whose top left is (x, y).
void DrawWheel(Painter& painter, const Wheel& wheel, double x, double y, double side) {
  cairo_t* cr = painter.Cr();
  // The labels outside the circle need a band around it.
  const double labelSize = std::clamp(side / 42, 6.0, 11.0);
  const double band = labelSize * 5.2;
  const double radius = side / 2 - band;
  const double cx = x + side / 2;
  const double cy = y + side / 2;
  const double inner = radius * 0.12;
  const double hoursRing = radius * 0.88;

  if (wheel.inForce >= 1 && wheel.inForce <= 12) {
    SectorPath(cr, cx, cy, inner, radius, AngleOf(wheel.inForce));
    Hatch(cr, cx, cy, radius);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.2);
  for (double r : {radius, hoursRing, inner}) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_stroke(cr);
  }
  cairo_set_line_width(cr, 0.8);
  for (int k = 0; k < 12; ++k) {
    const double angle = AngleOf(k + 0.5);
    cairo_move_to(cr, XAt(cx, inner, angle), YAt(cy, inner, angle));
    cairo_line_to(cr, XAt(cx, radius, angle), YAt(cy, radius, angle));
  }
  cairo_stroke(cr);
  if (wheel.inForce >= 1 && wheel.inForce <= 12) {
    SectorPath(cr, cx, cy, inner, radius, AngleOf(wheel.inForce));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }

  // The points: each sector's lines run along its bisector (outwards on the
  // right half, inwards on the left, so that they read from left to right),
  // stacked across it. One size for all, the largest at which every stack
  // fits its sector: along the ring's depth, and across the sector where it
  // is narrowest, at the stack's inner end.
  const double outerEnd = hoursRing - radius * 0.03;
  const double halfAngle = std::tan(kPi / 12) * 0.92;
  double pointSize = labelSize;
  for (const WheelSector& sector : wheel.sectors) {
    double width = 0;  // at size 1
    for (const std::string& point : sector.points) {
      width = std::max(width, painter.Measure(point, kSans, 10, false).width / 10);
    }
    const double height = static_cast<double>(std::max<std::size_t>(sector.points.size(), 1)) * 1.2;
    if (width <= 0) continue;
    pointSize = std::min(pointSize, outerEnd * halfAngle / (height / 2 + width * halfAngle));
    pointSize = std::min(pointSize, (outerEnd - inner * 1.1) / width);
  }
  pointSize = std::max(pointSize, 3.5);
  const double ringSize = std::min(labelSize, (radius - hoursRing) * 0.7);

  for (const WheelSector& sector : wheel.sectors) {
    const double angle = AngleOf(sector.branch);
    // Outside: the branch and the wall clock's hours of the double hour.
    const std::string label = std::to_string(sector.branch) + " " + sector.branchName;
    const double hoursSize = labelSize * 0.9;
    const Extent labelExtent = painter.Measure(label, kSans, labelSize, true);
    const Extent hoursExtent = painter.Measure(sector.clockHours, kSans, hoursSize, false);
    const double boxWidth = std::max(labelExtent.width, hoursExtent.width);
    const double boxHeight = labelExtent.height + hoursExtent.height;
    const double out = radius + labelSize * 0.4;
    const double bx = XAt(cx, out, angle) + std::sin(angle) * boxWidth / 2;
    const double by = YAt(cy, out, angle) - std::cos(angle) * boxHeight / 2;
    painter.DrawCentred(label, kSans, labelSize, true, bx, by - hoursExtent.height / 2);
    painter.DrawCentred(sector.clockHours, kSans, hoursSize, false, bx, by + labelExtent.height / 2);
    // The outer ring: the branch's meridian.
    const double ringAt = (hoursRing + radius) / 2;
    painter.DrawCentred(sector.meridian, kSans, ringSize, true, XAt(cx, ringAt, angle),
                        YAt(cy, ringAt, angle));
    // Inside: one line per method, the stack's outer end at the ring.
    double width = 0;
    for (const std::string& point : sector.points) {
      width = std::max(width, painter.Measure(point, kSans, pointSize, false).width);
    }
    const double middle = outerEnd - width / 2;
    const bool rightHalf = angle < kPi - 1e-9;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rightHalf ? angle - kPi / 2 : angle + kPi / 2);
    const double lineHeight = pointSize * 1.2;
    double top = -lineHeight * static_cast<double>(sector.points.size()) / 2;
    for (const std::string& point : sector.points) {
      painter.DrawCentred(point, kSans, pointSize, false, rightHalf ? middle : -middle,
                          top + lineHeight / 2);
      top += lineHeight;
    }
    cairo_restore(cr);
  }
  if (wheel.inForce >= 1 && wheel.inForce <= 12 && wheel.handFraction >= 0) {
    // The hand: across the meridians' ring, clear of the points, with its
    // head on the inner circle of the ring.
    const double angle = AngleOf(wheel.inForce - 0.5 + std::clamp(wheel.handFraction, 0.0, 1.0));
    const double head = labelSize * 0.6;
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, XAt(cx, radius + labelSize * 0.3, angle), YAt(cy, radius + labelSize * 0.3, angle));
    cairo_line_to(cr, XAt(cx, hoursRing, angle), YAt(cy, hoursRing, angle));
    cairo_stroke(cr);
    const double side = head / hoursRing;
    cairo_move_to(cr, XAt(cx, hoursRing - head, angle), YAt(cy, hoursRing - head, angle));
    cairo_line_to(cr, XAt(cx, hoursRing, angle - side), YAt(cy, hoursRing, angle - side));
    cairo_line_to(cr, XAt(cx, hoursRing, angle + side), YAt(cy, hoursRing, angle + side));
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, inner - 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  if (!wheel.centre.empty()) {
    const double size = std::min(labelSize * 0.8, labelSize * inner * 1.6 /
                                                std::max(1.0, painter.Measure(wheel.centre, kSans,
                                                                              labelSize, true).width));
    painter.DrawCentred(wheel.centre, kSans, size, true, cx, cy);
  }
}

void DrawPage(Painter& painter, const Page& page, double width, double height) {
  cairo_t* cr = painter.Cr();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  const double left = kMargin;
  const double contentWidth = width - 2 * kMargin;
  double y = kMargin;
  for (std::size_t k = 0; k < page.heading.size(); ++k) {
    const double size = k == 0 ? 15 : 9.5;
    y += painter.Draw(page.heading[k], kSans, size, k == 0, left, y).height + (k == 0 ? 2 : 0);
  }
  y += kBlockGap;
  if (page.plan) {
    DrawWeekPlan(painter.Cr(), *page.plan, left, y, contentWidth, height - kMargin - y,
                 [&](std::string_view text) { painter.Note(text); });
    return;
  }

  std::vector<const TextBlock*> wide;
  for (const TextBlock& block : page.wideBlocks) wide.push_back(&block);
  const double wideSize = SizeForWidth(painter, wide, contentWidth);
  for (const TextBlock* block : wide) {
    y += DrawBlock(painter, *block, wideSize, left, y, contentWidth) + kBlockGap;
  }

  const int columns = std::max(page.columns, 1);
  const double gutter = 14;
  const double columnWidth = (contentWidth - gutter * (columns - 1)) / columns;
  const std::vector<std::vector<const TextBlock*>> split = SplitColumns(page.columnBlocks, columns);
  std::vector<const TextBlock*> all;
  for (const auto& column : split) all.insert(all.end(), column.begin(), column.end());
  double size = SizeForWidth(painter, all, columnWidth);
  const double bottom = height - kMargin;
  constexpr double kLegendSize = 7.5;
  double legendSize = kLegendSize;
  double legendHeight = 0;
  if (page.wheel && !page.wheel->legend.empty()) {
    const Extent legend = painter.Measure(page.wheel->legend, kSans, kLegendSize, false);
    legendSize = std::min(kLegendSize, kLegendSize * contentWidth / std::max(1.0, legend.width));
    legendHeight = legend.height * legendSize / kLegendSize + 4;
  }
  const double wheelRoom = page.wheel ? kMinWheelDiameter + legendHeight : 0;
  const auto tallest = [&](double s) {
    double h = 0;
    for (const auto& column : split) h = std::max(h, ColumnHeight(column, s));
    return h;
  };
  while (size > kMinTextSize && y + wheelRoom + tallest(size) > bottom) size -= 0.25;
  const double columnsHeight = tallest(size);

  if (page.wheel) {
    const double room = bottom - columnsHeight - y - legendHeight;
    const double side = std::max(std::min(room, contentWidth), 0.0);
    DrawWheel(painter, *page.wheel, left + (contentWidth - side) / 2, y, side);
    y += side;
    if (!page.wheel->legend.empty()) {
      painter.DrawCentred(page.wheel->legend, kSans, legendSize, false, left + contentWidth / 2,
                          y + legendHeight / 2);
      y += legendHeight;
    }
    y += kBlockGap;
  }
  for (std::size_t c = 0; c < split.size(); ++c) {
    const double x = left + static_cast<double>(c) * (columnWidth + gutter);
    double at = y;
    for (const TextBlock* block : split[c]) {
      at += DrawBlock(painter, *block, size, x, at, columnWidth) + kBlockGap;
    }
  }
}

Extent PageSize(const Page& page) {
  return page.landscape ? Extent{kA4HeightPoints, kA4WidthPoints}
                        : Extent{kA4WidthPoints, kA4HeightPoints};
}

std::string XmlEscaped(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// cairo draws the SVG's text as glyph outlines: the texts are added as the
// picture's title and description, which readers and searches can use.
void DescribeSvg(std::string& svg, const std::string& title, const std::string& said) {
  const std::size_t open = svg.find("<svg");
  if (open == std::string::npos) return;
  const std::size_t end = svg.find('>', open);
  if (end == std::string::npos) return;
  svg.insert(end + 1, "\n<title>" + XmlEscaped(title) + "</title>\n<desc>" + XmlEscaped(said) +
                          "</desc>");
}

// Ends a drawing: the context's error first, else the surface's once it is
// finished (a stream surface writes its last bytes then).
cairo_status_t FinishSurface(cairo_t* cr, cairo_surface_t* surface) {
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  return status;
}

void DrawPdf(const Document& document, Drawn& out) {
  Sink sink;
  const Extent first = document.pages.empty() ? Extent{kA4WidthPoints, kA4HeightPoints}
                                              : PageSize(document.pages.front());
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(Append, &sink, first.width, first.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document.title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "horalux");
  cairo_t* cr = cairo_create(surface);
  for (const Page& page : document.pages) {
    const Extent size = PageSize(page);
    cairo_pdf_surface_set_size(surface, size.width, size.height);
    {
      Painter painter(cr);
      DrawPage(painter, page, size.width, size.height);
    }
    cairo_show_page(cr);
  }
  const cairo_status_t status = FinishSurface(cr, surface);
  if (status != CAIRO_STATUS_SUCCESS) return Fail(status, sink, out);
  out.files.push_back(std::move(sink.bytes));
}

void DrawSvgPage(const Document& document, const Page& page, Drawn& out) {
  Sink sink;
  const Extent size = PageSize(page);
  cairo_surface_t* surface =
      cairo_svg_surface_create_for_stream(Append, &sink, size.width, size.height);
  cairo_t* cr = cairo_create(surface);
  std::string said;
  {
    Painter painter(cr);
    DrawPage(painter, page, size.width, size.height);
    said = painter.Said();
  }
  const cairo_status_t status = FinishSurface(cr, surface);
  if (status != CAIRO_STATUS_SUCCESS) return Fail(status, sink, out);
  DescribeSvg(sink.bytes, document.title, said);
  out.files.push_back(std::move(sink.bytes));
}

void DrawPngPage(const Page& page, Drawn& out) {
  const Extent size = PageSize(page);
  const double scale = kPngDotsPerInch / 72;
  const int width = static_cast<int>(std::lround(size.width * scale));
  const int height = static_cast<int>(std::lround(size.height * scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  {
    Painter painter(cr);
    DrawPage(painter, page, size.width, size.height);
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  Sink sink;
  if (status == CAIRO_STATUS_SUCCESS) {
    status = cairo_surface_write_to_png_stream(surface, Append, &sink);
  }
  cairo_surface_destroy(surface);
  // libpng's own allocations failing show as its error.
  if (status == CAIRO_STATUS_PNG_ERROR) sink.outOfMemory = true;
  if (status != CAIRO_STATUS_SUCCESS) return Fail(status, sink, out);
  out.files.push_back(std::move(sink.bytes));
}

}  // namespace
}  // namespace horalux::drawing

namespace horalux::drawing {
namespace {

void DrawDocument(const Document& document, PictureFormat format, Drawn& out) noexcept {
  out = {};
  try {
    if (format == PictureFormat::kPdf) {
      DrawPdf(document, out);
    } else {
      for (const Page& page : document.pages) {
        if (format == PictureFormat::kSvg) {
          DrawSvgPage(document, page, out);
        } else {
          DrawPngPage(page, out);
        }
        if (!out.error.empty()) break;
      }
    }
  } catch (const std::bad_alloc&) {
    out.files.clear();
    out.error = std::string(cairo_status_to_string(CAIRO_STATUS_NO_MEMORY));
    out.outOfMemory = true;
  }
  if (!out.error.empty()) out.files.clear();
}

constexpr DrawingModule kDrawingModule{DrawDocument};

}  // namespace
}  // namespace horalux::drawing

HORALUX_MODULE(horalux_drawing_module, "horalux-drawing", horalux::drawing::kDrawingModule);
