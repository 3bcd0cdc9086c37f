// Tests of the reals: truncation and the printed forms read back.
#include "calendar/reals.h"

#include <gtest/gtest.h>

#include "platform/halt.h"

namespace horalux {
namespace {

TEST(Trunc, TruncatesTowardZeroWithinThirtyTwoBits) {
  EXPECT_EQ(Trunc(2.7), 2);
  EXPECT_EQ(Trunc(-2.7), -2);
  EXPECT_EQ(Trunc(2147483647.9), 2147483647);
  EXPECT_EQ(Trunc(-2147483648.5), -2147483648);
}

TEST(Trunc, OutOfRangeIsTheRunTimeErrorStop) {
  for (double x : {2147483648.0, -2147483649.0, 1e300}) {
    try {
      Trunc(x);
      ADD_FAILURE() << x << " did not stop";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code, 207) << x;
    }
  }
}

TEST(FormatFixed, RoundsAlignsAndWidens) {
  EXPECT_EQ(FormatFixed(2450088.5, 8, 2), "2450088.50");
  EXPECT_EQ(FormatFixed(0.000001, 8, 6), "0.000001");
  EXPECT_EQ(FormatFixed(30.75, 5, 2), "30.75");
  EXPECT_EQ(FormatFixed(5.5, 5, 2), " 5.50");
  EXPECT_EQ(FormatFixed(59.996, 5, 2), "60.00");
  EXPECT_EQ(FormatFixed(-0.001, 5, 2), " 0.00");
}

TEST(FormatExponent, IsSeventeenCharacters) {
  EXPECT_EQ(FormatExponent(0.000001), " 1.0000000000E-06");
  EXPECT_EQ(FormatExponent(285), " 2.8500000000E+02");
  EXPECT_EQ(FormatExponent(2450085.5), " 2.4500855000E+06");
  EXPECT_EQ(FormatExponent(-43.774), "-4.3774000000E+01");
  EXPECT_EQ(FormatExponent(0), " 0.0000000000E+00");
  EXPECT_EQ(FormatExponent(360), " 3.6000000000E+02");
}

TEST(ParseLeadingReal, ReadsBothPrintedFormsBack) {
  EXPECT_EQ(ParseLeadingReal(" 2.8500000000E+02"), 285.0);
  EXPECT_EQ(ParseLeadingReal("  2450088.50 rest"), 2450088.5);
  EXPECT_EQ(ParseLeadingReal("\r\n 12"), 12.0);
  EXPECT_EQ(ParseLeadingReal("-4.3774000000E+01\r"), -43.774);
  EXPECT_EQ(ParseLeadingReal("+5"), 5.0);
  EXPECT_FALSE(ParseLeadingReal("abc"));
  EXPECT_FALSE(ParseLeadingReal(""));
  EXPECT_FALSE(ParseLeadingReal("12abc"));
}

TEST(ParseLeadingInteger, ReadsAWholeWord) {
  EXPECT_EQ(ParseLeadingInteger("5\r"), 5);
  EXPECT_EQ(ParseLeadingInteger("  -12 x"), -12);
  EXPECT_FALSE(ParseLeadingInteger("5.0"));
  EXPECT_FALSE(ParseLeadingInteger("x5"));
}

TEST(FormatInt, RightAlignsOrUsesWhatItNeeds) {
  EXPECT_EQ(FormatInt(5, 2), " 5");
  EXPECT_EQ(FormatInt(137), "137");
  EXPECT_EQ(FormatInt(1996, 2), "1996");
  EXPECT_EQ(PadLeft("Wu", 5), "   Wu");
  EXPECT_EQ(PadLeft("UB62                  SI3 ", 25), "UB62                  SI3 ");
}

}  // namespace
}  // namespace horalux
