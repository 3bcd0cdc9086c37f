// The ten stems and twelve branches: numbering, names and reduction of a count.
#include "calendar/stem_branch.h"

#include <array>

namespace horalux {
namespace {
constexpr std::array<std::string_view, 10> kStems = {"Xia", "Yi",   "Bing", "Ding", "Wu",
                                                     "Ji",  "Geng", "Xin",  "Ren",  "Gui"};
constexpr std::array<std::string_view, 12> kBranches = {"Zi", "Chou", "Yin",  "Mao", "Chen", "Si",
                                                        "Wu", "Wei",  "Shen", "You", "Xu",   "Hai"};
constexpr std::array<std::string_view, 10> kStemHanzi = {"甲", "乙", "丙", "丁", "戊",
                                                         "己", "庚", "辛", "壬", "癸"};
constexpr std::array<std::string_view, 12> kBranchHanzi = {"子", "丑", "寅", "卯", "辰", "巳",
                                                           "午", "未", "申", "酉", "戌", "亥"};
}  // namespace

std::string_view StemHanzi(int stem) {
  return stem >= 1 && stem <= 10 ? kStemHanzi[stem - 1] : std::string_view{};
}

std::string_view BranchHanzi(int branch) {
  return branch >= 1 && branch <= 12 ? kBranchHanzi[branch - 1] : std::string_view{};
}

std::string_view StemName(int stem) {
  return stem >= 1 && stem <= 10 ? kStems[stem - 1] : std::string_view{};
}

std::string_view BranchName(int branch) {
  return branch >= 1 && branch <= 12 ? kBranches[branch - 1] : std::string_view{};
}

void StemBranchNames(StemIndex stem, BranchIndex branch, std::string& stemName,
                     std::string& branchName) {
  if (stem >= 1 && stem <= 10) stemName = StemName(stem);
  if (branch >= 1 && branch <= 12) branchName = BranchName(branch);
}

std::int64_t ReduceBy(std::int64_t count, std::int64_t divisor) {
  // Same result as subtracting while greater, without the long walk.
  if (count <= divisor) return count;
  return (count - 1) % divisor + 1;
}

std::int64_t ReduceToStem(std::int64_t count) { return ReduceBy(count, 10); }
std::int64_t ReduceToBranch(std::int64_t count) { return ReduceBy(count, 12); }

}  // namespace horalux
