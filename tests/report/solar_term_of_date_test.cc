// Tests of rows 4 to 6 of the Basic Data: the solar term of a date.
#include "report/solar_term_of_date.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include <optional>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/scripted_terminal.h"
#include "platform/window_text.h"
#include "solar/solar_terms.h"
#include "support/screen_test.h"

namespace horalux {
namespace {

using testing::ShowsAt;

const SolarTermTable& Table1996() {
  static const SolarTermTable table = *SolarTermsInMemory(1996);
  return table;
}

// Evenly spaced instants, for days that must meet an element exactly.
SolarTermTable EvenTable(JulianDay first) {
  SolarTermTable table{};
  for (int e = 0; e < 25; ++e) table[e] = first + 15.2 * e;
  return table;
}

JulianDay Midnight(CalendarDate date) { return JulianDayOfDate(date, 0.0); }

// The English names stand by the Spanish ones of the same term: the words
// that both name agree, and the program's term 1 is the Beginning of Spring,
// its term 22 the winter solstice's.
TEST(SolarTermNames, TheEnglishNamesAreTheSameTermsAsTheSpanish) {
  const struct {
    std::string_view spanish, english;
  } kWords[] = {
      {"comienzo", "Beginning"}, {"equinoccio", "Equinox"}, {"solsticio", "Solstice"},
      {"verano", "Summer"},      {"otono", "Autumn"},       {"invierno", "Winter"},
      {"calor", "Heat"},         {"frio", "Cold"},          {"nieve", "Snow"},
      {"rocio", "Dew"},          {"lluvia", "Rain"},        {"granos", "Grain"},
      {"liger", "Minor"},        {"insectos", "Insects"},   {"pura", "Pure"},
  };
  const auto lower = [](std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
  };
  for (std::size_t k = 0; k < kSolarTermNames.size(); ++k) {
    for (const auto& word : kWords) {
      EXPECT_EQ(lower(kSolarTermNames[k]).find(word.spanish) != std::string::npos,
                kSolarTermEnglishNames[k].find(word.english) != std::string_view::npos)
          << "term " << k + 1 << ": " << kSolarTermNames[k] << " / " << kSolarTermEnglishNames[k];
    }
  }
  EXPECT_EQ(kSolarTermEnglishNames[0], "Beginning of Spring");
  EXPECT_EQ(kSolarTermEnglishNames[21], "Winter Solstice");
  EXPECT_EQ(kSolarTermEnglishNames[23], "Major Cold");
}

TEST(SolarTermInForce, ElementsBeginTheirTerms) {
  const SolarTermTable table = EvenTable(1000);
  struct Case {
    JulianDay t;
    int term;
  } cases[] = {{999.9, 22},
               {1000, 23},
               {1015.1, 23},
               {1015.2, 24},
               {1030.4, 1},
               {1000 + 15.2 * 23, 22},
               {1000 + 15.2 * 24 - 0.01, 22},
               {1000 + 15.2 * 24, 23},
               {5000, 23}};
  for (const Case& c : cases) EXPECT_EQ(SolarTermInForce(table, c.t), c.term) << c.t;
}

struct DayCase {
  CalendarDate date;
  JulianDay midnight;  // 0 h of the date
  double correction;
  int first, last;
};

class SolarTermOf1996 : public ::testing::TestWithParam<DayCase> {};

// A failing case names itself.
void PrintTo(const DayCase& c, std::ostream* os) {
  *os << c.date.day << "/" << c.date.month << "/" << c.date.year << " +" << c.correction
      << " min: terms " << c.first << " to " << c.last;
}

TEST_P(SolarTermOf1996, TermsAtTheLimitsOfTheLocalDay) {
  const DayCase& c = GetParam();
  const SolarTermOfDate term = ComputeSolarTermOfDate(c.date, Table1996(), c.correction);
  SCOPED_TRACE(::testing::Message() << c.date.day << "/" << c.date.month << " +" << c.correction);
  // The local day begins 5 hours and the correction's minutes after 0 h.
  EXPECT_DOUBLE_EQ(term.dayStart, c.midnight + (5 + c.correction / 60) / 24);
  EXPECT_DOUBLE_EQ(term.dayEnd - term.dayStart, 1.0);
  EXPECT_EQ(term.firstTerm, c.first);
  EXPECT_EQ(term.lastTerm, c.last);
  EXPECT_EQ(term.changeDay, c.first != c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Days, SolarTermOf1996,
    ::testing::Values(
        // Before element 0 (6 January, 1 h 30): the December solstice term.
        DayCase{{1, 1, 1996}, 2450083.5, 0, 22, 22}, DayCase{{5, 1, 1996}, 2450087.5, 35, 22, 23},
        DayCase{{6, 1, 1996}, 2450088.5, 0, 23, 23}, DayCase{{20, 1, 1996}, 2450102.5, 10, 23, 24},
        DayCase{{25, 1, 1996}, 2450107.5, 10, 24, 24},
        // Term 1 begins 4 February 1996 after 13 h.
        DayCase{{4, 2, 1996}, 2450117.5, 17, 24, 1}, DayCase{{5, 2, 1996}, 2450118.5, 17, 1, 1},
        DayCase{{15, 3, 1996}, 2450157.5, 0, 3, 3}, DayCase{{21, 6, 1996}, 2450255.5, 20, 10, 10},
        // 31 December: element 23 before it, element 24 after it.
        DayCase{{31, 12, 1996}, 2450448.5, 0, 22, 22},
        DayCase{{31, 12, 1996}, 2450448.5, 35, 22, 22}));

TEST(SolarTermOfDate, ATermBeginningExactlyAtTheDayEndBelongsToThatDay) {
  const CalendarDate day{10, 2, 2001};
  const CalendarDate next{11, 2, 2001};
  const double correction = 25;
  SolarTermTable table = EvenTable(Midnight(day) - 30);
  table[2] = JulianDayOfDate(day, 24.0) + (correction / 60 + 5) / 24;  // B of `day`
  const SolarTermOfDate first = ComputeSolarTermOfDate(day, table, correction);
  EXPECT_TRUE(first.changeDay);
  EXPECT_EQ(first.firstTerm, 24);
  EXPECT_EQ(first.lastTerm, 1);
  const SolarTermOfDate second = ComputeSolarTermOfDate(next, table, correction);
  EXPECT_EQ(second.dayStart, table[2]);
  EXPECT_FALSE(second.changeDay);
  EXPECT_EQ(second.firstTerm, 1);
}

TEST(SolarTermOfDate, ALargerCorrectionMovesAChangeToThePreviousLocalDay) {
  const CalendarDate day{21, 3, 2001};
  const CalendarDate before{20, 3, 2001};
  SolarTermTable table = EvenTable(Midnight(day) - 5 * 15.2);
  table[5] = Midnight(day) + (5 + 20 / 60.0) / 24;  // 5 h 20 min
  // Correction 0: the local day begins at 5 h, before the term.
  EXPECT_TRUE(ComputeSolarTermOfDate(day, table, 0).changeDay);
  EXPECT_FALSE(ComputeSolarTermOfDate(before, table, 0).changeDay);
  // Correction 35: the local day begins at 5 h 35 min, after it.
  const SolarTermOfDate late = ComputeSolarTermOfDate(day, table, 35);
  EXPECT_FALSE(late.changeDay);
  EXPECT_EQ(late.firstTerm, 4);
  const SolarTermOfDate previous = ComputeSolarTermOfDate(before, table, 35);
  EXPECT_TRUE(previous.changeDay);
  EXPECT_EQ(previous.firstTerm, 3);
  EXPECT_EQ(previous.lastTerm, 4);
}

TEST(SolarTermOfDateFragments, DateFieldsAndTermLines) {
  struct Case {
    CalendarDate date;
    const char* fecha;
  } cases[] = {{{15, 3, 1996}, "Fecha:15/03/1996"},
               {{5, 3, 1996}, "Fecha: 5/03/1996"},
               {{31, 12, 1996}, "Fecha:31/12/1996"},
               {{1, 10, 1864}, "Fecha: 1/10/1864"}};
  for (const Case& c : cases) {
    const WindowFragments fragments = SolarTermOfDateFragments(c.date, {0, 0, 3, 3, false});
    ASSERT_EQ(fragments.size(), 2u);
    EXPECT_EQ(fragments[0].text, c.fecha);
    EXPECT_EQ(fragments[0].column, 46);
    EXPECT_EQ(fragments[0].row, 4);
    EXPECT_FALSE(fragments[0].lineEnded);
    EXPECT_EQ(fragments[1].text, "La energia es la  3  Insectos golpeados");
    EXPECT_TRUE(fragments[1].lineEnded);
  }
  const WindowFragments change = SolarTermOfDateFragments({4, 2, 1996}, {0, 0, 24, 1, true});
  ASSERT_EQ(change.size(), 4u);
  EXPECT_EQ(change[0].text, Cp437("Es un día de cambio de energía"));
  EXPECT_EQ(change[0].column, 3);
  EXPECT_FALSE(change[0].lineEnded);
  EXPECT_EQ(change[2].text, "La energia es la 24  Frio severo");
  EXPECT_EQ(change[3].text, "La energia es la  1  Comienzo de la Primavera");
  EXPECT_EQ(change[3].row, 6);
  EXPECT_TRUE(change[3].lineEnded);
}

class SolarTermScreen : public ::testing::Test {
 protected:
  // The Basic Data window: interior from screen column 2, row 3.
  void Show(CalendarDate date, double correction) {
    kit.OpenWindow(window, 1, 2, 80, 17, 31, 31, 31, " Basic Data ");
    PlaceFragments(
        kit, SolarTermOfDateFragments(date, ComputeSolarTermOfDate(date, Table1996(), correction)));
  }
  ScriptedTerminal term;
  ScreenKit kit{term};
  WindowHandle window;
};

TEST_F(SolarTermScreen, AChangeDayShowsBothTerms) {
  Show({4, 2, 1996}, 17);
  const TextScreen& s = kit.Screen();
  EXPECT_TRUE(ShowsAt(s, 4, 6, "Es un día de cambio de energía"));
  EXPECT_TRUE(ShowsAt(s, 47, 6, "Fecha: 4/02/1996"));
  EXPECT_TRUE(ShowsAt(s, 4, 7, "La energia es la 24  Frio severo "));
  EXPECT_TRUE(ShowsAt(s, 4, 8, "La energia es la  1  Comienzo de la Primavera "));
  // Both term lines were ended: the cursor waits at the start of row 7.
  EXPECT_EQ(kit.CursorColumn(), 1);
  EXPECT_EQ(kit.CursorRow(), 7);
}

TEST_F(SolarTermScreen, AnOrdinaryDayShowsOneTerm) {
  Show({15, 3, 1996}, 0);
  const TextScreen& s = kit.Screen();
  EXPECT_TRUE(ShowsAt(s, 2, 6, std::string(45, ' ') + "Fecha:15/03/1996"));
  EXPECT_TRUE(ShowsAt(s, 4, 7, "La energia es la  3  Insectos golpeados "));
  EXPECT_TRUE(ShowsAt(s, 2, 8, std::string(78, ' ')));
  EXPECT_EQ(kit.CursorRow(), 6);
}

}  // namespace
}  // namespace horalux
