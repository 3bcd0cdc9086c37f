// The table the solver fills and the Basic Data report reads.
#pragma once

#include <array>

namespace horalux {

// Element e: the Julian day at which the sun reaches 285 + 15e degrees
// (less 360 above 360), early January of the year to early January of the next.
using SolarTermTable = std::array<double, 25>;

}  // namespace horalux
