// What the method tables share: the day's cycles and its twelve double hours.
#include "methods/double_hours.h"

#include "calendar/reals.h"

namespace horalux {

std::int32_t CyclePlace(std::int64_t count, std::int32_t divisor) {
  std::int64_t place = (count - 1) % divisor;
  if (place < 0) place += divisor;
  return static_cast<std::int32_t>(place + 1);
}

std::int32_t DayStemOf(CalendarDate date) { return CyclePlace(DayCount(date), 10); }

std::int32_t DayBranchOf(CalendarDate date) { return CyclePlace(DayCount(date), 12); }

std::array<DoubleHour, 12> DoubleHoursOfDay(CalendarDate date) {
  // Days since 31 December 1863 (one less than the day count), reduced by 5,
  // give the Zi double hour's place 12 x that in the sixty-step cycle. A day
  // that is a multiple of 5 gives the same stems as 5 would, so the reduction
  // to 1..5 and the one that stops at 0 agree.
  const std::int32_t x = CyclePlace(DayCount(date) - 1, 5);
  const std::int32_t k = 12 * x;
  std::int32_t stem = CyclePlace(k, 10);
  std::int32_t branch = CyclePlace(k, 12);
  std::array<DoubleHour, 12> hours{};
  for (DoubleHour& hour : hours) {
    stem = stem % 10 + 1;
    branch = branch % 12 + 1;
    hour = {branch, stem};
  }
  return hours;
}

namespace {

constexpr std::array<std::string_view, 12> kCivilHours = {"23- 1", " 1- 3", " 3- 5", " 5- 7",
                                                          " 7- 9", " 9-11", "11-13", "13-15",
                                                          "15-17", "17-19", "19-21", "21-23"};

}  // namespace

std::string_view CivilHoursText(int row) {
  return kCivilHours.at(static_cast<std::size_t>(row - 1));
}

std::string CivilHours(int row) { return std::string(CivilHoursText(row)); }

std::string NumberAndName(std::int32_t number, std::string_view name) {
  return FormatInt(number, 2) + PadLeft(name, 5);
}

}  // namespace horalux
