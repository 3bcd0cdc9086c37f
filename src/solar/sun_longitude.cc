#include "solar/sun_longitude.h"

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <numbers>

namespace horalux {
namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }
double Sin(double degrees) { return std::sin(Radians(degrees)); }
double Cos(double degrees) { return std::cos(Radians(degrees)); }

inline double Reduce(double a);

template <typename Mark>
double Longitude(JulianDay x, Mark&& mark) {
  const double t = (x - 2415020.0) / 36525;
  const double l0 = Reduce(279.69668 + 36000.76892 * t + 0.00030258 * t * t);
  const double m =
      Reduce(358.47583 + 35999.04975 * t - 0.000150 * t * t - 0.0000033 * t * t * t);
  const double c = (1.91946 - 0.004789 * t - 0.000014 * t * t) * Sin(m) +
                   (0.020094 - 0.000100 * t) * Sin(2 * m) + 0.000293 * Sin(3 * m);
  double theta = l0 + c;
  mark('/');
  theta += 0.00134 * Cos(153.23 + 22518.7541 * t);
  theta += 0.00154 * Cos(216.57 + 45037.5082 * t);
  theta += 0.00200 * Cos(312.69 + 32964.3577 * t);
  mark('-');
  theta += 0.00179 * Sin(350.74 + 445267.1142 * t - 0.00144 * t * t);
  theta += 0.00178 * Sin(231.19 + 20.20 * t);
  return theta;
}

inline double Reduce(double a) {
  // Equal to subtracting (or adding) 360 one turn at a time, without the
  // library's remainder (slow): a less a whole number of turns, where the
  // turns lie within a factor of two of a, is exact (and so is the one
  // turn that corrects a quotient rounded up or down). Only the last
  // addition for an angle above -360 rounds, as it would in the loop.
  if (a > 360 || a < 0) {
    if (a < 0 && a > -360) return a + 360;
    const double q = a / 360;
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
  return Longitude(x, [](char) {});
}

double SunLongitude(JulianDay x, const std::function<void(char)>& mark) {
  return Longitude(x, [&mark](char c) {
    if (mark) mark(c);
  });
}

}  // namespace horalux

namespace horalux {

void SunLongitudes(std::span<const JulianDay> days, std::span<double> longitudes) {
  // The same operations on each day as SunLongitude, in the same order, but
  // taken stage by stage over a group of days: the library's sines and
  // cosines then follow one another with nothing between them, and the
  // processor overlaps them instead of waiting on each.
  constexpr std::size_t kGroup = 32;
  constexpr int kTerms = 8;
  for (std::size_t begin = 0; begin < days.size(); begin += kGroup) {
    const std::size_t n = std::min(kGroup, days.size() - begin);
    double centuries[kGroup], l0[kGroup];
    double term[kTerms][kGroup];
    for (std::size_t i = 0; i < n; ++i) {
      const double t = (days[begin + i] - 2415020.0) / 36525;
      centuries[i] = t;
      l0[i] = Reduce(279.69668 + 36000.76892 * t + 0.00030258 * t * t);
      const double m =
          Reduce(358.47583 + 35999.04975 * t - 0.000150 * t * t - 0.0000033 * t * t * t);
      term[0][i] = Radians(m);
      term[1][i] = Radians(2 * m);
      term[2][i] = Radians(3 * m);
      term[3][i] = Radians(153.23 + 22518.7541 * t);
      term[4][i] = Radians(216.57 + 45037.5082 * t);
      term[5][i] = Radians(312.69 + 32964.3577 * t);
      term[6][i] = Radians(350.74 + 445267.1142 * t - 0.00144 * t * t);
      term[7][i] = Radians(231.19 + 20.20 * t);
    }
    for (int k = 0; k < kTerms; ++k) {
      if (k >= 3 && k <= 5) {
        for (std::size_t i = 0; i < n; ++i) term[k][i] = std::cos(term[k][i]);
      } else {
        for (std::size_t i = 0; i < n; ++i) term[k][i] = std::sin(term[k][i]);
      }
    }
    for (std::size_t i = 0; i < n; ++i) {
      const double t = centuries[i];
      double theta = l0[i] + ((1.91946 - 0.004789 * t - 0.000014 * t * t) * term[0][i] +
                              (0.020094 - 0.000100 * t) * term[1][i] + 0.000293 * term[2][i]);
      theta += 0.00134 * term[3][i];
      theta += 0.00154 * term[4][i];
      theta += 0.00200 * term[5][i];
      theta += 0.00179 * term[6][i];
      theta += 0.00178 * term[7][i];
      longitudes[begin + i] = theta;
    }
  }
}

}  // namespace horalux
