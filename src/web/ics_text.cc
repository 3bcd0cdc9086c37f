// The iCalendar module of the browser build, where libical is not: the same
// VCALENDAR text libical writes for the calendar's events (its property
// order, its escaping of TEXT values, its folding of long lines), so that
// the file the page offers equals `calendario --formato ics`.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <new>
#include <string>
#include <string_view>

#include "cli/common/ical/ics_module.h"
#include "platform/module_loader.h"

namespace horalux::cli {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// libical's longest line, in bytes, counting the blank that begins a
// continuation.
constexpr std::size_t kMaxLine = 75;

// A TEXT value: backslash, comma, semicolon and line ends escaped.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case ',':
        out += "\\,";
        break;
      case ';':
        out += "\\;";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Where the next folded piece of `rest` ends: all of it when short, else
// after the last ';', ':' or blank within the line, else at a character's
// first byte.
std::size_t PieceLength(std::string_view rest) {
  if (rest.size() < kMaxLine) return rest.size();
  for (std::size_t k = kMaxLine - 2; k > 0; --k) {
    if (rest[k] == ';' || rest[k] == ':' || rest[k] == ' ') return k + 1;
  }
  for (std::size_t k = kMaxLine - 1; k > 0; --k) {
    const auto byte = static_cast<unsigned char>(rest[k]);
    if ((byte & 0x80) == 0 || (byte & 0xC0) == 0xC0) return k;
  }
  return kMaxLine - 1;
}

// libical folds a property with its line end: a line of 73 bytes or more
// is folded, and the end goes with the last piece.
void AddLine(std::string& text, std::string_view line) {
  std::string whole(line);
  whole += kLineEnd;
  std::string_view rest = whole;
  bool first = true;
  while (!rest.empty()) {
    const std::size_t length = PieceLength(rest);
    if (!first) text += kLineEnd, text += ' ';
    first = false;
    text += rest.substr(0, length);
    rest.remove_prefix(length);
  }
}

std::string Stamp(std::int64_t seconds) {
  const std::time_t at = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&at, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

bool WriteIcsInto(const IcsDocument& document, std::string& text) noexcept {
  try {
    text.clear();
    AddLine(text, "BEGIN:VCALENDAR");
    AddLine(text, "VERSION:2.0");
    AddLine(text, "PRODID:" + Escaped(document.productId));
    AddLine(text, "CALSCALE:GREGORIAN");
    if (!document.name.empty()) AddLine(text, "X-WR-CALNAME:" + Escaped(document.name));
    const std::string stamp = Stamp(document.stamp);
    for (const IcsEvent& event : document.events) {
      AddLine(text, "BEGIN:VEVENT");
      AddLine(text, "UID:" + Escaped(event.uid));
      AddLine(text, "DTSTAMP:" + stamp);
      AddLine(text, "DTSTART;VALUE=DATE:" + event.start);
      AddLine(text, "DTEND;VALUE=DATE:" + event.end);
      AddLine(text, "SUMMARY:" + Escaped(event.summary));
      AddLine(text, "DESCRIPTION:" + Escaped(event.description));
      AddLine(text, "TRANSP:TRANSPARENT");
      AddLine(text, "END:VEVENT");
    }
    AddLine(text, "END:VCALENDAR");
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

constexpr IcsModule kIcsModule{&WriteIcsInto};

}  // namespace
}  // namespace horalux::cli

HORALUX_MODULE(horalux_ical_module, "horalux-ical", horalux::cli::kIcsModule);
