// Typed names matched the forgiving way, and the edits between two texts.
#include "platform/text_folding.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace horalux {

std::string FoldAccents(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kAccents[] = {
      {"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}, {"ü", 'u'}, {"ñ", 'n'},
      {"Á", 'a'}, {"É", 'e'}, {"Í", 'i'}, {"Ó", 'o'}, {"Ú", 'u'}, {"Ü", 'u'}, {"Ñ", 'n'},
      {"ā", 'a'}, {"ǎ", 'a'}, {"à", 'a'}, {"ē", 'e'}, {"ě", 'e'}, {"è", 'e'}, {"ī", 'i'},
      {"ǐ", 'i'}, {"ì", 'i'}, {"ō", 'o'}, {"ǒ", 'o'}, {"ò", 'o'}, {"ū", 'u'}, {"ǔ", 'u'},
      {"ù", 'u'}, {"ǖ", 'u'}, {"ǘ", 'u'}, {"ǚ", 'u'}, {"ǜ", 'u'},
  };
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (static_cast<unsigned char>(c) >= 0x80) {
      const std::string_view rest = text.substr(at);
      const auto accent =
          std::find_if(std::begin(kAccents), std::end(kAccents),
                       [&](const auto& entry) { return rest.starts_with(entry.first); });
      if (accent != std::end(kAccents)) {
        folded += accent->second;
        at += accent->first.size();
        continue;
      }
    }
    if (c == ' ' || c == '\t' || c == '-' || c == '.' || c == '_') {
      folded += ' ';
    } else {
      folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    ++at;
  }
  return folded;
}

std::string FoldedWithoutBlanks(std::string_view text) {
  std::string folded = FoldAccents(text);
  std::erase(folded, ' ');
  return folded;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
  // One row of the Levenshtein table at a time.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1] ? 1u : 0u)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace horalux
