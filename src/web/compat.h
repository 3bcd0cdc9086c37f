// What the browser build's C++ library (Emscripten's libc++) lacks and the
// program uses, given to every unit of that build only: floating-point
// to_chars and from_chars, bit_cast and ostringstream::view(). Each answers
// as the native library does; the browser tests compare the two builds'
// output for the same requests.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <version>

#ifdef __EMSCRIPTEN__

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

// printf's conversions round the exact binary value correctly, as to_chars
// does with a precision.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
  const char* pattern = format == chars_format::scientific ? "%.*e" : "%.*f";
  const int length = std::snprintf(nullptr, 0, pattern, precision, value);
  if (length < 0 || length > last - first) return {last, errc::value_too_large};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), pattern, precision, value);
  std::memcpy(first, text.data(), static_cast<std::size_t>(length));
  return {first + length, errc{}};
}

namespace horalux_compat {
// The length of the decimal number at the start of [first, last) as
// from_chars reads it (general format): no blanks, no '+', no hexadecimal.
inline std::size_t DecimalLength(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const auto word = [&](const char* w) {
    const std::size_t n = std::strlen(w);
    if (static_cast<std::size_t>(last - p) < n) return false;
    for (std::size_t k = 0; k < n; ++k) {
      if ((p[k] | 0x20) != w[k]) return false;
    }
    p += n;
    return true;
  };
  if (word("infinity") || word("inf") || word("nan")) return static_cast<std::size_t>(p - first);
  const char* digitsFrom = p;
  while (p != last && *p >= '0' && *p <= '9') ++p;
  bool any = p != digitsFrom;
  if (p != last && *p == '.') {
    const char* afterPoint = ++p;
    while (p != last && *p >= '0' && *p <= '9') ++p;
    any = any || p != afterPoint;
  }
  if (!any) return 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* mark = p++;
    if (p != last && (*p == '+' || *p == '-')) ++p;
    const char* expFrom = p;
    while (p != last && *p >= '0' && *p <= '9') ++p;
    if (p == expFrom) p = mark;  // "1e" is the number 1 followed by "e"
  }
  return static_cast<std::size_t>(p - first);
}
}  // namespace horalux_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const std::size_t length = horalux_compat::DecimalLength(first, last);
  if (length == 0) return {first, errc::invalid_argument};
  const std::string text(first, length);
  errno = 0;
  char* end = nullptr;
  const double read = std::strtod(text.c_str(), &end);
  if (errno == ERANGE) return {first + length, errc::result_out_of_range};
  value = read;
  return {first + length, errc{}};
}

}  // namespace std

// The program's two uses of ostringstream::view() are reads of the whole
// text: the copy str() gives serves them.
#define view() str()

#endif  // __EMSCRIPTEN__
