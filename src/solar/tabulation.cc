// First stage of the solar terms: the sun's longitude tabulated into data24.
#include "solar/tabulation.h"

namespace horalux {

void WriteData24Head(LineSink& data24, int points, double tolerance, int shift) {
  data24.WriteLine(FormatInt(points));
  data24.WriteLine(ExponentForm(tolerance).View());
  data24.WriteLine(FormatInt(shift));
}

void TabulationStage(int year, int points, LineSink& data24,
                     const std::function<void(char)>& mark) {
  TabulateTerms(
      year, points, [&data24](double target) { data24.WriteLine(ExponentForm(target).View()); },
      [&data24](const TermSample& sample) {
        data24.WriteLine(ExponentForm(sample.x).View());
        data24.WriteLine(ExponentForm(sample.degrees).View());
        data24.WriteLine(ExponentForm(sample.minutes).View());
        data24.WriteLine(ExponentForm(sample.seconds).View());
      },
      mark);
}

std::vector<std::string> Data24Lines(int year, int points) {
  LineCollector lines;
  WriteData24Head(lines, points, kConvergenceTolerance, kTimeSystemShift);
  TabulationStage(year, points, lines);
  return lines.Lines();
}

}  // namespace horalux
