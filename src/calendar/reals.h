// The real-number conventions: checked truncation into 32 bits, and the two
// printed forms (fixed with width and decimals; the 17-character exponent
// form) with reading them back. Locale-independent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace horalux {

// Truncation toward zero into a signed 32-bit integer; outside that range
// (or not a number) the run-time error stop 207.
std::int32_t Trunc(double x);

// Fixed notation rounded to `decimals`, right-aligned in `width`, widened
// when it needs more: FormatFixed(2450088.5, 8, 2) == "2450088.50".
std::string FormatFixed(double x, int width, int decimals);

// " 2.8500000000E+02": sign or blank, one digit, point, ten digits, E,
// exponent sign and two digits.
std::string FormatExponent(double x);

// An integer right-aligned in `width` (0: as few columns as it needs).
std::string FormatInt(long long value, int width = 0);

// A text right-aligned in `width`, written whole when longer.
std::string PadLeft(std::string_view text, int width);

// A real at the start of `text` after blanks, in either printed form (or a
// plain integer); empty when there is none.
std::optional<double> ParseLeadingReal(std::string_view text);
// An integer at the start of `text` after blanks.
std::optional<long long> ParseLeadingInteger(std::string_view text);

}  // namespace horalux
