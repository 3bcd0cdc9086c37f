// The solar terms computed without text must be what the text round trip
// gives, to the last bit, and the data24 and sali24 lines must not change
// by one byte. The reference here is the round trip through the library's
// own conversions (to_chars with ten decimals, from_chars), as the program
// first did it; the digests were taken from that first program's output.
//
// The default build checks every year from 1863 to 7696 and the later
// sample; the sanitizer build, about ten times slower, one year in nine
// (the digests then do not apply).
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calendar/reals.h"
#include "platform/cp437.h"
#include "solar/interpolation.h"
#include "solar/solar_terms.h"
#include "solar/tabulation.h"

#if defined(__SANITIZE_ADDRESS__)
#define HORALUX_SLOW_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HORALUX_SLOW_BUILD 1
#endif
#endif

namespace horalux {
namespace {

#ifdef HORALUX_SLOW_BUILD
constexpr int kStride = 9;
#else
constexpr int kStride = 1;
#endif

// ---- the reference: text through the library ----------------------------

std::string TextExponent(double x) {
  char buf[64];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 10);
  std::string digits(buf, res.ptr);
  const std::size_t e = digits.find('e');
  return (std::signbit(x) && x != 0 ? "-" : " ") + digits.substr(0, e) + "E" + digits.substr(e + 1);
}

double TextRead(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  double value = 0;
  const auto res = std::from_chars(text.data() + i, text.data() + text.size(), value);
  EXPECT_EQ(res.ec, std::errc{}) << text;
  return value;
}

std::string TextSali24Line(double target, double instant) {
  const double whole = std::trunc(instant);
  const double day = instant - whole >= 0.5 ? whole + 0.5 : whole - 0.5;
  const double hours = (instant - day) * 24;
  const auto h = static_cast<std::int32_t>(hours);
  const double minutes = (hours - h) * 60;
  return "Valor " + TextExponent(target) + Cp437(" en grados   día  ") + FormatFixed(day, 8, 2) +
         FormatInt(h, 3) + " horas " + FormatFixed(minutes, 5, 2) + " minutos";
}

struct TextYear {
  std::string data24;
  std::string sali24;
  std::optional<SolarTermTable> table;
};

TextYear ThroughText(int year) {
  TextYear out;
  const auto line = [&out](const std::string& text) {
    out.data24 += text;
    out.data24 += "\r\n";
    return TextRead(text);
  };
  out.data24 = "5\r\n";
  const double tolerance = line(TextExponent(kConvergenceTolerance));
  out.data24 += "12\r\n";
  std::vector<TermBlock> blocks;
  int sample = 0;
  TabulateTerms(
      year, 5,
      [&](double target) {
        blocks.emplace_back();
        blocks.back().target = line(TextExponent(target));
        blocks.back().points = 5;
        sample = 0;
      },
      [&](const TermSample& s) {
        TermSample& read = blocks.back().samples[static_cast<std::size_t>(sample++)];
        read.x = line(TextExponent(s.x));
        read.degrees = line(TextExponent(s.degrees));
        read.minutes = line(TextExponent(s.minutes));
        read.seconds = line(TextExponent(s.seconds));
      });
  SolarTermTable table{};
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    double y[5];
    for (int i = 0; i < 5; ++i) {
      const TermSample& s = blocks[b].samples[static_cast<std::size_t>(i)];
      y[i] = s.minutes * 60 + s.degrees * 3600 + s.seconds;
    }
    for (double& v : y) v = v - blocks[b].target * 3600;
    const std::optional<double> n = InterpolationOffset(y, tolerance);
    if (!n) return out;
    table.at(b) = blocks[b].samples[2].x + *n;
    out.sali24 += TextSali24Line(blocks[b].target, table[b]) + "\r\n";
  }
  out.table = table;
  return out;
}

// ---- the comparison ------------------------------------------------------

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

struct Digest {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  void Add(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
};

// Compares the years with the reference; returns how many did not settle.
int ExpectYearsAsThroughText(const std::vector<int>& years, std::uint64_t digest) {
  Digest d;
  int unsettled = 0;
  for (std::size_t k = 0; k < years.size(); ++k) {
    const int year = years[k];
    const bool checked = k % kStride == 0;
    if (!checked) continue;
    const std::optional<SolarTermTable> fast = SolarTermsInMemory(year);
    const SolarComputation lines = ComputeSolarTermsInMemory(year);
    const std::string data24 = Joined(lines.data24);
    const std::string sali24 = Joined(lines.sali24);
    const TextYear text = ThroughText(year);
    EXPECT_EQ(fast.has_value(), text.table.has_value()) << year;
    EXPECT_EQ(lines.table.has_value(), text.table.has_value()) << year;
    if (fast && text.table) {
      for (std::size_t e = 0; e < 25; ++e) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>((*fast)[e]),
                  std::bit_cast<std::uint64_t>((*text.table)[e]))
            << year << " element " << e;
      }
    }
    if (data24 != text.data24) ADD_FAILURE() << "data24 of " << year << " differs";
    if (sali24 != text.sali24) ADD_FAILURE() << "sali24 of " << year << " differs";
    if (!fast) ++unsettled;
    d.Add(data24.data(), data24.size());
    d.Add(sali24.data(), sali24.size());
    if (fast) {
      d.Add("T", 1);
      for (double v : *fast) d.Add(&v, sizeof v);
    } else {
      d.Add("N", 1);
    }
    if (::testing::Test::HasFailure()) return unsettled;
  }
  if (kStride == 1) {
    EXPECT_EQ(d.h, digest) << std::hex << d.h;
  }
  return unsettled;
}

std::vector<int> Years(int first, int last, int step = 1) {
  std::vector<int> years;
  for (int y = first; y <= last; y += step) years.push_back(y);
  return years;
}

// In spans, so that they run side by side.
struct Span {
  int first, last;
  std::uint64_t digest;
};

// A failing span names its years.
void PrintTo(const Span& span, std::ostream* out) { *out << span.first << "-" << span.last; }

class SettlingYears : public ::testing::TestWithParam<Span> {};

TEST_P(SettlingYears, AsThroughText) {
  const Span& span = GetParam();
  EXPECT_EQ(ExpectYearsAsThroughText(Years(span.first, span.last), span.digest), 0);
}

INSTANTIATE_TEST_SUITE_P(SolarTermsWithoutText, SettlingYears,
                         ::testing::Values(Span{1863, 2999, 0x7e178830afe1de12ull},
                                           Span{3000, 4199, 0xbb716e830ba6c33aull},
                                           Span{4200, 5399, 0xa75ee5d5c2da73b9ull},
                                           Span{5400, 6599, 0xeda0adaaf34744f2ull},
                                           Span{6600, 7696, 0x4f7f4a514fe4cb9cull}));

TEST(SolarTermsWithoutText, LaterYearsSettlingOrNotAsThroughText) {
  std::vector<int> years = Years(7697, 7999);
  for (int y : Years(8000, 32767, 97)) years.push_back(y);
  // The sample holds years that do not settle: their table stays empty.
  EXPECT_GT(ExpectYearsAsThroughText(years, 0x5b3f0bab7772363cull), 0);
}

// ---- the rounding itself -------------------------------------------------

TEST(ExponentFormValue, EqualsTheTextRoundTripBitForBit) {
  std::vector<double> values = {
      0.0, -0.0, 1e-6, 285, 360, 2450085.5, -43.774, 59.99999999995, 9.99999999995,
      9.999999999949999, 99999999999.5, 1e-12, 1e-15, 1e-20, 1e11, 1e22, 1e300, 5e-324,
      // Exact ties at the eleventh digit: to even, as the text conversion.
      12345678901.5, 12345678900.5, 1234567890.25, 1234567890.75, 0.5, 2.5e-10,
      std::nextafter(1e10, 0.0), std::nextafter(1e-5, 1.0), std::nextafter(1e-5, 0.0)};
  // Seconds of arc and Julian days with every bit set at random.
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 300000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
    const int decade = static_cast<int>(state % 34) - 18;  // 1e-18 to 1e15
    values.push_back((i % 2 == 0 ? 1 : -1) * unit * std::pow(10.0, decade));
  }
  for (const double v : values) {
    const std::string text = TextExponent(v);
    const double want = TextRead(text);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(ExponentFormValue(v)),
              std::bit_cast<std::uint64_t>(want))
        << std::hexfloat << v << " " << text;
    ASSERT_EQ(ExponentForm(v).View(), text) << std::hexfloat << v;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(ParseLeadingReal(text).value_or(-1)),
              std::bit_cast<std::uint64_t>(want))
        << text;
  }
}

TEST(ExponentFormDigits, DigitsAndExponentOfThePrintedForm) {
  struct Case {
    double x;
    bool negative;
    std::uint64_t digits;
    int exponent;
  } cases[] = {
      {285, false, 28500000000, 2},
      {-43.774, true, 43774000000, 1},
      {9.99999999996, false, 10000000000, 1},   // rounds up into the next decade
      {12345678900.5, false, 12345678900, 10},  // a tie, to even
      {12345678901.5, false, 12345678902, 10},
      {-0.0, false, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<ExponentDigits> d = ExponentFormDigits(c.x);
    ASSERT_TRUE(d) << c.x;
    EXPECT_EQ(d->negative, c.negative) << c.x;
    EXPECT_EQ(d->digits, c.digits) << c.x;
    EXPECT_EQ(d->exponent, c.exponent) << c.x;
  }
  EXPECT_FALSE(ExponentFormDigits(1e12));
  EXPECT_FALSE(ExponentFormDigits(std::nan("")));
}

}  // namespace
}  // namespace horalux
