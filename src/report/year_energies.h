// Rows 9 to 11 of the Basic Data window: the polarity and element of the
// year's stem and branch, how the two elements stand to each other, and the
// climate and celestial energy level that dominate the year.
#pragma once

#include <cstdint>
#include <string_view>

#include "report/report_fragment.h"

namespace horalux {

// Elements in their cyclic order (Agua is followed by Madera); 0: none.
enum class Element : std::int32_t { kNone = 0, kMadera, kFuego, kTierra, kMetal, kAgua };

// Texts are UTF-8 here; the fragments carry them in CP437.
struct YearEnergies {
  std::string_view stemPolarity;  // "Yang" (odd) or "Yin" (even)
  std::string_view branchPolarity;
  Element stemElement = Element::kNone;
  Element branchElement = Element::kNone;
  std::string_view verdict;  // the balance of the two elements
  std::string_view climate;
  std::string_view energyLevel;
};

std::string_view ElementName(Element element);

// From the year's branch (1..12) and stem (1..10). A number out of range
// has no element, and the verdict then stays "no se ha evaluado".
YearEnergies ComputeYearEnergies(std::int32_t yearBranch, std::int32_t yearStem);

// Rows 9, 10 and 11 from column 3, none ended.
WindowFragments YearEnergiesFragments(const YearEnergies& energies);
// The same fragments added to the end of `out`.
void AppendYearEnergiesFragments(WindowFragments& out, const YearEnergies& energies);

}  // namespace horalux
