// The drawn formats (pdf, svg, png): a run collects the page of each record
// it is handed and ends by drawing them through the drawing module to the
// target (picture_output.h). A new drawn format is its PictureFormat in the
// drawing module, one writer here and its line of kFormatNames.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calendar/text_forms.h"
#include "cli/ahora.h"
#include "cli/format_writer.h"
#include "cli/output_format.h"
#include "cli/picture_output.h"
#include "cli/picture_sheet.h"
#include "cli/semana.h"
#include "cli/week_plan_sheet.h"

namespace horalux::cli {
namespace {

class PictureRun final : public FormatRun {
 public:
  PictureRun(const OutputTarget& target, drawing::PictureFormat format)
      : target_(target), format_(format) {}

  // One page per day; the document is named by the dates asked.
  void Write(const InformeDay& d) override {
    document_.pages.push_back(DaySheet(d.day, d.blocks, *d.clock));
    names_.push_back(PageName(d.day.basic.date));
    document_.title = "Horalux: hoja del día " + DateText(d.from) +
                      (d.inRange ? " al " + DateText(d.until) : "");
  }
  void Write(const AhoraReport& report) override {
    document_.pages.push_back(HourSheet(report));
    names_.push_back(PageName(report.hour.tablesDate));
    document_.title = "Horalux: hora en vigor " + DateClockText(report.hour.clock.wall);
  }
  void Write(const Week& week) override {
    drawing::Page page = WeekSheet(week);
    document_.title = "Horalux: " + page.heading.front();
    names_.push_back(PageName(week.days.front().date));
    document_.pages.push_back(std::move(page));
  }
  // The plan, a week to a page.
  void Write(const CuandoReport& report) override {
    WeekPlanSheets sheets = WeekPlanPages(report);
    document_.title = "Horalux: " + sheets.pages.front().heading.front();
    for (drawing::Page& page : sheets.pages) document_.pages.push_back(std::move(page));
    for (std::string& name : sheets.names) names_.push_back(std::move(name));
  }
  // Not offered: no picture writes it.
  void Write(const YearCalendar&) override { throw std::logic_error("no picture of a calendar"); }

  int End() override { return WritePictures(target_, document_, format_, names_); }

 private:
  OutputTarget target_;
  drawing::PictureFormat format_;
  drawing::Document document_;
  std::vector<std::string> names_;  // the pages' dates, for a file per page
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
  std::unique_ptr<FormatRun> Begin(const OutputTarget& target, Pace /*pace*/) const override {
    // Drawn once every page is there: a failure leaves no file behind.
    return std::make_unique<PictureRun>(target, format_);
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
