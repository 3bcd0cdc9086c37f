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
#include <utility>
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
  int branch = 0;          // 1..12
  std::string branchName;  // "Zi"
  std::string meridian;    // the branch's meridian, "Gall"
  std::string clockHours;  // the wall clock on that date: "23:29-01:29"
  // One line per chosen method that has a point there: "F Sp 4"; a table
  // without a point for the double hour has no line.
  std::vector<std::string> points;
};

struct Wheel {
  std::array<WheelSector, 12> sectors;
  std::string centre;  // a short caption in the middle ("25/12/2026")
  int inForce = 0;     // 1..12: the sector marked as in force; 0 none
  // With inForce: how far into that double hour the hand stands, 0..1.
  double handFraction = -1;
  std::string legend;  // one line under the wheel
};

// A week's plan of openings: the days across, the clinic's hours down, a box
// per opening. Minutes count from each day's midnight on the wall clock and
// may pass 1440 for hours past midnight.
struct PlanBox {
  int day = 0;  // 0..6, the plan's columns
  int startMinute = 0;
  int endMinute = 0;
  int lane = 0;                    // its place among the boxes beside it,
  int lanes = 1;                   // of that many
  std::vector<std::string> lines;  // the point, its table, its clock span
};

struct WeekPlan {
  std::array<std::string, 7> days;  // "lu 11/01/2027"
  int firstMinute = 0;              // the top of the grid
  int lastMinute = 24 * 60;         // its bottom
  // Each day's open hours, [start, end) minutes; the rest of the grid is shaded.
  std::array<std::vector<std::pair<int, int>>, 7> open;
  std::vector<PlanBox> boxes;
  std::string legend;  // one line under the grid
};

// A page: the heading lines (the first in large type), the blocks that run
// across the page, the wheel in the space left, and the blocks set in
// columns under it. The blocks' text is as large as the page allows, from
// kMinTextSize up to maxTextSize; the caller gives a page no more than
// fits at kMinTextSize (PageTextHeight).
struct Page {
  bool landscape = false;
  std::vector<std::string> heading;
  std::vector<TextBlock> wideBlocks;
  std::optional<Wheel> wheel;
  std::vector<TextBlock> columnBlocks;
  int columns = 2;         // of columnBlocks
  double maxTextSize = 9;  // points
  // A week's plan in the space under the heading, in place of the rest.
  std::optional<WeekPlan> plan;
};

// Where a drawing's bytes go as they are made (a staged file, standard
// output); `write` answers false when they could not be written, and the
// drawing then stops.
struct ByteSink {
  void* context = nullptr;
  bool (*write)(void* context, const char* bytes, std::size_t size) noexcept = nullptr;
};

// Where a page put what it drew, in points from its top left corner: for
// the tests, and for anyone who checks that nothing is overprinted.
struct DrawnPoint {
  double x = 0;
  double y = 0;
};
enum class DrawnKind {
  kHeading,
  kBlock,
  kLegend,
  kBranchLabel,
  kClockLabel,
  kMeridian,
  kPoint,
  kCentre
};
struct DrawnText {
  std::string text;
  DrawnKind kind = DrawnKind::kBlock;
  double size = 0;                    // points
  std::array<DrawnPoint, 4> corners;  // the text's box, turned as drawn
};
struct DrawnCircle {
  DrawnPoint centre;
  double radius = 0;
};
struct DrawnLine {
  DrawnPoint from;
  DrawnPoint to;
};
struct PageGeometry {
  std::vector<DrawnText> texts;
  std::vector<DrawnCircle> rings;  // the wheel's circles
  std::vector<DrawnLine> lines;    // the wheel's spokes and hand
};

// How a drawing ended: the reason it could not be drawn (cairo's), or none,
// and where each page put what it drew (one per page, as drawn).
struct Drawn {
  std::vector<PageGeometry> pages;  // as drawn, one per page
  std::string error;                // not empty when drawing failed
  bool outOfMemory = false;         // the reason was a lack of memory
  bool sinkFailed = false;          // the reason was the sink's refusal (its own error says why)
};

// A4 in points, and the PNG's resolution.
inline constexpr double kA4WidthPoints = 595.276;
inline constexpr double kA4HeightPoints = 841.890;
inline constexpr double kPageMargin = 36;  // points: half an inch

// The blocks' text: never smaller than this at A4, so that the tables read
// at arm's length; the wheel's points never smaller than kMinPointSize.
inline constexpr double kMinTextSize = 8;              // points
inline constexpr double kMinPointSize = 9;             // points
inline constexpr double kLineSpacing = 1.18;           // a monospaced line, in font sizes
inline constexpr double kBlockGap = 8;                 // points between blocks
inline constexpr double kHeadingSizes[2] = {15, 9.5};  // the first line, the others
inline constexpr double kHeadingAdvance = 1.25;        // a heading line, in font sizes

// The height of a page's heading, and of a block at text size `size`: what
// a caller needs to know to give a page no more than fits.
inline double HeadingHeight(std::size_t lines) {
  double height = 0;
  for (std::size_t k = 0; k < lines; ++k) height += kHeadingSizes[k == 0 ? 0 : 1] * kHeadingAdvance;
  return height + kBlockGap;
}
inline double BlockHeight(const TextBlock& block, double size) {
  return (size + 1.5) * 1.3 + 3 + static_cast<double>(block.lines.size()) * size * kLineSpacing;
}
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
