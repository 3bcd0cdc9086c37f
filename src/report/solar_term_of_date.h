// Rows 4 to 6 of the Basic Data window: the solar term ("energía") in force
// on the local day, and whether a new term begins during that day.
#pragma once

#include <array>
#include <string_view>

#include "calendar/julian_day.h"
#include "calendar/tabulated_time.h"
#include "report/report_fragment.h"
#include "solar/solar_term_table.h"

namespace horalux {

// Term names, numbered 1 to 24 (index 0 is term 1, at 315 degrees).
inline constexpr std::array<std::string_view, 24> kSolarTermNames = {
    "Comienzo de la Primavera", "Agua de lluvia",    "Insectos golpeados",
    "Equinoccio Vernal",        "Brillantez Pura",   "Lluvia para los granos",
    "Comienzo del Verano",      "Los granos llenos", "Granos en la mazorca",
    "Solsticio de Verano",      "Calor ligero",      "Gran calor",
    "Comienzo del Otono",       "Limite del calor",  "Rocio blanco",
    "Equinoccio de Otono",      "Rocio Frio",        "Caida de la helada",
    "Comienzo del Invierno",    "Nieve ligera",      "Nieve abundante",
    "Solsticio de Invierno",    "Frio ligero",       "Frio severo"};

// The same terms by their usual English names.
inline constexpr std::array<std::string_view, 24> kSolarTermEnglishNames = {
    "Beginning of Spring", "Rain Water",      "Awakening of Insects",
    "Spring Equinox",      "Pure Brightness", "Grain Rain",
    "Beginning of Summer", "Grain Buds",      "Grain in Ear",
    "Summer Solstice",     "Minor Heat",      "Major Heat",
    "Beginning of Autumn", "End of Heat",     "White Dew",
    "Autumn Equinox",      "Cold Dew",        "Frost's Descent",
    "Beginning of Winter", "Minor Snow",      "Major Snow",
    "Winter Solstice",     "Minor Cold",      "Major Cold"};

// The term in force at instant t: that of the last element not after t
// (an instant equal to an element's already lies in the term that begins
// there); before element 0, term 22; from element 24 on, term 23, the term
// element 24 begins.
int SolarTermInForce(const SolarTermTable& table, JulianDay t);

// The term number that element e of a table begins.
int TermOfElement(int element);

struct SolarTermOfDate {
  JulianDay dayStart = 0;  // A: the local day's 0 h on the Julian scale
  JulianDay dayEnd = 0;    // B: the next local day's 0 h
  int firstTerm = 0;       // in force at A
  int lastTerm = 0;        // in force at B
  bool changeDay = false;  // a term begins after A and not after B
};

// The local day: 0 h of the date moved by LocalDayShift (tabulated_time.h).

SolarTermOfDate ComputeSolarTermOfDate(CalendarDate date, const SolarTermTable& table,
                                       double localTimeCorrection);
// The same from the date's Julian day at 0 h.
SolarTermOfDate SolarTermOfJulianDay(JulianDay day, const SolarTermTable& table,
                                     double localTimeCorrection);

// 0 h, on the Julian scale, of the local day that shows a term beginning at
// `instant` as its change: the day whose limits have A < instant <= B.
JulianDay ChangeDayOf(JulianDay instant, double localTimeCorrection);

// The last column of a term's line (3,5 or 3,6): 47 for the longest name.
int TermLineEnd(int term);

// The change-day text (3,4) and the date (46,4), not ended; the term line
// (3,5) and, on a change day, the new term's line (3,6), ended.
WindowFragments SolarTermOfDateFragments(CalendarDate date, const SolarTermOfDate& term);
// The same fragments added to the end of `out`.
void AppendSolarTermOfDateFragments(WindowFragments& out, CalendarDate date,
                                    const SolarTermOfDate& term);

}  // namespace horalux
