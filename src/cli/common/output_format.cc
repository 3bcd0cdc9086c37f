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

// A format written as text: each record through its form on standard
// output, or on a buffer that reaches it whole at the end.
class StreamRun final : public FormatRun {
 public:
  // Only Pace::kWhole selects the buffer; with any other pace each piece goes straight to io.out.
  StreamRun(Format format, Output& io, Pace pace)
      : FormatRun(format), io_(io), whole_(pace == Pace::kWhole) {}

  // A buffered run never reports itself broken here, since nothing reaches io_.out before End; a
  // buffer that failed is caught there instead.
  bool Broken() const override { return !whole_ && !io_.out; }

  int End() override {
    if (whole_) {
      // A buffer that could not grow holds half an answer: none is written.
      if (!buffer_) return io_.Fail(kNoMemory, kNoMemoryCode);
      // view() reads the buffer in place, so a long answer is not copied into a second string
      // first.
      io_.out << buffer_.view();
    }
    return io_.Finish();
  }

 private:
  void Take(const Piece& piece) override { piece.write(whole_ ? buffer_ : io_.out); }

  // Held by reference, so the Output must outlive the run.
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

// Writers are told apart by address, so each writer function in the table must return the same
// object at every call.
std::string_view FormatNameOf(const FormatWriter& writer) {
  for (const FormatName& entry : kFormatNames) {
    if (&entry.writer() == &writer) return entry.name;
  }
  return {};
}

// Walks the table rather than the input, so duplicates collapse: {kPdf, kText, kPdf} gives {kText,
// kPdf}.
std::vector<Format> InNameOrder(std::span<const Format> formats) {
  std::vector<Format> ordered;
  for (const FormatName& entry : kFormatNames) {
    if (std::find(formats.begin(), formats.end(), entry.format) != formats.end()) {
      ordered.push_back(entry.format);
    }
  }
  return ordered;
}

Format FormatOf(const FormatWriter& writer) {
  for (const FormatName& entry : kFormatNames) {
    if (&entry.writer() == &writer) return entry.format;
  }
  // Unlike FormatNameOf, which returns an empty name, a writer absent from the table throws here.
  throw std::logic_error("a writer without a format");
}

bool FormatWriter::Writes(Written what) const {
  const std::vector<Format> formats = FormatsFor(what);
  return std::find(formats.begin(), formats.end(), FormatOf(*this)) != formats.end();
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

// The default run uses only target.io and ignores target.path; a writer that produces files has to
// override this.
std::unique_ptr<FormatRun> FormatWriter::Begin(const OutputTarget& target, Pace pace) const {
  return std::make_unique<StreamRun>(FormatOf(*this), target.io, pace);
}

std::string FormatChoices(std::span<const Format> accepted) {
  std::string choices;
  for (Format format : accepted) {
    if (!choices.empty()) choices += '|';
    choices += FormatNameOf(format);
  }
  return choices;
}

// Returns nullopt on success; on a refusal `format` keeps the value the caller gave it.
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
  // The message quotes the value as typed, not its lowercased copy.
  return "--formato " + Quoted(value) + " no válido: ha de ser " + Listed(names);
}

std::string Listed(std::span<const std::string_view> names, std::string_view last) {
  std::string listed;
  for (std::size_t k = 0; k < names.size(); ++k) {
    // `last` replaces the comma before the final name: with two names k = 1 is already final,
    // giving "a o b"; one name gets no separator, and none gives "".
    if (k > 0) listed += k + 1 == names.size() ? last : ", ";
    listed += names[k];
  }
  return listed;
}

}  // namespace horalux::cli
