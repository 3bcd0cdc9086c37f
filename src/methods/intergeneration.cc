// Intergeneration: the points active in each 24-minute fifth of a double hour.
#include "methods/intergeneration.h"

#include "calendar/reals.h"
#include "methods/double_hours.h"
#include "platform/cp437.h"

namespace horalux {
namespace {

// The ten meridian groups by hour stem, then P and TW.
constexpr std::array<IntergenerationGroup, 12> kIntergenerationGroups = {{
    {"Gall", {"Gall 44", "SI 2", "St 43 (Gall40)", "LI 5", "B 54"}},
    {"Liv", {"Liv 1", "H 8", "Sp 3 (Liv3)", "Lu 8", "K 10"}},
    {"SI", {"SI 1", "St 44", "LI 3 (SI4)", "B 60", "Gall 34"}},
    {"H", {"H 9", "Sp 2", "Lu 9 (H7)", "K 7", "Liv 8"}},
    {"St", {"St 45", "LI 2", "B 65 (St42)", "Gall 38", "SI 8"}},
    {"Sp", {"Sp 1", "Lu 10", "K 3 (Sp3)", "Liv 4", "H 3"}},
    {"LI", {"LI 1", "B 66", "Gall 41 (LI4)", "SI 5", "St 36"}},
    {"Lu", {"Lu 11", "K 2", "Liv 3 (Lu9)", "H 4", "Sp 9"}},
    {"B", {"B 67", "Gall 43", "SI 3(B64,TW4)", "St 41", "LI 11"}},
    {"K", {"K 1", "Liv 2", "H 7 (K3,K7)", "Sp 5", "Lu 5"}},
    {"P", {"P 9", "P 8", "P 7", "P 5", "P 3"}},
    {"TW", {"TW 1", "TW 2", "TW 3 (TW4)", "TW 6", "TW 10"}},
}};
constexpr std::size_t kPGroup = 10;
constexpr std::size_t kTwGroup = 11;

}  // namespace

std::int32_t IntergenerationPosition(CalendarDate date, std::int32_t branch) {
  return Trunc(12.0 * (DayStemOf(date) - 1) + branch);
}

IntergenerationGroup IntergenerationGroupOf(std::int32_t position) {
  for (std::int32_t j = 0; j <= 4; ++j) {
    if (position == 10 + 22 * j) return kIntergenerationGroups[kPGroup];
    if (position == 21 + 22 * j) return kIntergenerationGroups[kTwGroup];
  }
  return kIntergenerationGroups[static_cast<std::size_t>(CyclePlace(position, 10) - 1)];
}

IntergenerationTable ComputeIntergeneration(CalendarDate date, std::int32_t branch,
                                            double localTimeCorrection) {
  IntergenerationTable table;
  table.branch = branch;
  table.position = IntergenerationPosition(date, branch);
  table.group = IntergenerationGroupOf(table.position);
  table.localTimeCorrection = localTimeCorrection;
  return table;
}

std::vector<std::string> IntergenerationLines(CalendarDate date, std::int32_t branch,
                                              double localTimeCorrection) {
  return IntergenerationTableLines(ComputeIntergeneration(date, branch, localTimeCorrection));
}

std::vector<std::string> IntergenerationTableLines(const IntergenerationTable& table) {
  std::string intervals;
  for (std::string_view interval : kIntergenerationIntervals) intervals += PadLeft(interval, 15);
  std::string points;
  for (std::string_view point : table.group.points) points += PadLeft(point, 15);
  return {Cp437("Meridianos activos en la rama [intervalos en min.]  Correción ") +
              FormatFixed(table.localTimeCorrection, 2, 0) + " min.",
          intervals, points};
}

}  // namespace horalux
