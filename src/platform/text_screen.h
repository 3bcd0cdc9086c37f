// The model of video memory: 80 x 43 cells, each a CP437 byte and an
// attribute byte (bits 0-3 foreground, 4-6 background, 7 blink).
// Rows and columns count from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace horalux {

// The sixteen colours in the PC's order (not curses'); only 0-7 can be a
// background.
enum PcColour : std::uint8_t {
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kBrown,
  kLightGrey,
  kDarkGrey,
  kLightBlue,
  kLightGreen,
  kLightCyan,
  kLightRed,
  kLightMagenta,
  kYellow,
  kWhite,
};

// The attribute byte of a foreground on a background, blinking or not.
constexpr std::uint8_t TextAttr(PcColour foreground, PcColour background, bool blink = false) {
  return static_cast<std::uint8_t>(foreground | (background & 7) << 4 | (blink ? 0x80 : 0));
}

// The attributes the screens are drawn in.
inline constexpr std::uint8_t kLightGreyOnBlack = TextAttr(kLightGrey, kBlack);  // the console
inline constexpr std::uint8_t kWhiteOnBlue = TextAttr(kWhite, kBlue);            // windows
inline constexpr std::uint8_t kYellowOnBlue = TextAttr(kYellow, kBlue);
inline constexpr std::uint8_t kBlinkingYellowOnBlue = TextAttr(kYellow, kBlue, true);
inline constexpr std::uint8_t kWhiteOnRed = TextAttr(kWhite, kRed);  // questions
inline constexpr std::uint8_t kBlackOnLightGrey = TextAttr(kBlack, kLightGrey);
inline constexpr std::uint8_t kRedOnLightGrey = TextAttr(kRed, kLightGrey);
inline constexpr std::uint8_t kLightGreyOnLightGrey = TextAttr(kLightGrey, kLightGrey);

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = kLightGreyOnBlack;
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 43;

  static bool Contains(int column, int row) {
    return column >= 1 && column <= kColumns && row >= 1 && row <= kRows;
  }

  Cell& At(int column, int row) { return cells_[Index(column, row)]; }
  const Cell& At(int column, int row) const { return cells_[Index(column, row)]; }
  // The cells of a row from `column` to the right edge, side by side in memory.
  Cell* RowFrom(int column, int row) { return &cells_[Index(column, row)]; }
  const Cell* RowFrom(int column, int row) const { return &cells_[Index(column, row)]; }
  std::uint8_t CharAt(int column, int row) const { return At(column, row).ch; }
  std::uint8_t AttrAt(int column, int row) const { return At(column, row).attr; }

  void Fill(Cell cell) { cells_.fill(cell); }

  // The row as UTF-8 text, all 80 columns (code 0 shows as a blank).
  std::string Text(int row) const;
  // Columns [first, last] of the row as UTF-8.
  std::string Text(int row, int first, int last) const;
  // The row as CP437 bytes.
  std::string Cp437Text(int row) const;
  // The whole screen as UTF-8 text and, below it, a grid of attributes in
  // hexadecimal: what a failing test prints.
  std::string Dump() const;

  bool operator==(const TextScreen&) const = default;

 private:
  static int Index(int column, int row) { return (row - 1) * kColumns + (column - 1); }
  std::array<Cell, kColumns * kRows> cells_{};
};

}  // namespace horalux
