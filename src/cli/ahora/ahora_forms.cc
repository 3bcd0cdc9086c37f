// The forms of the hour in force of ahora: text, JSON and the hour's sheet.
#include <span>
#include <type_traits>

#include "calendar/text_forms.h"
#include "cli/ahora/ahora.h"
#include "cli/common/picture_sheet.h"

namespace horalux::cli {
namespace {

Sheets HourSheets(const AhoraReport& report) {
  return {.pages = {HourSheet(report)},
          .names = {PageName(report.hour.tablesDate)},
          .title = "Horalux: hora en vigor " + DateClockText(report.hour.clock.wall)};
}

constexpr Form<AhoraReport> kForms[] = {
    {.format = Format::kText, .write = WriteAhoraText},
    {.format = Format::kJson, .write = WriteAhoraJson},
    {.format = Format::kPdf, .draw = HourSheets},
    {.format = Format::kSvg, .draw = HourSheets},
    {.format = Format::kPng, .draw = HourSheets},
};
static_assert(WholeForms(kForms));

}  // namespace

std::span<const Form<AhoraReport>> FormsOf(std::type_identity<AhoraReport>) { return kForms; }

}  // namespace horalux::cli
