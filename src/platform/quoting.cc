// Outside text made safe for a one-line message.
#include "platform/quoting.h"

#include <algorithm>

namespace horalux {
namespace {

bool Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t Utf8LengthOfLead(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool Utf8MayFollow(unsigned char lead, unsigned char second) {
  unsigned char low = 0x80, high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  return second >= low && second <= high;
}

std::size_t Utf8CharacterLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) {
    return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0;
  };
  const unsigned char lead = byte(0);
  const std::size_t length = Utf8LengthOfLead(lead);
  if (length <= 1) return 1;
  if (!Utf8MayFollow(lead, byte(1))) return 1;
  for (std::size_t k = 2; k < length; ++k) {
    if (!Continuation(byte(k))) return 1;
  }
  return length;
}

namespace {

// The code point of the well-formed character of `length` bytes at text[at].
char32_t CodePoint(std::string_view text, std::size_t at, std::size_t length) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  if (length == 1) return byte(0);
  char32_t point = byte(0) & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) point = (point << 6) | (byte(k) & 0x3F);
  return point;
}

// East Asian Wide and Fullwidth: Hangul jamo, the CJK blocks with their
// punctuation, kana and ideographs, Hangul syllables, the compatibility
// ideographs and forms, the full-width forms, and the ideographs past the BMP.
bool Wide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

std::size_t Utf8Columns(std::string_view text) {
  std::size_t columns = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, at);
    if (length > 1 || !Continuation(static_cast<unsigned char>(text[at]))) {
      columns += length > 1 && Wide(CodePoint(text, at, length)) ? 2 : 1;
    }
    at += length;
  }
  return columns;
}

std::string SafeText(std::string_view text) {
  std::string safe;
  safe.reserve(std::min(text.size(), 4 * kMaxSafeTextCharacters));
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    if (characters == kMaxSafeTextCharacters) {
      safe += "…";
      break;
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = Utf8CharacterLength(text, at);
    // C1 controls are U+0080 to U+009F: C2 80 to C2 9F.
    const bool control =
        lead < 0x20 || lead == 0x7F ||
        (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0);
    if (control || (length == 1 && lead >= 0x80)) {
      safe += '?';
    } else {
      safe.append(text.substr(at, length));
    }
    at += length;
  }
  return safe;
}

std::string Quoted(std::string_view text) { return "«" + SafeText(text) + "»"; }

}  // namespace horalux
