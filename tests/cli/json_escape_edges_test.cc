// The day's JSON writer's escapes, written out by hand (RFC 8259: every byte
// below 0x20 escaped, the short forms where JSON has them, DEL and UTF-8 as
// they are), in a text short enough to be read byte by byte and in one long
// enough to be read eight bytes at a time.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <sstream>
#include <string>

#include "cli/common/day_report.h"
#include "cli/common/json_writer.h"
#include "cli/common/text_writer.h"
#include "solar/solar_terms.h"

namespace horalux::cli {
namespace {

// The title of the Basic Data as the one-line JSON writes it.
std::string WrittenTitle(const std::string& title) {
  static const std::optional<SolarTermTable> table = SolarTermsInMemory(2026);
  static const Day day =
      ComputeDay(CalendarDate{15, 6, 2026}, 4, *table, {true, false, false, false}, {});
  DayBlocks blocks = LayOutDay(day);
  blocks.basicData.title = title;
  std::ostringstream out;
  WriteJsonReport(out, day, blocks, true);
  const std::string text = out.str();
  const std::string key = "\"basicData\":{\"title\":";
  const std::size_t from = text.find(key);
  if (from == std::string::npos) return "(no title) " + text.substr(0, 200);
  const std::size_t end = text.find("\",\"", from + key.size());
  return text.substr(from + key.size(), end + 1 - from - key.size());
}

TEST(JsonEscapes, ControlBytesQuotesAndBackslashes) {
  struct Case {
    std::string text;
    const char* written;
  };
  const Case cases[] = {
      {std::string(1, '\0'), R"("\u0000")"},
      {"\x01", R"("\u0001")"},
      {"\x1f", R"("\u001f")"},
      {"\x0b", R"("\u000b")"},  // vertical tab: no short form
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {"\"\\", R"("\"\\")"},
      {"\x7f", "\"\x7f\""},  // DEL needs no escape
      {" ", R"(" ")"},
      {"/", R"("/")"},
      {"ñ€", "\"ñ€\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(WrittenTitle(c.text), c.written);
    // The same past the first eight bytes, and at the end of a long text.
    const std::string inner(c.written + 1, std::strlen(c.written) - 2);
    EXPECT_EQ(WrittenTitle("abcdefghij" + c.text + "klmnopqrstu"),
              "\"abcdefghij" + inner + "klmnopqrstu\"");
    EXPECT_EQ(WrittenTitle("abcdefghijklmnop" + c.text), "\"abcdefghijklmnop" + inner + "\"");
  }
}

}  // namespace
}  // namespace horalux::cli
