// The forms of the week of semana: text, JSON and its landscape pages.
#include <span>
#include <type_traits>

#include "cli/common/picture_sheet.h"
#include "cli/semana/semana.h"

namespace horalux::cli {
namespace {

Sheets WeekSheets(const Week& week) {
  Sheets sheets;
  sheets.pages = WeekSheet(week);
  sheets.names = PageNames(week.days.front().date, sheets.pages.size());
  sheets.title = "Horalux: " + WeekHeading(week).front();
  return sheets;
}

constexpr Form<Week> kForms[] = {
    {.format = Format::kText, .write = WriteWeekText},
    {.format = Format::kJson, .write = WriteWeekJson},
    {.format = Format::kPdf, .draw = WeekSheets},
    {.format = Format::kSvg, .draw = WeekSheets},
    {.format = Format::kPng, .draw = WeekSheets},
};
static_assert(WholeForms(kForms));

}  // namespace

std::span<const Form<Week>> FormsOf(std::type_identity<Week>) { return kForms; }

}  // namespace horalux::cli
