// The WHO codes a point is written with, each read back to the same point:
// one point per meridian and the bladder's two numberings.
#include <gtest/gtest.h>

#include <string>

#include "methods/point_names.h"

namespace horalux {
namespace {

struct CodeCase {
  const char* code;  // as the WHO standard nomenclature writes it
  Point tables;      // the point, numbered as the tables number it
};

// Written from the standard's list. The bladder's outer line of the back and
// its thigh points are numbered apart in the older books the tables follow:
// BL36-40 are their B 50-54, BL41-54 their B 36-49.
constexpr CodeCase kCodes[] = {
    {"LU7", {Meridian::kLung, 7}},         {"LI4", {Meridian::kLargeIntestine, 4}},
    {"ST36", {Meridian::kStomach, 36}},    {"SP6", {Meridian::kSpleen, 6}},
    {"HT7", {Meridian::kHeart, 7}},        {"SI3", {Meridian::kSmallIntestine, 3}},
    {"BL40", {Meridian::kBladder, 54}},    {"BL36", {Meridian::kBladder, 50}},
    {"BL41", {Meridian::kBladder, 36}},    {"BL54", {Meridian::kBladder, 49}},
    {"BL35", {Meridian::kBladder, 35}},    {"BL55", {Meridian::kBladder, 55}},
    {"KI3", {Meridian::kKidney, 3}},       {"PC6", {Meridian::kPericardium, 6}},
    {"TE5", {Meridian::kTripleWarmer, 5}}, {"GB41", {Meridian::kGallbladder, 41}},
    {"LR3", {Meridian::kLiver, 3}},
};

TEST(WhoCodes, WrittenAndReadBack) {
  for (const CodeCase& c : kCodes) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(PointCode(c.tables), c.code);
    EXPECT_EQ(ReadPointName(c.code), c.tables);
    const auto typed = ReadTypedPoint(c.code);
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->point, c.tables);
    EXPECT_EQ(typed->reading, PointReading::kCode);
  }
}

TEST(WhoCodes, BeyondAMeridiansLastPointNamesNothing) {
  for (const char* code : {"LU12", "BL68", "HT10", "LR15", "BL0"}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(ReadPointName(code).has_value());
  }
}

}  // namespace
}  // namespace horalux
