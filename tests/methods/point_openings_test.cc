// The search for a point's openings against the test's own walk over the day
// tables.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "methods/branch_method.h"
#include "methods/fei_teng_ba_fa.h"
#include "methods/hour_in_force.h"
#include "methods/intergeneration.h"
#include "methods/ling_gui_ba_fa.h"
#include "methods/point_openings.h"
#include "methods/stem_method.h"

namespace horalux {
namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;

// Tabulated time of a civil date and time, read as UTC.
std::int64_t At(int day, int month, int year, int hour, int minute) {
  using namespace std::chrono;
  const sys_days days{
      year_month_day{std::chrono::year{year}, std::chrono::month(month), std::chrono::day(day)}};
  return days.time_since_epoch().count() * kDay + hour * kHour + minute * 60;
}

// What the test expects of one entry.
struct Expected {
  char method;
  TableColumn column;
  PointMark mark;
  std::int64_t start, end;
  auto Key() const {
    return std::tuple(start, -end, method == 'I' ? 4 : std::string_view("RTFL").find(method),
                      column);
  }
};

// The test's own reading of a cell: the point's table abbreviation, an
// optional blank, the number not followed by a digit; the mark from the
// brackets open before it.
struct PointPattern {
  std::vector<std::string> forms;  // as the tables print them
  int number;
};

std::vector<PointMark> MarksIn(std::string_view cell, const std::vector<std::regex>& patterns) {
  std::vector<PointMark> marks;
  for (const std::regex& re : patterns) {
    const std::string text(cell);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
      const std::string before = text.substr(0, static_cast<std::size_t>(it->position(0)) + 1);
      const auto count = [&](char c) { return std::count(before.begin(), before.end(), c); };
      marks.push_back(count('(') > count(')')   ? PointMark::kParentheses
                      : count('<') > count('>') ? PointMark::kAngleBrackets
                                                : PointMark::kPlain);
    }
  }
  return marks;
}

// Every entry of the tables of `days` dates from the one holding `from`,
// kept when it ends after `from` and begins within the window; then cut to
// the first `count` distinct intervals.
std::vector<Expected> BruteForce(const PointPattern& pattern, std::string_view methods,
                                 bool intergeneration, std::int64_t from, int count, int days) {
  using namespace std::chrono;
  std::vector<std::regex> patterns;
  for (const std::string& form : pattern.forms) {
    patterns.emplace_back("(^|[^A-Za-z])" + form + " ?" + std::to_string(pattern.number) +
                          "([^0-9]|$)");
  }
  std::vector<Expected> all;
  const std::int64_t windowEnd = from + days * kDay;
  const auto add = [&](char method, TableColumn column, std::string_view cell, std::int64_t start,
                       std::int64_t length) {
    for (PointMark mark : MarksIn(cell, patterns)) {
      if (start + length > from && start < windowEnd) {
        all.push_back({method, column, mark, start, start + length});
      }
    }
  };
  const std::int64_t firstDay = (from + kHour) / kDay;  // dates after 1970 only
  for (std::int64_t d = firstDay - 1; d <= firstDay + days + 1; ++d) {
    const year_month_day ymd{sys_days{std::chrono::days{d}}};
    const CalendarDate date{static_cast<std::int16_t>(unsigned(ymd.day())),
                            static_cast<std::int16_t>(unsigned(ymd.month())),
                            static_cast<std::int16_t>(int(ymd.year()))};
    // Row j of this date's tables: from 2j - 3 h, row 1 the evening before.
    const auto rowStart = [&](int j) { return d * kDay + (2 * j - 3) * kHour; };
    if (methods.find('R') != std::string_view::npos) {
      for (const BranchMethodRow& row : BranchMethodRows()) {
        add('R', TableColumn::kMother, row.motherPoint, rowStart(row.branch), 2 * kHour);
        add('R', TableColumn::kSon, row.sonPoint, rowStart(row.branch), 2 * kHour);
      }
    }
    if (methods.find('T') != std::string_view::npos) {
      for (const StemMethodRow& row : ComputeStemMethod(date).rows) {
        add('T', TableColumn::kPrincipal, row.principal, rowStart(row.branch), 2 * kHour);
        add('T', TableColumn::kAlternative, row.alternative, rowStart(row.branch), 2 * kHour);
      }
    }
    if (methods.find('F') != std::string_view::npos) {
      const auto rows = ComputeFeiTengBaFa(date);
      for (int j = 1; j <= 12; ++j) {
        add('F', TableColumn::kPrincipal, rows[j - 1].point, rowStart(j), 2 * kHour);
      }
    }
    if (methods.find('L') != std::string_view::npos) {
      const LingGuiTable table = ComputeLingGuiBaFa(date);
      for (int j = 1; j <= 12; ++j) {
        const std::string pair(table.rows[j - 1].reading.pair);
        add('L', TableColumn::kOpening, pair.substr(0, 22), rowStart(j), 2 * kHour);
        add('L', TableColumn::kCoupled, pair.substr(22), rowStart(j), 2 * kHour);
      }
    }
    if (intergeneration) {
      for (int j = 1; j <= 12; ++j) {
        const auto group = IntergenerationGroupOf(IntergenerationPosition(date, j));
        for (int k = 0; k < 5; ++k) {
          add('I', TableColumn::kIntergeneration, group.points[k], rowStart(j) + k * 24 * 60,
              24 * 60);
        }
      }
    }
  }
  std::sort(all.begin(), all.end(),
            [](const Expected& a, const Expected& b) { return a.Key() < b.Key(); });
  std::vector<Expected> kept;
  int intervals = 0;
  for (const Expected& e : all) {
    const bool same = !kept.empty() && kept.back().start == e.start && kept.back().end == e.end;
    if (!same && ++intervals > count) break;
    kept.push_back(e);
  }
  return kept;
}

std::string Describe(char method, TableColumn column, PointMark mark, std::int64_t start,
                     std::int64_t end) {
  return std::string(1, method) + " col " + std::to_string(int(column)) + " mark " +
         std::to_string(int(mark)) + " " + std::to_string(start) + "-" + std::to_string(end);
}

TEST(FindOpenings, EqualsAWalkOverTheDayTables) {
  struct Case {
    std::string_view typed;
    PointPattern pattern;
    std::string_view methods;
    bool intergeneration;
    std::int64_t from;
    int count;
  };
  const std::vector<Case> cases = {
      {"Lu 7", {{"Lu"}, 7}, "RTFL", true, At(1, 1, 2000, 10, 17), 100},
      {"UB62", {{"B", "UB"}, 62}, "FL", false, At(22, 12, 2026, 22, 59), 100},
      {"TE4", {{"TW"}, 4}, "RTFL", true, At(28, 2, 2024, 23, 0), 100},
      {"GB41", {{"Gall", "GB"}, 41}, "RTFL", true, At(1, 3, 2100, 0, 30), 60},
      {"PC9", {{"P"}, 9}, "RT", true, At(31, 12, 2030, 12, 0), 100},
      {"St36", {{"St"}, 36}, "T", true, At(15, 6, 1985, 6, 45), 7},
      {"KI3", {{"K"}, 3}, "RTFL", true, At(8, 3, 2026, 0, 10), 100},
  };
  for (const Case& c : cases) {
    OpeningQuery query;
    query.point = *ReadPointName(c.typed);
    query.methods = {};
    for (char m : c.methods) query.methods[std::string_view("RTFL").find(m)] = true;
    query.intergeneration = c.intergeneration;
    query.from = c.from;
    query.count = c.count;
    const OpeningSearch search = FindOpenings(query);
    const std::vector<Expected> expected =
        BruteForce(c.pattern, c.methods, c.intergeneration, c.from, c.count, kSearchDays);
    ASSERT_FALSE(expected.empty()) << c.typed;
    std::vector<std::string> got, want;
    for (const PointOpening& o : search.openings) {
      got.push_back(Describe(o.method->letter, o.column, o.mark, o.start, o.end));
      EXPECT_EQ(o.inForce, o.start <= c.from && c.from < o.end) << c.typed;
      EXPECT_EQ(
          DoubleHourStart(o.tablesDate, o.branch) + (o.fifth == 0 ? 0 : (o.fifth - 1) * 24 * 60),
          o.start)
          << c.typed;
    }
    for (const Expected& e : expected) {
      want.push_back(Describe(e.method, e.column, e.mark, e.start, e.end));
    }
    EXPECT_EQ(got, want) << c.typed;
    // The one in force is the row (and fifth) that the hour in force names.
    const HourInForce now = HourInForceAt(CivilFromSeconds(c.from));
    for (const PointOpening& o : search.openings) {
      if (!o.inForce) continue;
      EXPECT_EQ(o.tablesDate.day, now.tablesDate.day) << c.typed;
      EXPECT_EQ(o.tablesDate.month, now.tablesDate.month) << c.typed;
      EXPECT_EQ(o.branch, now.row) << c.typed;
      if (o.fifth != 0) {
        EXPECT_EQ(o.fifth, now.fifth) << c.typed;
      }
    }
    EXPECT_EQ(search.searchedUntil, c.from + kSearchDays * kDay);
  }
}

TEST(FindOpenings, RowOneBeginsAt23OfTheEveningBefore) {
  EXPECT_EQ(DoubleHourStart({1, 1, 2000}, 1), 946684800 - kHour);
  EXPECT_EQ(DoubleHourStart({1, 1, 2000}, 12), 946684800 + 21 * kHour);
  // At 23:00 the next date's tables hold: its Zi row is in force.
  OpeningQuery query;
  query.point = *ReadPointName("Gall 38");  // the branches' Zi row, every day
  query.methods = {true, false, false, false};
  query.from = At(31, 12, 1999, 23, 0);
  const OpeningSearch search = FindOpenings(query);
  ASSERT_FALSE(search.openings.empty());
  const PointOpening& first = search.openings.front();
  EXPECT_TRUE(first.inForce);
  EXPECT_EQ(first.tablesDate.day, 1);
  EXPECT_EQ(first.tablesDate.year, 2000);
  EXPECT_EQ(first.branch, 1);
  // A minute earlier the Zi row of 31 December is already over.
  query.from -= 60;
  const PointOpening before = FindOpenings(query).openings.front();
  EXPECT_FALSE(before.inForce);
  EXPECT_EQ(before.tablesDate.day, 1);
  EXPECT_EQ(before.start, At(31, 12, 1999, 23, 0));
}

TEST(FindOpenings, TheOneInForceComesFirstAndSaysSo) {
  // 1 January 2000, Fei Teng: Zi row stem 9 (Sp 4) ... the Wu row (11-13 h)
  // has stem 5, "Gall 41".
  OpeningQuery query;
  query.point = *ReadPointName("GB41");
  query.methods = {false, false, true, false};
  query.count = 3;
  query.from = At(1, 1, 2000, 12, 59);
  OpeningSearch search = FindOpenings(query);
  ASSERT_EQ(search.openings.size(), 3u);
  EXPECT_TRUE(search.openings[0].inForce);
  EXPECT_EQ(search.openings[0].branch, 7);
  EXPECT_EQ(search.openings[0].start, At(1, 1, 2000, 11, 0));
  EXPECT_FALSE(search.openings[1].inForce);
  EXPECT_GT(search.openings[1].start, query.from);
  // At its end it is over, and nothing is in force.
  query.from = At(1, 1, 2000, 13, 0);
  search = FindOpenings(query);
  for (const PointOpening& o : search.openings) EXPECT_FALSE(o.inForce);
  EXPECT_GE(search.openings[0].start, query.from);
}

TEST(FindOpenings, APointNeverInTheChosenTablesFindsNothing) {
  struct Case {
    std::string_view typed;
    std::array<bool, 4> methods;
    bool intergeneration;
  };
  for (Case c : {Case{"Lu 1", {true, true, true, true}, true},
                 Case{"Lu 7", {true, true, false, false}, true},  // Fei Teng and Ling Gui only
                 Case{"BL64", {true, false, true, true}, false},  // stems and fifths only
                 Case{"TE10", {false, false, false, false}, false}}) {
    OpeningQuery query;
    query.point = *ReadPointName(c.typed);
    query.methods = c.methods;
    query.intergeneration = c.intergeneration;
    query.from = At(1, 1, 2000, 0, 0);
    query.count = kMaxOpenings;
    EXPECT_TRUE(FindOpenings(query).openings.empty()) << c.typed;
  }
}

TEST(FindOpenings, StopsAtTheLastYearOfTheTables) {
  OpeningQuery query;
  query.point = *ReadPointName("Gall 38");
  query.methods = {true, false, false, false};
  query.count = kMaxOpenings;
  query.from = At(20, 12, 32767, 12, 0);
  const OpeningSearch search = FindOpenings(query);
  // Zi rows of 21 to 31 December.
  ASSERT_EQ(search.openings.size(), 11u);
  EXPECT_EQ(search.openings.back().tablesDate.day, 31);
  EXPECT_TRUE(search.tablesEnded);
  EXPECT_EQ(search.searchedUntil, At(31, 12, 32767, 23, 0));
  query.from = At(31, 12, 32767, 23, 30);
  EXPECT_TRUE(FindOpenings(query).openings.empty());
  EXPECT_TRUE(FindOpenings(query).tablesEnded);
  // Far from the end the window is whole.
  query.from = At(1, 1, 2000, 0, 0);
  EXPECT_FALSE(FindOpenings(query).tablesEnded);
}

TEST(FindOpenings, LooksNoFurtherThanTheWindow) {
  // BL64 stands only in parentheses: in the stems on two days out of ten.
  OpeningQuery query;
  query.point = *ReadPointName("BL64");
  query.methods = {false, true, false, false};
  query.from = At(10, 5, 2026, 8, 0);
  query.count = kMaxOpenings;
  const OpeningSearch search = FindOpenings(query);
  ASSERT_FALSE(search.openings.empty());
  EXPECT_LT(search.openings.size(), static_cast<std::size_t>(kMaxOpenings));
  for (const PointOpening& o : search.openings) {
    EXPECT_EQ(o.mark, PointMark::kParentheses);
    EXPECT_LT(o.start, query.from + kSearchDays * kDay);
  }
  // A wider window finds the ones after it.
  query.days = 2 * kSearchDays;
  const OpeningSearch wider = FindOpenings(query);
  ASSERT_GT(wider.openings.size(), search.openings.size());
  EXPECT_GE(wider.openings[search.openings.size()].start, query.from + kSearchDays * kDay);
}

}  // namespace
}  // namespace horalux
