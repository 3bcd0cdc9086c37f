// The drawn formats (pdf, svg, png): a run draws the pages of each record it
// is handed through the drawing module as it comes, to the target
// (picture_output.h). A new drawn format is its PictureFormat in the
// drawing module, one writer here and its line of kFormatNames.
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calendar/text_forms.h"
#include "cli/ahora/ahora.h"
#include "cli/common/format_writer.h"
#include "cli/common/output_format.h"
#include "cli/common/picture_output.h"
#include "cli/common/picture_sheet.h"
#include "cli/semana/semana.h"
#include "cli/cuando/week_plan_sheet.h"

namespace horalux::cli {
namespace {

// Each record's pages drawn and written as they come (picture_output.h).
class PictureRun final : public FormatRun {
 public:
  PictureRun(const OutputTarget& target, drawing::PictureFormat format, Pace pace,
             std::string formatName, bool filePerPage)
      : output_(target, format, pace), target_(target), formatName_(std::move(formatName)),
        filePerPage_(filePerPage) {}

  // A day's sheet may take several pages; the document is named by the
  // dates asked.
  void Write(const InformeDay& d) override {
    std::vector<drawing::Page> pages = DaySheet(d.day, d.blocks, *d.clock);
    AddPages(pages, NamesOfPages(d.day.basic.date, pages.size()),
             "Horalux: hoja del día " + DateText(d.from) +
                 (d.inRange ? " al " + DateText(d.until) : ""));
  }
  void Write(const AhoraReport& report) override {
    output_.Add(HourSheet(report), PageName(report.hour.tablesDate),
                "Horalux: hora en vigor " + DateClockText(report.hour.clock.wall), 1);
  }
  void Write(const Week& week) override {
    std::vector<drawing::Page> pages = WeekSheet(week);
    AddPages(pages, NamesOfPages(week.days.front().date, pages.size()),
             "Horalux: " + WeekHeading(week).front());
  }
  // The plan, a week to a page.
  void Write(const CuandoReport& report) override {
    const WeekPlanSheets sheets = WeekPlanPages(report);
    AddPages(sheets.pages, sheets.names, "Horalux: " + sheets.pages.front().heading.front());
  }
  // Not offered: no picture writes it.
  void Write(const YearCalendar&) override { throw std::logic_error("no picture of a calendar"); }
  // A failure ends the drawing: the days still to come need not be computed.
  bool Broken() const override { return refusal_.has_value() || output_.Failed(); }

  int End() override {
    if (refusal_) return target_.io.Refuse(*refusal_);
    return output_.End();
  }

 private:
  // A day's sheet or a week may take more pages than the run could know
  // before they were laid out: where each page is a file, standard output
  // takes only one, refused before any is drawn.
  void AddPages(const std::vector<drawing::Page>& pages, const std::vector<std::string>& names,
                const std::string& title) {
    if (refusal_) return;
    pages_ += pages.size();
    refusal_ = CheckPictureTarget(formatName_, filePerPage_, target_, pages_);
    if (refusal_) return;
    for (std::size_t k = 0; k < pages.size(); ++k) output_.Add(pages[k], names[k], title, pages_);
  }

  // The pages of one date: its date, then "-2", "-3", ...
  static std::vector<std::string> NamesOfPages(CalendarDate date, std::size_t pages) {
    std::vector<std::string> names;
    for (std::size_t k = 0; k < pages; ++k) names.push_back(PageName(date, k));
    return names;
  }

  PictureOutput output_;
  OutputTarget target_;
  std::string formatName_;
  bool filePerPage_ = false;
  std::size_t pages_ = 0;  // handed so far
  std::optional<std::string> refusal_;
};

class PictureWriter final : public FormatWriter {
 public:
  PictureWriter(drawing::PictureFormat format, bool filePerPage)
      : format_(format), filePerPage_(filePerPage) {}

  bool Writes(Written what) const override {
    return what == Written::kDay || what == Written::kHour || what == Written::kWeek ||
           what == Written::kCuando;
  }
  // The clock's hours on the place's wall clock.
  bool RowClocks() const override { return true; }
  // The day's sheet.
  bool AllTablesByDefault() const override { return true; }
  bool TakesFile() const override { return true; }
  std::optional<std::string> TargetRefusal(const OutputTarget& target,
                                           std::size_t pages) const override {
    return CheckPictureTarget(FormatNameOf(*this), filePerPage_, target, pages);
  }
  std::unique_ptr<FormatRun> Begin(const OutputTarget& target, Pace pace) const override {
    return std::make_unique<PictureRun>(target, format_, pace, std::string(FormatNameOf(*this)),
                                        filePerPage_);
  }

 private:
  drawing::PictureFormat format_;
  bool filePerPage_;  // each page a file of its own, named by its date
};

}  // namespace

const FormatWriter& PdfWriter() {
  static const PictureWriter writer(drawing::PictureFormat::kPdf, false);
  return writer;
}

const FormatWriter& SvgWriter() {
  static const PictureWriter writer(drawing::PictureFormat::kSvg, true);
  return writer;
}

const FormatWriter& PngWriter() {
  static const PictureWriter writer(drawing::PictureFormat::kPng, true);
  return writer;
}

}  // namespace horalux::cli
