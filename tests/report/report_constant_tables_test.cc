// The constant tables of the Basic Data report, entry by entry. The expected
// values are written out independently of the sources.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "report/meridians_on_duty.h"
#include "report/solar_term_of_date.h"
#include "report/year_cycle.h"
#include "report/year_energies.h"

namespace horalux {
namespace {

// Checks the report's fixed tables against expected values held here, mostly through the functions
// that use them, so that a wrong entry and a wrong index both show. Terms, stems and branches
// count from 1 while the arrays count from 0, so the lookups here subtract one. Where an entry
// reaches the screen, the test goes on to the fragment text built from it, with Pad2 giving a term
// number its two-character field. The year tests hold one of branch and stem fixed while the other
// varies, except the verdict test, which crosses the five elements.
std::string Pad2(int n) { return (n < 10 ? " " : "") + std::to_string(n); }

TEST(SolarTermNamesTable, EveryTermWithItsNameAndLongitude) {
  struct Term {
    int number;
    std::string_view name;
    int longitude;
  };
  // Longitudes rise by 15 degrees from term to term and pass through 0 at term 4, so the numbering
  // starts at 315 and not at the zero of longitude.
  constexpr Term kTerms[] = {
      {1, "Comienzo de la Primavera", 315},
      {2, "Agua de lluvia", 330},
      {3, "Insectos golpeados", 345},
      {4, "Equinoccio Vernal", 0},
      {5, "Brillantez Pura", 15},
      {6, "Lluvia para los granos", 30},
      {7, "Comienzo del Verano", 45},
      {8, "Los granos llenos", 60},
      {9, "Granos en la mazorca", 75},
      {10, "Solsticio de Verano", 90},
      {11, "Calor ligero", 105},
      {12, "Gran calor", 120},
      {13, "Comienzo del Otono", 135},
      {14, "Limite del calor", 150},
      {15, "Rocio blanco", 165},
      {16, "Equinoccio de Otono", 180},
      {17, "Rocio Frio", 195},
      {18, "Caida de la helada", 210},
      {19, "Comienzo del Invierno", 225},
      {20, "Nieve ligera", 240},
      {21, "Nieve abundante", 255},
      {22, "Solsticio de Invierno", 270},
      {23, "Frio ligero", 285},
      {24, "Frio severo", 300},
  };
  // Element e of the table holds the instant the sun reaches 285 + 15 e
  // degrees; evenly spaced instants are enough to tell which term each begins.
  SolarTermTable table{};
  // Element 24 is a full turn after element 0 and begins the same term; the loop below uses
  // elements 0 to 23.
  for (int e = 0; e < 25; ++e) table[e] = 2450000.0 + 15.0 * e;
  for (const Term& term : kTerms) {
    SCOPED_TRACE("term " + std::to_string(term.number));
    EXPECT_EQ(kSolarTermNames[term.number - 1], term.name);
    // Adding 360 keeps the left side of % from going negative, since C++ gives the remainder the
    // sign of the dividend. Term 1: (315 + 360 - 285) % 360 = 30, and 30 / 15 is element 2. Term
    // 4: 75 / 15 is element 5.
    const int element = ((term.longitude + 360 - 285) % 360) / 15;
    // Asked at the very instant of the element, so the new term must already be in force there.
    EXPECT_EQ(SolarTermInForce(table, table[element]), term.number);
    // The two zeros are the limits of the day, which the expected text does not contain. With
    // changeDay false there is a single term line after the date.
    const WindowFragments fragments =
        SolarTermOfDateFragments({15, 3, 1996}, {0, 0, term.number, term.number, false});
    ASSERT_EQ(fragments.size(), 2u);
    EXPECT_EQ(fragments[1].text,
              "La energia es la " + Pad2(term.number) + "  " + std::string(term.name));
  }
}

TEST(MeridianDutyTable, EveryDayStem) {
  struct Row {
    std::string_view first, firstHours, second, secondHours;
  };
  // Within a row the second hours start where the first end, except in the last, where 01 to 21
  // belongs to no meridian.
  constexpr std::array<Row, 10> kRows = {{
      {"K", "00-19", "Gall", "19-24"},
      {"Gall", "00-17", "Liv", "17-24"},
      {"Liv", "00-15", "SI", "15-24"},
      {"SI", "00-13", "H", "13-24"},
      {"H", "00-11", "St", "11-24"},
      {"St", "00-09", "Sp", "09-24"},
      {"Sp", "00-07", "LI", "07-24"},
      {"LI", "00-05", "Lu", "05-24"},
      {"Lu", "00-03", "B", "03-24"},
      {"B", "00-01", "K", "21-24"},
  }};
  for (int stem = 1; stem <= 10; ++stem) {
    const Row& row = kRows[stem - 1];
    // 31 December 1863 is a day of stem 1; the next nine days follow.
    const CalendarDate date = stem == 1
                                  ? CalendarDate{31, 12, 1863}
                                  : CalendarDate{static_cast<std::int16_t>(stem - 1), 1, 1864};
    SCOPED_TRACE("day stem " + std::to_string(stem));
    // The same row is checked three ways: straight from the table, then from a date through its
    // day stem, then as printed text. A failure in the later checks alone points at the date count
    // or the wording, not at the table.
    const MeridianDuty& duty = MeridianDutyOfStem(static_cast<StemIndex>(stem));
    EXPECT_EQ(duty.firstMeridian, row.first);
    EXPECT_EQ(duty.firstHours, row.firstHours);
    EXPECT_EQ(duty.secondMeridian, row.second);
    EXPECT_EQ(duty.secondHours, row.secondHours);
    const MeridiansOnDuty meridians = ComputeMeridiansOnDuty(date);
    EXPECT_EQ(meridians.dayStem, stem);
    const WindowFragments fragments = MeridiansOnDutyFragments(meridians, 0);
    ASSERT_FALSE(fragments.empty());
    EXPECT_EQ(fragments[0].text, "Meridianos de guardia: " + std::string(row.first) + " " +
                                     std::string(row.firstHours) + " " + std::string(row.second) +
                                     " " + std::string(row.secondHours));
  }
}

TEST(StemElementsTable, EveryStemWithItsPolarity) {
  // Stems share an element in pairs, the odd one Yang and the even one Yin: 7 and 8 are both
  // Metal.
  constexpr std::array<std::string_view, 10> kElements = {
      "Madera", "Madera", "Fuego", "Fuego", "Tierra", "Tierra", "Metal", "Metal", "Agua", "Agua"};
  for (int stem = 1; stem <= 10; ++stem) {
    // Branch 1 is just a valid partner; nothing checked here depends on it.
    const YearEnergies energies = ComputeYearEnergies(1, stem);
    EXPECT_EQ(ElementName(energies.stemElement), kElements[stem - 1]) << "stem " << stem;
    EXPECT_EQ(energies.stemPolarity, stem % 2 == 1 ? "Yang" : "Yin") << "stem " << stem;
  }
}

TEST(BranchElementsTable, EveryBranchWithItsPolarity) {
  // Tierra falls on every third branch, 2, 5, 8 and 11, and the other elements fill the pairs
  // between, with Agua on 12 and 1.
  constexpr std::array<std::string_view, 12> kElements = {"Agua",   "Tierra", "Madera", "Madera",
                                                          "Tierra", "Fuego",  "Fuego",  "Tierra",
                                                          "Metal",  "Metal",  "Tierra", "Agua"};
  for (int branch = 1; branch <= 12; ++branch) {
    // Stem 1 is Madera, which is why the expected row below always names Madera first. Even
    // branches never meet stem 1 in a real sixty-year cycle, so ComputeYearEnergies has to accept
    // such pairs.
    const YearEnergies energies = ComputeYearEnergies(branch, 1);
    EXPECT_EQ(ElementName(energies.branchElement), kElements[branch - 1]) << "branch " << branch;
    EXPECT_EQ(energies.branchPolarity, branch % 2 == 1 ? "Yang" : "Yin") << "branch " << branch;
    const WindowFragments fragments = YearEnergiesFragments(energies);
    ASSERT_EQ(fragments.size(), 3u);
    const std::string expected =
        Cp437("Es un año de Madera y de " + std::string(kElements[branch - 1]) + " => ");
    // Just the start of the row is compared, because the verdict after the arrow changes with the
    // branch. The length is taken after conversion, when ñ is one byte.
    EXPECT_EQ(fragments[1].text.substr(0, expected.size()), expected) << "branch " << branch;
  }
}

// Every pair of elements: the same element is the normal balance, elements
// next to each other in the cycle 1-2-3-4-5-1 the normal imbalance, two
// steps apart the extraordinary one.
TEST(BalanceVerdictTable, EveryPairOfElements) {
  // A stem and a branch of each element, Madera to Agua.
  constexpr std::array<int, 5> kStemOf = {1, 3, 5, 7, 9};
  // The values are branch numbers, not indexes: Tierra is represented by 2, though 5, 8 and 11
  // would serve as well.
  constexpr std::array<int, 5> kBranchOf = {3, 6, 2, 9, 1};
  constexpr std::array<std::string_view, 5> kNames = {"Madera", "Fuego", "Tierra", "Metal", "Agua"};
  // One-letter names keep the grid below readable as a pattern: E on the diagonal, n beside it and
  // in the two far corners, X elsewhere.
  constexpr std::string_view E = "equilibrio normal", n = "desequilibrio normal",
                             X = "desequilibrio extraordinario";
  // Rows: the stem's element; columns: the branch's element.
  const std::array<std::array<std::string_view, 5>, 5> kVerdicts = {{
      {E, n, X, X, n},
      {n, E, n, X, X},
      {X, n, E, n, X},
      {X, X, n, E, n},
      {n, X, X, n, E},
  }};
  for (int s = 0; s < 5; ++s) {
    for (int b = 0; b < 5; ++b) {
      // The branch is the first argument and the stem the second, the reverse of the loops and of
      // the grid's indexes. Madera with Agua is s = 0, b = 4: the cycle closes on itself, so they
      // are neighbours and give n. Madera with Metal is two steps apart going backwards and gives
      // X.
      const YearEnergies energies = ComputeYearEnergies(kBranchOf[b], kStemOf[s]);
      SCOPED_TRACE(std::string(kNames[s]) + " and " + std::string(kNames[b]));
      // Confirms that the chosen stem and branch really stand for the elements of this row and
      // column; otherwise the verdict would be compared with the wrong cell.
      EXPECT_EQ(ElementName(energies.stemElement), kNames[s]);
      EXPECT_EQ(ElementName(energies.branchElement), kNames[b]);
      EXPECT_EQ(energies.verdict, kVerdicts[s][b]);
    }
  }
}

TEST(ClimateAndEnergyLevelTable, EveryBranch) {
  struct Row {
    std::string_view climate, level;
  };
  // The six pairs of climate and level repeat, so branch 7 has the same row as branch 1.
  const std::array<Row, 12> kRows = {{
      {"Calor", "Shao Yin"},
      {"Humedad", "Tai Yin"},
      {"Fuego", "Shao Yang"},
      {"Sequedad", "Yang Ming"},
      {"Frío", "Tai Yang"},
      {"Viento", "Jue Yin"},
      {"Calor", "Shao Yin"},
      {"Humedad", "Tai Yin"},
      {"Fuego", "Shao Yang"},
      {"Sequedad", "Yang Ming"},
      {"Frío", "Tai Yang"},
      {"Viento", "Jue Yin"},
  }};
  for (int branch = 1; branch <= 12; ++branch) {
    const YearEnergies energies = ComputeYearEnergies(branch, 2);
    const Row& row = kRows[branch - 1];
    // The climate is still UTF-8 at this point; conversion to code page 437 shows only in the row
    // text, as with the accent of "Frío".
    EXPECT_EQ(energies.climate, row.climate) << "branch " << branch;
    EXPECT_EQ(energies.energyLevel, row.level) << "branch " << branch;
    EXPECT_EQ(YearEnergiesFragments(energies)[2].text,
              Cp437("La Energía Celeste dominante es " + std::string(row.climate) +
                    " y el nivel enegético " + std::string(row.level)))
        << "branch " << branch;
  }
}

TEST(AnimalTable, EveryBranch) {
  // Each entry completes the word "de" in the row: "l Buey" makes "del Buey" and " la Rata" makes
  // "de la Rata". The leading blank is therefore part of the value.
  constexpr std::array<std::string_view, 12> kAnimals = {
      " la Rata",  "l Buey",    "l Tigre", "l Conejo", "l Dragon", " la Serpiente",
      "l Caballo", " la Cabra", "l Mono",  "l Gallo",  "l Perro",  "l Jabali"};
  for (int branch = 1; branch <= 12; ++branch) {
    EXPECT_EQ(AnimalText(branch), kAnimals[branch - 1]) << "branch " << branch;
    // The sixty-year phase equal to the branch has that branch.
    YearCycle cycle;
    cycle.sixtyYearPhase = branch;
    cycle.yearBranch = branch;
    // The stem wraps after ten while the branch runs on to twelve, so phases 11 and 12 have stems
    // 1 and 2.
    cycle.yearStem = branch > 10 ? branch - 10 : branch;
    const WindowFragments fragments = SixtyYearPhaseFragments(cycle);
    ASSERT_GE(fragments.size(), 2u);
    // The three blanks after the name belong to the text.
    EXPECT_EQ(fragments[1].text, Cp437("Es el año de" + std::string(kAnimals[branch - 1]) + "   "))
        << "branch " << branch;
  }
}

}  // namespace
}  // namespace horalux
