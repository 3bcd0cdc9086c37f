// Code page 437, the character set of the screen cells and of sali24.
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace horalux {
namespace {

constexpr std::array<char32_t, 32> kLow = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

constexpr std::array<char32_t, 128> kHigh = {
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'};

// The upper half by code point, for a binary search instead of a walk
// through all 128 (every code point appears once). Guarded by
// Cp437Test.EveryUpperHalfCharacterComesBackAsItsByte (tests/platform/cp437_test.cc).
struct HighEntry {
  char32_t cp;
  std::uint8_t code;
};
constexpr std::array<HighEntry, 128> kHighByCodePoint = [] {
  std::array<HighEntry, 128> table{};
  for (int i = 0; i < 128; ++i) table[i] = {kHigh[i], static_cast<std::uint8_t>(128 + i)};
  std::sort(table.begin(), table.end(),
            [](const HighEntry& a, const HighEntry& b) { return a.cp < b.cp; });
  return table;
}();

// Each byte's glyph as UTF-8 (every one lies below U+10000: three bytes at
// most), for the screen rows that are written out as text cell by cell.
// Contract: Utf8Encode(UnicodeOfCp437(code)) for every byte; guarded by
// Cp437Test.EveryCellsGlyphAsUtf8 (tests/platform/cp437_test.cc).
struct CellUtf8 {
  char bytes[3];
  std::uint8_t length;
};
constexpr std::array<CellUtf8, 256> kCellUtf8 = [] {
  std::array<CellUtf8, 256> table{};
  for (int code = 0; code < 256; ++code) {
    const char32_t cp = code < 32     ? kLow[code]
                        : code == 127 ? U'\u2302'
                        : code < 128  ? static_cast<char32_t>(code)
                                      : kHigh[code - 128];
    CellUtf8& cell = table[code];
    if (cp < 0x80) {
      cell = {{static_cast<char>(cp), 0, 0}, 1};
    } else if (cp < 0x800) {
      cell = {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0}, 2};
    } else {
      cell = {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
               static_cast<char>(0x80 | (cp & 0x3F))},
              3};
    }
  }
  return table;
}();

int Cp437OfUnicode(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  const auto it = std::lower_bound(kHighByCodePoint.begin(), kHighByCodePoint.end(), cp,
                                   [](const HighEntry& e, char32_t value) { return e.cp < value; });
  if (it != kHighByCodePoint.end() && it->cp == cp) return it->code;
  return -1;
}

}  // namespace

char32_t UnicodeOfCp437(std::uint8_t code) {
  if (code < 32) return kLow[code];
  if (code == 127) return U'\u2302';
  if (code < 128) return code;
  return kHigh[code - 128];
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
    return;
  }
  char bytes[4];
  std::size_t length;
  if (cp < 0x800) {
    bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
    length = 2;
  } else if (cp < 0x10000) {
    bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
    bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    length = 3;
  } else {
    bytes[0] = static_cast<char>(0xF0 | (cp >> 18));
    bytes[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    length = 4;
  }
  bytes[length - 1] = static_cast<char>(0x80 | (cp & 0x3F));
  out.append(bytes, length);
}

std::size_t CellUtf8Into(std::uint8_t code, char* out) {
  const CellUtf8& cell = kCellUtf8[code];
  std::memcpy(out, cell.bytes, sizeof cell.bytes);
  return cell.length;
}

std::string Utf8Encode(char32_t cp) {
  std::string out;
  AppendUtf8(out, cp);
  return out;
}

std::string Cp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  AppendCp437(out, utf8);
  return out;
}

void AppendCp437(std::string& out, std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    // ASCII is the same in both: whole runs at once.
    std::size_t run = i;
    // Eight bytes at a time while none has its top bit set; guarded by
    // Cp437Test.AsciiRunsOfAnyLengthAroundOtherCharacters.
    while (run + 8 <= utf8.size()) {
      std::uint64_t word;
      std::memcpy(&word, utf8.data() + run, sizeof word);
      if ((word & 0x8080808080808080ULL) != 0) break;
      run += 8;
    }
    while (run < utf8.size() && static_cast<unsigned char>(utf8[run]) < 0x80) ++run;
    out.append(utf8.substr(i, run - i));
    i = run;
    if (i == utf8.size()) break;
    auto c = static_cast<unsigned char>(utf8[i]);
    char32_t cp = c;
    int extra = 0;
    if (c >= 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else if (c >= 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if (c >= 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    }
    ++i;
    for (int k = 0; k < extra && i < utf8.size(); ++k, ++i) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    }
    int code = Cp437OfUnicode(cp);
    out += static_cast<char>(code < 0 ? '?' : code);
  }
}

std::string Utf8FromCp437(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) {
    auto code = static_cast<std::uint8_t>(c);
    // Plain text keeps its control codes; only cells show glyphs for them.
    if (code < 128) {
      out += c;
    } else {
      const CellUtf8& cell = kCellUtf8[code];
      out.append(cell.bytes, cell.length);
    }
  }
  return out;
}

}  // namespace horalux
