// The state that outlives one screen: owned by RunMain for the whole run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "calendar/julian_day.h"
#include "platform/screen_kit.h"
#include "solar/solar_terms.h"

namespace horalux {

// Runs with the exit code when the program ends; chained like the old exit
// procedures: a handler re-installs the one it replaced, which runs next.
using ExitHandler = std::function<void(int code)>;

struct RunState {
  ExitHandler exitHandler;
  ExitHandler previousExitHandler;
  CalendarDate currentDate;
  double localTimeCorrection = 0;
  SolarTermTable solarTermTable{};
  int lastSolarYear = 0;     // the year of solarTermTable
  std::string solverFolder;  // where data24 and sali24 go: "" the current directory
  WindowHandle basicDataWindow;
  WindowHandle methodMenuWindow;
  bool anotherDate = false;
  bool quitProgram = false;
  // The end is the run-time error stop: its number is a file error (2 is
  // "file not found" there), not the program's own "no memory".
  bool runTimeError = false;
  // The start-up memory test; replaceable so that its failure can be tested.
  std::function<bool()> memoryTest;
};

}  // namespace horalux
