// The fifteen localities, in one table.
#include "report/localities.h"

#include <algorithm>

#include "platform/text_folding.h"

namespace horalux {

std::string LocalityRange() {
  return std::to_string(kFirstLocality) + " a " + std::to_string(kLastLocality);
}

std::vector<std::string> LocalityListLines() {
  constexpr std::size_t kRows = 5;
  constexpr std::size_t kColumns = (kLocalities.size() + kRows - 1) / kRows;
  std::vector<std::string> lines(kRows);
  for (std::size_t column = 0; column < kColumns; ++column) {
    // Each column as wide as its longest entry; a blank between columns.
    std::size_t numberWidth = 0, nameWidth = 0;
    for (std::size_t row = 0; row < kRows; ++row) {
      const std::size_t k = column * kRows + row;
      if (k >= kLocalities.size()) break;
      numberWidth = std::max(numberWidth, std::to_string(kLocalities[k].number).size());
      nameWidth = std::max(nameWidth, kLocalities[k].name.size());
    }
    if (column + 1 < kColumns) ++nameWidth;
    for (std::size_t row = 0; row < kRows; ++row) {
      const std::size_t k = column * kRows + row;
      if (k >= kLocalities.size()) break;
      const std::string number = std::to_string(kLocalities[k].number);
      std::string& line = lines[row];
      line += std::string(numberWidth - number.size(), ' ') + number + " -";
      line += kLocalities[k].name;
      line += std::string(nameWidth - kLocalities[k].name.size(), ' ');
    }
  }
  return lines;
}

namespace {

// Whether `fits` holds for the folded name from one of its words on
// ("ciudaddelahabana", "delahabana", "lahabana", "habana").
template <typename Fits>
bool FitsFromAWord(std::string_view name, const Fits& fits) {
  for (std::size_t word = 0;; ++word) {
    if (fits(FoldedWithoutBlanks(name.substr(word)))) return true;
    word = name.find(' ', word);
    if (word == std::string_view::npos) return false;
  }
}

}  // namespace

const PlaceOutsideTable* PlaceOutsideTableNamed(std::string_view typed) {
  const std::string wanted = FoldedWithoutBlanks(typed);
  for (const PlaceOutsideTable& place : kPlacesOutsideTable) {
    if (FoldedWithoutBlanks(place.name) == wanted || FoldedWithoutBlanks(place.capital) == wanted) {
      return &place;
    }
  }
  return nullptr;
}

std::vector<const Locality*> LocalitiesNear(std::string_view typed) {
  const std::string wanted = FoldedWithoutBlanks(typed);
  const std::size_t allowed = wanted.size() >= 6 ? 2 : 1;
  std::vector<const Locality*> near;
  if (wanted.size() < 3) return near;
  for (const Locality& locality : kLocalities) {
    // The start of the name from a word, as long as what was typed (one
    // letter more or less).
    const bool close = FitsFromAWord(locality.name, [&](const std::string& rest) {
      for (std::size_t length = wanted.size() - 1; length <= wanted.size() + 1; ++length) {
        if (EditDistance(wanted, std::string_view(rest).substr(0, length)) <= allowed) return true;
      }
      return false;
    });
    if (close) near.push_back(&locality);
  }
  return near;
}

std::vector<const Locality*> LocalitiesNamed(std::string_view typed) {
  const std::string wanted = FoldedWithoutBlanks(typed);
  std::vector<const Locality*> found;
  if (wanted.empty()) return found;
  for (const Locality& locality : kLocalities) {
    if (FoldedWithoutBlanks(locality.name) == wanted) return {&locality};
  }
  for (const LocalityAlias& alias : kLocalityAliases) {
    if (FoldedWithoutBlanks(alias.name) == wanted) return {&LocalityNumbered(alias.number)};
  }
  for (const Locality& locality : kLocalities) {
    // A start of the name from any of its words: "habana" is in both Havanas.
    if (FitsFromAWord(locality.name,
                      [&](const std::string& rest) { return rest.starts_with(wanted); })) {
      found.push_back(&locality);
    }
  }
  return found;
}

}  // namespace horalux
