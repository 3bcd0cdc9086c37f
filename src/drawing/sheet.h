// What the drawing module draws: pages described as plain data (UTF-8
// texts, the horary clock's twelve sectors), so that the program that
// computes the records never sees cairo or Pango, and the module never sees
// the records. The module hands the bytes of each file to a sink as it
// draws them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace horalux::drawing {

enum class PictureFormat { kPdf, kSvg, kPng };

// A window's text: a heading and its lines, drawn in a monospaced font so
// that the columns stay as the screens show them.
struct TextBlock {
  std::string title;
  std::vector<std::string> lines;
};

// One double hour of the horary clock, Zi (23-1) first.
struct WheelSector {
  int branch = 0;              // 1..12
  std::string branchName;      // "Zi"
  std::string meridian;        // the branch's meridian, "Gall"
  std::string clockHours;      // the wall clock on that date: "23:29-01:29"
  std::vector<std::string> points;  // one line per chosen method: "F Sp 4"
};

struct Wheel {
  std::array<WheelSector, 12> sectors;
  std::string centre;          // a short caption in the middle ("25/12/2026")
  int inForce = 0;             // 1..12: the sector marked as in force; 0 none
  // With inForce: how far into that double hour the hand stands, 0..1.
  double handFraction = -1;
  std::string legend;          // one line under the wheel
};

// A page: the heading lines (the first in large type), the blocks that run
// across the page, the wheel in the space left, and the blocks set in two
// columns under it.
struct Page {
  bool landscape = false;
  std::vector<std::string> heading;
  std::vector<TextBlock> wideBlocks;
  std::optional<Wheel> wheel;
  std::vector<TextBlock> columnBlocks;
  int columns = 2;  // of columnBlocks
};

// Where a drawing's bytes go as they are made (a staged file, standard
// output); `write` answers false when they could not be written, and the
// drawing then stops.
struct ByteSink {
  void* context = nullptr;
  bool (*write)(void* context, const char* bytes, std::size_t size) noexcept = nullptr;
};

// How a drawing ended: the reason it could not be drawn (cairo's), or none.
struct Drawn {
  std::string error;          // not empty when drawing failed
  bool outOfMemory = false;   // the reason was a lack of memory
  bool sinkFailed = false;    // the reason was the sink's refusal (its own error says why)
};

// A4 in points, and the PNG's resolution.
inline constexpr double kA4WidthPoints = 595.276;
inline constexpr double kA4HeightPoints = 841.890;
inline constexpr double kPngDotsPerInch = 150;
// The PNG of a portrait page: 1240 x 1754 pixels.
inline constexpr int kPngPortraitWidth = 1240;
inline constexpr int kPngPortraitHeight = 1754;

// A file under way in the module: a PDF takes every page of its document,
// an SVG or a PNG is one page.
struct Drawing;

// What the module offers (platform/module_loader.h), found by its name. A
// document is drawn and written a page at a time, so that it costs about
// one page of memory however many it has:
//   Drawing* d = module.begin(PictureFormat::kPdf, title, sink);
//   module.page(d, page); ...   // each page drawn, its bytes sent to `sink`
//   module.end(d, drawn);       // the last bytes sent; d is freed
// Nothing thrown leaves the module (a lack of memory is said in `drawn`).
struct DrawingModule {
  // Null only for a lack of memory. `title` is the PDF's metadata and the
  // SVG's <title>.
  Drawing* (*begin)(PictureFormat format, const std::string& title, ByteSink sink) noexcept;
  // After a failure the pages are no longer drawn; `end` tells it.
  void (*page)(Drawing* drawing, const Page& page) noexcept;
  void (*end)(Drawing* drawing, Drawn& outcome) noexcept;
};
inline constexpr const char* kDrawingModuleName = "horalux-drawing";

}  // namespace horalux::drawing
