#include "calendar/reals.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/halt.h"

namespace horalux {

std::int32_t Trunc(double x) {
  const double t = std::trunc(x);
  if (!(t >= std::numeric_limits<std::int32_t>::min() &&
        t <= std::numeric_limits<std::int32_t>::max())) {
    throw RunTimeError{207, "invalid floating point operation"};
  }
  return static_cast<std::int32_t>(t);
}

std::string PadLeft(std::string_view text, int width) {
  std::string out;
  if (static_cast<int>(text.size()) < width) out.assign(width - text.size(), ' ');
  out += text;
  return out;
}

std::string FormatFixed(double x, int width, int decimals) {
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  std::string text(buf, res.ptr);
  if (text.size() > 1 && text[0] == '-' &&
      text.find_first_not_of("-0.") == std::string::npos) {
    text.erase(0, 1);  // a negative value that rounds to zero prints as zero
  }
  return PadLeft(text, width);
}

std::string FormatExponent(double x) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 10);
  std::string digits(buf, res.ptr);  // d.ddddddddddE+dd
  std::string::size_type e = digits.find('e');
  std::string mantissa = digits.substr(0, e);
  std::string exponent = digits.substr(e + 1);  // +dd or -dd (or more digits)
  std::string out = std::signbit(x) && x != 0 ? "-" : " ";
  out += mantissa;
  out += 'E';
  out += exponent;
  return out;
}

std::string FormatInt(long long value, int width) {
  return PadLeft(std::to_string(value), width);
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}
}  // namespace

// A number of type T at the start of `text` after blanks, standing as a word
// of its own.
template <typename T>
std::optional<T> ParseLeading(std::string_view text) {
  text = SkipBlanks(text);
  // from_chars takes no leading '+'.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  T value{};
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec != std::errc{} || res.ptr == text.data()) return std::nullopt;
  if (res.ptr != text.data() + text.size() && !IsBlank(*res.ptr)) return std::nullopt;
  return value;
}

std::optional<double> ParseLeadingReal(std::string_view text) {
  const std::optional<double> value = ParseLeading<double>(text);
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<long long> ParseLeadingInteger(std::string_view text) {
  return ParseLeading<long long>(text);
}

}  // namespace horalux
