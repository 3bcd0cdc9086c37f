// The keys the program reads, out of the bytes a terminal sends.
#include "platform/key_decoder.h"

#include <string>

#include "platform/cp437.h"
#include "platform/quoting.h"

namespace horalux {
namespace {

constexpr std::uint8_t kEscape = 27;

DecodedKey Key(std::uint8_t key, std::size_t length) {
  return {DecodedKey::Kind::kKey, key, length, 0};
}

DecodedKey NoKey(std::size_t length) { return {DecodedKey::Kind::kNoKey, 0, length, 0}; }

// A sequence cut short at the end of `bytes`: wait for the rest, or, once
// the line has been quiet long enough, `timedOut` stands.
DecodedKey CutShort(int quietMs, DecodedKey timedOut) {
  if (quietMs >= kSequenceMs) return timedOut;
  return {DecodedKey::Kind::kIncomplete, 0, 0, kSequenceMs - quietMs};
}

bool IsFinalByte(std::uint8_t c) { return c >= 0x40 && c <= 0x7E; }

// Esc [ ...: a control sequence (arrows, function keys, SGR mouse reports,
// bracketed-paste marks), dropped whole up to its final byte.
DecodedKey ControlSequence(std::string_view bytes, int quietMs) {
  if (bytes.size() < 3) return CutShort(quietMs, NoKey(bytes.size()));
  if (bytes[2] == 'M') {
    // An X10 mouse report: M and three bytes (button, column, row), any of
    // which may look like a typed character.
    constexpr std::size_t kReportLength = 6;
    if (bytes.size() >= kReportLength) return NoKey(kReportLength);
    return CutShort(quietMs, NoKey(bytes.size()));
  }
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    if (IsFinalByte(static_cast<std::uint8_t>(bytes[i]))) return NoKey(i + 1);
  }
  return CutShort(quietMs, NoKey(bytes.size()));
}

// Esc O x (SS3): arrows and function keys are dropped; the numeric keypad
// in application mode (which the device turns on) still types its keys.
DecodedKey SingleShift(std::string_view bytes, int quietMs) {
  if (bytes.size() < 3) return CutShort(quietMs, NoKey(bytes.size()));
  const char c = bytes[2];
  if (c == 'M') return Key(13, 3);
  if (c >= 'p' && c <= 'y') return Key(static_cast<std::uint8_t>('0' + (c - 'p')), 3);
  constexpr std::string_view kKeypadFinals = "jklmnoX", kKeypadKeys = "*+,-./=";
  const std::size_t at = kKeypadFinals.find(c);
  if (at == std::string_view::npos) return NoKey(3);
  return Key(static_cast<std::uint8_t>(kKeypadKeys[at]), 3);
}

// A UTF-8 character: its CP437 byte, or nothing when the code page lacks it
// or the bytes break off (a byte that does not continue it stays). Only the
// shortest form counts, so that no control key (an overlong LF, Esc) hides
// in one.
DecodedKey Utf8Character(std::string_view bytes, int quietMs) {
  const auto first = static_cast<std::uint8_t>(bytes[0]);
  const std::size_t length = Utf8LengthOfLead(first);
  if (length < 2) return NoKey(1);  // not the start of a UTF-8 character
  for (std::size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return CutShort(quietMs, NoKey(i));
    const auto c = static_cast<std::uint8_t>(bytes[i]);
    if (i == 1 ? !Utf8MayFollow(first, c) : (c & 0xC0) != 0x80) return NoKey(i);
  }
  const std::string code = Cp437(bytes.substr(0, length));
  if (code.size() != 1 || code[0] == '?') return NoKey(length);
  return Key(static_cast<std::uint8_t>(code[0]), length);
}

}  // namespace

DecodedKey DecodeKey(std::string_view bytes, int quietMs) {
  const auto first = static_cast<std::uint8_t>(bytes[0]);
  switch (first) {
    case 3:
      return {DecodedKey::Kind::kInterrupt, 0, 1, 0};
    case 10:
    case 13:
      return Key(13, 1);
    case 8:
    case 127:
      return Key(8, 1);
    case kEscape:
      if (bytes.size() == 1) return CutShort(quietMs, Key(kEscape, 1));
      if (bytes[1] == '[') return ControlSequence(bytes, quietMs);
      if (bytes[1] == 'O') return SingleShift(bytes, quietMs);
      return Key(kEscape, 1);  // Esc alone; what follows is the next key
    default:
      break;
  }
  if (first < 0x80) return Key(first, 1);
  return Utf8Character(bytes, quietMs);
}

}  // namespace horalux
