// Rows 4 to 6 of the Basic Data: the solar term in force and whether one begins.
#include "report/solar_term_of_date.h"

#include <cmath>
#include <string>

#include "calendar/reals.h"
#include "platform/cp437.h"

namespace horalux {
namespace {

constexpr int kTermLineColumn = 3;

std::string TermLine(int term) {
  return FragmentText()
      .Raw("La energia es la ")
      .Int(term, 2)
      .Raw("  ")
      .Raw(kSolarTermNames[static_cast<std::size_t>(term - 1)])
      .Take();
}

}  // namespace

int TermLineEnd(int term) { return kTermLineColumn + static_cast<int>(TermLine(term).size()) - 1; }

int SolarTermInForce(const SolarTermTable& table, JulianDay t) {
  std::size_t j = 0;
  while (j < table.size() && !(table[j] > t)) ++j;
  // j == 25 past the table: element 24 began term 23, still in force.
  return static_cast<int>((j + 21) % 24) + 1;
}

int TermOfElement(int element) { return (element + 22) % 24 + 1; }

JulianDay ChangeDayOf(JulianDay instant, double localTimeCorrection) {
  // Midnights end in .5: the one just before the shifted instant, an
  // instant on a midnight itself counting to the day before.
  return std::ceil(instant - LocalDayShift(localTimeCorrection) - 0.5) - 0.5;
}

SolarTermOfDate ComputeSolarTermOfDate(CalendarDate date, const SolarTermTable& table,
                                       double localTimeCorrection) {
  return SolarTermOfJulianDay(JulianDayOfDate(date, 0.0), table, localTimeCorrection);
}

SolarTermOfDate SolarTermOfJulianDay(JulianDay day, const SolarTermTable& table,
                                     double localTimeCorrection) {
  const double shift = LocalDayShift(localTimeCorrection);
  SolarTermOfDate result;
  result.dayStart = day + shift;
  // Julian days of dates are whole days and a half: the next 0 h is exact.
  result.dayEnd = day + 1.0 + shift;
  result.firstTerm = SolarTermInForce(table, result.dayStart);
  result.lastTerm = SolarTermInForce(table, result.dayEnd);
  result.changeDay = result.firstTerm != result.lastTerm;
  return result;
}

void AppendSolarTermOfDateFragments(WindowFragments& out, CalendarDate date,
                                    const SolarTermOfDate& term) {
  if (term.changeDay) {
    out.push_back({3, 4, FragmentText().Utf8("Es un día de cambio de energía").Take(), false});
  }
  FragmentText when;
  when.Raw("Fecha:").Int(date.day, 2).Raw("/");
  // The month in two digits: a 0 before months 1 to 9.
  if (date.month >= 0 && date.month < 10) when.Raw("0");
  when.Int(date.month).Raw("/").Int(date.year, 4);
  out.push_back({46, 4, when.Take(), false});
  out.push_back({kTermLineColumn, 5, TermLine(term.firstTerm), true});
  if (term.changeDay) out.push_back({kTermLineColumn, 6, TermLine(term.lastTerm), true});
}

WindowFragments SolarTermOfDateFragments(CalendarDate date, const SolarTermOfDate& term) {
  WindowFragments fragments;
  fragments.reserve(4);
  AppendSolarTermOfDateFragments(fragments, date, term);
  return fragments;
}

}  // namespace horalux
