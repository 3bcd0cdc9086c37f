// What the drawing module draws: pages described as plain data (UTF-8
// texts, the horary clock's twelve sectors), so that the program that
// computes the records never sees cairo or Pango, and the module never sees
// the records. The module answers with the bytes of each file.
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
  // One line per chosen method that has a point there: "F Sp 4"; a table
  // without a point for the double hour has no line.
  std::vector<std::string> points;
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
  int columns = 2;  // of columnBlocks
  double maxTextSize = 9;  // points
};

struct Document {
  std::string title;  // the PDF's metadata and the SVG's <title>
  std::vector<Page> pages;
};

// Where a page put what it drew, in points from its top left corner: for
// the tests, and for anyone who checks that nothing is overprinted.
struct DrawnPoint {
  double x = 0;
  double y = 0;
};
enum class DrawnKind { kHeading, kBlock, kLegend, kBranchLabel, kClockLabel, kMeridian, kPoint,
                       kCentre };
struct DrawnText {
  std::string text;
  DrawnKind kind = DrawnKind::kBlock;
  double size = 0;  // points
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

// A PDF is one file holding every page; an SVG or a PNG is one file per page.
struct Drawn {
  std::vector<std::string> files;  // the bytes of each file
  std::vector<PageGeometry> pages;  // as drawn, one per page
  std::string error;               // not empty when drawing failed (cairo's reason)
  bool outOfMemory = false;        // the reason was a lack of memory
};

// A4 in points, and the PNG's resolution.
inline constexpr double kA4WidthPoints = 595.276;
inline constexpr double kA4HeightPoints = 841.890;
inline constexpr double kPageMargin = 36;  // points: half an inch

// The blocks' text: never smaller than this at A4, so that the tables read
// at arm's length; the wheel's points never smaller than kMinPointSize.
inline constexpr double kMinTextSize = 8;      // points
inline constexpr double kMinPointSize = 9;     // points
inline constexpr double kLineSpacing = 1.18;   // a monospaced line, in font sizes
inline constexpr double kBlockGap = 8;         // points between blocks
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

// What the module offers (platform/module_loader.h), found by its name:
//   LoadModule<DrawingModule>(kDrawingModuleName).draw(document, format, drawn);
struct DrawingModule {
  // The files of the document, or the reason it could not be drawn (a lack
  // of memory too: nothing thrown leaves the module).
  void (*draw)(const Document& document, PictureFormat format, Drawn& out) noexcept;
};
inline constexpr const char* kDrawingModuleName = "horalux-drawing";

}  // namespace horalux::drawing
