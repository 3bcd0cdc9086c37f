// Rows 9 to 11 of the Basic Data: the year's polarity, elements and climate.
#include "report/year_energies.h"

#include <array>
#include <cstdlib>
#include <string>

#include "platform/cp437.h"

namespace horalux {
namespace {

using enum Element;

constexpr std::array<Element, 10> kStemElements = {kMadera, kMadera, kFuego, kFuego, kTierra,
                                                   kTierra, kMetal,  kMetal, kAgua,  kAgua};
constexpr std::array<Element, 12> kBranchElements = {kAgua,   kTierra, kMadera, kMadera,
                                                     kTierra, kFuego,  kFuego,  kTierra,
                                                     kMetal,  kMetal,  kTierra, kAgua};

// Branches six apart share a climate and an energy level.
struct Climate {
  std::string_view climate;
  std::string_view energyLevel;
};
constexpr std::array<Climate, 6> kClimates = {{{"Calor", "Shao Yin"},
                                               {"Humedad", "Tai Yin"},
                                               {"Fuego", "Shao Yang"},
                                               {"Sequedad", "Yang Ming"},
                                               {"Frío", "Tai Yang"},
                                               {"Viento", "Jue Yin"}}};

std::string_view Polarity(std::int32_t number) { return number % 2 != 0 ? "Yang" : "Yin"; }

}  // namespace

std::string_view ElementName(Element element) {
  switch (element) {
    case kMadera:
      return "Madera";
    case kFuego:
      return "Fuego";
    case kTierra:
      return "Tierra";
    case kMetal:
      return "Metal";
    case kAgua:
      return "Agua";
    case kNone:
      break;
  }
  return {};
}

YearEnergies ComputeYearEnergies(std::int32_t yearBranch, std::int32_t yearStem) {
  YearEnergies energies;
  energies.stemPolarity = Polarity(yearStem);
  energies.branchPolarity = Polarity(yearBranch);
  if (yearStem >= 1 && yearStem <= 10) energies.stemElement = kStemElements[yearStem - 1];
  if (yearBranch >= 1 && yearBranch <= 12) {
    energies.branchElement = kBranchElements[yearBranch - 1];
    const Climate& climate = kClimates[(yearBranch - 1) % 6];
    energies.climate = climate.climate;
    energies.energyLevel = climate.energyLevel;
  }
  energies.verdict = "no se ha evaluado";
  if (energies.stemElement != kNone && energies.branchElement != kNone) {
    // Neighbours in the cycle 1-2-3-4-5-1 are 1 or 4 apart, the others 2 or 3.
    switch (std::abs(static_cast<std::int32_t>(energies.branchElement) -
                     static_cast<std::int32_t>(energies.stemElement))) {
      case 0:
        energies.verdict = "equilibrio normal";
        break;
      case 1:
      case 4:
        energies.verdict = "desequilibrio normal";
        break;
      default:
        energies.verdict = "desequilibrio extraordinario";
        break;
    }
  }
  return energies;
}

void AppendYearEnergiesFragments(WindowFragments& out, const YearEnergies& e) {
  out.push_back({3, 9,
                 FragmentText()
                     .Utf8("Es un año de tronco ")
                     .Utf8(e.stemPolarity)
                     .Utf8(" dominante y contribución ")
                     .Utf8(e.branchPolarity)
                     .Utf8(" por la rama")
                     .Take(),
                 false});
  out.push_back({3, 10,
                 FragmentText()
                     .Utf8("Es un año de ")
                     .Utf8(ElementName(e.stemElement))
                     .Utf8(" y de ")
                     .Utf8(ElementName(e.branchElement))
                     .Utf8(" => ")
                     .Utf8(e.verdict)
                     .Take(),
                 false});
  out.push_back({3, 11,
                 FragmentText()
                     .Utf8("La Energía Celeste dominante es ")
                     .Utf8(e.climate)
                     .Utf8(" y el nivel enegético ")
                     .Utf8(e.energyLevel)
                     .Take(),
                 false});
}

WindowFragments YearEnergiesFragments(const YearEnergies& e) {
  WindowFragments out;
  out.reserve(3);
  AppendYearEnergiesFragments(out, e);
  return out;
}

}  // namespace horalux
