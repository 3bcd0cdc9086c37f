// Outside text in messages: controls and broken bytes never pass, whole
// UTF-8 characters always do.
#include "platform/quoting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace horalux {
namespace {

struct QuotingCase {
  std::string text;
  std::string safe;
};

TEST(QuotingTest, ReplacesControlsAndBrokenBytesKeepsCharacters) {
  const std::vector<QuotingCase> cases = {
      {"xterm-256color", "xterm-256color"},
      {"", ""},
      // A title-setting and a colouring escape, BEL, CR, LF, TAB, NUL, DEL.
      {"\x1b]2;PWNED\a\x1b[31mRED", "?]2;PWNED??[31mRED"},
      {"a\rb\nc\td", "a?b?c?d"},
      {std::string("a\0b", 3), "a?b"},
      {"a\x7f"
       "b",
       "a?b"},
      // C1 controls in UTF-8 (CSI is U+009B) and as single bytes.
      {"a\xc2\x9b"
       "31m",
       "a?31m"},
      {"a\xc2\x80\xc2\x9f", "a??"},
      {"\x9b"
       "31m",
       "?31m"},
      // Whole characters of two, three and four bytes stay; U+00A0 is no control.
      {"Ñandú", "Ñandú"},
      {"\xc2\xa0", "\xc2\xa0"},
      {"δt ΔT → €", "δt ΔT → €"},
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
      // Half a character, a lone continuation byte, overlong forms,
      // surrogates, past U+10FFFF, and bytes that begin nothing.
      {"\xc3", "?"},
      {"a\xc3"
       "b",
       "a?b"},
      {"\xe2\x82", "??"},
      {"\x80", "?"},
      {"\xc0\xaf", "??"},
      {"\xe0\x80\xaf", "???"},
      {"\xed\xa0\x80", "???"},
      {"\xf4\x90\x80\x80", "????"},
      {"\xff\xfe", "??"},
      // Each bound at its last accepted value and its first refused one:
      // the last C0 control and the blank; tilde and DEL; the first and last
      // C1 controls and U+00A0; the smallest two-byte character (U+0080 is a
      // control) against the overlong C1 BF; U+07FF; U+0800 against the
      // overlong E0 9F BF; U+D7FF against the first surrogate; U+10000
      // against the overlong F0 8F BF BF; U+10FFFF against F5, which begins
      // nothing.
      {"a\x1f"
       "b",
       "a?b"},
      {"a b", "a b"},
      {"a~b", "a~b"},
      {"\xc2\x80", "?"},
      {"\xc2\x9f", "?"},
      {"\xc1\xbf", "??"},
      {"\xdf\xbf", "\xdf\xbf"},
      {"\xe0\xa0\x80", "\xe0\xa0\x80"},
      {"\xe0\x9f\xbf", "???"},
      {"\xed\x9f\xbf", "\xed\x9f\xbf"},
      {"\xf0\x90\x80\x80", "\xf0\x90\x80\x80"},
      {"\xf0\x8f\xbf\xbf", "????"},
      {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
      {"\xf5\x80\x80\x80", "????"},
      {"\xe2\x82"
       "a",
       "??a"},
  };
  for (const QuotingCase& c : cases) {
    EXPECT_EQ(SafeText(c.text), c.safe) << testing::PrintToString(c.text);
  }
  EXPECT_EQ(Quoted("Ñ\x1b"), "«Ñ?»");
}

TEST(QuotingTest, CharacterLengthsFollowTheLeadByte) {
  const std::string text = "aÑ€\xf0\x9f\x98\x80\xc3";
  EXPECT_EQ(Utf8CharacterLength(text, 0), 1u);
  EXPECT_EQ(Utf8CharacterLength(text, 1), 2u);
  EXPECT_EQ(Utf8CharacterLength(text, 3), 3u);
  EXPECT_EQ(Utf8CharacterLength(text, 6), 4u);
  EXPECT_EQ(Utf8CharacterLength(text, 10), 1u);  // cut short at the end
  EXPECT_EQ(Utf8CharacterLength(text, 2), 1u);   // inside a character
}

TEST(QuotingTest, ColumnsCountCharactersNotBytes) {
  EXPECT_EQ(Utf8Columns(""), 0u);
  EXPECT_EQ(Utf8Columns("Día"), 3u);
  EXPECT_EQ(Utf8Columns("δt = 29 min."), 12u);
  EXPECT_EQ(Utf8Columns("aÑ€\xf0\x9f\x98\x80"), 4u);
}

// A terminal gives the wide characters of East Asian scripts two columns.
TEST(QuotingTest, WideCharactersTakeTwoColumns) {
  EXPECT_EQ(Utf8Columns("合谷"), 4u);
  EXPECT_EQ(Utf8Columns("LI4 Hegu 合谷"), 13u);
  EXPECT_EQ(Utf8Columns("神门 (太溪, 大陵)"), 17u);
  EXPECT_EQ(Utf8Columns("\xf0\xa0\x80\x80"), 2u);  // U+20000, past the BMP
  EXPECT_EQ(Utf8Columns("ＡＢ"), 4u);              // full-width forms
  EXPECT_EQ(Utf8Columns("\xe5\x90"), 1u);          // cut short: one, as a lead byte
}

}  // namespace
}  // namespace horalux
