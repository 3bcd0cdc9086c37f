// The forms of a year's calendar: text, JSON and iCalendar (refused for a
// year whose change days pass 9999).
#include <ostream>
#include <span>
#include <type_traits>

#include "calendar/wall_moment.h"
#include "cli/calendario/calendario.h"

namespace horalux::cli {
namespace {

// Stamped with the moment it is written.
void CalendarIcsForm(std::ostream& out, const YearCalendar& calendar) {
  out << CalendarIcs(calendar, SystemNow());
}

constexpr Form<YearCalendar> kForms[] = {
    {.format = Format::kText, .write = WriteCalendarText},
    {.format = Format::kJson, .write = WriteCalendarJson},
    {.format = Format::kIcs, .write = CalendarIcsForm, .refusal = IcsRefusal},
};
static_assert(WholeForms(kForms));

}  // namespace

std::span<const Form<YearCalendar>> FormsOf(std::type_identity<YearCalendar>) { return kForms; }

}  // namespace horalux::cli
