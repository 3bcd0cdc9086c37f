// The fifteen localities of the locality screen, in one table: each row its
// number (1 to 15), its name as the screens and reports write it, and its
// correction in minutes between zone time and local solar time. The entry
// screen's list, every "1 a 15" and the command line's names all read it.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace horalux {

struct Locality {
  int number;
  std::string_view name;
  double minutes;
};

inline constexpr std::array<Locality, 15> kLocalities = {{
    {1, "Pinar del Rio", 35},
    {2, "Isla de la Juventud", 29},
    {3, "Provincia Habana", 29},
    {4, "Ciudad de La Habana", 29},
    {5, "Matanzas", 25},
    {6, "Santa Clara", 20},
    {7, "Cienfuegos", 15},
    {8, "Sancti Spiritus", 12},
    {9, "Ciego de Avila", 10},
    {10, "Camaguey", 8},
    {11, "Holguin", 7},
    {12, "Granma", 5},
    {13, "Bayamo", 5},
    {14, "Santiago", 3},
    {15, "Guantanamo", 0},
}};
inline constexpr int kFirstLocality = 1;
inline constexpr int kLastLocality = static_cast<int>(kLocalities.size());
static_assert([] {
  for (std::size_t k = 0; k < kLocalities.size(); ++k) {
    if (kLocalities[k].number != static_cast<int>(k) + 1) return false;
  }
  return true;
}());

// Other names people give a locality, read whole as the table's names are.
struct LocalityAlias {
  std::string_view name;
  int number;
};
inline constexpr std::array<LocalityAlias, 1> kLocalityAliases = {{
    {"Santiago de Cuba", 14},
}};

// Provinces of Cuba made after the table (2011 and 1976), which no locality
// stands for: a place there is given by its longitude, that of the capital
// here for the message.
struct PlaceOutsideTable {
  std::string_view name;
  std::string_view capital;
  std::string_view longitude;  // as --lugar takes it
};
inline constexpr std::array<PlaceOutsideTable, 3> kPlacesOutsideTable = {{
    {"Las Tunas", "Las Tunas", "76.95O"},
    {"Artemisa", "Artemisa", "82.76O"},
    {"Mayabeque", "San José de las Lajas", "82.15O"},
}};
// The row of `typed` (case, accents and blanks ignored), or none.
const PlaceOutsideTable* PlaceOutsideTableNamed(std::string_view typed);

// The row of number 1 to 15 (checked by the caller).
inline const Locality& LocalityNumbered(int number) {
  return kLocalities[static_cast<std::size_t>(number - 1)];
}

// "1 a 15", as the messages give the range.
std::string LocalityRange();

// The entry screen's list: five lines of three columns, numbers down each
// column ("1 -Pinar del Rio        6 -Santa Clara     11 -Holguin   ").
std::vector<std::string> LocalityListLines();

// The rows whose name `typed` names: case, accents and blanks ignored, the
// whole name or a start of it or of one of its words ("pinar", "santiago",
// "la habana"), or one of kLocalityAliases whole. A whole name wins over
// starts; otherwise every row that matches, in number order (two or more:
// ambiguous; none: unknown).
std::vector<const Locality*> LocalitiesNamed(std::string_view typed);

// The rows whose name, or a word's start in it, is one or two letters off
// what was typed ("santigo", "camaguei"): the suggestions for a name that
// names none.
std::vector<const Locality*> LocalitiesNear(std::string_view typed);

}  // namespace horalux
