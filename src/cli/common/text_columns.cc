// Plain text set in columns: padding counted in characters, words wrapped.
#include "cli/common/text_columns.h"

#include "platform/quoting.h"

namespace horalux::cli {

// Measured in columns, not bytes: "línea" takes 6 bytes but 5 columns, so a width of 8 adds 3
// blanks.
std::string PadRight(std::string_view text, std::size_t width) {
  std::string padded(text);
  const std::size_t columns = Utf8Columns(text);
  if (columns < width) padded.append(width - columns, ' ');
  return padded;
}

// There is always at least one line: with no words the result is `first` alone.
std::vector<std::string> WrapWords(std::span<const std::string> words, std::string_view first,
                                   std::string_view next, std::size_t width) {
  std::vector<std::string> lines{std::string(first)};
  std::size_t column = Utf8Columns(first);
  bool lineEmpty = true;
  for (const std::string& word : words) {
    const std::size_t length = Utf8Columns(word);
    // The 1 is the joining blank: "hola" and "mundo" need 4 + 1 + 5 = 10 columns. Testing
    // `lineEmpty` first keeps an overlong word from leaving a line with only its prefix.
    if (!lineEmpty && column + 1 + length > width) {
      lines.emplace_back(next);
      column = Utf8Columns(next);
      lineEmpty = true;
    }
    if (!lineEmpty) {
      lines.back() += ' ';
      ++column;
    }
    lines.back() += word;
    column += length;
    lineEmpty = false;
  }
  return lines;
}

std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    words.emplace_back(text.substr(0, blank));
    // After a final blank the rest is empty and the loop ends, so "a " gives one word.
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  }
  return words;
}

}  // namespace horalux::cli
