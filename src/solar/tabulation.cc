#include "solar/tabulation.h"

#include "calendar/julian_day.h"
#include "calendar/reals.h"
#include "solar/sun_longitude.h"

namespace horalux {

void WriteData24Head(LineSink& data24, int points, double tolerance, int shift) {
  data24.WriteLine(FormatInt(points));
  data24.WriteLine(FormatExponent(tolerance));
  data24.WriteLine(FormatInt(shift));
}

void TabulationStage(int year, int points, LineSink& data24,
                     const std::function<void(char)>& mark) {
  const auto tell = [&mark](char c) {
    if (mark) mark(c);
  };
  const double startDay = points == 3 ? 3.0 : 2.0;
  double jd0 = JulianDayOfRealDate(year, 1.0, startDay);
  const double jdStart = jd0;
  double target = 270;
  do {
    target += 15;
    if (target > 360) target -= 360;
    data24.WriteLine(FormatExponent(target));
    double reference = 0;
    for (int i = 1; i <= points; ++i) {
      const double x = jd0 + i;
      tell('|');
      double l = SunLongitude(x, mark);
      if (i == 1) reference = l;
      // Reduced from above only, and kept above the block's first sample,
      // so the samples of the block that crosses 360 keep rising.
      if (l > 360) {
        while (l >= 360) l -= 360;
      }
      if (l - reference < 0) l += 360;
      const double d = Trunc(l);
      const double m = Trunc((l - d) * 60);
      const double s = (l - d) * 3600 - m * 60;
      tell('\\');
      data24.WriteLine(FormatExponent(x));
      data24.WriteLine(FormatExponent(d));
      data24.WriteLine(FormatExponent(m));
      data24.WriteLine(FormatExponent(s));
    }
    jd0 += 15;
  } while (!(jdStart + 366 < jd0));
}

std::vector<std::string> Data24Lines(int year, int points) {
  LineCollector lines;
  WriteData24Head(lines, points, ConvergenceTolerance, TimeSystemShift);
  TabulationStage(year, points, lines);
  return lines.Lines();
}

}  // namespace horalux
