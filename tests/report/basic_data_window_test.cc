// The report operations together, as the Basic Data driver calls them, in a
// window opened the way it opens the Basic Data window.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/scripted_terminal.h"
#include "platform/window_text.h"
#include "report/day_of_cycle.h"
#include "report/meridians_on_duty.h"
#include "report/year_cycle.h"
#include "report/year_energies.h"
#include "screen_test.h"

namespace horalux {
namespace {

using testing::AttrsAre;
using testing::ShowsAt;

// The window spans screen columns 1 to 80 and rows 2 to 17 with its frame:
// window column c, row r is screen column c + 1, row r + 2.
constexpr int kWidth = 78;
constexpr int kHeight = 14;

// Window columns [first, last] of a row holding `pieces` at their columns,
// blank elsewhere, as UTF-8.
std::string RowText(const std::vector<std::pair<int, std::string>>& pieces, int first = 1,
                    int last = kWidth) {
  std::string row(kWidth, ' ');
  for (const auto& [column, utf8] : pieces) {
    const std::string text = Cp437(utf8);
    row.replace(column - 1, text.size(), text);
  }
  return Utf8FromCp437(row.substr(first - 1, last - first + 1));
}

class BasicDataWindowTest : public ::testing::Test {
 protected:
  void Show(CalendarDate date, double localTimeCorrection) {
    kit.OpenWindow(window, 1, 2, 80, 17, 31, 31, 31, " Basic Data ");
    // Each operation's fragments placed in turn, as the window shows them.
    const YearCycle cycle = ComputeYearCycle(date);
    PlaceFragments(kit, TwelveYearPhaseFragments(cycle));
    PlaceFragments(kit, SixtyYearPhaseFragments(cycle));
    PlaceFragments(kit,
                   YearEnergiesFragments(ComputeYearEnergies(cycle.yearBranch, cycle.yearStem)));
    PlaceFragments(kit, DayOfCycleFragments(ComputeDayOfCycle(date, cycle.start)));
    // The solar term of the date comes here; it writes rows 4 to 6 up to
    // column 45 and "Fecha:" on row 4.
    PlaceFragments(kit,
                   MeridiansOnDutyFragments(ComputeMeridiansOnDuty(date), localTimeCorrection));
  }

  ::testing::AssertionResult RowIs(int row, const std::vector<std::pair<int, std::string>>& pieces,
                                   int first = 1, int last = kWidth) {
    return ShowsAt(kit.Screen(), first + 1, row + 2, RowText(pieces, first, last));
  }

  ScriptedTerminal term;
  ScreenKit kit{term};
  WindowHandle window;
};

TEST_F(BasicDataWindowTest, FirstOfJanuary2000InHavana) {
  Show({1, 1, 2000}, 29);  // locality 4, Ciudad de La Habana
  const TextScreen& screen = kit.Screen();
  EXPECT_TRUE(
      RowIs(1, {{3, "Fase del ciclo de 12 años = 11"}, {46, "Fase del ciclo de 60 años = 17"}}));
  EXPECT_TRUE(RowIs(2, {{3, "Es el año del Dragon   "}, {45, "(Rama= 5  Tronco= 7)"}}));
  EXPECT_TRUE(
      RowIs(3, {{3, "Es el día  Wu-Wu día 55 del ciclo  1"}, {45, "(Rama= 7  Tronco= 5)"}}));
  EXPECT_TRUE(RowIs(5, {{46, "Corrección al tiempo tabulado"}}, 46));
  EXPECT_TRUE(RowIs(6, {{50, "según la localidad"}}, 50));
  EXPECT_TRUE(RowIs(7, {{3, "Meridianos de guardia: H 00-11 St 11-24"}, {50, "δt = 29 min."}}));
  EXPECT_TRUE(RowIs(8, {}));
  EXPECT_TRUE(
      RowIs(9, {{3, "Es un año de tronco Yang dominante y contribución Yang por la rama"}}));
  EXPECT_TRUE(RowIs(10, {{3, "Es un año de Metal y de Tierra => desequilibrio normal"}}));
  EXPECT_TRUE(
      RowIs(11, {{3, "La Energía Celeste dominante es Frío y el nivel enegético Tai Yang"}}));
  for (int row = 12; row <= kHeight; ++row) EXPECT_TRUE(RowIs(row, {})) << row;
  // The text stays inside the window, in the window's colours.
  for (int row = 1; row <= kHeight; ++row) EXPECT_TRUE(AttrsAre(screen, 2, 79, row + 2, 31));
  EXPECT_TRUE(ShowsAt(screen, 1, 2, "╒"));
  EXPECT_TRUE(ShowsAt(screen, 80, 17, "╛"));
  EXPECT_EQ(kit.OpenWindowCount(), 1);
}

TEST_F(BasicDataWindowTest, FirstDayAcceptedInGuantanamo) {
  Show({31, 12, 1863}, 0);  // locality 15
  EXPECT_TRUE(
      RowIs(1, {{3, "Fase del ciclo de 12 años = 1"}, {46, "Fase del ciclo de 60 años = 1"}}));
  EXPECT_TRUE(RowIs(2, {{3, "Es el año de la Rata   "}, {45, "(Rama= 1  Tronco= 1)"}}));
  EXPECT_TRUE(
      RowIs(3, {{3, "Es el día  Zi-Xia día  1 del ciclo  1"}, {45, "(Rama= 1  Tronco= 1)"}}));
  EXPECT_TRUE(RowIs(7, {{3, "Meridianos de guardia: K 00-19 Gall 19-24"}, {50, "δt =  0 min."}}));
  EXPECT_TRUE(
      RowIs(9, {{3, "Es un año de tronco Yang dominante y contribución Yang por la rama"}}));
  EXPECT_TRUE(RowIs(10, {{3, "Es un año de Madera y de Agua => desequilibrio normal"}}));
  EXPECT_TRUE(
      RowIs(11, {{3, "La Energía Celeste dominante es Calor y el nivel enegético Shao Yin"}}));
}

}  // namespace
}  // namespace horalux
