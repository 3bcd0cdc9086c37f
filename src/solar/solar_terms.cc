// The 25 solar-term instants of a year, tabulated and interpolated in memory.
#include "solar/solar_terms.h"

#include <array>

#include "calendar/reals.h"
#include "solar/interpolation.h"
#include "solar/solver_files.h"
#include "solar/tabulation.h"

namespace horalux {
namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += kLineEnd;
  }
  return text;
}

}  // namespace

SolarComputation ComputeSolarTermsInMemory(int year) {
  SolarComputation result;
  result.data24 = Data24Lines(year);
  Data24Reader reader(JoinLines(result.data24), kData24);
  const Data24Head head = ReadData24Head(reader);
  LineCollector sali24;
  SolarTermTable table{};
  if (InterpolationStage(reader, head, table, sali24, year)) result.table = table;
  result.sali24 = sali24.Lines();
  return result;
}

std::optional<SolarTermTable> SolarTermsInMemory(int year) {
  // Every value as data24 would give it back: rounded as its printed form
  // reads back, without the text. The whole year is tabulated before the
  // first block is solved, as through the file. Contract: the table the
  // file's round trip gives, to the last bit; guarded by SolarTermsWithoutText.*
  // (tests/solar/solar_identity_test.cc).
  std::array<TermBlock, kTermBlocks> blocks;
  std::size_t count = 0;
  std::size_t sample = 0;
  TabulateTerms(
      year, kInterpolationPoints,
      [&](double target) {
        TermBlock& block = blocks.at(count++);
        block.target = ExponentFormValue(target);
        block.points = kInterpolationPoints;
        sample = 0;
      },
      [&](const TermSample& s) {
        // Degrees and minutes are whole numbers below 360 (truncated), which
        // print all their digits and read back as themselves.
        blocks[count - 1].samples.at(sample++) = {ExponentFormValue(s.x), s.degrees, s.minutes,
                                                  ExponentFormValue(s.seconds)};
      });
  const double tolerance = ExponentFormValue(kConvergenceTolerance);
  SolarTermTable table{};
  for (std::size_t element = 0; element < table.size(); ++element) {
    const std::optional<double> instant = TermInstant(blocks[element], tolerance);
    if (!instant) return std::nullopt;
    table[element] = *instant;
  }
  return table;
}

}  // namespace horalux
