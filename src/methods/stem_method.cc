// The Method of the Stems: a principal and an alternative point for each double hour.
#include "methods/stem_method.h"

#include "calendar/reals.h"
#include "calendar/stem_branch.h"
#include "methods/double_hours.h"

namespace horalux {
namespace {

struct PointPair {
  std::string_view firstHalf, secondHalf;
};

// By position in the sixty-step cycle: the texts FirstHalfPoint and
// SecondHalfPoint give. Parentheses mark complementary points, angle brackets
// the points that Orvantel proposes.
constexpr std::array<PointPair, 60> kStemPoints = {{
    {"               ", "Gall 38    "},      // 1
    {"Liv 2          ", "           "},      // 2
    {"               ", "SI 8       "},      // 3
    {"H 7 (K 3, P 7) ", "           "},      // 4
    {"               ", "TW 6       "},      // 5
    {"Sp 5           ", "Sp 1       "},      // 6
    {"               ", "           "},      // 7
    {"Lu 5           ", "Lu 10      "},      // 8
    {"               ", "           "},      // 9
    {"P 9            ", "K 3 (Sp 3) "},      // 10
    {"Gall 44        ", "           "},      // 11
    {"               ", "Liv 4      "},      // 12
    {"SI 2           ", "           "},      // 13
    {"               ", "H 3        "},      // 14
    {"St 43 (Gall 40)", "           "},      // 15
    {"               ", "P 5        "},      // 16
    {"LI 5           ", "LI 1       "},      // 17
    {"               ", "           "},      // 18
    {"B 54           ", "B 66       "},      // 19
    {"               ", "           "},      // 20
    {"TW 2           ", "Gall 41 (LI 4)"},   // 21
    {"Liv 1          ", "           "},      // 22
    {"               ", "SI 5       "},      // 23
    {"H 8            ", "           "},      // 24
    {"               ", "St 36      "},      // 25
    {"Sp 3 (Liv 3)   ", "           "},      // 26
    {"               ", "TW 10      "},      // 27
    {"Lu 8           ", "Lu 11      "},      // 28
    {"               ", "           "},      // 29
    {"K 10           ", "K 2        "},      // 30
    {"               ", "           "},      // 31
    {"P 8            ", "Liv 3 (Lu 9)"},     // 32
    {"SI 1           ", "           "},      // 33
    {"               ", "H 4        "},      // 34
    {"St 44          ", "           "},      // 35
    {"               ", "Sp 9       "},      // 36
    {"LI 3 (SI 4)    ", "           "},      // 37
    {"               ", "P 3        "},      // 38
    {"B 60           ", "B 67       "},      // 39
    {"               ", "           "},      // 40
    {"Gall 34        ", "Gall 43    "},      // 41
    {"               ", "           "},      // 42
    {"TW 3           ", "SI 3 (B 64,TW4)"},  // 43
    {"H 9            ", "           "},      // 44
    {"               ", "St 41      "},      // 45
    {"Sp 2           ", "           "},      // 46
    {"               ", "LI 11      "},      // 47
    {"Lu 9 (H 7)     ", "           "},      // 48
    {"               ", "TW 1       "},      // 49
    {"K 7            ", "< P 9>     "},      // 50
    {"               ", "<TW 2>     "},      // 51
    {"Liv 8          ", "< P 8>     "},      // 52
    {"               ", "<TW 3>     "},      // 53
    {"P 7            ", "<TW 4>     "},      // 54
    {"St 45          ", "< P 7>     "},      // 55
    {"               ", "<TW 6>     "},      // 56
    {"LI 2           ", "< P 5>     "},      // 57
    {"               ", "<TW10>     "},      // 58
    {"B 65 (St 42)   ", "< P 3>     "},      // 59
    {"               ", "K 1        "},      // 60
}};

constexpr bool StoredWidthsHold() {
  for (std::size_t i = 0; i < kStemPoints.size(); ++i) {
    const std::size_t position = i + 1;
    const std::size_t second = position == 21 ? 14 : position == 32 ? 12 : position == 43 ? 15 : 11;
    if (kStemPoints[i].firstHalf.size() != 15 || kStemPoints[i].secondHalf.size() != second) {
      return false;
    }
  }
  return true;
}
static_assert(StoredWidthsHold());

constexpr std::string_view kHeader =
    "  Hora civil    Rama   Tronco    Merid.Principal     Merid.Alternativo";
constexpr std::string_view kParenthesesNote =
    "  Los puntos entre parentesis deben ser punzados de forma complementaria";
constexpr std::string_view kBracketsNote = "  Los puntos entre < > son propuestos por el Orvantel";
// The two notes under the rows, as the record gives them.
constexpr std::string_view kNotes[] = {kParenthesesNote, kBracketsNote};

constexpr PointColumn kColumns[] = {
    {"principalPoint", "Merid.Principal", "principal", "principal", TableColumn::kPrincipal},
    {"alternativePoint", "Merid.Alternativo", "alternativo", "alternative",
     TableColumn::kAlternative},
};

MethodTable StemsTable(CalendarDate date) {
  const StemMethodTable stems = ComputeStemMethod(date);
  MethodTable table;
  table.method = &kStemsMethod;
  table.date = date;
  table.members.Add("dayStem", StemValue(stems.dayStem));
  table.members.Add("listsSwapped", FlagValue(stems.listsSwapped));
  table.members.Add("notes", CellsValue(kNotes));
  for (std::size_t k = 0; k < stems.rows.size(); ++k) {
    const StemMethodRow& r = stems.rows[k];
    TableRow& row = table.rows[k];
    row.branch = r.branch;
    row.points = {r.principal, r.alternative};
    row.members.Add("civilHours", TextValue(CivilHoursText(static_cast<int>(k) + 1)));
    row.members.Add("position", NumberValue(r.position));
    row.members.Add("branch", BranchValue(r.branch));
    row.members.Add("stem", StemValue(r.stem));
    row.members.Add(kColumns[0].key, CellValue(r.principal));
    row.members.Add(kColumns[1].key, CellValue(r.alternative));
  }
  return table;
}

}  // namespace

const MethodDescriptor kStemsMethod{'T', "Troncos", &kStemMethodWindow,
                                    // Its last note is not ended, so the window does not scroll.
                                    false, true, StemsTable, StemMethodLines, kColumns};

std::string_view FirstHalfPoint(int position) {
  return kStemPoints[static_cast<std::size_t>(CyclePlace(position, 60) - 1)].firstHalf;
}

std::string_view SecondHalfPoint(int position) {
  return kStemPoints[static_cast<std::size_t>(CyclePlace(position, 60) - 1)].secondHalf;
}

StemMethodTable ComputeStemMethod(CalendarDate date) {
  StemMethodTable table;
  table.dayStem = DayStemOf(date);
  // Days whose stems differ by 5 show the same positions, the lists swapped.
  table.listsSwapped = table.dayStem > 5;
  const std::int32_t base = 12 * ((table.listsSwapped ? table.dayStem - 5 : table.dayStem) - 1);
  for (int j = 1; j <= 12; ++j) {
    StemMethodRow& row = table.rows[static_cast<std::size_t>(j - 1)];
    row.position = base + j;
    row.branch = j;
    row.stem = CyclePlace(row.position, 10);
    row.civilHours = CivilHours(j);
    row.principal =
        table.listsSwapped ? SecondHalfPoint(row.position) : FirstHalfPoint(row.position);
    row.alternative =
        table.listsSwapped ? FirstHalfPoint(row.position) : SecondHalfPoint(row.position);
  }
  return table;
}

std::vector<std::string> StemMethodLines(CalendarDate date) {
  return StemMethodTableLines(ComputeStemMethod(date));
}

std::vector<std::string> StemMethodTableLines(const StemMethodTable& table) {
  std::vector<std::string> lines{"", std::string(kHeader)};
  for (const StemMethodRow& row : table.rows) {
    lines.push_back("     " + row.civilHours + "   " +
                    NumberAndName(row.branch, BranchName(row.branch)) + "  " +
                    NumberAndName(row.stem, StemName(row.stem)) + PadLeft(row.principal, 20) +
                    "  " + PadLeft(row.alternative, 20));
  }
  lines.emplace_back();
  for (std::string_view note : kNotes) lines.emplace_back(note);
  return lines;
}

}  // namespace horalux
