// Calendar dates, whether they exist, and the two Julian-day formulas.
#include "calendar/julian_day.h"

#include <array>
#include <string_view>

#include "calendar/reals.h"
#include "calendar/text_forms.h"
#include "calendar/time_zone.h"

namespace horalux {

double SignOf(double x) {
  if (x > 0) return 1.0;
  if (x < 0) return -1.0;
  return 0.0;
}

bool DateExists(CalendarDate date) {
  return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
         date.day <= DaysInMonth(date.year, date.month);
}

std::optional<std::string> DateRefusal(CalendarDate date) {
  if (date.month < 1 || date.month > 12) {
    return "no existe el " + DateText(date) + ": el mes ha de ser de 1 a 12";
  }
  if (!DateExists(date)) {
    return "no existe el " + DateText(date) + ": " + std::string(MonthName(date.month)) + " de " +
           FormatInt(date.year) + " tiene " + FormatInt(DaysInMonth(date.year, date.month)) +
           " días";
  }
  if (!(JulianDayOfDate(date, 0.0) > kDateBound)) {
    // Short enough to stay one line of 80 columns after "horalux cuando: --desde: ".
    return "el " + DateText(date) + " es anterior al " + DateText(kFirstDate) + ", el primer día";
  }
  return std::nullopt;
}

namespace {

// The first day the program's first formula gets wrong: it knows no century
// rule, and gives 2100 a 29 February.
constexpr CalendarDate kFirstGregorianOnly{1, 3, 2100};

bool Before(CalendarDate a, CalendarDate b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month != b.month) return a.month < b.month;
  return a.day < b.day;
}

// The first formula (right from 1 March 1900 to 28 February 2100, and for
// 1864 to 1900 through its sign term).
JulianDay FirstFormula(std::int32_t d, std::int32_t m, std::int32_t y, double hour) {
  const std::int32_t k = Trunc((m + 9) / 12.0);
  const std::int32_t a = 7 * (y + k);
  const std::int32_t b = Trunc(a / 4.0);
  // The product was first written in 16 bits; with months 1 to 12 it fits.
  const auto product = static_cast<std::int16_t>(275 * m);
  const std::int32_t c = Trunc(product / 9.0);
  const double j = d + (c - b) + 1721013.5 + 367.0 * y + hour / 24 + 0.5;
  const double s = SignOf(100.0 * y + m - 190002.5);
  return j - s / 2;
}

}  // namespace

JulianDay JulianDayOfDay(std::int32_t year, int month, int day) {
  return kUnixEpoch + static_cast<double>(DaysFromCivil(year, month, day));
}

JulianDay JulianDayOfDate(CalendarDate date, double hour) {
  if (Before(date, kFirstGregorianOnly)) {
    return FirstFormula(date.day, date.month, date.year, hour);
  }
  return JulianDayOfDay(date.year, date.month, date.day) + hour / 24;
}

JulianDay JulianDayOfRealDate(double year, double month, double day) {
  double y = year;
  double m = month;
  if (month <= 2) {
    y = year - 1;
    m = month + 12;
  }
  const double a = Trunc(y / 100);
  const double b = 2 - a + Trunc(a / 4);
  const double c = Trunc(365.25 * y);
  const double e = Trunc(30.6001 * (m + 1));
  return e + c + day + 1720994.5 + b;
}

std::int32_t DayCount(CalendarDate date) { return Trunc(JulianDayOfDate(date, 0.0) - kDateBound); }

}  // namespace horalux
