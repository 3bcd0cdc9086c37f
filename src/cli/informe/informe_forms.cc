// The forms of a day of informe: text (a range's days under headings with
// their dates), JSON (a range's days one to a line: JSON Lines) and the
// day's sheet.
#include <ostream>
#include <span>
#include <string>
#include <type_traits>

#include "calendar/text_forms.h"
#include "cli/common/json_writer.h"
#include "cli/common/picture_sheet.h"
#include "cli/common/text_writer.h"
#include "cli/informe/informe.h"
#include "platform/quoting.h"

namespace horalux::cli {
namespace {

void DayText(std::ostream& out, const InformeDay& d) {
  if (d.index == 0) WriteDefaultLocality(out, d.day.place);
  if (d.inRange) {
    const std::string heading = "Día " + DateText(d.day.basic.date);
    if (d.index > 0) out << '\n';
    // Underlined in characters: the í is two bytes.
    out << heading << '\n' << std::string(Utf8Columns(heading), '#') << "\n\n";
  }
  WriteText(out, d.blocks);
}

void DayJson(std::ostream& out, const InformeDay& d) {
  WriteJsonReport(out, d.day, d.blocks, d.inRange);
}

// A day's sheet may take several pages; the document is named by the dates
// asked.
Sheets DaySheets(const InformeDay& d) {
  Sheets sheets;
  sheets.pages = DaySheet(d.day, d.blocks, *d.clock);
  sheets.names = PageNames(d.day.basic.date, sheets.pages.size());
  sheets.title =
      "Horalux: hoja del día " + DateText(d.from) + (d.inRange ? " al " + DateText(d.until) : "");
  return sheets;
}

constexpr Form<InformeDay> kForms[] = {
    {.format = Format::kText, .write = DayText}, {.format = Format::kJson, .write = DayJson},
    {.format = Format::kPdf, .draw = DaySheets}, {.format = Format::kSvg, .draw = DaySheets},
    {.format = Format::kPng, .draw = DaySheets},
};
static_assert(WholeForms(kForms));

}  // namespace

std::span<const Form<InformeDay>> FormsOf(std::type_identity<InformeDay>) { return kForms; }

}  // namespace horalux::cli
