// The whole Basic Data window as ShowBasicData fills it.
#include "shell/basic_data.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/scripted_terminal.h"
#include "screen_test.h"
#include "solar/solar_terms.h"

namespace horalux {
namespace {

using Pieces = std::vector<std::pair<int, std::string>>;

// Window row `row` (78 columns) holding `pieces` at their columns, blank elsewhere.
std::string Row(const Pieces& pieces) {
  std::string row(78, ' ');
  for (const auto& [column, utf8] : pieces) {
    const std::string text = Cp437(utf8);
    row.replace(column - 1, text.size(), text);
  }
  return Utf8FromCp437(row);
}

class BasicDataTest : public ::testing::Test {
 protected:
  void Show(CalendarDate date, double correction) {
    const auto table = SolarTermsInMemory(date.year);
    ASSERT_TRUE(table.has_value());
    state.currentDate = date;
    state.localTimeCorrection = correction;
    state.solarTermTable = *table;
    ShowBasicData(kit, state);
  }
  // Window rows from `first` on.
  void ExpectWindow(const std::vector<Pieces>& rows, int first = 1) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const int row = first + static_cast<int>(r);
      EXPECT_TRUE(testing::ShowsAt(kit.Screen(), 2, row + 2, Row(rows[r]))) << "window row " << row;
    }
  }
  ScriptedTerminal term;
  ScreenKit kit{term};
  RunState state;
};

TEST_F(BasicDataTest, FirstOfJanuary2000InHavanaRowByRow) {
  Show({1, 1, 2000}, 29);
  EXPECT_FALSE(state.basicDataWindow.Empty());
  EXPECT_TRUE(testing::ShowsAt(kit.Screen(), 35, 2, " Basic Data "));
  ExpectWindow(
      {{{3, "Fase del ciclo de 12 años = 11"}, {46, "Fase del ciclo de 60 años = 17"}},
       {{3, "Es el año del Dragon"}, {45, "(Rama= 5  Tronco= 7)"}},
       {{3, "Es el día  Wu-Wu día 55 del ciclo  1"}, {45, "(Rama= 7  Tronco= 5)"}},
       {{46, "Fecha: 1/01/2000"}},
       {{3, "La energia es la 22  Solsticio de Invierno"}, {46, "Corrección al tiempo tabulado"}},
       {{50, "según la localidad"}},
       {{3, "Meridianos de guardia: H 00-11 St 11-24"}, {50, "δt = 29 min."}},
       {},
       {{3, "Es un año de tronco Yang dominante y contribución Yang por la rama"}},
       {{3, "Es un año de Metal y de Tierra => desequilibrio normal"}},
       {{3, "La Energía Celeste dominante es Frío y el nivel enegético Tai Yang"}},
       {},
       {},
       {}});
  EXPECT_TRUE(testing::AttrsAre(kit.Screen(), 1, 80, 10, 31));
}

TEST_F(BasicDataTest, TheDayTermOneBeginsShowsBothTerms) {
  // 1996's term 1 begins at 2450118.047, inside 4 February's local day.
  Show({4, 2, 1996}, 29);
  ExpectWindow({{{3, "Es un día de cambio de energía"}, {46, "Fecha: 4/02/1996"}},
                {{3, "La energia es la 24  Frio severo"}, {46, "Corrección al tiempo tabulado"}},
                {{3, "La energia es la  1  Comienzo de la Primavera"}, {50, "según la localidad"}}},
               4);
}

// The Gui day's gap is the tradition's: the window names the two meridians
// only, its row 8 left blank.
TEST_F(BasicDataTest, TheGuiDayShowsOnlyItsTwoMeridians) {
  Show({4, 1, 2027}, 29);  // stem 10, Gui
  ExpectWindow({{{3, "Meridianos de guardia: B 00-01 K 21-24"}, {50, "δt = 29 min."}}, {}}, 7);
}

// The two longest term names would run into the correction on row 5: the
// correction moves right, a blank between them, and keeps its own shape.
TEST_F(BasicDataTest, ALongTermNameIsWholeAndParted) {
  struct Case {
    CalendarDate date;
    std::string termLine;
    int column;  // the correction's first column
  };
  // 1996's term 1 runs from 4 February, term 6 from 20 April to 5 May.
  const Case kCases[] = {
      {{10, 2, 1996}, "La energia es la  1  Comienzo de la Primavera", 49},
      {{25, 4, 1996}, "La energia es la  6  Lluvia para los granos", 47},
      {{25, 5, 1996}, "La energia es la  8  Los granos llenos", 46},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.termLine);
    Show(c.date, 29);
    ExpectWindow({{{3, c.termLine}, {c.column, "Corrección al tiempo tabulado"}},
                  {{c.column + 4, "según la localidad"}}},
                 5);
    EXPECT_TRUE(testing::ShowsAt(kit.Screen(), c.column + 5, 9, "δt = 29 min.  "));
    EXPECT_TRUE(testing::ShowsAt(kit.Screen(), 80, 7, "│"));
  }
}

}  // namespace
}  // namespace horalux
