// The one reader of --formato: every subcommand is offered the formats whose
// writer writes its records, in one order.
#include "cli/common/output_format.h"
#include "cli/semana/semana.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include <string>

namespace horalux::cli {
namespace {

TEST(OutputFormats, EachSubcommandIsOfferedTheFormatsThatWriteItsRecords) {
  const struct {
    Written what;
    const char* choices;
  } cases[] = {
      {Written::kDay, "texto|json|pdf|svg|png"},  {Written::kHour, "texto|json|pdf|svg|png"},
      {Written::kWeek, "texto|json|pdf|svg|png"}, {Written::kCuando, "texto|json|ics|pdf|svg|png"},
      {Written::kCalendar, "texto|json|ics"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatChoices(FormatsFor(c.what)), c.choices);
    for (Format format : FormatsFor(c.what)) {
      EXPECT_TRUE(WriterOf(format).Writes(c.what)) << FormatNameOf(format);
      EXPECT_EQ(FormatNameOf(WriterOf(format)), FormatNameOf(format));
    }
  }
  EXPECT_FALSE(WriterOf(Format::kIcs).Writes(Written::kDay));
  // Only the drawn formats take --salida's file.
  EXPECT_EQ(FileFormatNames(), "pdf, svg o png");
  EXPECT_TRUE(WriterOf(Format::kPng).TakesFile());
  EXPECT_FALSE(WriterOf(Format::kIcs).TakesFile());
}

TEST(OutputFormats, TheReaderTakesAnOfferedNameInAnyCaseAndNamesTheChoicesOtherwise) {
  Format format = Format::kText;
  EXPECT_EQ(ReadFormat("ICS", format, FormatsFor(Written::kCalendar)), std::nullopt);
  EXPECT_EQ(format, Format::kIcs);
  EXPECT_EQ(ReadFormat("Json", format, FormatsFor(Written::kCuando)), std::nullopt);
  EXPECT_EQ(format, Format::kJson);
  // Refused where its writer does not write the subcommand's records.
  const std::optional<std::string> refusal = ReadFormat("ics", format, FormatsFor(Written::kWeek));
  ASSERT_TRUE(refusal.has_value());
  EXPECT_NE(refusal->find("ha de ser texto, json, pdf, svg o png"), std::string::npos) << *refusal;
  EXPECT_EQ(format, Format::kJson);  // unchanged
  const std::optional<std::string> noPicture =
      ReadFormat("pdf", format, FormatsFor(Written::kCalendar));
  ASSERT_TRUE(noPicture.has_value());
  EXPECT_NE(noPicture->find("ha de ser texto, json o ics"), std::string::npos) << *noPicture;
}

TEST(OutputFormats, ARunWritesWholeAtTheEndOrEachRecordAsItComes) {
  const Week week = ComputeWeek({25, 12, 2026}, LocalityPlace(4), kAllMethods);
  std::ostringstream out;
  std::ostringstream err;
  Output io(out, err, "horalux semana: ");
  const std::unique_ptr<FormatRun> whole = TextWriter().Begin({io, std::nullopt}, Pace::kWhole);
  whole->Write(week);
  EXPECT_EQ(out.str(), "");  // nothing before the end
  EXPECT_EQ(whole->End(), 0);
  const std::string written = out.str();
  EXPECT_NE(written.find("Semana del 25/12/2026 al 31/12/2026"), std::string::npos) << written;

  out.str("");
  const std::unique_ptr<FormatRun> streamed =
      TextWriter().Begin({io, std::nullopt}, Pace::kStreamed);
  streamed->Write(week);
  EXPECT_EQ(out.str(), written);
  EXPECT_FALSE(streamed->Broken());
  // A stream that takes no more stops the run.
  out.setstate(std::ios::badbit);
  EXPECT_TRUE(streamed->Broken());
  EXPECT_FALSE(whole->Broken());
}

// A table of forms is checked where it is made: a form lacking what its
// format needs, or a format given twice, does not compile.
struct Sample {};
void SampleText(std::ostream&, const Sample&) {}
Sheets SamplePages(const Sample&) { return {}; }
constexpr Form<Sample> kWhole[] = {{.format = Format::kText, .write = SampleText},
                                   {.format = Format::kPdf, .draw = SamplePages}};
constexpr Form<Sample> kDrawnWithoutPages[] = {{.format = Format::kSvg, .write = SampleText}};
constexpr Form<Sample> kTextWithoutWriter[] = {{.format = Format::kJson, .draw = SamplePages}};
constexpr Form<Sample> kTwice[] = {{.format = Format::kText, .write = SampleText},
                                   {.format = Format::kText, .write = SampleText}};
static_assert(WholeForms(kWhole));
static_assert(!WholeForms(kDrawnWithoutPages));
static_assert(!WholeForms(kTextWithoutWriter));
static_assert(!WholeForms(kTwice));

TEST(OutputFormats, ARecordsChoicesAreItsFormsInTheOrderOfTheFormatNames) {
  // The week's table lists its forms in its own order; the choices follow
  // the table of format names.
  EXPECT_EQ(FormatChoices(FormatsOf<Week>()), "texto|json|pdf|svg|png");
  const Format unordered[] = {Format::kPng, Format::kText, Format::kIcs};
  EXPECT_EQ(FormatChoices(InNameOrder(unordered)), "texto|ics|png");
  EXPECT_EQ(FormIn<Week>(Format::kIcs), nullptr);
  ASSERT_NE(FormIn<Week>(Format::kPdf), nullptr);
  EXPECT_NE(FormIn<Week>(Format::kPdf)->draw, nullptr);
}

}  // namespace
}  // namespace horalux::cli
