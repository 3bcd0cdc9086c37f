// The closed-form model of the sun's true longitude.
#include "solar/sun_longitude.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace horalux {
namespace {

// Contract: ReduceAngle's loop to the last bit; guarded by ReduceAngle.Equals*
// (tests/solar/sun_longitude_test.cc).
inline double Reduce(double a) {
  // Equal to subtracting (or adding) 360 one turn at a time, without the
  // library's remainder (slow): a less a whole number of turns, where the
  // turns lie within a factor of two of a, is exact (and so is the one
  // turn that corrects a quotient rounded up or down). Only the last
  // addition for an angle above -360 rounds, as it would in the loop.
  if (a > 360 || a < 0) {
    if (a < 0 && a > -360) return a + 360;
    // The quotient by a multiplication (no division): it is off by at most
    // a few units in its last place, so its floor is off by at most one
    // turn, which the corrections below take back, exactly.
    const double q = a * (1.0 / 360);
    // floor through a 64-bit integer where q fits one (the same value).
    double turns = 0;
    if (std::fabs(q) < 4e18) {
      turns = static_cast<double>(static_cast<std::int64_t>(q));
      if (turns > q) turns -= 1;
    } else {
      turns = std::floor(q);
    }
    double r = a - turns * 360;
    if (r < 0) r += 360;
    if (r >= 360) r -= 360;
    return r;
  }
  return a;
}

}  // namespace

double ReduceAngle(double a) { return Reduce(a); }

double SunLongitude(JulianDay x) {
  double longitude = 0;
  SunLongitudes(std::span(&x, 1), std::span(&longitude, 1));
  return longitude;
}

void SunLongitudes(std::span<const JulianDay> days, std::span<double> longitudes) {
  // Mean longitude and anomaly, equation of the centre and five periodic
  // corrections, taken stage by stage over a group of days: the library's sines and
  // cosines then follow one another with nothing between them, and the
  // processor overlaps them instead of waiting on each. The arithmetic
  // goes two days at a time (each lane rounds as the single operation does).
  // Contract: the one-day formula to the last bit; guarded by
  // SunLongitudes.EqualTheOneDayModelToTheLastBit (tests/solar/sun_longitude_test.cc).
  typedef double Pair __attribute__((vector_size(16)));
  constexpr std::size_t kGroup = 32;
  constexpr int kTerms = 8;
  const double pi = std::numbers::pi;
  for (std::size_t begin = 0; begin < days.size(); begin += kGroup) {
    const std::size_t n = std::min(kGroup, days.size() - begin);
    const std::size_t pairs = (n + 1) / 2;
    Pair t[kGroup / 2], l0[kGroup / 2], m[kGroup / 2];
    Pair term[kTerms][kGroup / 2];
    for (std::size_t k = 0; k < pairs; ++k) {
      const std::size_t i = begin + 2 * k;
      const Pair x = {days[i], i + 1 < begin + n ? days[i + 1] : days[i]};
      const Pair c = (x - kSunModelEpoch) / kDaysPerJulianCentury;  // centuries
      t[k] = c;
      l0[k] = 279.69668 + 36000.76892 * c + 0.00030258 * c * c;
      m[k] = 358.47583 + 35999.04975 * c - 0.000150 * c * c - 0.0000033 * c * c * c;
      term[3][k] = (153.23 + 22518.7541 * c) * pi / 180;
      term[4][k] = (216.57 + 45037.5082 * c) * pi / 180;
      term[5][k] = (312.69 + 32964.3577 * c) * pi / 180;
      term[6][k] = (350.74 + 445267.1142 * c - 0.00144 * c * c) * pi / 180;
      term[7][k] = (231.19 + 20.20 * c) * pi / 180;
    }
    for (std::size_t k = 0; k < pairs; ++k) {
      for (int lane = 0; lane < 2; ++lane) {
        l0[k][lane] = Reduce(l0[k][lane]);
        m[k][lane] = Reduce(m[k][lane]);
      }
      term[0][k] = m[k] * pi / 180;
      term[1][k] = (2 * m[k]) * pi / 180;
      term[2][k] = (3 * m[k]) * pi / 180;
    }
    for (int j = 0; j < kTerms; ++j) {
      double* values = reinterpret_cast<double*>(term[j]);
      if (j >= 3 && j <= 5) {
        for (std::size_t i = 0; i < n; ++i) values[i] = std::cos(values[i]);
      } else {
        for (std::size_t i = 0; i < n; ++i) values[i] = std::sin(values[i]);
      }
    }
    for (std::size_t k = 0; k < pairs; ++k) {
      const Pair c = t[k];
      Pair theta = l0[k] + ((1.91946 - 0.004789 * c - 0.000014 * c * c) * term[0][k] +
                            (0.020094 - 0.000100 * c) * term[1][k] + 0.000293 * term[2][k]);
      theta += 0.00134 * term[3][k];
      theta += 0.00154 * term[4][k];
      theta += 0.00200 * term[5][k];
      theta += 0.00179 * term[6][k];
      theta += 0.00178 * term[7][k];
      longitudes[begin + 2 * k] = theta[0];
      if (2 * k + 1 < n) longitudes[begin + 2 * k + 1] = theta[1];
    }
  }
}

}  // namespace horalux
