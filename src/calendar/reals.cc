// The reals: checked truncation into 32 bits and the two printed forms, read back.
#include "calendar/reals.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/halt.h"

namespace horalux {

void TruncOutOfRange() { throw RunTimeError{207, "invalid floating point operation"}; }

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
  if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) {
    text.erase(0, 1);  // a negative value that rounds to zero prints as zero
  }
  return PadLeft(text, width);
}

namespace {

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPowerOfTen = 22;
constexpr std::uint64_t kLowestDigits = 10'000'000'000ull;  // 10^10
constexpr std::uint64_t kDigitsBound = 100'000'000'000ull;  // 10^11

constexpr auto kIntegerPowersOfTen = [] {
  std::array<std::uint64_t, 12> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// "00" to "99", two digits at a time.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

constexpr auto kPowersOfFive = [] {
  std::array<std::uint64_t, 28> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}();

// round(m x 2^e2 x 10^p) to nearest, ties to even, for 0 <= p <= 27: the
// product m x 5^p fits in 128 bits, and the power of two is a shift.
// Empty when the result would not fit.
std::optional<std::uint64_t> ScaledRounded(std::uint64_t m, int e2, int p) {
  __extension__ typedef unsigned __int128 U128;
  const U128 n = static_cast<U128>(m) * kPowersOfFive[static_cast<std::size_t>(p)];
  const int shift = e2 + p;
  if (shift >= 0) {
    if (shift > 40 || (n >> (64 - shift)) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(n << shift);
  }
  const int drop = -shift;
  if (drop >= 127) return std::nullopt;
  const U128 q = n >> drop;
  const U128 rest = n - (q << drop);
  const U128 half = static_cast<U128>(1) << (drop - 1);
  U128 rounded = q + ((rest > half || (rest == half && (q & 1) != 0)) ? 1 : 0);
  if ((rounded >> 64) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(rounded);
}

// The exponent form through the library's text conversion: the reference
// for values outside the exact integer rounding.
ExponentText ExponentFormByText(double x) {
  char buf[32];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 10);
  ExponentText out;
  out.chars[out.size++] = std::signbit(x) && x != 0 ? '-' : ' ';
  for (const char* c = buf; c != res.ptr; ++c) out.chars[out.size++] = *c == 'e' ? 'E' : *c;
  return out;
}

// The exact error of the product a x b that rounded to `product`: Dekker's
// splitting into halves of 26 bits, whose products are exact.
[[gnu::noinline]] double ProductError(double a, double b, double product) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double ca = kSplitter * a;
  const double ah = ca - (ca - a);
  const double al = a - ah;
  const double cb = kSplitter * b;
  const double bh = cb - (cb - b);
  const double bl = b - bh;
  return ((ah * bh - product) + ah * bl + al * bh) + al * bl;
}

// round(a x 10^p) to nearest, ties to even, for a >= 0, 0 <= p <= 22 and a
// product below 2^51. The product rounds once; where it stands exactly on a
// half, its exact low part tells which side the true product lies on, and
// elsewhere a rounding of under half a unit cannot reach the next half.
// Guarded by ExponentFormValue.EqualsTheTextRoundTripBitForBit.
[[gnu::always_inline]] inline std::uint64_t RoundedTimesPowerOfTen(double a, int p) {
  const double scale = kExactPowersOfTen[p];
  const double product = a * scale;
  constexpr double kShifter = 4503599627370496.0;  // 2^52: sums round to whole numbers
  double whole = (product + kShifter) - kShifter;  // to nearest, ties to even
  const double fraction = product - whole;         // exact
  if (fraction == 0.5 || fraction == -0.5) {
    const double low = ProductError(a, scale, product);
    if (fraction == 0.5 && low > 0) whole += 1;
    if (fraction == -0.5 && low < 0) whole -= 1;
  }
  return static_cast<std::uint64_t>(whole);
}

// The eleven digits of x for 10^-12 <= |x| < 10^10 (normal doubles), with
// `power` such that |printed value| = digits / 10^power. False elsewhere.
// Guarded by ExponentFormValue.EqualsTheTextRoundTripBitForBit.
[[gnu::always_inline]] inline bool CommonDigits(double x, std::uint64_t& digits, int& power) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  // floor(log2 |x|) x log10(2), rounded down: the decimal exponent or one less.
  const int estimate = ((biased - 1023) * 78913) >> 18;
  if (biased == 0 || estimate < -12 || estimate > 9) return false;
  const double a = std::fabs(x);
  power = 10 - estimate;
  digits = RoundedTimesPowerOfTen(a, power);
  if (digits > kDigitsBound) digits = RoundedTimesPowerOfTen(a, --power);  // one low
  // 10^11 (rounded up from 9.99999999995...) is the next decade's
  // 1.0000000000: the same value.
  return true;
}

}  // namespace

std::optional<ExponentDigits> ExponentFormDigits(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  ExponentDigits out;
  out.negative = std::signbit(x) && x != 0;  // a negative zero prints unsigned
  if (x == 0) return out;
  // Whole and half numbers below 10^10 (Julian days, degrees, minutes):
  // their eleven digits are exact, twice |x| times a power of ten, halved.
  if (std::fabs(x) < 1e10 && x * 2 == static_cast<double>(static_cast<std::int64_t>(x * 2))) {
    const auto twice = static_cast<std::uint64_t>(std::fabs(x) * 2);
    if (twice == 1) {  // 0.5
      out.digits = 5 * kLowestDigits;
      out.exponent = -1;
      return out;
    }
    const std::uint64_t whole = twice / 2;
    int exponent = 0;
    while (exponent < 9 && whole >= kIntegerPowersOfTen[static_cast<std::size_t>(exponent + 1)]) {
      ++exponent;
    }
    out.digits = twice * kIntegerPowersOfTen[static_cast<std::size_t>(10 - exponent)] / 2;
    out.exponent = exponent;
    return out;
  }
  std::uint64_t digits = 0;
  int power = 0;
  if (CommonDigits(x, digits, power)) {
    out.digits = digits == kDigitsBound ? kLowestDigits : digits;
    out.exponent = 10 - power + (digits == kDigitsBound ? 1 : 0);
    return out;
  }
  // |x| = m x 2^e2 with m of 53 bits.
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0) return std::nullopt;  // subnormal
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e2 = biased - 1075;
  // floor(log2 |x|) x log10(2), rounded down (exact for these exponents), is
  // the decimal exponent or one less. Going up from it, a result that rounds
  // up to 10^11 is the next decade's 1.0000000000, as the printed form has it.
  int exponent = ((e2 + 52) * 78913) >> 18;
  for (int attempt = 0; attempt < 2; ++attempt, ++exponent) {
    const int p = 10 - exponent;
    if (p < 0 || p > 27) return std::nullopt;
    const std::optional<std::uint64_t> digits = ScaledRounded(m, e2, p);
    if (!digits) return std::nullopt;
    if (*digits > kDigitsBound) continue;
    if (*digits == kDigitsBound) {
      out.digits = kLowestDigits;
      out.exponent = exponent + 1;
    } else {
      out.digits = *digits;
      out.exponent = exponent;
    }
    return out;
  }
  return std::nullopt;
}

namespace {
// The exponent forms of the whole numbers below 360 (degrees, arc minutes,
// targets: half of what data24 holds), made once at compile time: their
// digits are the number's own, then zeros.
constexpr int kSmallWholes = 360;
constexpr auto kSmallWholeForms = [] {
  std::array<std::array<char, 17>, kSmallWholes> forms{};
  for (int n = 0; n < kSmallWholes; ++n) {
    char digits[3] = {};
    int count = 0;
    for (int v = n; v > 0; v /= 10) digits[count++] = static_cast<char>('0' + v % 10);
    if (count == 0) digits[count++] = '0';
    std::array<char, 17>& f = forms[static_cast<std::size_t>(n)];
    f[0] = ' ';
    f[1] = digits[count - 1];
    f[2] = '.';
    for (int i = 0; i < 10; ++i)
      f[static_cast<std::size_t>(3 + i)] = i < count - 1 ? digits[count - 2 - i] : '0';
    f[13] = 'E';
    f[14] = '+';
    f[15] = '0';
    f[16] = static_cast<char>('0' + (count - 1));
  }
  return forms;
}();
}  // namespace

ExponentText ExponentForm(double x) {
  // One object, built where the caller keeps it (no copy of its bytes just
  // after they were stored one by one, which the processor pays for).
  ExponentText out;
  if (x >= 0 && x < kSmallWholes && x == static_cast<double>(static_cast<int>(x))) {
    std::memcpy(out.chars, kSmallWholeForms[static_cast<std::size_t>(x)].data(), 17);
    out.size = 17;
    return out;
  }
  const std::optional<ExponentDigits> d = ExponentFormDigits(x);
  if (!d) {
    const ExponentText text = ExponentFormByText(x);
    std::memcpy(out.chars, text.chars, sizeof out.chars);
    out.size = text.size;
    return out;
  }
  out.size = 17;
  char* c = out.chars;
  c[0] = d->negative ? '-' : ' ';
  std::uint64_t digits = d->digits;
  if (digits == 0) {
    std::memcpy(c + 1, "0.0000000000E+00", 16);
    return out;
  }
  // The ten digits after the point in independent parts (two, four and
  // four), so that the divisions do not wait on one another.
  const std::uint64_t first = digits / kLowestDigits;
  const std::uint64_t rest = digits - first * kLowestDigits;
  const auto top = static_cast<std::uint32_t>(rest / 100'000'000);
  const auto low = static_cast<std::uint32_t>(rest % 100'000'000);
  const std::uint32_t high4 = low / 10'000, low4 = low % 10'000;
  const auto pair = [](std::uint32_t two) {
    return &kDigitPairs[static_cast<std::size_t>(2 * two)];
  };
  c[1] = static_cast<char>('0' + first);
  std::memcpy(c + 3, pair(top), 2);
  std::memcpy(c + 5, pair(high4 / 100), 2);
  std::memcpy(c + 7, pair(high4 % 100), 2);
  std::memcpy(c + 9, pair(low4 / 100), 2);
  std::memcpy(c + 11, pair(low4 % 100), 2);
  c[2] = '.';
  c[13] = 'E';
  c[14] = d->exponent < 0 ? '-' : '+';
  const int e = d->exponent < 0 ? -d->exponent : d->exponent;
  c[15] = static_cast<char>('0' + e / 10);
  c[16] = static_cast<char>('0' + e % 10);
  return out;
}

std::string FormatExponent(double x) { return std::string(ExponentForm(x).View()); }

namespace {
// digits x 10^k as the nearest double: both factors are exact, so one
// multiplication or division rounds once, as a correct decimal reader does.
std::optional<double> ExactDecimal(std::uint64_t digits, int k, bool negative) {
  if (k < -kMaxExactPowerOfTen || k > kMaxExactPowerOfTen) return std::nullopt;
  const auto d = static_cast<double>(digits);  // below 2^53: exact
  const double value = k >= 0 ? d * kExactPowersOfTen[k] : d / kExactPowersOfTen[-k];
  return negative ? -value : value;
}
}  // namespace

double reals_detail::ExponentFormValueOfFraction(double x) {
  // The common case, 10^-12 <= |x| < 10^10: the eleven digits, then one
  // exact division (the digits and the power of ten are both exact).
  std::uint64_t digits = 0;
  int power = 0;
  if (CommonDigits(x, digits, power)) return *ExactDecimal(digits, -power, std::signbit(x));
  if (const std::optional<ExponentDigits> d = ExponentFormDigits(x)) {
    if (const std::optional<double> v = ExactDecimal(d->digits, d->exponent - 10, d->negative)) {
      return *v;
    }
  }
  const ExponentText text = ExponentFormByText(x);
  return ParseLeadingReal(text.View()).value_or(x);
}

std::string FormatInt(long long value, int width) {
  std::string out;
  AppendInt(out, value, width);
  return out;
}

void AppendInt(std::string& out, long long value, int width) {
  char digits[24];
  const auto res = std::to_chars(digits, digits + sizeof digits, value);
  const auto size = static_cast<int>(res.ptr - digits);
  if (size < width) out.append(static_cast<std::size_t>(width - size), ' ');
  out.append(digits, res.ptr);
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

namespace {
// Eight decimal digits at p as their value, all at once; false if any of the
// eight bytes is not a digit. Guarded, through ReadExponentForm, by
// ExponentFormValue.EqualsTheTextRoundTripBitForBit.
bool EightDigits(const char* p, std::uint64_t& value) {
  std::uint64_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, 8);  // the first digit is the lowest byte
  } else {
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  }
  const std::uint64_t lower = v - 0x3030303030303030ull;
  const std::uint64_t upper = v + 0x4646464646464646ull;
  if (((lower | upper) & 0x8080808080808080ull) != 0) return false;
  v = lower;
  v = (v * 10) + (v >> 8);  // pairs of digits in every other byte
  v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
       (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
      32;
  value = v;
  return true;
}

}  // namespace

bool ReadExponentForm(std::string_view text, double& value) {
  text = SkipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.size() < 16 || !digit(text[0]) || text[1] != '.' ||
      (text[12] != 'E' && text[12] != 'e') || (text[13] != '+' && text[13] != '-') ||
      !digit(text[14]) || !digit(text[15]) || !digit(text[10]) || !digit(text[11]) ||
      (text.size() > 16 && !IsBlank(text[16]))) {
    return false;
  }
  std::uint64_t eight = 0;
  if (!EightDigits(text.data() + 2, eight)) return false;
  const std::uint64_t digits = static_cast<std::uint64_t>(text[0] - '0') * kLowestDigits +
                               eight * 100 + static_cast<std::uint64_t>(text[10] - '0') * 10 +
                               static_cast<std::uint64_t>(text[11] - '0');
  const int e = (text[14] - '0') * 10 + (text[15] - '0');
  // Beyond 10^22 either way the general reader decides.
  const std::optional<double> exact =
      ExactDecimal(digits, (text[13] == '-' ? -e : e) - 10, negative);
  if (!exact) return false;
  value = *exact;
  return true;
}

std::optional<double> ParseLeadingReal(std::string_view text) {
  if (double fast = 0; ReadExponentForm(text, fast)) return fast;
  const std::optional<double> value = ParseLeading<double>(text);
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<long long> ParseLeadingInteger(std::string_view text) {
  return ParseLeading<long long>(text);
}

}  // namespace horalux
