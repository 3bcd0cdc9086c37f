// The real-sky module: the Sun's apparent place and the solar terms' search
// from the IAU's standard routines (ERFA).
#include "sky/sky_module.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstddef>
#include <numbers>

#include "platform/module_loader.h"

namespace horalux {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// Longitude and its rate (radians, radians per day) at `tt`.
struct SunPlace {
  double longitude;
  double rate;
};

// The true equator and equinox of date (IAU 2006 precession, IAU 2000A
// nutation) and the true obliquity that turns it into the ecliptic of date.
struct FrameOfDate {
  double rbpn[3][3];
  double cosObliquity;
  double sinObliquity;
};

// The frame from a nutation in longitude and obliquity (radians). ERFA
// takes a Julian day in two parts: whole days and the fraction, which so
// keeps its digits.
FrameOfDate FrameWith(JulianDay tt, double dpsi, double deps) {
  const double whole = std::floor(tt);
  double epsa;
  double rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
  FrameOfDate frame;
  eraPn06(whole, tt - whole, dpsi, deps, &epsa, rb, rp, rbp, rn, frame.rbpn);
  frame.cosObliquity = std::cos(epsa + deps);
  frame.sinObliquity = std::sin(epsa + deps);
  return frame;
}

// With the full nutation (IAU 2000A as IAU 2006 adjusts it).
FrameOfDate FrameAt(JulianDay tt) {
  const double whole = std::floor(tt);
  double dpsi, deps;
  eraNut06a(whole, tt - whole, &dpsi, &deps);
  return FrameWith(tt, dpsi, deps);
}

// The nutation of a year's searches: IAU 2000B (77 luni-solar terms, a
// twentieth of the full series' cost) moved by its difference from the full
// model, taken at the year's first and last guesses and carried linearly
// between them. What the two differ by beyond that line stays near a
// milliarcsecond: a few hundredths of a second of the Sun's motion.
class YearNutation {
 public:
  YearNutation(JulianDay start, JulianDay end) : start_(start), span_(end - start) {
    Offset(start, startPsi_, startEps_);
    Offset(end, endPsi_, endEps_);
  }

  FrameOfDate FrameAt(JulianDay tt) const {
    const double whole = std::floor(tt);
    double dpsi, deps;
    eraNut00b(whole, tt - whole, &dpsi, &deps);
    const double f = (tt - start_) / span_;
    return FrameWith(tt, dpsi + startPsi_ + f * (endPsi_ - startPsi_),
                     deps + startEps_ + f * (endEps_ - startEps_));
  }

 private:
  static void Offset(JulianDay tt, double& psi, double& eps) {
    const double whole = std::floor(tt);
    double fullPsi, fullEps, cheapPsi, cheapEps;
    eraNut06a(whole, tt - whole, &fullPsi, &fullEps);
    eraNut00b(whole, tt - whole, &cheapPsi, &cheapEps);
    psi = fullPsi - cheapPsi;
    eps = fullEps - cheapEps;
  }

  JulianDay start_;
  double span_;
  double startPsi_ = 0, startEps_ = 0, endPsi_ = 0, endEps_ = 0;
};

// The Sun's apparent direction on the true equator and equinox of date
// (`ofDate`), and where it is now, geometrically, with its motion, on the
// same axes. The frame is not const: ERFA takes its matrices unqualified.
void ApparentDirection(JulianDay tt, FrameOfDate& frame, double ofDate[3], double place[3],
                       double motion[3]) {
  const double whole = std::floor(tt);
  const double part = tt - whole;
  double pvh[2][3];  // Earth, heliocentric: au, au/day
  double pvb[2][3];  // Earth, barycentric
  // TDB and TT differ by under 2 ms, nothing at this precision.
  eraEpv00(whole, part, pvh, pvb);

  // The Sun where it was when the light left it: the barycentric Sun moves
  // slowly enough to be carried back along its velocity.
  double geometric[3];  // the Sun from the Earth, now
  double geometricVelocity[3];
  double sunVelocity[3];  // barycentric
  for (int i = 0; i < 3; ++i) {
    geometric[i] = -pvh[0][i];
    geometricVelocity[i] = -pvh[1][i];
    sunVelocity[i] = pvb[1][i] - pvh[1][i];
  }
  double lightTime = eraPm(geometric) / ERFA_DC;
  for (int pass = 0; pass < 2; ++pass) {
    double p[3];
    for (int i = 0; i < 3; ++i) p[i] = -pvh[0][i] - lightTime * sunVelocity[i];
    lightTime = eraPm(p) / ERFA_DC;
  }
  double astrometric[3];
  for (int i = 0; i < 3; ++i) astrometric[i] = -pvh[0][i] - lightTime * sunVelocity[i];
  double distance = 0;
  double direction[3];
  eraPn(astrometric, &distance, direction);

  // Aberration by the Earth's barycentric velocity.
  double v[3];
  for (int i = 0; i < 3; ++i) v[i] = pvb[1][i] / ERFA_DC;
  const double bm1 = std::sqrt(1 - eraPdp(v, v));
  double apparent[3];
  eraAb(direction, v, distance, bm1, apparent);

  // To the true equator and equinox of date.
  eraRxp(frame.rbpn, apparent, ofDate);
  eraRxp(frame.rbpn, geometric, place);
  eraRxp(frame.rbpn, geometricVelocity, motion);
}

SunPlace ApparentSun(JulianDay tt, FrameOfDate frame) {
  double ofDate[3];
  double place[3];
  double motion[3];
  ApparentDirection(tt, frame, ofDate, place, motion);
  // About the equinox by the true obliquity, to the ecliptic of date.
  const double c = frame.cosObliquity;
  const double s = frame.sinObliquity;
  const double longitude = std::atan2(ofDate[1] * c + ofDate[2] * s, ofDate[0]);

  // The rate from the geometric motion is plenty for the solver's steps.
  const double x = place[0];
  const double y = place[1] * c + place[2] * s;
  const double vx = motion[0];
  const double vy = motion[1] * c + motion[2] * s;
  return {longitude, (x * vy - y * vx) / (x * x + y * y)};
}

// The signed angle from `target` to `angle`, in (-pi, pi].
double AngleFrom(double angle, double target) { return eraAnpm(angle - target); }

// The instant near `guess` at which the longitude reaches `target` (radians).
// The frame turns slowly (precession and nutation together, well under a
// second of arc a day): taken once at the guess, a quarter of an hour from
// the instant, it moves the instant by under a tenth of a second. From a
// guess that close one Newton step leaves milliseconds (the Sun's rate
// changes by under a thousandth in a day); `more` steps take that to nothing.
JulianDay SolveTerm(double target, JulianDay guess, FrameOfDate frame, int more) {
  JulianDay t = guess;
  for (int step = 0; step <= more; ++step) {
    const SunPlace sun = ApparentSun(t, frame);
    t -= AngleFrom(sun.longitude, target) / sun.rate;
  }
  return t;
}

// Where the mean Sun and its equation of the centre put the term: within
// aberration and nutation (a quarter of an hour) of the real instant.
JulianDay FirstGuess(double unwrappedTarget, JulianDay january1) {
  constexpr double kMeanRate = 0.98564736;  // degrees per day
  const auto meanLongitude = [](JulianDay t) { return 280.46646 + kMeanRate * (t - ERFA_DJ00); };
  // The mean longitude at 1 January lies near 280 degrees, so the early
  // January term at 285 is the first one ahead.
  const double start = eraAnp(meanLongitude(january1) * kDegree) / kDegree;
  JulianDay t = january1 + (unwrappedTarget - start) / kMeanRate;
  const double m = (357.52911 + 0.98560028 * (t - ERFA_DJ00)) * kDegree;
  const double centre = 1.914602 * std::sin(m) + 0.019993 * std::sin(2 * m);
  return t - centre / kMeanRate;
}

double SunRightAscension(JulianDay tt) {
  FrameOfDate frame = FrameAt(tt);
  double ofDate[3];
  double place[3];
  double motion[3];
  ApparentDirection(tt, frame, ofDate, place, motion);
  return std::atan2(ofDate[1], ofDate[0]);
}

double SunHourAngle(JulianDay universal, JulianDay tt) {
  const double uWhole = std::floor(universal);
  const double tWhole = std::floor(tt);
  const double tPart = tt - tWhole;
  // The bias-precession-nutation matrix the sidereal time would make for
  // itself (ERFA's eraPnm06a), made once: its nutation is most of the cost.
  FrameOfDate frame;
  double gamb, phib, psib, epsa, dpsi, deps;
  eraPfw06(tWhole, tPart, &gamb, &phib, &psib, &epsa);
  eraNut06a(tWhole, tPart, &dpsi, &deps);
  eraFw2m(gamb, phib, psib + dpsi, epsa + deps, frame.rbpn);
  const double sidereal = eraGst06(uWhole, universal - uWhole, tWhole, tPart, frame.rbpn);
  double ofDate[3];
  double place[3];
  double motion[3];
  ApparentDirection(tt, frame, ofDate, place, motion);
  return sidereal - std::atan2(ofDate[1], ofDate[0]);
}

double SunLongitude(JulianDay tt) {
  return eraAnp(ApparentSun(tt, FrameAt(tt)).longitude) / kDegree;
}

double EquationOfTime(JulianDay universal, JulianDay tt) {
  const double uWhole = std::floor(universal);
  // The true Sun's Greenwich hour angle, from noon (UT1 taken as UT: they
  // differ by under a second, a hundredth of a second of this equation); the
  // mean Sun's is the time of day, from noon as well (Julian days begin at
  // noon).
  const double trueHourAngle = SunHourAngle(universal, tt);
  const double meanHourAngle = ERFA_D2PI * (universal - uWhole);
  return eraAnpm(trueHourAngle - meanHourAngle) / ERFA_D2PI * 1440;
}

JulianDay January1(int year) {
  double djm0 = 0;
  double djm = 0;
  eraCal2jd(year, 1, 1, &djm0, &djm);
  return djm0 + djm;
}

double Target(int element) { return 285.0 + 15.0 * element; }

JulianDay TermTerrestrial(int year, int element) {
  // One term alone: the full nutation at its guess, Newton to the end.
  const double unwrapped = Target(element);
  const JulianDay guess = FirstGuess(unwrapped, January1(year));
  return SolveTerm(unwrapped * kDegree, guess, FrameAt(guess), 1);
}

SolarTermTable YearTerrestrial(int year) {
  SolarTermTable terrestrial{};
  const JulianDay january1 = January1(year);
  // The whole year: the cheaper nutation and one Newton step per term.
  const YearNutation nutation(FirstGuess(Target(0), january1), FirstGuess(Target(24), january1));
  for (std::size_t e = 0; e < terrestrial.size(); ++e) {
    const double unwrapped = Target(static_cast<int>(e));
    const JulianDay guess = FirstGuess(unwrapped, january1);
    terrestrial[e] = SolveTerm(unwrapped * kDegree, guess, nutation.FrameAt(guess), 0);
  }
  return terrestrial;
}

}  // namespace

constexpr SkyModule kSkyModule{&YearTerrestrial,   &TermTerrestrial, &SunLongitude,
                               &SunRightAscension, &SunHourAngle,    &EquationOfTime};

}  // namespace horalux

HORALUX_MODULE(horalux_cielo_module, "horalux-cielo", horalux::kSkyModule);
