// The iCalendar form of `horalux cuando`: one timed event per opening of
// the plan (cut to the clinic's hours), in UTC so that every calendar
// program reads the same instant across the clock changes.
#include <cmath>
#include <new>
#include <string>

#include "calendar/reals.h"
#include "calendar/stem_branch.h"
#include "calendar/text_forms.h"
#include "cli/common/ical/ics_module.h"
#include "cli/common/off_screen_layout.h"
#include "cli/cuando/cuando_report.h"
#include "platform/cp437.h"
#include "platform/module_loader.h"
#include "platform/out_of_memory.h"
#include "platform/quoting.h"

namespace horalux::cli {
namespace {

constexpr unsigned kIcsHeapRoom = 2u << 20;  // bytes, several times what libical takes

// "20270111T142900Z": an RFC 5545 DATE-TIME in UTC.
std::string IcsUtc(UtcSeconds instant) {
  const std::string iso = IsoCivilTime(CivilFromSeconds(instant));  // 2027-01-11T14:29:00
  return iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2) + "T" + iso.substr(11, 2) +
         iso.substr(14, 2) + iso.substr(17, 2) + "Z";
}

std::string ClockWithOffset(const CubanWallTime& t) {
  return ExactClockText(t.wall) + " (" + OffsetText(t.offset.utcOffsetSeconds) + ")";
}

}  // namespace

std::string CuandoIcs(const CuandoReport& r, UtcSeconds stamp) {
  const CuandoAgenda& a = *r.agenda;
  IcsDocument document;
  document.productId = "-//Horalux//Aperturas de puntos 1.0//ES";
  document.name = "Aperturas - " + r.place.Label();
  document.stamp = stamp;
  const std::string where =
      r.place.locality != 0
          ? FormatInt(r.place.locality)
          : "lon" + FormatInt(std::llround(r.place.longitude.value_or(0) * 10000));
  for (const AgendaEntry& e : a.entries) {
    const PointOpening& o = e.opening;
    IcsEvent& event = document.events.emplace_back();
    event.uid = "horalux-" + PointCode(o.point) + "-" + std::string(1, o.method->letter) +
                std::to_string(static_cast<int>(o.column)) + "-" + std::to_string(e.start) + "-" +
                where + "@horalux";
    event.timed = true;
    event.start = IcsUtc(e.start);
    event.end = IcsUtc(e.end);
    event.summary = PointCode(o.point) + ": " + AgendaTable(e);
    event.description =
        "Tablas del " + DateText(o.tablesDate) + ", rama " + std::to_string(o.branch) + " " +
        std::string(BranchName(o.branch)) + ": " + Trim(Utf8FromCp437(o.cell)) + ". Horas " +
        (r.trueSunBasis ? "en sol verdadero " : "tabuladas ") +
        ExactClockText(e.times.tabulatedStart) + "-" + ExactClockText(e.times.tabulatedEnd) +
        "; en el reloj de " + r.place.ClockName() + " " + AgendaSpanText(e) + "; " +
        (a.hours ? "dentro del horario " : "") + "del " + DateText(e.wallStart.wall) + " " +
        ClockWithOffset(e.wallStart) + " al " + DateText(e.wallEnd.wall) + " " +
        ClockWithOffset(e.wallEnd) + ", " + std::to_string(e.MinutesInside()) + " min. (" +
        r.place.Label() + ").";
    if (a.warningMinutes) event.alarmMinutes = *a.warningMinutes;
  }
  const IcsModule& module = LoadModule<IcsModule>("horalux-ical");
  // libical does not check its allocations: room for them is made first.
  const HeapRoom room(kIcsHeapRoom);
  std::string text;
  if (!module.write(document, text)) throw std::bad_alloc();
  return text;
}

}  // namespace horalux::cli
