// Fei Teng Ba Fa: a point for each double hour, by the double hour's stem.
#include "methods/fei_teng_ba_fa.h"

#include "calendar/reals.h"
#include "calendar/stem_branch.h"
#include "methods/double_hours.h"

namespace horalux {
namespace {

// By hour stem; stems 9 and 10 repeat the points of stems 1 and 2.
constexpr std::array<std::string_view, 10> kFeiTengPoints = {
    "Sp 4   ", "B 62   ", "P 6    ", "K 6    ", "Gall 41",
    "Lu 7   ", "TW 5   ", "SI 3   ", "Sp 4   ", "B 62   ",
};

constexpr std::string_view kHeader =
    "        Hora civil         Rama         Tronco    Merid.Principal     ";

constexpr PointColumn kColumns[] = {
    {"point", "Merid.Principal", "", "principal", TableColumn::kPrincipal},
};

MethodTable FeiTengTable(CalendarDate date) {
  MethodTable table;
  table.method = &kFeiTengMethod;
  table.date = date;
  const std::array<DoubleHour, 12> hours = DoubleHoursOfDay(date);
  for (std::size_t k = 0; k < hours.size(); ++k) {
    TableRow& row = table.rows[k];
    const std::string_view point = FeiTengPoint(hours[k].stem);
    row.branch = hours[k].branch;
    row.points = {point, {}};
    row.members.Add("civilHours", TextValue(CivilHoursText(static_cast<int>(k) + 1)));
    row.members.Add("branch", BranchValue(hours[k].branch));
    row.members.Add("stem", StemValue(hours[k].stem));
    row.members.Add(kColumns[0].key, CellValue(point));
  }
  return table;
}

}  // namespace

const MethodDescriptor kFeiTengMethod{'F',       "Fei Teng Ba Fa", &kFeiTengBaFaWindow, true,
                                      false,     FeiTengTable,     FeiTengBaFaLines,    kColumns,
                                      "Fei Teng"};

std::string_view FeiTengPoint(std::int32_t hourStem) {
  return kFeiTengPoints[static_cast<std::size_t>(CyclePlace(hourStem, 10) - 1)];
}

std::array<FeiTengRow, 12> ComputeFeiTengBaFa(CalendarDate date) {
  std::array<FeiTengRow, 12> rows{};
  const std::array<DoubleHour, 12> hours = DoubleHoursOfDay(date);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i] = {hours[i].branch, hours[i].stem, CivilHours(static_cast<int>(i) + 1),
               FeiTengPoint(hours[i].stem)};
  }
  return rows;
}

std::vector<std::string> FeiTengBaFaLines(CalendarDate date) {
  return FeiTengBaFaTableLines(ComputeFeiTengBaFa(date));
}

std::vector<std::string> FeiTengBaFaTableLines(const std::array<FeiTengRow, 12>& rows) {
  std::vector<std::string> lines{"", std::string(kHeader)};
  const std::string tenBlanks(10, ' ');
  for (const FeiTengRow& row : rows) {
    lines.push_back(tenBlanks + row.civilHours + tenBlanks +
                    NumberAndName(row.branch, BranchName(row.branch)) + "       " +
                    NumberAndName(row.stem, StemName(row.stem)) + "      " +
                    PadLeft(row.point, 10));
  }
  return lines;
}

}  // namespace horalux
