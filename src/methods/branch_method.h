// The Method of the Branches: the fixed table of the twelve double hours with
// their principal meridian and the mother and son points. The same for every
// date and locality.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/julian_day.h"
#include "calendar/stem_branch.h"
#include "methods/method_table.h"
#include "platform/window_place.h"

namespace horalux {

struct BranchMethodRow {
  BranchIndex branch = 0;
  std::string_view branchName;
  std::string civilHours;        // "23- 1", " 1- 3", ...
  std::string_view meridian;     // stored with trailing blanks, 5 characters
  std::string_view motherPoint;  // 8 characters
  std::string_view sonPoint;     // 7 characters
};

std::array<BranchMethodRow, 12> BranchMethodRows();

// The window's interior lines as written (CP437): an empty line, the header
// and the twelve rows, each ended.
std::vector<std::string> BranchMethodTableLines(const std::array<BranchMethodRow, 12>& rows);
std::vector<std::string> BranchMethodLines();

// Its window, over the Basic Data and menu windows.
inline constexpr WindowPlace kBranchMethodWindow{1, 13, 80, 29, " Metodo de las Ramas "};

// Its entry in the method registry (methods/method_registry.h).
extern const MethodDescriptor kBranchesMethod;

}  // namespace horalux
