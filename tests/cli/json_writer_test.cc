// The day's JSON is written straight to text: it must read back as the same
// document and be laid out byte for byte as the library lays that document
// out, whatever the texts hold (quotes, backslashes, control characters, a
// stray byte), in keys and values, table cells, wall clocks and numbers.
#include "cli/common/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/common/day_report.h"
#include "cli/common/text_writer.h"
#include "sky/sky_opinion.h"
#include "solar/solar_terms.h"

namespace horalux::cli {
namespace {

using Json = nlohmann::ordered_json;

struct Fixture {
  Day day;
  DayBlocks blocks;
};

// A day with every table and an intergeneration row.
const Fixture& WholeDay() {
  static const Fixture whole = [] {
    const std::optional<SolarTermTable> table = SolarTermsInMemory(2026);
    EXPECT_TRUE(table.has_value());
    Fixture f;
    f.day = ComputeDay(CalendarDate{15, 6, 2026}, 4, *table, {true, true, true, true}, {3});
    f.blocks = LayOutDay(f.day);
    return f;
  }();
  return whole;
}

// The same day, its Basic Data title replaced by `title`.
Fixture DayTitled(const std::string& title) {
  Fixture f = WholeDay();
  f.blocks.basicData.title = title;
  return f;
}

std::string Written(const Fixture& f, bool oneLine) {
  std::ostringstream out;
  WriteJsonReport(out, f.day, f.blocks, oneLine);
  return out.str();
}

// The text read back and laid out again by the library, in both layouts.
void ExpectTheLibrarysLayout(const Fixture& f) {
  for (bool oneLine : {false, true}) {
    SCOPED_TRACE(oneLine ? "one line" : "indented");
    const std::string text = Written(f, oneLine);
    const Json read = Json::parse(text);
    EXPECT_EQ(text, (oneLine ? read.dump() : read.dump(2)) + "\n");
  }
}

TEST(JsonWriter, LaysOutAndEscapesAsTheLibrary) {
  const struct {
    const char* what;
    std::string title;
  } cases[] = {
      {"plain", "DATOS BÁSICOS"},
      {"quotes and backslashes", "a \"b\" \\c\\ \"\""},
      {"named escapes", "\b\f\n\r\t"},
      {"other control characters", std::string("\x01\x1f\x7f end", 7) + std::string(1, '\0')},
      {"empty", ""},
      {"multibyte at the edges", "€ñ😀"},
  };
  Fixture f = WholeDay();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.blocks.basicData.title = c.title;
    ExpectTheLibrarysLayout(f);
    EXPECT_EQ(Json::parse(Written(f, true))["basicData"]["title"], c.title);
  }
  // Texts are read eight bytes at a time, the last eight (or two
  // overlapping fours, or single bytes below four) where they end: each kind
  // of byte that needs a look of its own, at every place of texts of every
  // length to past twice eight, written as the library writes the text.
  for (const char* special : {"\"", "\\", "\n", "\x01", "\x1f", "\x7f", "é", "€", "😀"}) {
    for (std::size_t length = 0; length <= 20; ++length) {
      for (std::size_t at = 0; at <= length; ++at) {
        std::string title(length, 'x');
        title.insert(at, special);
        SCOPED_TRACE("length " + std::to_string(length) + ", at " + std::to_string(at));
        f.blocks.basicData.title = title;
        const std::string text = Written(f, true);
        const std::string key = "\"basicData\":{\"title\":";
        const std::size_t from = text.find(key);
        ASSERT_NE(from, std::string::npos);
        EXPECT_EQ(text.substr(from + key.size(), Json(title).dump().size() + 1),
                  Json(title).dump() + ",");
      }
    }
  }
}

// The members a table's record names, keys included, hold any text: its
// cells (CP437) come out as UTF-8 without their padding blanks, escaped
// where they need it, the glyphs of the upper half and of the control codes
// as plain text keeps them.
TEST(JsonWriter, TableMembersAndCellsAsTheLibrary) {
  static const std::string_view kCells[] = {"  a  ", "\x82t\xa4", ""};
  const struct {
    std::string_view key;
    TableValue value;
    Json expected;
  } cases[] = {
      {"plain", CellValue("  Gall 38  "), "Gall 38"},
      {"inner blanks kept", CellValue(" a  b "), "a  b"},
      {"blanks only", CellValue("    "), ""},
      {"upper half", CellValue("\x82\xa4\xe1\xf8\xfb\xb3\xc4 "), "éñß°√│─"},
      {"non-breaking blank is no padding",
       CellValue("\xff"
                 "a\xff"),
       "\u00a0a\u00a0"},
      {"escapes", CellValue("\"q\" \\ \x01\x1f\x7f\t"), "\"q\" \\ \x01\x1f\x7f\t"},
      {"cells", CellsValue(kCells), Json::array({"a", "étñ", ""})},
      {"key \"quoted\" \\ \n", TextValue("23- 1"), "23- 1"},
      {"ключ é", TextValue("\x7f\"\b"), "\x7f\"\b"},
      {"", NumberValue(-7), -7},
      {"flag", FlagValue(true), true},
      {"stem", StemValue(10), {{"number", 10}, {"name", "Gui"}, {"hanzi", "癸"}}},
      {"branch", BranchValue(12), {{"number", 12}, {"name", "Hai"}, {"hanzi", "亥"}}},
  };
  Fixture f = WholeDay();
  TableMembers<8> first;
  TableMembers<8> second;
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    (k < 8 ? first : second).Add(cases[k].key, cases[k].value);
  }
  f.day.tables[0].rows[0].members = first;
  f.day.tables[0].rows[11].members = second;
  ExpectTheLibrarysLayout(f);
  const Json read = Json::parse(Written(f, true));
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Json& row = read["tables"][0]["rows"][k < 8 ? 0 : 11];
    EXPECT_EQ(row[std::string(cases[k].key)], cases[k].expected) << cases[k].key;
  }
}

// Each row's clock in place, the usual instant and its rarer forms (local
// mean time's seconds, either side of UTC, years of other than four digits,
// an offset of a hundred hours) as the ISO forms write them.
TEST(JsonWriter, WallClocksOfEveryForm) {
  const struct {
    CivilDateTime wall;
    int offset;
    bool summer;
    const char* iso;
    const char* utcOffset;
  } cases[] = {
      {{2026, 12, 25, 20, 45, 0}, -5 * 3600, false, "2026-12-25T20:45:00-05:00", "-05:00"},
      {{2026, 3, 8, 1, 0, 59}, -4 * 3600, true, "2026-03-08T01:00:59-04:00", "-04:00"},
      {{1863, 12, 31, 23, 59, 59},
       -(5 * 3600 + 29 * 60 + 36),
       false,
       "1863-12-31T23:59:59-05:29:36",
       "-05:29:36"},
      {{2026, 3, 29, 3, 0, 0}, 2 * 3600, true, "2026-03-29T03:00:00+02:00", "+02:00"},
      {{2000, 1, 1, 0, 0, 0}, 0, false, "2000-01-01T00:00:00+00:00", "+00:00"},
      {{1900, 6, 1, 12, 0, 0}, 14 * 60 + 44, false, "1900-06-01T12:00:00+00:14:44", "+00:14:44"},
      {{999, 1, 2, 3, 4, 5}, -3 * 3600, false, "0999-01-02T03:04:05-03:00", "-03:00"},
      {{12026, 1, 1, 0, 0, 0},
       13 * 3600 + 45 * 60 + 5,
       false,
       "12026-01-01T00:00:00+13:45:05",
       "+13:45:05"},
      {{2026, 1, 1, 0, 0, 0}, -100 * 3600, false, "2026-01-01T00:00:00-100:00", "-100:00"},
  };
  Fixture f = WholeDay();
  f.day.rowClocks.resize(12);
  for (std::size_t k = 0; k < 12; ++k) {
    const auto& c = cases[k % std::size(cases)];
    const auto& next = cases[(k + 1) % std::size(cases)];
    RowClockSpan& span = f.day.rowClocks[k];
    span.row = static_cast<int>(k) + 1;
    span.start = {c.wall, {c.offset, c.summer, "X"}};
    span.end = {next.wall, {next.offset, next.summer, "Y"}};
    span.clockChange = c.offset != next.offset;
  }
  ExpectTheLibrarysLayout(f);
  const Json read = Json::parse(Written(f, true));
  for (std::size_t t = 0; t < f.day.tables.size(); ++t) {
    for (std::size_t k = 0; k < 12; ++k) {
      const auto& c = cases[k % std::size(cases)];
      const auto& next = cases[(k + 1) % std::size(cases)];
      const Json& clock = read["tables"][t]["rows"][k]["clock"];
      EXPECT_EQ(clock["start"],
                Json({{"iso", c.iso}, {"utcOffset", c.utcOffset}, {"daylightSaving", c.summer}}))
          << c.iso;
      EXPECT_EQ(clock["end"]["iso"], next.iso);
      EXPECT_EQ(clock["clockChange"], c.offset != next.offset);
    }
  }
}

// A measured number keeps the library's own digits (its shortest
// round-trip form), across magnitudes, signs and the edge cases, and is
// null where it is no number.
TEST(JsonWriter, MeasuredNumbersInTheLibrarysDigits) {
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -3.6721232542676363,
                                16.5,
                                1e-5,
                                1e-4,
                                0.1,
                                1e15,
                                1e16,
                                1e17,
                                123456789012345678.0,
                                5e-324,
                                2.2250738585072014e-308,
                                1.7976931348623157e308,
                                std::nan(""),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
  // The equation of time's range in fine steps, and numbers of any bits.
  for (int k = -20000; k <= 20000; k += 37) values.push_back(k / 1000.0 + k * 1e-9);
  std::mt19937_64 bits(27);
  for (int k = 0; k < 2000; ++k) {
    const std::uint64_t b = bits();
    double x;
    std::memcpy(&x, &b, sizeof x);
    values.push_back(x);
  }
  Fixture f = WholeDay();
  for (const double x : values) {
    f.day.equationOfTime = x;
    const std::string text = Written(f, true);
    const std::string key = "\"equationOfTimeMinutes\":";
    const std::size_t from = text.find(key) + key.size();
    ASSERT_NE(from, std::string::npos + key.size());
    EXPECT_EQ(text.substr(from, text.find(',', from) - from), Json(x).dump()) << x;
  }
}

// A byte that is no UTF-8 is replaced, as the library replaces it, not thrown.
TEST(JsonWriter, ReplacesAStrayByte) {
  const std::string run(20, 'x');
  for (const auto& [title, replaced] : {std::pair<std::string, std::string>{"a\xff"
                                                                            "b\xe2\x82",
                                                                            "a\xef\xbf\xbd"
                                                                            "b\xef\xbf\xbd"},
                                        {run + "\"\xff" + run, run + "\"\xef\xbf\xbd" + run}}) {
    const Fixture f = DayTitled(title);
    const std::string text = Written(f, true);
    const Json read = Json::parse(text);
    EXPECT_EQ(read["basicData"]["title"], replaced);
    EXPECT_EQ(text, read.dump() + "\n");
  }
}

// The parts other documents take from a day (ahora's Basic Data and rows in
// force, every locality) are built from the records member for member as
// the day's document writes them, numbers of a place's correction included.
TEST(JsonWriter, PartsBuiltAsTreesAreThoseOfTheWrittenDay) {
  const std::optional<SolarTermTable> terms = SolarTermsInMemory(2016);
  ASSERT_TRUE(terms.has_value());
  Place place = LocalityPlace(4);
  place.locality = 0;  // a place by longitude, whose correction is not whole
  place.name = "-82.30 (America/Havana)";
  place.correction = 29.2;
  place.longitude = -82.3;
  place.zone = "America/Havana";
  place.standardOffsetSeconds = -5 * 3600;
  Place byDefault = LocalityPlace(4);
  byDefault.defaultSource = "HORALUX_LOCALIDAD";
  // A sky that disagrees: its instants are written too.
  SkyOpinion sky;
  sky.firstTerm = sky.lastTerm = sky.element = 3;
  sky.agrees = false;
  sky.modelInstant = 2457437.3;
  sky.accurateInstant = 2457437.31;
  for (const Place& where : {byDefault, place}) {
    Day day = ComputeDay(CalendarDate{18, 2, 2016}, where, *terms, kAllMethods, {});
    day.sky = sky;
    const DayBlocks blocks = LayOutDay(day);
    std::ostringstream out;
    WriteJsonReport(out, day, blocks);
    const Json written = Json::parse(out.str());
    EXPECT_EQ(PlaceJson(day.place).dump(2), written["locality"].dump(2));
    EXPECT_EQ(BasicDataJson(day, blocks.basicData).dump(2), written["basicData"].dump(2));
    ASSERT_EQ(written["tables"].size(), day.tables.size());
    for (std::size_t t = 0; t < day.tables.size(); ++t) {
      for (std::size_t k = 0; k < 12; ++k) {
        EXPECT_EQ(TableRowJson(day.tables[t], k).dump(2), written["tables"][t]["rows"][k].dump(2))
            << t << " " << k;
      }
    }
  }
}

}  // namespace
}  // namespace horalux::cli
