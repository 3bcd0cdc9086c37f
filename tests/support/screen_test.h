// Helpers for screen tests: a failing check prints the whole screen.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/text_screen.h"

namespace horalux::testing {

// Columns [first, first + expected length) of `row` must read `expectedUtf8`.
inline ::testing::AssertionResult ShowsAt(const TextScreen& screen, int column, int row,
                                          const std::string& expectedUtf8) {
  if (!TextScreen::Contains(column, row)) {
    return ::testing::AssertionFailure() << "no cell at column " << column << ", row " << row;
  }
  const std::string expected = Cp437(expectedUtf8);
  const int last = column + static_cast<int>(expected.size()) - 1;
  if (last > TextScreen::kColumns) {
    return ::testing::AssertionFailure() << "text runs past column 80\n" << screen.Dump();
  }
  const std::string actual = screen.Cp437Text(row).substr(column - 1, expected.size());
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "row " << row << " column " << column << ": expected \"" << expectedUtf8
         << "\" but found \"" << Utf8FromCp437(actual) << "\"\n"
         << screen.Dump();
}

// Every cell of columns [first, last] of `row` has attribute `attr`.
inline ::testing::AssertionResult AttrsAre(const TextScreen& screen, int first, int last, int row,
                                           int attr) {
  if (!TextScreen::Contains(first, row) || !TextScreen::Contains(last, row)) {
    return ::testing::AssertionFailure()
           << "no cells at columns " << first << "-" << last << ", row " << row;
  }
  for (int c = first; c <= last; ++c) {
    if (screen.AttrAt(c, row) != attr) {
      return ::testing::AssertionFailure()
             << "row " << row << " column " << c << ": attribute " << int(screen.AttrAt(c, row))
             << ", expected " << attr << "\n"
             << screen.Dump();
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace horalux::testing
