// Tests of code page 437 and its UTF-8 forms.
#include "platform/cp437.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace horalux {
namespace {

TEST(Cp437Test, EveryUpperHalfCharacterComesBackAsItsByte) {
  for (int code = 128; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    const std::string utf8 = Utf8Encode(UnicodeOfCp437(byte));
    EXPECT_EQ(Cp437(utf8), std::string(1, static_cast<char>(byte))) << code;
    EXPECT_EQ(Utf8FromCp437(std::string(1, static_cast<char>(byte))), utf8) << code;
  }
}

TEST(Cp437Test, EveryCellsGlyphAsUtf8) {
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    char written[3];
    const std::size_t length = CellUtf8Into(byte, written);
    EXPECT_EQ(std::string(written, length), Utf8Encode(UnicodeOfCp437(byte))) << code;
  }
}

TEST(Cp437Test, CodePointsOfEachLengthAreEncodedAndAppended) {
  for (const auto& [cp, utf8] : {std::pair<char32_t, std::string>{U'A', "A"},
                                 {U'\u00E9', "\xC3\xA9"},
                                 {U'\u2593', "\xE2\x96\x93"},
                                 {U'\U0001F600', "\xF0\x9F\x98\x80"}}) {
    EXPECT_EQ(Utf8Encode(cp), utf8);
    std::string appended = "x";
    AppendUtf8(appended, cp);
    EXPECT_EQ(appended, "x" + utf8);
  }
}

TEST(Cp437Test, AsciiRunsOfAnyLengthAroundOtherCharacters) {
  // Runs that end at every place within and across eight-byte words.
  for (std::size_t before = 0; before < 20; ++before) {
    for (std::size_t after = 0; after < 12; ++after) {
      const std::string head(before, 'a'), tail(after, 'z');
      EXPECT_EQ(Cp437(head + "\u00ED" + tail), head + "\xA1" + tail) << before << "," << after;
    }
  }
}

TEST(Cp437Test, CharactersOutsideTheCodePageBecomeAQuestionMark) {
  struct Case {
    const char* utf8;
    const char* cp437;
  };
  const Case cases[] = {
      {"\u20AC", "?"},                         // euro sign: not in the code page
      {"\u263A", "?"},                         // the glyph shown for byte 1 is not typed text
      {"x\U0001F600y", "x?y"},                 // four-byte form
      {"\u00A0\u2320\u25A0", "\xFF\xF4\xFE"},  // the lowest, a middle and the highest
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437(c.utf8), std::string(c.cp437)) << c.utf8;
}

}  // namespace
}  // namespace horalux
