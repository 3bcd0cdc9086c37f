// The drawn formats (pdf, svg, png): a run draws the pages of each record it
// is handed (its drawn form) through the drawing module as it comes, to the
// target (picture_output.h). A new drawn format is its PictureFormat in the
// drawing module, one writer here, its line of kFormatNames and a drawn
// form for each record.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/common/arguments.h"
#include "cli/common/format_writer.h"
#include "cli/common/output_format.h"
#include "cli/common/picture_output.h"

namespace horalux::cli {
namespace {

// Each record's pages drawn and written as they come (picture_output.h).
class PictureRun final : public FormatRun {
 public:
  PictureRun(Format format, const OutputTarget& target, drawing::PictureFormat picture, Pace pace,
             std::string formatName, bool filePerPage)
      : FormatRun(format),
        output_(target, picture, pace),
        target_(target),
        formatName_(std::move(formatName)),
        filePerPage_(filePerPage) {}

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
  void Take(const Piece& piece) override {
    if (refusal_) return;
    const Sheets sheets = piece.draw();
    pages_ += sheets.pages.size();
    refusal_ = CheckPictureTarget(formatName_, filePerPage_, target_, pages_);
    if (refusal_) return;
    for (std::size_t k = 0; k < sheets.pages.size(); ++k) {
      output_.Add(sheets.pages[k], sheets.names[k], sheets.title, pages_);
    }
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
    return std::make_unique<PictureRun>(FormatOf(*this), target, format_, pace,
                                        std::string(FormatNameOf(*this)), filePerPage_);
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
