// Tests of text set in columns: padding and word wrap.
#include "cli/common/text_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace horalux::cli {
namespace {

TEST(TextColumnsTest, PadsByCharacters) {
  EXPECT_EQ(PadRight("mié", 5), "mié  ");
  EXPECT_EQ(PadRight("sábado", 3), "sábado");  // wider: as it is
}

TEST(TextColumnsTest, WrapsWordsAtTheWidth) {
  struct Case {
    std::vector<std::string> words;
    std::string first, next;
    std::size_t width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{}, "  ", "  ", 10, {"  "}},
      {{"uno", "dos"}, "  ", "  ", 10, {"  uno dos"}},
      // Nine columns fit nine; one more breaks (counted in characters).
      {{"uno", "dós", "x"}, "", "", 9, {"uno dós x"}},
      {{"uno", "dós", "xy"}, "", "", 9, {"uno dós", "xy"}},
      // A word longer than a line stands alone, after `next`.
      {{"a", "larguísimo", "b"}, "uso: ", "    ", 8, {"uso: a", "    larguísimo", "    b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapWords(c.words, c.first, c.next, c.width), c.lines) << c.first << c.width;
  }
  EXPECT_EQ(SplitAtBlanks("a  b "), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
}  // namespace horalux::cli
