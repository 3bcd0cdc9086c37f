// One writer per output format: what every subcommand hands the writer of
// its --formato (its records, computed once), and the interface each format
// implements for the records it can write. The one reader of --formato
// (output_format.h) picks the writer; a format that does not write a
// subcommand's records is not offered to it. A subcommand checks the target
// with its writer, begins a run, hands it the records and ends it: the
// formats written as text do it through Write* on a stream, the drawn ones
// (picture_writer.cc) draw and write a page per record as it comes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calendar/julian_day.h"
#include "methods/method_table.h"

namespace horalux {
class CubanClock;
}

namespace horalux::cli {

class Output;
struct Day;
struct DayBlocks;
struct HourNow;
struct CuandoReport;
struct YearCalendar;
struct Week;

// What a subcommand writes.
enum class Written : std::uint8_t {
  kDay,       // informe: a day's report
  kHour,      // ahora: the hour in force
  kCuando,    // cuando: the openings of a point
  kCalendar,  // calendario: a year's terms
  kWeek,      // semana: the week's grids
};

// One day of `informe`, alone or as day `index` (from 0) of a --hasta run.
struct InformeDay {
  const Day& day;
  const DayBlocks& blocks;
  bool inRange = false;
  std::int64_t index = 0;
  // The wall clock of the rows' spans, when the run reads it (RowClocks).
  const CubanClock* clock = nullptr;
  // The dates asked, as given: the first, and the last of a range.
  CalendarDate from{};
  CalendarDate until{};
};

// The hour in force of `ahora`: its moment, the Basic Data of the civil
// date, the tables of the date in force, and the tables of the row that
// follows (the next date's after 21-23).
struct AhoraReport {
  const HourNow& hour;
  const Day& civilDay;
  const Day& tablesDay;
  std::vector<MethodTable> nextTables;
  // The place's wall clock.
  const CubanClock& clock;
};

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

// One run's output: handed the run's records in order, then ended. Each
// record is handed only where the format Writes it.
class FormatRun {
 public:
  virtual ~FormatRun() = default;
  virtual void Write(const InformeDay& day) = 0;
  virtual void Write(const AhoraReport& report) = 0;
  virtual void Write(const CuandoReport& report) = 0;
  virtual void Write(const YearCalendar& calendar) = 0;
  virtual void Write(const Week& week) = 0;
  // The output takes no more (a stream's reader has gone): the records
  // still to come need not be computed.
  virtual bool Broken() const { return false; }
  // Writes what the run holds to its target; the exit status, said through
  // the target's io when it is not 0.
  virtual int End() = 0;
};

class FormatWriter {
 public:
  virtual ~FormatWriter() = default;
  virtual bool Writes(Written what) const = 0;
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
  // Each is called only for what Writes answers true.
  virtual void WriteDay(std::ostream& out, const InformeDay& day) const;
  virtual void WriteHour(std::ostream& out, const AhoraReport& report) const;
  virtual void WriteCuando(std::ostream& out, const CuandoReport& report) const;
  virtual void WriteCalendar(std::ostream& out, const YearCalendar& calendar) const;
  virtual void WriteWeek(std::ostream& out, const Week& week) const;
  // Why this calendar cannot be written in the format, or nothing.
  virtual std::optional<std::string> CalendarRefusal(const YearCalendar& calendar) const;
};

// The writers, one per format.
const FormatWriter& TextWriter();
const FormatWriter& JsonWriter();
const FormatWriter& IcsWriter();
const FormatWriter& PdfWriter();
const FormatWriter& SvgWriter();
const FormatWriter& PngWriter();

}  // namespace horalux::cli
