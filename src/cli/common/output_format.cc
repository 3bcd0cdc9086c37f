// The output formats, read from --formato by one reader for every subcommand.
#include "cli/common/output_format.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "cli/common/argument_readers.h"
#include "cli/common/arguments.h"
#include "cli/common/exit_codes.h"
#include "platform/quoting.h"

namespace horalux::cli {
namespace {

// A format written as text: each record through the writer's Write* on
// standard output, or on a buffer that reaches it whole at the end.
class StreamRun final : public FormatRun {
 public:
  StreamRun(const FormatWriter& writer, Output& io, Pace pace)
      : writer_(writer), io_(io), whole_(pace == Pace::kWhole) {}

  void Write(const InformeDay& day) override { writer_.WriteDay(Out(), day); }
  void Write(const AhoraReport& report) override { writer_.WriteHour(Out(), report); }
  void Write(const CuandoReport& report) override { writer_.WriteCuando(Out(), report); }
  void Write(const YearCalendar& calendar) override { writer_.WriteCalendar(Out(), calendar); }
  void Write(const Week& week) override { writer_.WriteWeek(Out(), week); }
  bool Broken() const override { return !whole_ && !io_.out; }

  int End() override {
    if (whole_) {
      // A buffer that could not grow holds half an answer: none is written.
      if (!buffer_) return io_.Fail(kNoMemory, kNoMemoryCode);
      io_.out << buffer_.view();
    }
    return io_.Finish();
  }

 private:
  std::ostream& Out() { return whole_ ? buffer_ : io_.out; }

  const FormatWriter& writer_;
  Output& io_;
  bool whole_;
  std::ostringstream buffer_;
};

}  // namespace

std::string_view FormatNameOf(Format format) {
  for (const FormatName& entry : kFormatNames) {
    if (entry.format == format) return entry.name;
  }
  return {};
}

std::string_view FormatNameOf(const FormatWriter& writer) {
  for (const FormatName& entry : kFormatNames) {
    if (&entry.writer() == &writer) return entry.name;
  }
  return {};
}

std::vector<Format> FormatsFor(Written what) {
  std::vector<Format> formats;
  for (const FormatName& entry : kFormatNames) {
    if (entry.writer().Writes(what)) formats.push_back(entry.format);
  }
  return formats;
}

const FormatWriter& WriterOf(Format format) {
  for (const FormatName& entry : kFormatNames) {
    if (entry.format == format) return entry.writer();
  }
  throw std::logic_error("a format without a writer");
}

std::string FileFormatNames(std::string_view last) {
  std::vector<std::string_view> names;
  for (const FormatName& entry : kFormatNames) {
    if (entry.writer().TakesFile()) names.push_back(entry.name);
  }
  return Listed(names, last);
}

std::optional<std::string> FormatWriter::TargetRefusal(const OutputTarget&, std::size_t) const {
  return std::nullopt;
}

std::unique_ptr<FormatRun> FormatWriter::Begin(const OutputTarget& target, Pace pace) const {
  return std::make_unique<StreamRun>(*this, target.io, pace);
}

// Reached only through a format offered for what it does not write.
void FormatWriter::WriteDay(std::ostream&, const InformeDay&) const {
  throw std::logic_error("format writes no day");
}
void FormatWriter::WriteHour(std::ostream&, const AhoraReport&) const {
  throw std::logic_error("format writes no hour");
}
void FormatWriter::WriteCuando(std::ostream&, const CuandoReport&) const {
  throw std::logic_error("format writes no openings");
}
void FormatWriter::WriteCalendar(std::ostream&, const YearCalendar&) const {
  throw std::logic_error("format writes no calendar");
}
void FormatWriter::WriteWeek(std::ostream&, const Week&) const {
  throw std::logic_error("format writes no week");
}
std::optional<std::string> FormatWriter::CalendarRefusal(const YearCalendar&) const {
  return std::nullopt;
}

std::string FormatChoices(std::span<const Format> accepted) {
  std::string choices;
  for (Format format : accepted) {
    if (!choices.empty()) choices += '|';
    choices += FormatNameOf(format);
  }
  return choices;
}

std::optional<std::string> ReadFormat(std::string_view value, Format& format,
                                      std::span<const Format> accepted) {
  // In any case: --formato PDF.
  const std::string name = AsciiLower(value);
  for (Format candidate : accepted) {
    if (FormatNameOf(candidate) == name) {
      format = candidate;
      return std::nullopt;
    }
  }
  std::vector<std::string_view> names;
  for (Format candidate : accepted) names.push_back(FormatNameOf(candidate));
  return "--formato " + Quoted(value) + " no válido: ha de ser " + Listed(names);
}

std::string Listed(std::span<const std::string_view> names, std::string_view last) {
  std::string listed;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (k > 0) listed += k + 1 == names.size() ? last : ", ";
    listed += names[k];
  }
  return listed;
}

}  // namespace horalux::cli
