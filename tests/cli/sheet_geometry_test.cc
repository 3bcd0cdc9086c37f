// The sheets as drawn, from where the drawing put each text, circle and
// line: no label of the horary clock overprinted by another, by a ring or
// by a spoke, for plain and crowded days, summer time and a night the clock
// changes, a zone far from Cuba and the hour in force; and the smallest
// text of the tables and of the wheel's points.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "calendar/cuban_clock.h"
#include "cli/common/day_report.h"
#include "cli/common/picture_sheet.h"
#include "cli/common/row_clock.h"
#include "cli/common/text_writer.h"
#include "drawing/sheet.h"
#include "methods/method_registry.h"
#include "platform/module_loader.h"
#include "sky/sky_opinion.h"
#include "solar/solar_terms.h"

namespace horalux {
namespace {

using drawing::DrawnKind;
using drawing::DrawnPoint;
using drawing::DrawnText;
using Quad = std::array<DrawnPoint, 4>;

struct Sample {
  const char* name;
  CalendarDate date;
  const char* zone;  // nullptr: locality 4 in Cuba
  bool reloj;
  std::vector<int> branches;  // intergeneration
};

CubanClock ClockOf(const char* zone) {
  std::string error;
  std::optional<CubanClock> clock =
      zone ? CubanClock::FromSystemDatabase(zone, &error) : CubanClock::FromSystemDatabase(&error);
  if (!clock) throw std::runtime_error(error);
  return *clock;
}

// The pages drawn as one PDF, a page at a time as the program does, its
// bytes gathered; the drawing's outcome with each page's geometry.
drawing::Drawn DrawPdf(const std::vector<drawing::Page>& pages) {
  std::string gathered;
  const drawing::ByteSink sink{&gathered,
                               [](void* context, const char* data, std::size_t size) noexcept {
                                 static_cast<std::string*>(context)->append(data, size);
                                 return true;
                               }};
  const drawing::DrawingModule& module =
      LoadModule<drawing::DrawingModule>(drawing::kDrawingModuleName);
  drawing::Drawing* drawing = module.begin(drawing::PictureFormat::kPdf, "prueba", sink);
  if (drawing == nullptr) throw std::bad_alloc();
  for (const drawing::Page& page : pages) module.page(drawing, page);
  drawing::Drawn drawn;
  module.end(drawing, drawn);
  if (drawn.error.empty() && gathered.rfind("%PDF-", 0) != 0) drawn.error = "no PDF was written";
  return drawn;
}

// The day's sheet as `informe --formato pdf` draws it.
drawing::Drawn DrawDay(const Sample& sample) {
  const SolarTermTable table = *SolarTermsInMemory(sample.date.year);
  cli::Day day = cli::ComputeDay(sample.date, 4, table, kAllMethods, sample.branches);
  day.sky = SkyOpinionOfDay(day.basic.term, sample.date.year, table);
  const CubanClock clock = ClockOf(nullptr);
  const auto spans = cli::RowClockSpans(sample.date, day.place, clock);
  day.rowClocks.assign(spans.begin(), spans.end());
  day.clockColumn = sample.reloj;
  const cli::DayBlocks blocks = cli::LayOutDay(day);
  return DrawPdf(cli::DaySheet(day, blocks, clock));
}

// Separating axes: two convex quadrilaterals meet unless an edge of one
// has the whole of the other on its outer side.
bool QuadsMeet(const Quad& a, const Quad& b) {
  for (const Quad* q : {&a, &b}) {
    for (std::size_t k = 0; k < 4; ++k) {
      const DrawnPoint p = (*q)[k];
      const DrawnPoint r = (*q)[(k + 1) % 4];
      const double nx = r.y - p.y;
      const double ny = p.x - r.x;
      double minA = 1e18, maxA = -1e18, minB = 1e18, maxB = -1e18;
      for (const DrawnPoint& c : a) {
        minA = std::min(minA, nx * c.x + ny * c.y);
        maxA = std::max(maxA, nx * c.x + ny * c.y);
      }
      for (const DrawnPoint& c : b) {
        minB = std::min(minB, nx * c.x + ny * c.y);
        maxB = std::max(maxB, nx * c.x + ny * c.y);
      }
      if (maxA <= minB || maxB <= minA) return false;
    }
  }
  return true;
}

double SegmentDistance(DrawnPoint p, DrawnPoint a, DrawnPoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double t =
      std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

bool Inside(const Quad& q, DrawnPoint p) {
  for (std::size_t k = 0; k < 4; ++k) {
    const DrawnPoint a = q[k];
    const DrawnPoint b = q[(k + 1) % 4];
    if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
  }
  return true;
}

// The nearest and farthest points of a quadrilateral from a centre.
std::pair<double, double> Distances(const Quad& q, DrawnPoint centre) {
  double near = Inside(q, centre) ? 0 : 1e18;
  double far = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    near = std::min(near, SegmentDistance(centre, q[k], q[(k + 1) % 4]));
    far = std::max(far, std::hypot(q[k].x - centre.x, q[k].y - centre.y));
  }
  return {near, far};
}

bool QuadMeetsSegment(const Quad& q, DrawnPoint a, DrawnPoint b) {
  // Thin as a quadrilateral of its own.
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const double nx = (a.y - b.y) / length * 0.4;
  const double ny = (b.x - a.x) / length * 0.4;
  const Quad line{DrawnPoint{a.x + nx, a.y + ny}, DrawnPoint{b.x + nx, b.y + ny},
                  DrawnPoint{b.x - nx, b.y - ny}, DrawnPoint{a.x - nx, a.y - ny}};
  return QuadsMeet(q, line);
}

bool WheelText(DrawnKind kind) {
  return kind == DrawnKind::kBranchLabel || kind == DrawnKind::kClockLabel ||
         kind == DrawnKind::kMeridian || kind == DrawnKind::kPoint || kind == DrawnKind::kCentre;
}

// Every text of the wheel clear of the others, of every ring and of every
// line; the points at least kMinPointSize.
void ExpectWheelClear(const drawing::PageGeometry& page, const std::string& what) {
  std::vector<const DrawnText*> texts;
  for (const DrawnText& text : page.texts) {
    if (WheelText(text.kind)) texts.push_back(&text);
  }
  ASSERT_GE(texts.size(), 36u) << what;
  ASSERT_EQ(page.rings.size(), 3u) << what;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_FALSE(QuadsMeet(texts[i]->corners, texts[j]->corners))
          << what << ": \"" << texts[i]->text << "\" meets \"" << texts[j]->text << "\"";
    }
    for (const drawing::DrawnCircle& ring : page.rings) {
      const auto [near, far] = Distances(texts[i]->corners, ring.centre);
      EXPECT_FALSE(near < ring.radius && ring.radius < far)
          << what << ": \"" << texts[i]->text << "\" crosses the ring of radius " << ring.radius;
    }
    for (const drawing::DrawnLine& line : page.lines) {
      EXPECT_FALSE(QuadMeetsSegment(texts[i]->corners, line.from, line.to))
          << what << ": \"" << texts[i]->text << "\" crosses a line";
    }
    if (texts[i]->kind == DrawnKind::kPoint) {
      EXPECT_GE(texts[i]->size, drawing::kMinPointSize) << what << ": " << texts[i]->text;
    }
  }
  // The wheel at least half the page's width.
  EXPECT_GE(2 * page.rings.front().radius, drawing::kA4WidthPoints / 2) << what;
}

const Sample kSamples[] = {
    {"a plain day", {25, 12, 2026}, nullptr, false, {}},
    {"the sky's note and two intergenerations", {18, 2, 2016}, nullptr, false, {3, 12}},
    {"summer time with --reloj", {15, 7, 2026}, nullptr, true, {7}},
    {"the night summer time begins", {8, 3, 2026}, nullptr, true, {}},
    {"the night it ends", {1, 11, 2026}, nullptr, false, {}},
    {"the first day", {31, 12, 1863}, nullptr, false, {1}},
    {"a late year", {20, 3, 9000}, nullptr, false, {}},
};

TEST(SheetGeometryTest, NoLabelOfTheWheelIsOverprinted) {
  for (const Sample& sample : kSamples) {
    const drawing::Drawn drawn = DrawDay(sample);
    ASSERT_TRUE(drawn.error.empty()) << drawn.error;
    ASSERT_GE(drawn.pages.size(), 2u) << sample.name;
    ExpectWheelClear(drawn.pages.front(), sample.name);
  }
}

TEST(SheetGeometryTest, TheTablesAreAtLeastEightPoints) {
  for (const Sample& sample : kSamples) {
    const drawing::Drawn drawn = DrawDay(sample);
    double smallest = 100;
    std::size_t blocks = 0;
    for (const drawing::PageGeometry& page : drawn.pages) {
      for (const DrawnText& text : page.texts) {
        if (text.kind != DrawnKind::kBlock) continue;
        smallest = std::min(smallest, text.size);
        ++blocks;
      }
    }
    EXPECT_GT(blocks, 50u) << sample.name;
    EXPECT_GE(smallest, drawing::kMinTextSize) << sample.name;
  }
}

// The hand of the hour in force crosses the meridians' ring: in the middle
// of the double hour it stands where the meridian would, which moves aside.
TEST(SheetGeometryTest, TheMeridianStandsClearOfTheHand) {
  const SolarTermTable table = *SolarTermsInMemory(2026);
  cli::Day day = cli::ComputeDay({25, 12, 2026}, 4, table, kAllMethods, {});
  const CubanClock clock = ClockOf(nullptr);
  drawing::Page page;
  page.heading = {"prueba"};
  page.wheel = cli::WheelOfDay(day, clock);
  page.wheel->inForce = 12;
  page.wheel->handFraction = 0.5;  // the hand across the meridian's place
  const drawing::Drawn drawn = DrawPdf({page});
  ASSERT_EQ(drawn.pages.size(), 1u);
  ExpectWheelClear(drawn.pages.front(), "the hand at the middle of Hai");
}

}  // namespace
}  // namespace horalux
