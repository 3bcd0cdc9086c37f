// Tests of the keys decoded from a terminal's bytes.
#include "platform/key_decoder.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace horalux {
namespace {

using Kind = DecodedKey::Kind;

std::string KindName(Kind kind) {
  switch (kind) {
    case Kind::kKey:
      return "key";
    case Kind::kNoKey:
      return "no key";
    case Kind::kInterrupt:
      return "interrupt";
    case Kind::kIncomplete:
      return "incomplete";
  }
  return "?";
}

// What the device makes of `bytes` when no more come: each step with the
// line quiet for the whole sequence time, as after a real wait.
std::vector<std::string> KeysOnceQuiet(std::string_view bytes) {
  std::vector<std::string> steps;
  while (!bytes.empty()) {
    const DecodedKey decoded = DecodeKey(bytes, kSequenceMs);
    std::string step = KindName(decoded.kind);
    if (decoded.kind == Kind::kKey) step += " " + std::to_string(decoded.key);
    steps.push_back(step);
    if (decoded.length == 0) break;  // a wait after the quiet time would hang
    bytes.remove_prefix(decoded.length);
  }
  return steps;
}

TEST(KeyDecoderTest, EachSequenceGivesItsKeysOrNone) {
  struct Case {
    const char* name;
    std::string_view bytes;
    std::vector<std::string> steps;
  };
  using V = std::vector<std::string>;
  const Case cases[] = {
      {"letters and digits", "aZ7", V{"key 97", "key 90", "key 55"}},
      {"a NUL byte is a key", std::string_view("\0", 1), V{"key 0"}},
      {"Enter as CR, LF and keypad Enter", "\r\n\033OM", V{"key 13", "key 13", "key 13"}},
      {"Backspace as DEL and BS", "\x7f\b", V{"key 8", "key 8"}},
      {"Ctrl-C", "\003x", V{"interrupt", "key 120"}},
      {"lone Escape", "\033", V{"key 27"}},
      {"Escape then a letter", "\033a", V{"key 27", "key 97"}},
      {"Escape twice", "\033\033", V{"key 27", "key 27"}},
      {"arrows in normal mode", "\033[A\033[B\033[C\033[D",
       V{"no key", "no key", "no key", "no key"}},
      {"arrows in application mode", "\033OA\033OD", V{"no key", "no key"}},
      {"arrow with modifiers", "\033[1;5Cx", V{"no key", "key 120"}},
      {"F1 to F4 (SS3)", "\033OP\033OS", V{"no key", "no key"}},
      {"F5 and F12 (CSI ~)", "\033[15~\033[24~1", V{"no key", "no key", "key 49"}},
      {"Home, End, Delete, Page Down", "\033[H\033[F\033[3~\033[6~",
       V{"no key", "no key", "no key", "no key"}},
      {"keypad digits in application mode", "\033Op\033Oy", V{"key 48", "key 57"}},
      {"keypad operators", "\033Oj\033Ok\033Ol\033Om\033On\033Oo\033OX",
       V{"key 42", "key 43", "key 44", "key 45", "key 46", "key 47", "key 61"}},
      {"X10 mouse report with letters in it", "\033[M aBq", V{"no key", "key 113"}},
      {"X10 mouse report with high bytes", "\033[M\xff\xc3\xa1z", V{"no key", "key 122"}},
      {"SGR mouse press and release", "\033[<0;12;5M\033[<0;12;5m", V{"no key", "no key"}},
      {"bracketed paste: the marks go, the text stays", "\033[200~12\r\033[201~",
       V{"no key", "key 49", "key 50", "key 13", "no key"}},
      {"UTF-8 in CP437", "\xc3\xb1\xc3\x91\xe2\x96\x92", V{"key 164", "key 165", "key 177"}},
      {"UTF-8 outside CP437", "\xe2\x82\xac.", V{"no key", "key 46"}},
      {"four-byte UTF-8", "\xf0\x9f\x98\x80", V{"no key"}},
      {"a byte no character starts with", "\x80\xc0\xf5!",
       V{"no key", "no key", "no key", "key 33"}},
      {"a UTF-8 character broken off keeps the next byte",
       "\xc3"
       "a",
       V{"no key", "key 97"}},
      {"overlong forms of LF and Esc are no keys", "\xe0\x80\x8a\xf0\x80\x80\x9b",
       V{"no key", "no key", "no key", "no key", "no key", "no key", "no key"}},
      {"Escape [ alone, cut short", "\033[", V{"no key"}},
      {"Escape O alone, cut short", "\033O", V{"no key"}},
      {"X10 report cut short", "\033[M a", V{"no key"}},
      {"control sequence cut short", "\033[12;", V{"no key"}},
      {"UTF-8 cut short", "\xe2\x96", V{"no key"}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOnceQuiet(c.bytes), c.steps) << c.name;
}

TEST(KeyDecoderTest, AnUnfinishedSequenceWaitsOutTheRestOfItsTime) {
  struct Case {
    std::string_view bytes;
    int quietMs;
  };
  const Case cases[] = {
      {"\033", 0},     {"\033", 24}, {"\033[", 10}, {"\033[1;5", 0},  {"\033[M", 3},
      {"\033[M a", 0}, {"\033O", 0}, {"\xc3", 0},   {"\xe2\x96", 20}, {"\033[200", 0},
  };
  for (const Case& c : cases) {
    const DecodedKey decoded = DecodeKey(c.bytes, c.quietMs);
    EXPECT_EQ(decoded.kind, Kind::kIncomplete) << c.bytes;
    EXPECT_EQ(decoded.length, 0u) << c.bytes;
    EXPECT_EQ(decoded.waitMs, kSequenceMs - c.quietMs) << c.bytes;
  }
}

TEST(KeyDecoderTest, ACompleteKeyNeverWaitsAndTakesOnlyItsOwnBytes) {
  // A lone Esc waits for what may follow; a key followed by others does not.
  EXPECT_EQ(DecodeKey("a\033", 0).length, 1u);
  EXPECT_EQ(DecodeKey("\033[A\033", 0).length, 3u);
  EXPECT_EQ(DecodeKey("\033[M abc", 0).length, 6u);
  const DecodedKey utf8 = DecodeKey("\xc3\xb1rest", 0);
  EXPECT_EQ(utf8.kind, Kind::kKey);
  EXPECT_EQ(utf8.key, 164);
  EXPECT_EQ(utf8.length, 2u);
}

}  // namespace
}  // namespace horalux
