// The ten stems and twelve branches: numbering, names, and the reduction of
// a count to a stem or branch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace horalux {

using StemIndex = std::int16_t;
using BranchIndex = std::int16_t;

// Name of stem 1..10 / branch 1..12; empty outside.
std::string_view StemName(int stem);
std::string_view BranchName(int branch);
// Their characters: 甲 for stem 1, 子 for branch 1; empty outside.
std::string_view StemHanzi(int stem);
std::string_view BranchHanzi(int branch);

// Sets each output only when its number is in range; others are untouched.
void StemBranchNames(StemIndex stem, BranchIndex branch, std::string& stemName,
                     std::string& branchName);

// Subtract 10 (12) while greater: counts of 1 and more give 1..10 (1..12).
std::int64_t ReduceToStem(std::int64_t count);
std::int64_t ReduceToBranch(std::int64_t count);
// The same reduction by any divisor.
std::int64_t ReduceBy(std::int64_t count, std::int64_t divisor);

}  // namespace horalux
