// Tests of rows 9 to 11 of the Basic Data: the year's energies.
#include "report/year_energies.h"

#include <gtest/gtest.h>

#include <ostream>

#include "calendar/stem_branch.h"
#include "platform/cp437.h"

namespace horalux {
namespace {

struct BalanceCase {
  std::int32_t branch, stem;
  std::string_view stemElement, branchElement, verdict;
};

class YearBalanceTest : public ::testing::TestWithParam<BalanceCase> {};

// A failing case names itself.
void PrintTo(const BalanceCase& c, std::ostream* os) {
  *os << "branch " << c.branch << ", stem " << c.stem << ": " << c.stemElement << " and "
      << c.branchElement << ", " << c.verdict;
}

TEST_P(YearBalanceTest, ElementsAndVerdict) {
  const BalanceCase& c = GetParam();
  const YearEnergies energies = ComputeYearEnergies(c.branch, c.stem);
  SCOPED_TRACE(::testing::Message() << "branch " << c.branch << ", stem " << c.stem);
  EXPECT_EQ(ElementName(energies.stemElement), c.stemElement);
  EXPECT_EQ(ElementName(energies.branchElement), c.branchElement);
  EXPECT_EQ(energies.verdict, c.verdict);
}

INSTANTIATE_TEST_SUITE_P(Cases, YearBalanceTest,
                         ::testing::Values(
                             // Wood over Water, 4 apart: neighbours across the end of the cycle.
                             BalanceCase{1, 1, "Madera", "Agua", "desequilibrio normal"},
                             BalanceCase{3, 1, "Madera", "Madera", "equilibrio normal"},
                             BalanceCase{7, 1, "Madera", "Fuego", "desequilibrio normal"},
                             BalanceCase{2, 2, "Madera", "Tierra", "desequilibrio extraordinario"},
                             BalanceCase{9, 3, "Fuego", "Metal", "desequilibrio extraordinario"},
                             BalanceCase{12, 10, "Agua", "Agua", "equilibrio normal"},
                             BalanceCase{5, 7, "Metal", "Tierra", "desequilibrio normal"},
                             // Water over Earth, 3 apart.
                             BalanceCase{11, 9, "Agua", "Tierra", "desequilibrio extraordinario"},
                             BalanceCase{5, 5, "Tierra", "Tierra", "equilibrio normal"},
                             BalanceCase{10, 6, "Tierra", "Metal", "desequilibrio normal"},
                             // Out of range, which the year cycles never give: nothing evaluated.
                             BalanceCase{0, 1, "Madera", "", "no se ha evaluado"},
                             BalanceCase{1, 11, "", "Agua", "no se ha evaluado"}));

TEST(YearEnergies, ClimateAndLevelRepeatEverySixBranches) {
  const std::string_view climates[] = {"Calor", "Humedad", "Fuego", "Sequedad", "Frío", "Viento"};
  const std::string_view levels[] = {"Shao Yin",  "Tai Yin",  "Shao Yang",
                                     "Yang Ming", "Tai Yang", "Jue Yin"};
  for (std::int32_t branch = 1; branch <= 12; ++branch) {
    const YearEnergies energies = ComputeYearEnergies(branch, 1);
    EXPECT_EQ(energies.climate, climates[(branch - 1) % 6]) << branch;
    EXPECT_EQ(energies.energyLevel, levels[(branch - 1) % 6]) << branch;
  }
}

// Written out independently of the sources: phases 13 (branch 1, stem 3),
// 33 (branch 9, stem 3) and 60 (branch 12, stem 10).
TEST(YearEnergies, PhasesOfTheExamples) {
  struct Case {
    std::int32_t branch, stem;
    std::string_view polarity, stemElement, branchElement, verdict, climate, level;
  };
  for (const Case& c : {
           Case{1, 3, "Yang", "Fuego", "Agua", "desequilibrio extraordinario", "Calor", "Shao Yin"},
           Case{9, 3, "Yang", "Fuego", "Metal", "desequilibrio extraordinario", "Fuego",
                "Shao Yang"},
           Case{12, 10, "Yin", "Agua", "Agua", "equilibrio normal", "Viento", "Jue Yin"},
       }) {
    const YearEnergies e = ComputeYearEnergies(c.branch, c.stem);
    SCOPED_TRACE(::testing::Message() << "branch " << c.branch << ", stem " << c.stem);
    EXPECT_EQ(e.stemPolarity, c.polarity);
    EXPECT_EQ(e.branchPolarity, c.polarity);
    EXPECT_EQ(ElementName(e.stemElement), c.stemElement);
    EXPECT_EQ(ElementName(e.branchElement), c.branchElement);
    EXPECT_EQ(e.verdict, c.verdict);
    EXPECT_EQ(e.climate, c.climate);
    EXPECT_EQ(e.energyLevel, c.level);
  }
}

TEST(YearEnergies, BothPolaritiesAgreeAcrossTheSixtyYears) {
  for (std::int32_t phase = 1; phase <= 60; ++phase) {
    const auto branch = static_cast<std::int32_t>(ReduceToBranch(phase));
    const auto stem = static_cast<std::int32_t>(ReduceToStem(phase));
    const YearEnergies energies = ComputeYearEnergies(branch, stem);
    EXPECT_EQ(energies.stemPolarity, energies.branchPolarity) << phase;
    EXPECT_EQ(energies.stemPolarity, phase % 2 ? "Yang" : "Yin") << phase;
    EXPECT_NE(energies.verdict, "no se ha evaluado") << phase;
  }
}

TEST(YearEnergies, RowsNineToEleven) {
  const WindowFragments fragments = YearEnergiesFragments(ComputeYearEnergies(5, 7));
  ASSERT_EQ(fragments.size(), 3u);
  const char* expected[] = {"Es un año de tronco Yang dominante y contribución Yang por la rama",
                            "Es un año de Metal y de Tierra => desequilibrio normal",
                            "La Energía Celeste dominante es Frío y el nivel enegético Tai Yang"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(fragments[i].column, 3);
    EXPECT_EQ(fragments[i].row, 9 + i);
    EXPECT_FALSE(fragments[i].lineEnded);
    EXPECT_EQ(fragments[i].text, Cp437(expected[i]));
  }
  // The accented letters are single CP437 bytes: ñ 164, ó 162, í 161.
  EXPECT_EQ(fragments[0].text.substr(7, 1), "\xA4");
  EXPECT_EQ(fragments[0].text.find("\xA2n Yang"), fragments[0].text.find("contribuci") + 10);
  EXPECT_EQ(fragments[2].text.substr(32, 4), "Fr\xA1o");
}

TEST(YearEnergies, YinYearOfRowNine) {
  const WindowFragments fragments = YearEnergiesFragments(ComputeYearEnergies(2, 2));
  EXPECT_EQ(fragments[0].text,
            Cp437("Es un año de tronco Yin dominante y contribución Yin por la rama"));
  EXPECT_EQ(fragments[1].text,
            Cp437("Es un año de Madera y de Tierra => desequilibrio extraordinario"));
  EXPECT_EQ(fragments[2].text,
            Cp437("La Energía Celeste dominante es Humedad y el nivel enegético Tai Yin"));
}

}  // namespace
}  // namespace horalux
