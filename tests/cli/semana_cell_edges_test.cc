// semana's cells at their exact width: a piece of eight columns stands
// whole, one of nine is broken at its blanks, and two pieces are joined only
// while they fit in eight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/semana/semana.h"

namespace horalux::cli {
namespace {

TEST(SemanaCell, APieceOfExactlyTheCellsTextWidthStandsWhole) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } kCases[] = {
      {"Gall 123", {"Gall 123"}},         // 8 columns: whole
      {"Gall 1234", {"Gall", "1234"}},    // 9: broken at its blank
      {"(Gall 40)", {"(Gall", "40)"}},    // 9, as the tables give it
      {"LI 1 (K)", {"LI 1 (K)"}},         // joined to exactly 8
      {"St 4 (B 6)", {"St 4", "(B 6)"}},  // joined would be 10
      {"LI 11 (K)", {"LI 11", "(K)"}},    // joined would be 9
      {"LI 1 (K 3)", {"LI 1", "(K 3)"}},  // joined would be 10
      {"H 7 (K 3, P 7)", {"H 7", "(K 3,", "P 7)"}},
      {"SI 3 (B 64,TW4)", {"SI 3 (B", "64,TW4)"}},
      {"Lu 7", {"Lu 7"}},
      {"", {""}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CellLines(c.text), c.lines) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace horalux::cli
