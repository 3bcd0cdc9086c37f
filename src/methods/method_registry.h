// The method registry: every method table the program offers, in the order
// the menu lists them and the reports print them. The menu, the reports, the
// hour in force and the point search iterate it; a new method is its own
// unit (a record, its lines, its window and its MethodDescriptor) and one
// line here.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "calendar/julian_day.h"
#include "methods/branch_method.h"
#include "methods/fei_teng_ba_fa.h"
#include "methods/ling_gui_ba_fa.h"
#include "methods/method_table.h"
#include "methods/stem_method.h"

namespace horalux {

inline constexpr std::array<const MethodDescriptor*, 4> kMethods = {
    &kBranchesMethod,
    &kStemsMethod,
    &kFeiTengMethod,
    &kLingGuiMethod,
};
inline constexpr std::size_t kMethodCount = kMethods.size();

// Some of the methods, by their place in kMethods.
using MethodSet = std::array<bool, kMethodCount>;
inline constexpr MethodSet kAllMethods = [] {
  MethodSet all{};
  all.fill(true);
  return all;
}();

// The place of a method in kMethods; kMethodCount for one outside it (the
// intergeneration, as the point search lists it).
std::size_t MethodIndex(const MethodDescriptor& method);

// The method of a menu letter (upper case), or nullptr.
const MethodDescriptor* MethodLettered(char letter);

// The tables `methods` asks for, of one date, in the registry's order.
std::vector<MethodTable> ComputeTables(CalendarDate date, const MethodSet& methods);

// "RTFL": the letters of --metodos, in the registry's order.
std::string MethodLetters();

// "R Ramas, T Troncos, F Fei Teng Ba Fa, L Ling Gui Ba Fa": each method by
// its letter and name (its short name where `shortNames`).
std::string MethodListing(bool shortNames = false);

// "Metodo de las Ramas": the window's title without its blanks.
std::string_view MethodTitle(const MethodDescriptor& method);

// "Ramas: madre · hijo", "Fei Teng Ba Fa": the name, and the words of its
// columns when it has more than one.
std::string MethodLegend(const MethodDescriptor& method);

// A table's title and column heads in English, each head beside the
// Spanish one its window prints.
struct EnglishHead {
  std::string_view spanish;  // "Merid.Madre"
  std::string_view english;  // "Mother Point"
};
struct EnglishTitles {
  char letter;                       // the method's letter; 'I' the intergeneration
  std::string_view title;            // "Method of the Branches"
  std::string_view name;             // as lists of tables name it: "Branches"
  std::array<EnglishHead, 5> heads;  // in the window's order; unused ones empty
};
inline constexpr std::array<EnglishTitles, 5> kEnglishTitles = {{
    {'R',
     "Method of the Branches",
     "Branches",
     {{{"Hora civil", "Civil Hours"},
       {"Rama", "Branch"},
       {"Merid.Principal", "Principal Meridian"},
       {"Merid.Madre", "Mother Point"},
       {"Merid.Hijo", "Son Point"}}}},
    {'T',
     "Method of the Stems",
     "Stems",
     {{{"Hora civil", "Civil Hours"},
       {"Rama", "Branch"},
       {"Tronco", "Stem"},
       {"Merid.Principal", "Principal Point"},
       {"Merid.Alternativo", "Alternative Point"}}}},
    {'F',
     "Fei Teng Ba Fa Method",
     "Fei Teng Ba Fa",
     {{{"Hora civil", "Civil Hours"},
       {"Rama", "Branch"},
       {"Tronco", "Stem"},
       {"Merid.Principal", "Principal Point"},
       {}}}},
    {'L',
     "Ling Gui Ba Fa Method",
     "Ling Gui Ba Fa",
     {{{"Hora civil", "Civil Hours"},
       {"Rama", "Branch"},
       {"Tronco", "Stem"},
       {"Vaso Maravilloso", "Extraordinary Vessel"},
       {"Vaso Complementario", "Coupled Vessel"}}}},
    {'I',
     "Intergeneration",
     "Intergeneration",
     {{{"Meridianos activos en la rama", "Active meridians of the branch"},
       {"intervalos en min.", "intervals in min."},
       {},
       {},
       {}}}},
}};

// The English titles of a method's letter, or nullptr.
const EnglishTitles* EnglishTitlesOf(char letter);

}  // namespace horalux
