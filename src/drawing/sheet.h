// What the drawing module draws: pages described as plain data (UTF-8
// texts, the horary clock's twelve sectors), so that the program that
// computes the records never sees cairo or Pango, and the module never sees
// the records. The module answers with the bytes of each file.
#pragma once

#include <array>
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

// A week's plan of openings: the days across, the clinic's hours down, a box
// per opening. Minutes count from each day's midnight on the wall clock and
// may pass 1440 for hours past midnight.
struct PlanBox {
  int day = 0;  // 0..6, the plan's columns
  int startMinute = 0;
  int endMinute = 0;
  int lane = 0;   // its place among the boxes beside it,
  int lanes = 1;  // of that many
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
// across the page, the wheel in the space left, and the blocks set in two
// columns under it.
struct Page {
  bool landscape = false;
  std::vector<std::string> heading;
  std::vector<TextBlock> wideBlocks;
  std::optional<Wheel> wheel;
  std::vector<TextBlock> columnBlocks;
  int columns = 2;  // of columnBlocks
  // A week's plan in the space under the heading, in place of the rest.
  std::optional<WeekPlan> plan;
};

struct Document {
  std::string title;  // the PDF's metadata and the SVG's <title>
  std::vector<Page> pages;
};

// A PDF is one file holding every page; an SVG or a PNG is one file per page.
struct Drawn {
  std::vector<std::string> files;  // the bytes of each file
  std::string error;               // not empty when drawing failed (cairo's reason)
  bool outOfMemory = false;        // the reason was a lack of memory
};

// A4 in points, and the PNG's resolution.
inline constexpr double kA4WidthPoints = 595.276;
inline constexpr double kA4HeightPoints = 841.890;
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
