// The localities read by name as a practitioner writes them, and the entry
// screen's list drawn from the one table. The expected texts are written out.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "report/localities.h"

namespace horalux {
namespace {

std::vector<int> Numbers(const std::vector<const Locality*>& rows) {
  std::vector<int> numbers;
  for (const Locality* row : rows) numbers.push_back(row->number);
  return numbers;
}

TEST(LocalityTable, TheEntryScreensListAsItWasTyped) {
  const std::vector<std::string> expected = {
      "1 -Pinar del Rio        6 -Santa Clara     11 -Holguin   ",
      "2 -Isla de la Juventud  7 -Cienfuegos      12 -Granma    ",
      "3 -Provincia Habana     8 -Sancti Spiritus 13 -Bayamo    ",
      "4 -Ciudad de La Habana  9 -Ciego de Avila  14 -Santiago  ",
      "5 -Matanzas            10 -Camaguey        15 -Guantanamo",
  };
  EXPECT_EQ(LocalityListLines(), expected);
  EXPECT_EQ(LocalityRange(), "1 a 15");
}

TEST(LocalityTable, NamesAsTypedFindTheirRows) {
  struct Case {
    std::string_view typed;
    std::vector<int> rows;
  };
  const Case kCases[] = {
      {"pinar", {1}},
      {"Pinar del Río", {1}},
      {"PINARDELRIO", {1}},
      // Hyphens, underscores, dots and tabs are passed over like blanks.
      {"pinar-del-rio", {1}},
      {"sancti_spiritus", {8}},
      {"sta.clara", {}},
      {"santa.clara", {6}},
      {"ciego\tde avila", {9}},
      {"santiago", {14}},
      {"guantanamo", {15}},
      {"Guantánamo", {15}},
      {"  guan  ", {15}},
      {"juventud", {2}},  // a word's start is enough
      {"la habana", {4}},
      {"Ciudad de La Habana", {4}},
      {"habana", {3, 4}},  // ambiguous: both Havanas
      {"HABANA", {3, 4}},
      {"sa", {6, 8, 14}},  // Santa Clara, Sancti Spiritus, Santiago
      {"camagüey", {10}},
      {"ciego", {9}},
      {"granma", {12}},
      {"bayamo", {13}},
      {"la", {2, 4}},  // "la Juventud", "La Habana"
      {"", {}},
      {"   ", {}},
      {"xyz", {}},
      {"habanas", {}},
      {"pinar del rio x", {}},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Numbers(LocalitiesNamed(c.typed)), c.rows) << "«" << c.typed << "»";
  }
}

TEST(LocalityTable, NearNamesAreSuggested) {
  struct Case {
    std::string_view typed;
    std::vector<int> rows;
  };
  const Case kCases[] = {
      {"santigo", {14}},
      {"camaguei", {10}},
      {"guantanamo2", {15}},
      {"matansas", {5}},
      {"xyz", {}},
      {"qq", {}},
      // Two edits from six letters on, one below; nothing under three.
      {"grxnmx", {12}},
      {"grxnx", {}},
      {"hxl", {11}},
      {"hx", {}},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Numbers(LocalitiesNear(c.typed)), c.rows) << "«" << c.typed << "»";
  }
}

}  // namespace
}  // namespace horalux
