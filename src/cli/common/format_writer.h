// The output formats and the forms of the records. Each format has one
// writer (the medium: a stream of text, or drawn pages, and what it asks of
// a run); each record has one table of forms, in its subcommand's folder,
// saying how it is written in each format it has. A subcommand's --formato
// choices are the forms its record has; a run is handed the records in
// order and writes each through its form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "drawing/sheet.h"

namespace horalux::cli {

class Output;

enum class Format { kText, kJson, kIcs, kPdf, kSvg, kPng };

// The drawn formats, whose forms give pages; the others' forms write text.
constexpr bool Drawn(Format format) {
  return format == Format::kPdf || format == Format::kSvg || format == Format::kPng;
}

// The records the subcommands write, each with its table of forms.
enum class Written : std::uint8_t {
  kDay,       // informe: a day's report
  kHour,      // ahora: the hour in force
  kCuando,    // cuando: the openings of a point
  kCalendar,  // calendario: a year's terms
  kWeek,      // semana: the week's grids
};

// A record drawn: its pages, the name of each (a file per page is named by
// it) and the document's title.
struct Sheets {
  std::vector<drawing::Page> pages;
  std::vector<std::string> names;
  std::string title;
};

// One form of a record: the format it is written in and how. A text form
// (texto, json, ics) writes on a stream, a drawn one (pdf, svg, png) gives
// the pages; `refusal`, where there is one, says why this record cannot be
// written in the form.
template <typename Record>
struct Form {
  Format format;
  void (*write)(std::ostream& out, const Record& record) = nullptr;
  Sheets (*draw)(const Record& record) = nullptr;
  std::optional<std::string> (*refusal)(const Record& record) = nullptr;
};

// Every form of a table has what its format needs, and no format twice
// (checked where each table is made).
template <typename Record, std::size_t n>
constexpr bool WholeForms(const Form<Record> (&forms)[n]) {
  for (std::size_t k = 0; k < n; ++k) {
    const bool drawn = Drawn(forms[k].format);
    if (drawn ? forms[k].draw == nullptr : forms[k].write == nullptr) return false;
    for (std::size_t other = 0; other < k; ++other) {
      if (forms[other].format == forms[k].format) return false;
    }
  }
  return true;
}

// A record's forms are found by `FormsOf(std::type_identity<Record>{})`,
// declared beside the record.
template <typename Record>
std::span<const Form<Record>> FormsOfRecord() {
  return FormsOf(std::type_identity<Record>{});
}

// The record's form in `format`; nullptr where it has none.
template <typename Record>
const Form<Record>* FormIn(Format format) {
  for (const Form<Record>& form : FormsOfRecord<Record>()) {
    if (form.format == format) return &form;
  }
  return nullptr;
}

// The formats a record has, in the order of the table of format names: its
// subcommand's --formato choices.
std::vector<Format> InNameOrder(std::span<const Format> formats);
template <typename Record>
std::vector<Format> FormatsOf() {
  std::vector<Format> formats;
  for (const Form<Record>& form : FormsOfRecord<Record>()) formats.push_back(form.format);
  return InNameOrder(formats);
}

// Why `record` cannot be written in `format`, or nothing.
template <typename Record>
std::optional<std::string> RefusalIn(Format format, const Record& record) {
  const Form<Record>* form = FormIn<Record>(format);
  if (form == nullptr || form->refusal == nullptr) return std::nullopt;
  return form->refusal(record);
}

// Where a run's output goes: standard output through `io`, or the file
// --salida names (only for the formats that take one).
struct OutputTarget {
  Output& io;
  std::optional<std::string> path;
  // The records the run will be handed (for a drawn format, its pages).
  std::size_t records = 1;
};

// How a run's records reach standard output: all at once when every one is
// written (a failure leaves nothing half written), or each as it comes, for
// a script reading a long range as a stream.
enum class Pace : std::uint8_t { kWhole, kStreamed };

// One run's output: handed the run's records in order, each written through
// its form in the run's format, then ended.
class FormatRun {
 public:
  explicit FormatRun(Format format) : format_(format) {}
  virtual ~FormatRun() = default;

  // Only a record that has a form in the run's format is handed to it (its
  // subcommand offers only those formats).
  template <typename Record>
  void Write(const Record& record) {
    const Form<Record>* form = FormIn<Record>(format_);
    if (form == nullptr) throw std::logic_error("a record handed to a format it has no form in");
    Take(Piece{[&](std::ostream& out) { form->write(out, record); },
               [&] { return form->draw(record); }});
  }
  // The output takes no more (a stream's reader has gone): the records
  // still to come need not be computed.
  virtual bool Broken() const { return false; }
  // Writes what the run holds to its target; the exit status, said through
  // the target's io when it is not 0.
  virtual int End() = 0;

 protected:
  // A record in its form: written on a stream by a text form, or drawn by a
  // drawn one; a run takes the one its format is (WholeForms).
  struct Piece {
    std::function<void(std::ostream&)> write;
    std::function<Sheets()> draw;
  };
  virtual void Take(const Piece& piece) = 0;

 private:
  Format format_;
};

class FormatWriter {
 public:
  virtual ~FormatWriter() = default;
  // Whether the format is one of the forms of `what`.
  bool Writes(Written what) const;
  // Every row of a day's tables carries its span on the wall clock (else
  // only with --reloj).
  virtual bool RowClocks() const { return false; }
  // Without --metodos, informe gives every table (else none).
  virtual bool AllTablesByDefault() const { return false; }
  // Written to a file, --salida's (else to standard output only).
  virtual bool TakesFile() const { return false; }
  // Before anything is computed: why the output cannot go to `target` when
  // the run has `pages` records, or nothing.
  virtual std::optional<std::string> TargetRefusal(const OutputTarget& target,
                                                   std::size_t pages) const;
  // A run writing to `target`: by default through Write* on standard output.
  virtual std::unique_ptr<FormatRun> Begin(const OutputTarget& target, Pace pace) const;
};

// The writers, one per format.
const FormatWriter& TextWriter();
const FormatWriter& JsonWriter();
const FormatWriter& IcsWriter();
const FormatWriter& PdfWriter();
const FormatWriter& SvgWriter();
const FormatWriter& PngWriter();

}  // namespace horalux::cli
