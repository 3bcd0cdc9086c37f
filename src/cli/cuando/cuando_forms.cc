// The forms of the openings of cuando: text, JSON, iCalendar and the week
// plan's pages, a week to a page.
#include <ostream>
#include <span>
#include <type_traits>

#include "calendar/wall_moment.h"
#include "cli/cuando/cuando_report.h"
#include "cli/cuando/week_plan_sheet.h"

namespace horalux::cli {
namespace {

// Stamped with the moment it is written.
void CuandoIcsForm(std::ostream& out, const CuandoReport& report) {
  out << CuandoIcs(report, SystemNow());
}

Sheets PlanSheets(const CuandoReport& report) {
  WeekPlanSheets plan = WeekPlanPages(report);
  std::string title = "Horalux: " + plan.pages.front().heading.front();
  return {
      .pages = std::move(plan.pages), .names = std::move(plan.names), .title = std::move(title)};
}

constexpr Form<CuandoReport> kForms[] = {
    {.format = Format::kText, .write = WriteCuandoText},
    {.format = Format::kJson, .write = WriteCuandoJson},
    {.format = Format::kIcs, .write = CuandoIcsForm},
    {.format = Format::kPdf, .draw = PlanSheets},
    {.format = Format::kSvg, .draw = PlanSheets},
    {.format = Format::kPng, .draw = PlanSheets},
};
static_assert(WholeForms(kForms));

}  // namespace

std::span<const Form<CuandoReport>> FormsOf(std::type_identity<CuandoReport>) { return kForms; }

}  // namespace horalux::cli
