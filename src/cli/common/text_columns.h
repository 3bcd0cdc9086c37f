// Plain text set in columns for the text answers of the command line:
// padding counted in characters, and words wrapped into lines.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace horalux::cli {

// `text` with blanks after it up to `width` columns (as it is when wider).
std::string PadRight(std::string_view text, std::size_t width);

// The words joined by one blank into lines of at most `width` columns, the
// first line after `first`, the others after `next`; a word longer than a
// line stands alone on its line.
std::vector<std::string> WrapWords(std::span<const std::string> words, std::string_view first,
                                   std::string_view next, std::size_t width);

// The words of `text` between its blanks (two blanks hold an empty word; a
// blank at the end, none).
std::vector<std::string> SplitAtBlanks(std::string_view text);

}  // namespace horalux::cli
