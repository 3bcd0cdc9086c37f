// cuando's plan of openings laid out as week pages for the drawing module.
#include "cli/cuando/week_plan_sheet.h"

#include <algorithm>
#include <map>

#include "calendar/clinic_hours.h"
#include "calendar/text_forms.h"

namespace horalux::cli {
namespace {

constexpr int kMinutesPerDay = 24 * 60;
constexpr std::int64_t kWeekDays = 7;

// Seconds on the wall clock, as if it were UTC: a day is 86400 of them.
std::int64_t WallSeconds(const CubanWallTime& t) { return SecondsFromCivil(t.wall); }

// The day by the wall clock's own date, as a running number, so that consecutive dates differ by
// one and weeks can be stepped by adding 7.
std::int64_t DayOf(const CubanWallTime& t) {
  return DaysFromCivil(t.wall.year, t.wall.month, t.wall.day);
}

// Places the boxes of a day beside each other where they meet in time.
void SetLanes(std::vector<drawing::PlanBox*>& boxes) {
  // The grouping below looks only at how far earlier boxes reach, which is right only when they
  // come in order of start. Just the pointers are moved; the boxes keep their places in the plan.
  std::sort(boxes.begin(), boxes.end(), [](const drawing::PlanBox* a, const drawing::PlanBox* b) {
    return a->startMinute < b->startMinute;
  });
  std::size_t group = 0;
  // Below any start minute, so that the first box always opens a group; the close before it then
  // has nothing to do.
  int groupEnd = -1;
  std::vector<int> laneEnds;
  // Gives every box of the finished group the same number of lanes, and so the same width. It must
  // run before `group` and `laneEnds` are reset.
  const auto close = [&](std::size_t end) {
    for (std::size_t k = group; k < end; ++k) boxes[k]->lanes = static_cast<int>(laneEnds.size());
  };
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    drawing::PlanBox& box = *boxes[k];
    // A box that starts exactly when the group ends does not meet it and begins a new one.
    if (box.startMinute >= groupEnd) {
      close(k);
      group = k;
      laneEnds.clear();
    }
    // Takes the first lane already free at this start. With boxes 540-660, 600-720 and 660-780,
    // the first gets lane 0, the second lane 1 and the third lane 0 again; all three form one
    // group of 2 lanes, as the second box links them.
    std::size_t lane = 0;
    while (lane < laneEnds.size() && laneEnds[lane] > box.startMinute) ++lane;
    if (lane == laneEnds.size()) laneEnds.push_back(0);
    laneEnds[lane] = box.endMinute;
    box.lane = static_cast<int>(lane);
    groupEnd = std::max(groupEnd, box.endMinute);
  }
  // The last group has no later box to close it.
  close(boxes.size());
}

std::string ClockSpan(const CubanWallTime& a, const CubanWallTime& b) {
  return ExactClockText(a.wall) + "-" + ExactClockText(b.wall);
}

}  // namespace

// Requires r.agenda. Each week is built in turn: the columns and open hours, then the boxes, then
// their lanes, then the headings.
WeekPlanSheets WeekPlanPages(const CuandoReport& r) {
  const CuandoAgenda& a = *r.agenda;
  // The grid's rows: the hours of the week (the whole day without hours).
  int first = 0;
  int last = kMinutesPerDay;
  if (a.hours) {
    // The bounds start inverted so that the first span sets both. Spans of 480-720 and 840-1080
    // give a grid from 480 to 1080, the same for every day and page.
    first = kMinutesPerDay;
    last = 0;
    for (const auto& day : a.hours->days) {
      for (const ClinicSpan& s : day) {
        first = std::min(first, s.start);
        last = std::max(last, s.end);
      }
    }
  }
  // The first column is the day searched from, whatever its weekday; weeks are not aligned to
  // Monday.
  const std::int64_t firstDay = DayOf(r.from.clock);
  std::int64_t lastDay = firstDay;
  // Taken from the ends, so that an opening that runs past midnight brings in the page of its
  // second day.
  for (const AgendaEntry& e : a.entries) lastDay = std::max(lastDay, DayOf(e.wallEnd));

  std::string pointsText;
  for (const Point& p : a.points) pointsText += (pointsText.empty() ? "" : ", ") + PointCode(p);
  if (pointsText.empty()) pointsText = "todos los de las tablas";
  std::string tables;
  for (std::size_t m = 0; m < r.methods.size(); ++m) {
    if (r.methods[m]) tables += kMethods[m]->letter;
  }
  if (r.intergeneration) tables += 'I';

  WeekPlanSheets sheets;
  // Runs at least once, as lastDay is never before firstDay. A week without openings between two
  // that have them also gets its page.
  for (std::int64_t week = firstDay; week <= lastDay; week += kWeekDays) {
    drawing::Page page;
    page.landscape = true;
    drawing::WeekPlan plan;
    plan.firstMinute = first;
    plan.lastMinute = last;
    for (std::int64_t d = 0; d < kWeekDays; ++d) {
      const std::size_t column = static_cast<std::size_t>(d);
      // As a civil date: a week may run past the last year the tables have.
      plan.days[column] = std::string(WeekdayAbbreviation(WeekdayOfDays(week + d))) + " " +
                          DateText(CivilFromDays(week + d));
      if (a.hours) {
        for (const ClinicSpan& s :
             a.hours->days[static_cast<std::size_t>(WeekdayOfDays(week + d))]) {
          plan.open[column].push_back({s.start, s.end});
        }
      } else {
        plan.open[column].push_back({0, kMinutesPerDay});
      }
    }
    // Each opening in the columns whose rows it meets: cut at the grid's
    // edges (midnight, without hours).
    for (const AgendaEntry& e : a.entries) {
      const std::int64_t start = WallSeconds(e.wallStart);
      // The elapsed length is added to the start instead of reading wallEnd, so a clock change
      // inside the opening neither stretches nor shrinks the box. Its label still shows both
      // wall-clock times.
      const std::int64_t end = start + (e.end - e.start);
      for (std::int64_t d = 0; d < kWeekDays; ++d) {
        // An opening is tried against each day and cut to its rows. Without hours, one from 23:00
        // to 01:00 gives a box of 1380-1440 in one column and one of 0-60 in the next, both with
        // the same text.
        const std::int64_t midnight = (week + d) * 86400;
        const std::int64_t top = midnight + first * 60;
        const std::int64_t bottom = midnight + last * 60;
        const std::int64_t from = std::max(start, top);
        const std::int64_t to = std::min(end, bottom);
        if (from >= to) continue;
        drawing::PlanBox box;
        box.day = static_cast<int>(d);
        box.startMinute = static_cast<int>((from - midnight) / 60);
        // The end is rounded up and the start down, so the box covers the whole opening: an end at
        // 11:29:20 gives minute 690, one at 11:29:00 gives 689.
        box.endMinute = static_cast<int>((to - midnight + 59) / 60);
        // The table's method and column on lines of their own: the boxes are narrow.
        const std::string table = AgendaTable(e);
        const std::size_t comma = table.find(", ");
        box.lines = {PointCode(e.opening.point), table.substr(0, comma)};
        if (comma != std::string::npos) box.lines.push_back(table.substr(comma + 2));
        box.lines.push_back(ClockSpan(e.wallStart, e.wallEnd));
        // The whole interval is added when the hours cut it, and for every fifth, whose double
        // hour the box would not show otherwise.
        if (e.start != e.times.start || e.end != e.times.end || e.opening.fifth != 0) {
          box.lines.push_back("(" + AgendaSpanText(e) + ")");
        }
        plan.boxes.push_back(std::move(box));
      }
    }
    // These pointers lead into plan.boxes, so they are taken only after the last box is in: a
    // later push_back could move the boxes and leave the pointers dangling.
    std::map<int, std::vector<drawing::PlanBox*>> byDay;
    for (drawing::PlanBox& box : plan.boxes) byDay[box.day].push_back(&box);
    for (auto& [day, boxes] : byDay) SetLanes(boxes);
    plan.legend =
        "Cada caja: el punto, su tabla y su hora en el reloj de " + r.place.ClockName() +
        " (entre paréntesis, la hora doble o el quinto entero cuando el horario la corta)."
        " Sombreado: fuera del horario.";
    const CivilDateTime from = CivilFromDays(week);
    const CivilDateTime to = CivilFromDays(week + kWeekDays - 1);
    page.heading.push_back("Plan de aperturas del " + DateText(from) + " al " + DateText(to));
    page.heading.push_back((r.place.locality != 0 ? "Localidad " : "") + r.place.Label() +
                           " · δt = " + CorrectionText(r.correction) + " min. · reloj de " +
                           r.place.ClockName() +
                           " · horario: " + (a.hours ? a.hours->text : std::string("todo el día")));
    page.heading.push_back("Puntos: " + pointsText + " · tablas " + tables);
    // The plan is moved from here on, so the lanes and the legend must be set before this.
    page.plan = std::move(plan);
    sheets.pages.push_back(std::move(page));
    // Pushed together with the page, so that names[k] stays the first date of pages[k].
    sheets.names.push_back(IsoDate(from));
  }
  return sheets;
}

}  // namespace horalux::cli
