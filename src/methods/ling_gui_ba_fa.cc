// Ling Gui Ba Fa: the extraordinary vessel that opens in each double hour.
#include "methods/ling_gui_ba_fa.h"

#include <algorithm>

#include "calendar/reals.h"
#include "calendar/stem_branch.h"
#include "methods/double_hours.h"

namespace horalux {
namespace {

constexpr std::array<std::int32_t, 10> kDayStemNumbers = {10, 9, 7, 8, 7, 10, 9, 7, 8, 7};
constexpr std::array<std::int32_t, 12> kDayBranchNumbers = {7, 10, 8, 8, 10, 7, 7, 10, 9, 9, 10, 7};
constexpr std::array<std::int32_t, 10> kHourStemNumbers = {9, 8, 7, 6, 5, 9, 8, 7, 6, 5};
constexpr std::array<std::int32_t, 12> kHourBranchNumbers = {9, 8, 7, 6, 5, 4, 9, 8, 7, 6, 5, 4};

// By remainder 1..9; 2 and 5 open the same pair.
constexpr std::array<std::string_view, 9> kPairs = {
    "UB62                  SI3 ", "K6                    Lu7 ", "TW5                   GB41",
    "GB41                  TW5 ", "K6                    Lu7 ", "Sp4                   P6  ",
    "SI3                   UB62", "P6                    Sp4 ", "Lu7                   K6  ",
};

constexpr bool PairWidthsHold() {
  for (std::string_view pair : kPairs) {
    if (pair.size() != 26) return false;
  }
  return true;
}
static_assert(PairWidthsHold());

constexpr std::string_view kHeader =
    "  Hora civil    Rama   Tronco    Vaso Maravilloso     Vaso Complementario";

template <std::size_t N>
std::int32_t NumberOf(const std::array<std::int32_t, N>& table, std::int32_t index) {
  return table[static_cast<std::size_t>(CyclePlace(index, static_cast<std::int32_t>(N)) - 1)];
}

// The pair: the opening point in its first 22 characters, the coupled one after.
constexpr std::size_t kOpeningWidth = 22;

constexpr PointColumn kColumns[] = {
    {"openingPoint", "Vaso Maravilloso", "maravilloso", "opening", TableColumn::kOpening},
    {"coupledPoint", "Vaso Complementario", "complementario", "coupled", TableColumn::kCoupled},
};

MethodTable LingGuiMethodTable(CalendarDate date) {
  const LingGuiTable lingGui = ComputeLingGuiBaFa(date);
  MethodTable table;
  table.method = &kLingGuiMethod;
  table.date = date;
  table.members.Add("dayStem", StemValue(lingGui.dayStem));
  table.members.Add("dayBranch", BranchValue(lingGui.dayBranch));
  for (std::size_t k = 0; k < lingGui.rows.size(); ++k) {
    const LingGuiRow& r = lingGui.rows[k];
    const std::string_view pair = r.reading.pair;
    const std::size_t split = std::min(kOpeningWidth, pair.size());
    TableRow& row = table.rows[k];
    row.branch = r.branch;
    row.points = {pair.substr(0, split), pair.substr(split)};
    row.members.Add("civilHours", TextValue(CivilHoursText(static_cast<int>(k) + 1)));
    row.members.Add("branch", BranchValue(r.branch));
    row.members.Add("stem", StemValue(r.stem));
    row.members.Add("total", NumberValue(r.reading.total));
    row.members.Add("divisor", NumberValue(r.reading.divisor));
    row.members.Add("remainder", NumberValue(r.reading.remainder));
    row.members.Add(kColumns[0].key, CellValue(row.points[0]));
    row.members.Add(kColumns[1].key, CellValue(row.points[1]));
  }
  return table;
}

}  // namespace

const MethodDescriptor kLingGuiMethod{'L',       "Ling Gui Ba Fa",   &kLingGuiBaFaWindow, true,
                                      false,     LingGuiMethodTable, LingGuiBaFaLines,    kColumns,
                                      "Ling Gui"};

LingGuiReading ReadLingGui(std::int32_t dayBranch, std::int32_t dayStem, std::int32_t hourBranch,
                           std::int32_t hourStem) {
  LingGuiReading reading;
  reading.total = NumberOf(kDayStemNumbers, dayStem) + NumberOf(kDayBranchNumbers, dayBranch) +
                  NumberOf(kHourStemNumbers, hourStem) + NumberOf(kHourBranchNumbers, hourBranch);
  reading.divisor = CyclePlace(dayStem, 10) % 2 == 1 ? 9 : 6;
  reading.remainder = CyclePlace(reading.total, reading.divisor);
  reading.pair = kPairs[static_cast<std::size_t>(reading.remainder - 1)];
  return reading;
}

std::string LingGuiOpening(std::int32_t dayBranch, std::int32_t dayStem, std::int32_t hourBranch,
                           std::int32_t hourStem) {
  return std::string(ReadLingGui(dayBranch, dayStem, hourBranch, hourStem).pair);
}

LingGuiTable ComputeLingGuiBaFa(CalendarDate date) {
  LingGuiTable table;
  table.dayStem = DayStemOf(date);
  table.dayBranch = DayBranchOf(date);
  const std::array<DoubleHour, 12> hours = DoubleHoursOfDay(date);
  for (std::size_t i = 0; i < hours.size(); ++i) {
    table.rows[i] = {hours[i].branch, hours[i].stem, CivilHours(static_cast<int>(i) + 1),
                     ReadLingGui(table.dayBranch, table.dayStem, hours[i].branch, hours[i].stem)};
  }
  return table;
}

std::vector<std::string> LingGuiBaFaLines(CalendarDate date) {
  return LingGuiBaFaTableLines(ComputeLingGuiBaFa(date));
}

std::vector<std::string> LingGuiBaFaTableLines(const LingGuiTable& table) {
  std::vector<std::string> lines{"", std::string(kHeader)};
  for (const LingGuiRow& row : table.rows) {
    lines.push_back("     " + row.civilHours + "   " +
                    NumberAndName(row.branch, BranchName(row.branch)) + "  " +
                    NumberAndName(row.stem, StemName(row.stem)) + "      " +
                    PadLeft(row.reading.pair, 25));
  }
  return lines;
}

}  // namespace horalux
