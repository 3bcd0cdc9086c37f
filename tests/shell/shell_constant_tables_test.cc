// The locality corrections and the fixed texts of every window, entry by
// entry, through the program's own screens. The expected values are written
// out independently of the sources.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/scripted_terminal.h"
#include "report/localities.h"
#include "screen_test.h"
#include "shell/entry.h"
#include "shell_fixture.h"

namespace horalux {
namespace {

using testing::InTempDir;
using testing::kPastLogo;
using testing::kVerify;
using testing::Session;
using testing::ShowsAt;

TEST(LocalityTable, EveryLocalityGivesItsCorrection) {
  struct Locality {
    int number;
    const char* name;
    double minutes;
  };
  constexpr Locality kLocalities[] = {
      {1, "Pinar del Rio", 35},    {2, "Isla de la Juventud", 29},
      {3, "Provincia Habana", 29}, {4, "Ciudad de La Habana", 29},
      {5, "Matanzas", 25},         {6, "Santa Clara", 20},
      {7, "Cienfuegos", 15},       {8, "Sancti Spiritus", 12},
      {9, "Ciego de Avila", 10},   {10, "Camaguey", 8},
      {11, "Holguin", 7},          {12, "Granma", 5},
      {13, "Bayamo", 5},           {14, "Santiago", 3},
      {15, "Guantanamo", 0},
  };
  for (const Locality& l : kLocalities) {
    ScriptedTerminal term{std::to_string(l.number) + "\n"};
    ScreenKit kit{term};
    double correction = -1;
    EnterLocality(kit, correction);
    EXPECT_EQ(correction, l.minutes) << l.number << " " << l.name;
    EXPECT_EQ(LocalityNumbered(l.number).name, l.name) << l.number;  // as the reports name it
    // The list names the locality with its number: "7 -Cienfuegos".
    const std::string entry = std::to_string(l.number) + " -" + l.name;
    bool listed = false;
    for (const TextScreen& frame : term.Frames()) {
      for (int row = 14; row <= 18; ++row)
        listed |= frame.Text(row).find(entry) != std::string::npos;
    }
    EXPECT_TRUE(listed) << entry;
  }
}

struct WindowText {
  const char* after;     // keys after the locality (Havana) and the solver's key
  int left, right, top;  // the window's frame
  int column;            // inside the window; 0: centred by WriteCentered
  int row;               // inside the window; 0: the title in the top frame line
  std::string text;
};

// Where WriteCentered puts `text` in a window whose frame runs from `left`
// to `right`.
int CentredColumn(int left, int right, const std::string& utf8) {
  return (left + right - 1) / 2 - static_cast<int>(Cp437(utf8).size()) / 2 + 1;
}

class WindowTextsTest : public InTempDir {};

// Each screen is reached through the whole program, 1 January 2000 in
// Ciudad de La Habana; "date" and "place" stop at the two entry screens.
TEST_F(WindowTextsTest, EveryFixedTextAtItsPlace) {
  const std::vector<WindowText> texts = {
      {"date", 5, 70, 5, 0, 0, " Basic Data "},
      {"date", 5, 70, 5, 0, 2, " La fecha ha calcular ha de ser posterior al "},
      {"date", 5, 70, 5, 0, 4, " 31 de diciembre de 1863 "},
      {"date", 5, 70, 5, 28, 7, "dia:=       "},
      {"place", 15, 75, 10, 0, 0, " Approximate Location "},
      {"place", 15, 75, 10, 0, 2, " Lugar donde se ejecuta el tratamiento "},
      {"place", 15, 75, 10, 0, 4, "1 -Pinar del Rio        6 -Santa Clara     11 -Holguin   "},
      {"place", 15, 75, 10, 0, 5, "2 -Isla de la Juventud  7 -Cienfuegos      12 -Granma    "},
      {"place", 15, 75, 10, 0, 6, "3 -Provincia Habana     8 -Sancti Spiritus 13 -Bayamo    "},
      {"place", 15, 75, 10, 0, 7, "4 -Ciudad de La Habana  9 -Ciego de Avila  14 -Santiago  "},
      {"place", 15, 75, 10, 0, 8, "5 -Matanzas            10 -Camaguey        15 -Guantanamo"},
      {"place", 15, 75, 10, 2, 10, "Localidad No.=         "},
      {"", 10, 45, 19, 0, 0, " Method Menu "},
      {"", 10, 45, 19, 0, 2, "Escoja el metodo a visualizar"},
      {"", 10, 45, 19, 0, 4, "(R) Metodo de las Ramas      "},
      {"", 10, 45, 19, 0, 5, "(T) Metodo de los Troncos    "},
      {"", 10, 45, 19, 0, 6, "(F) Metodo Fei Teng Ba Fa    "},
      {"", 10, 45, 19, 0, 7, "(L) Metodo Ling Gui Ba Fa    "},
      {"", 10, 45, 19, 0, 8, "(O) Calcular otra fecha      "},
      {"", 10, 45, 19, 0, 9, "(S) Salir del Programa       "},
      {"S", 20, 60, 30, 0, 0, " Verification "},
      {"S", 20, 60, 30, 0, 1, "Seguro que desea salir al MS-DOS (s/n)"},
      {"O", 20, 60, 30, 0, 1, "Seguro desea calcular otra fecha (s/n)"},
      {"R", 1, 80, 13, 0, 0, " Metodo de las Ramas "},
      {"R", 1, 80, 13, 1, 2,
       "  Hora civil     Rama    Merid.Principal     Merid.Madre    Merid.Hijo"},
      {"T", 1, 80, 11, 0, 0, " Metodo de los Troncos "},
      {"T", 1, 80, 11, 1, 2,
       "  Hora civil    Rama   Tronco    Merid.Principal     Merid.Alternativo"},
      {"T", 1, 80, 11, 1, 16,
       "  Los puntos entre parentesis deben ser punzados de forma complementaria"},
      {"T", 1, 80, 11, 1, 17, "  Los puntos entre < > son propuestos por el Orvantel"},
      {"F", 1, 80, 13, 0, 0, " Metodo Fei Teng Ba Fa "},
      {"F", 1, 80, 13, 1, 2,
       "        Hora civil         Rama         Tronco    Merid.Principal     "},
      {"L", 1, 80, 13, 0, 0, " Metodo Ling Gui Ba Fa "},
      {"L", 1, 80, 13, 1, 2,
       "  Hora civil    Rama   Tronco    Vaso Maravilloso     Vaso Complementario"},
      {"Tx", 14, 52, 31, 0, 0, " Asking "},
      {"Tx", 14, 52, 31, 0, 1, "Desea ver los meridianos segun"},
      {"Tx", 14, 52, 31, 0, 2, " el metodo de Intergeneración (s/n) "},
      {"Txs", 13, 53, 31, 0, 0, " Data "},
      {"Txs", 13, 53, 31, 0, 1, "De la Rama escogida [0 para terminar]"},
      {"Txs", 13, 53, 31, 0, 2, "Rama= "},
      {"Txs1\n", 1, 80, 37, 0, 0, " Intergeneracion "},
      {"Txs1\n", 1, 80, 37, 1, 1,
       "Meridianos activos en la rama [intervalos en min.]  Correción 29 min."},
      {"Txs1\n", 1, 80, 37, 1, 2,
       "          0 -24          24-48          48-72          72-96         96-120"},
  };
  std::map<std::string, TextScreen> screens;
  for (const WindowText& t : texts) {
    const std::string after = t.after;
    if (!screens.contains(after)) {
      std::string keys = kPastLogo;
      if (after != "date") keys += "1\n1\n2000\n";
      if (after != "date" && after != "place") keys += "4\n" + std::string(kVerify) + after;
      Session session{keys};
      ASSERT_FALSE(session.Run()) << "the program ended early after \"" << after << "\"";
      screens.emplace(after, session.kit.Screen());
    }
    const int column = t.column == 0 ? CentredColumn(t.left, t.right, t.text) : t.left + t.column;
    EXPECT_TRUE(ShowsAt(screens.at(after), column, t.top + t.row, t.text))
        << "after \"" << after << "\": " << t.text;
  }
}

TEST_F(WindowTextsTest, WrongDataMessageOnTheStatusLine) {
  Session session{std::string(kPastLogo) + "x\n"};
  ASSERT_FALSE(session.Run());
  EXPECT_TRUE(ShowsAt(session.kit.Screen(), 3, 43, "Error: Wrong data please retry"));
}

}  // namespace
}  // namespace horalux
