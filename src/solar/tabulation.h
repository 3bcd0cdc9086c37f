// First stage of the solar-term computation: the head of data24 and the
// sun's longitude tabulated at whole days around each expected term, one
// TermBlock per term, every value in its printed form, one per line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "solar/line_sink.h"

namespace horalux {

inline constexpr int InterpolationPoints = 5;
inline constexpr double ConvergenceTolerance = 0.000001;  // day
inline constexpr int TimeSystemShift = 12;                 // hours

// The three lines of the head: points, tolerance, shift.
void WriteData24Head(LineSink& data24, int points, double tolerance, int shift);

// The 25 TermBlocks of `year` with `points` (3 or 5) samples each: the target
// longitude, then for each sample its Julian day and its longitude split into
// degrees, arc minutes and arc seconds. `mark` is told each step of a sample
// for the progress bar: '|' before its longitude is computed, '/' and '-'
// inside the model, '\\' just before its four lines are written.
void TabulationStage(int year, int points, LineSink& data24,
                     const std::function<void(char)>& mark = {});

// Head and blocks of data24 for `year`, as lines without line ends.
std::vector<std::string> Data24Lines(int year, int points = InterpolationPoints);

}  // namespace horalux
