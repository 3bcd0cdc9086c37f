// What the calendar asks of the iCalendar module (horalux-ical.so, libical):
// the events as plain data in, the RFC 5545 text out. The module alone
// links libical, so that only a run that writes iCalendar loads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace horalux::cli {

// One all-day event: the change day (`start`) and the day after it
// (`end`, exclusive), each "YYYYMMDD" (RFC 5545 DATE, four-digit years), and
// its texts. A timed one: `start` and `end` instants in UTC,
// "YYYYMMDDTHHMMSSZ", with an alarm that many minutes before when given.
struct IcsEvent {
  std::string uid;
  std::string start;
  std::string end;
  std::string summary;
  std::string description;
  bool timed = false;
  int alarmMinutes = -1;  // none when negative
};

struct IcsDocument {
  std::string productId;
  std::string name;        // X-WR-CALNAME, the name calendar programs show; none when empty
  std::int64_t stamp = 0;  // DTSTAMP of the events, seconds since 1970 UTC
  std::vector<IcsEvent> events;
};

struct IcsModule {
  // The VCALENDAR with one transparent VEVENT per event, CR LF line ends,
  // into `text`; false when libical ran out of memory.
  bool (*write)(const IcsDocument& document, std::string& text) noexcept;
};

}  // namespace horalux::cli
