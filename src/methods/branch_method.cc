// The Method of the Branches: the fixed table of the twelve double hours.
#include "methods/branch_method.h"

#include "calendar/reals.h"
#include "methods/double_hours.h"

namespace horalux {
namespace {

struct BranchMeridian {
  std::string_view meridian, mother, son;
};

// By branch. The son point belongs to the meridian of the branch before.
constexpr std::array<BranchMeridian, 12> kBranchMeridians = {{
    {"Gall ", "Gall 38 ", "TW 3   "},
    {"Liv  ", "Liv 2   ", "Gall 43"},
    {"Lu   ", "Lu 5    ", "Liv 8  "},
    {"LI   ", "LI 2    ", "Lu 9   "},
    {"St   ", "St 45   ", "LI 11  "},
    {"Sp   ", "Sp 5    ", "St 41  "},
    {"H    ", "H 7     ", "Sp 2   "},
    {"SI   ", "SI 8    ", "H 9    "},
    {"B    ", "B 65    ", "SI 3   "},
    {"K    ", "K 1     ", "B 67   "},
    {"P    ", "P 7     ", "K 7    "},
    {"TW   ", "TW 10   ", "P 9    "},
}};

// The stored blanks put each text under its heading.
constexpr bool StoredWidthsHold() {
  for (const BranchMeridian& row : kBranchMeridians) {
    if (row.meridian.size() != 5 || row.mother.size() != 8 || row.son.size() != 7) return false;
  }
  return true;
}
static_assert(StoredWidthsHold());

constexpr std::string_view kHeader =
    "  Hora civil     Rama    Merid.Principal     Merid.Madre    Merid.Hijo";

constexpr PointColumn kColumns[] = {
    {"motherPoint", "Merid.Madre", "madre", "mother", TableColumn::kMother},
    {"sonPoint", "Merid.Hijo", "hijo", "son", TableColumn::kSon},
};

MethodTable BranchesTable(CalendarDate date) {
  MethodTable table;
  table.method = &kBranchesMethod;
  table.date = date;
  for (int r = 1; r <= 12; ++r) {
    const BranchMeridian& data = kBranchMeridians[static_cast<std::size_t>(r - 1)];
    TableRow& row = table.rows[static_cast<std::size_t>(r - 1)];
    row.branch = r;
    row.points = {data.mother, data.son};
    row.members.Add("civilHours", TextValue(CivilHoursText(r)));
    row.members.Add("branch", BranchValue(r));
    row.members.Add("principalMeridian", CellValue(data.meridian));
    row.members.Add(kColumns[0].key, CellValue(data.mother));
    row.members.Add(kColumns[1].key, CellValue(data.son));
  }
  return table;
}

std::vector<std::string> BranchesLines(CalendarDate /*date*/) { return BranchMethodLines(); }

}  // namespace

const MethodDescriptor kBranchesMethod{'R',   "Ramas",       &kBranchMethodWindow, true,
                                       false, BranchesTable, BranchesLines,        kColumns};

std::array<BranchMethodRow, 12> BranchMethodRows() {
  std::array<BranchMethodRow, 12> rows;
  for (int r = 1; r <= 12; ++r) {
    const BranchMeridian& data = kBranchMeridians[r - 1];
    rows[r - 1] = {static_cast<BranchIndex>(r),
                   BranchName(r),
                   CivilHours(r),
                   data.meridian,
                   data.mother,
                   data.son};
  }
  return rows;
}

std::vector<std::string> BranchMethodLines() { return BranchMethodTableLines(BranchMethodRows()); }

std::vector<std::string> BranchMethodTableLines(const std::array<BranchMethodRow, 12>& rows) {
  std::vector<std::string> lines{"", std::string(kHeader)};
  for (const BranchMethodRow& row : rows) {
    lines.push_back("     " + row.civilHours + "    " + FormatInt(row.branch, 2) +
                    PadLeft(row.branchName, 5) + "     " + PadLeft(row.meridian, 10) +
                    "          " + PadLeft(row.motherPoint, 10) + "    " +
                    PadLeft(row.sonPoint, 10));
  }
  return lines;
}

}  // namespace horalux
