// The iCalendar module: libical writes the calendar's events.
#include "cli/common/ical/ics_module.h"

#include <libical/ical.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "platform/module_loader.h"

namespace horalux::cli {
namespace {

// Freeing a component also frees the properties and components attached to it, so only the
// calendar at the root needs an owner.
struct ComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

// Builds the whole calendar as a libical tree, then turns it into text in one step. A null from a
// checked libical call becomes bad_alloc, which WriteIcsInto reports as false.
std::string WriteIcs(const IcsDocument& document) {
  // The null pointer ends the variable argument list; without it libical would read on past the
  // last property.
  std::unique_ptr<icalcomponent, ComponentFree> ics(
      icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                          icalproperty_new_prodid(document.productId.c_str()),
                          icalproperty_new_calscale("GREGORIAN"), static_cast<void*>(nullptr)));
  if (!ics) throw std::bad_alloc();
  if (!document.name.empty()) {
    icalproperty* name = icalproperty_new_x(document.name.c_str());
    if (!name) throw std::bad_alloc();
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(ics.get(), name);
  }
  // One DTSTAMP in UTC serves every event; the 0 makes it a date with a time, not a date alone.
  const icaltimetype dtstamp = icaltime_from_timet_with_zone(static_cast<time_t>(document.stamp), 0,
                                                             icaltimezone_get_utc_timezone());
  for (const IcsEvent& item : document.events) {
    icalcomponent* event = icalcomponent_new_vevent();
    if (!event) throw std::bad_alloc();
    // Attached before it is filled, so that a throw further down frees the event together with the
    // calendar. The alarm is treated the same way.
    icalcomponent_add_component(ics.get(), event);
    icalcomponent_add_property(event, icalproperty_new_uid(item.uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(dtstamp));
    // libical's own dates stop at 3000 (later ones come out as 00000000);
    // from their text they take any four-digit year.
    const std::string kind = item.timed ? ":" : ";VALUE=DATE:";
    // An all-day event gives "DTSTART;VALUE=DATE:19960204" and "DTEND;VALUE=DATE:19960205"; a
    // timed one has just a colon before its instant.
    for (const std::string& property : {"DTSTART" + kind + item.start, "DTEND" + kind + item.end}) {
      icalproperty* date = icalproperty_new_from_string(property.c_str());
      if (!date) throw std::bad_alloc();
      icalcomponent_add_property(event, date);
    }
    icalcomponent_add_property(event, icalproperty_new_summary(item.summary.c_str()));
    icalcomponent_add_property(event, icalproperty_new_description(item.description.c_str()));
    // Transparent events do not mark the time as busy in a calendar program.
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    if (item.alarmMinutes >= 0) {
      icalcomponent* alarm = icalcomponent_new_valarm();
      if (!alarm) throw std::bad_alloc();
      icalcomponent_add_component(event, alarm);
      icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
      // The minus sign puts the alarm before the start: 15 gives "TRIGGER:-PT15M", and 0 rings at
      // the start itself.
      const std::string trigger = "TRIGGER:-PT" + std::to_string(item.alarmMinutes) + "M";
      icalproperty* when = icalproperty_new_from_string(trigger.c_str());
      if (!when) throw std::bad_alloc();
      icalcomponent_add_property(alarm, when);
      // RFC 5545 requires a description in a display alarm; the event's summary serves as the text
      // shown.
      icalcomponent_add_property(alarm, icalproperty_new_description(item.summary.c_str()));
    }
  }
  // The _r form hands over a buffer the caller must free, and the pointer does so even if copying
  // it into the string throws.
  const std::unique_ptr<char, decltype(&std::free)> text(icalcomponent_as_ical_string_r(ics.get()),
                                                         &std::free);
  if (!text) throw std::bad_alloc();
  return std::string(text.get());
}

// Nothing thrown leaves the module: it may run on another C++ runtime than
// its caller (module_loader.h).
bool WriteIcsInto(const IcsDocument& document, std::string& text) noexcept {
  try {
    // Assigned only once the text is complete, so a false return leaves the caller's string as it
    // was.
    text = WriteIcs(document);
    return true;
  } catch (const std::bad_alloc&) {
    // Only bad_alloc is turned into a result. Another exception would end the program at noexcept,
    // so failures added to WriteIcs should keep to this type.
    return false;
  }
}

constexpr IcsModule kIcsModule{&WriteIcsInto};

}  // namespace
}  // namespace horalux::cli

// Stands outside the namespaces, hence the full name of the table.
HORALUX_MODULE(horalux_ical_module, "horalux-ical", horalux::cli::kIcsModule);
