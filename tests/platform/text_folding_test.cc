// The folding both name readers share: what matches what, byte for byte.
#include "platform/text_folding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace horalux {
namespace {

TEST(TextFoldingTest, CaseAccentsAndSeparatorsFold) {
  struct Case {
    std::string_view text;
    std::string_view folded;
    std::string_view withoutBlanks;
  };
  const Case kCases[] = {
      {"Camagüey", "camaguey", "camaguey"},
      {"RIÑÓN 7", "rinon 7", "rinon7"},
      {"ÁÉÍÓÚÜÑ", "aeiouun", "aeiouun"},
      {"Hégǔ", "hegu", "hegu"},
      {"Lǚ-ā.ē_ī\tō", "lu a e i o", "luaeio"},
      {"Ciudad de La Habana", "ciudad de la habana", "ciudaddelahabana"},
      {"", "", ""},
      // Letters with no plain form, and broken UTF-8, pass unchanged.
      {"ç€", "ç€", "ç€"},
      {"a\xc3", "a\xc3", "a\xc3"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(FoldAccents(c.text), c.folded) << c.text;
    EXPECT_EQ(FoldedWithoutBlanks(c.text), c.withoutBlanks) << c.text;
  }
}

TEST(TextFoldingTest, EditDistanceCountsInsertionsDeletionsAndReplacements) {
  struct Case {
    std::string_view a, b;
    std::size_t distance;
  };
  const Case kCases[] = {
      {"", "", 0},
      {"", "abc", 3},
      {"abc", "", 3},
      {"santiago", "santiago", 0},
      {"santigo", "santiago", 1},
      {"santiagoo", "santiago", 1},
      {"camaguei", "camaguey", 1},
      {"ab", "ba", 2},
      {"kitten", "sitting", 3},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(EditDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
    EXPECT_EQ(EditDistance(c.b, c.a), c.distance) << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace horalux
