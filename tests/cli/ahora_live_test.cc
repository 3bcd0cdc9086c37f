// `ahora --seguir`: what it refuses before taking the terminal, and the
// frame it writes each minute.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/ahora/ahora.h"
#include "cli/common/arguments.h"

namespace horalux::cli {
namespace {

// Tests the live view without a terminal, in two halves. Read sends words through ParseArguments
// and then ReadAhoraRequest, giving back either the request or the first refusal as a string.
// AhoraLiveFrame is called with a fixed instant and size, and its string is taken apart by Rows
// and measured by Columns.
std::variant<AhoraRequest, std::string> Read(std::vector<std::string> words) {
  // The program name goes in before any pointer is taken: inserting later would move the strings
  // and leave argv dangling.
  words.insert(words.begin(), "ahora");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const Parsed parsed = ParseArguments(kAhora, static_cast<int>(words.size()), argv.data());
  if (parsed.error) return *parsed.error;
  return ReadAhoraRequest(parsed.args);
}

TEST(AhoraLive, RefusesWhatALiveScreenCannotBe) {
  struct Case {
    std::vector<std::string> words;
    std::string said;
  };
  // `said` is a fragment, looked for anywhere in the refusal.
  for (const Case& c : {
           Case{{"4", "--punto", "IG 4"}, "--punto va con --seguir"},
           Case{{"4", "--seguir", "--punto", "Xx9"}, "--punto: punto desconocido: «Xx9»"},
           Case{{"4", "--seguir", "--fecha", "1/1/2027"}, "sin --fecha, --hora ni --segunda"},
           Case{{"4", "--seguir", "--hora", "10:00"}, "sin --fecha, --hora ni --segunda"},
           Case{{"4", "--seguir", "--formato", "json"}, "sin --formato ni --salida"},
       }) {
    const auto read = Read(c.words);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.said;
    EXPECT_NE(std::get<std::string>(read).find(c.said), std::string::npos)
        << std::get<std::string>(read);
  }
  // --punto may be repeated, and a name is read with or without its space.
  const auto read = Read({"4", "--seguir", "--punto", "IG 4", "--punto", "Lu7"});
  ASSERT_TRUE(std::holds_alternative<AhoraRequest>(read));
  EXPECT_EQ(std::get<AhoraRequest>(read).points.size(), 2u);
}

const CubanClock& Havana() {
  // Loaded once, on first use; the reference stays valid for later callers.
  static const std::optional<CubanClock> clock = [] {
    std::string error;
    std::optional<CubanClock> loaded = CubanClock::FromSystemDatabase(&error);
    if (!loaded) std::abort();
    return loaded;
  }();
  return *clock;
}

// The frame's rows, the escapes taken out.
std::vector<std::string> Rows(std::string frame) {
  std::vector<std::string> rows;
  std::string row;
  for (std::size_t k = 0; k < frame.size(); ++k) {
    // Skips to the escape's final byte, '@' to '~'. '[' lies in that range but only opens the
    // sequence, so it is passed over: in "\x1b[H" the skip ends on 'H'.
    if (frame[k] == '\x1b') {
      while (k < frame.size() && !(frame[k] >= '@' && frame[k] <= '~' && frame[k] != '[')) ++k;
      continue;
    }
    if (frame[k] == '\r') continue;
    if (frame[k] == '\n') {
      rows.push_back(row);
      row.clear();
      continue;
    }
    row += frame[k];
  }
  // The last row has no newline after it; a frame ending in one would yield an extra empty row and
  // break the count.
  rows.push_back(row);
  return rows;
}

// The columns a line takes on the terminal: a character each, two for the
// CJK ideographs of the points' names (U+4E00 to U+9FFF, three bytes from
// E4 to E9).
std::size_t Columns(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) {
    // Continuation bytes (10xxxxxx) add nothing: "í" (C3 AD) counts 1, "太" (E5 A4 AA) counts 2.
    if ((c & 0xC0) != 0x80) n += c >= 0xE4 && c <= 0xE9 ? 2 : 1;
  }
  return n;
}

TEST(AhoraLive, AFrameFillsTheTerminalExactly) {
  AhoraRequest request;
  request.locality = 4;
  request.follow = true;
  request.points = {*ReadPointName("LI4")};
  const UtcSeconds now = SecondsFromCivil({2027, 1, 11, 20, 41, 0});  // 15:41 in Cuba
  for (const auto& [columns, rows] : {std::pair{80, 43}, std::pair{100, 30}, std::pair{40, 10}}) {
    for (const bool colour : {true, false}) {
      const std::string frame =
          AhoraLiveFrame(request, now, Havana(), nullptr, columns, rows, colour);
      EXPECT_TRUE(frame.starts_with("\x1b[H"));
      // Without colour, no escape but the one that homes the cursor.
      if (!colour) {
        // The search starts at 1 to pass the homing escape at index 0.
        EXPECT_EQ(frame.find('\x1b', 1), std::string::npos);
      }
      const std::vector<std::string> lines = Rows(frame);
      // Must stop the test on failure, since front() and back() below need a row.
      ASSERT_EQ(lines.size(), static_cast<std::size_t>(rows));
      for (const std::string& line : lines)
        EXPECT_EQ(Columns(line), static_cast<std::size_t>(columns)) << line;
      // Cut to the width where it is narrower.
      const std::string heading = " Horalux: hora en vigor, 11/01/2027 15:41 en Cuba";
      const std::string keys = " q, Esc o Ctrl-C: salir.";
      // substr cuts bytes, which equal columns here because both texts are ASCII. The heading has
      // 49, so at 40 columns it ends in "15:4".
      EXPECT_TRUE(lines.front().starts_with(heading.substr(0, columns))) << lines.front();
      EXPECT_TRUE(lines.back().starts_with(keys.substr(0, columns))) << lines.back();
    }
  }
  const std::string text = AhoraLiveFrame(request, now, Havana(), nullptr, 100, 60, false);
  // Locality 4 is 29 minutes behind standard time: 15:41 is tabulated 15:12, minute 12 of 15-17.
  // That double hour ends at 17:00 tabulated, 17:29 on the clock, as the LI4 line says.
  EXPECT_NE(text.find("Hora doble en vigor:  15-17, rama 9 Shen, minuto 12 de 120"),
            std::string::npos);
  EXPECT_NE(text.find("LI4   en vigor hasta las 17:29 (T Troncos, Merid.Principal)"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace horalux::cli
