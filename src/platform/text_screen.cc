// The model of video memory: 80 x 43 cells of a CP437 byte and an attribute.
#include "platform/text_screen.h"

#include <cstdio>

#include "platform/cp437.h"

namespace horalux {

std::string TextScreen::Text(int row, int first, int last) const {
  if (last < first) return {};
  // Three bytes a cell at the most (box drawing, shading), cut to the length.
  std::string out(static_cast<std::size_t>(3 * (last - first + 1)), '\0');
  std::size_t length = 0;
  for (int c = first; c <= last; ++c) length += CellUtf8Into(CharAt(c, row), out.data() + length);
  out.resize(length);
  return out;
}

std::string TextScreen::Text(int row) const { return Text(row, 1, kColumns); }

std::string TextScreen::Cp437Text(int row) const {
  std::string out;
  for (int c = 1; c <= kColumns; ++c) out += static_cast<char>(CharAt(c, row));
  return out;
}

std::string TextScreen::Dump() const {
  std::string out = "    ";
  for (int c = 1; c <= kColumns; ++c) out += static_cast<char>('0' + c % 10);
  out += '\n';
  for (int r = 1; r <= kRows; ++r) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d |", r);
    out += label + Text(r) + "|\n";
  }
  out += "attributes (hex):\n";
  for (int r = 1; r <= kRows; ++r) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d ", r);
    out += label;
    for (int c = 1; c <= kColumns; ++c) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02x", AttrAt(c, r));
      out += hex;
    }
    out += '\n';
  }
  return out;
}

}  // namespace horalux
