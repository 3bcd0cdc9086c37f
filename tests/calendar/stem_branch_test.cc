// Tests of the stems' and branches' names and the reduction of counts.
#include "calendar/stem_branch.h"

#include <gtest/gtest.h>

namespace horalux {
namespace {

TEST(StemBranchNames, NamesValidNumbers) {
  std::string stem, branch;
  StemBranchNames(1, 1, stem, branch);
  EXPECT_EQ(stem, "Xia");
  EXPECT_EQ(branch, "Zi");
  StemBranchNames(10, 12, stem, branch);
  EXPECT_EQ(stem, "Gui");
  EXPECT_EQ(branch, "Hai");
  StemBranchNames(5, 7, stem, branch);
  EXPECT_EQ(stem, "Wu");
  EXPECT_EQ(branch, "Wu");
}

TEST(StemBranchNames, LeavesAnOutOfRangeOutputUntouched) {
  struct Case {
    int stem, branch;
    const char* stemOut;
    const char* branchOut;
  };
  for (Case c : {Case{0, 3, "old", "Yin"}, Case{11, 12, "old", "Hai"}, Case{2, 0, "Yi", "old"},
                 Case{9, 13, "Ren", "old"}}) {
    std::string stem = "old", branch = "old";
    StemBranchNames(static_cast<StemIndex>(c.stem), static_cast<BranchIndex>(c.branch), stem,
                    branch);
    EXPECT_EQ(stem, c.stemOut) << c.stem << "," << c.branch;
    EXPECT_EQ(branch, c.branchOut) << c.stem << "," << c.branch;
  }
}

TEST(Reduce, GivesTheCyclePosition) {
  struct Case {
    long long position, stem, branch;
  };
  for (Case c : {Case{1, 1, 1}, Case{10, 10, 10}, Case{12, 2, 12}, Case{60, 10, 12}, Case{61, 1, 1},
                 Case{49675, 5, 7}}) {
    EXPECT_EQ(ReduceToStem(c.position), c.stem) << c.position;
    EXPECT_EQ(ReduceToBranch(c.position), c.branch) << c.position;
  }
  EXPECT_EQ(ReduceBy(27, 9), 9);  // a multiple gives the divisor, never 0
  EXPECT_EQ(ReduceBy(30, 6), 6);
  EXPECT_EQ(ReduceBy(0, 10), 0);  // counts below 1 are left as they are
}

}  // namespace
}  // namespace horalux
