// The interactive program's start-up, main loop over dates and exit handler.
#include "shell/run_program.h"

#include <exception>
#include <memory>
#include <new>

#include "platform/cp437.h"
#include "platform/halt.h"
#include "shell/basic_data.h"
#include "shell/entry.h"
#include "shell/logo.h"
#include "shell/menu.h"
#include "shell/solver_windows.h"

namespace horalux {
namespace {

constexpr const char* kFarewellFirst = "Para cualquier consulta, contacte al equipo de Horalux";
constexpr const char* kFarewellSecond = "Gracias por utilizar nuestros productos";

// A block of one byte can still be had.
bool LargestFreeBlockIsPositive() {
  try {
    [[maybe_unused]] const auto block = std::make_unique<char[]>(1);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

bool StartUp(ScreenKit& kit, RunState& state) {
  kit.Device().WriteConsoleLine(kBanner);
  kit.Pause(1000);
  ShowLogo(kit);

  state.previousExitHandler = std::move(state.exitHandler);
  state.exitHandler = [&kit, &state](int code) { OnProgramExit(kit, state, code); };

  kit.SetTextAttribute(kWhiteOnBlue);
  kit.SetNextClearFill(178);
  kit.SetWindowShadows(true);
  kit.SetTextMode(true);
  kit.SetExplodingWindows(true);
  kit.SetExplodeStepDelay(1);
  kit.SetWindowArea(1, 1, TextScreen::kColumns, TextScreen::kRows);
  kit.ClearWindow();

  kit.SetBackground(kLightGrey);
  kit.MoveCursor(1, 1);
  kit.ClearToLineEnd();
  kit.WriteCentered(Cp437(kBanner), 1, kBlackOnLightGrey);
  kit.MoveCursor(1, TextScreen::kRows);
  kit.ClearToLineEnd();

  const bool memoryOk = state.memoryTest ? state.memoryTest() : LargestFreeBlockIsPositive();
  kit.Pause(500);
  return memoryOk;
}

void RunProgram(ScreenKit& kit, RunState& state) {
  state.lastSolarYear = 0;
  if (!StartUp(kit, state)) throw ProgramHalt{2};
  for (;;) {
    EnterDate(kit, state.currentDate);
    EnterLocality(kit, state.localTimeCorrection);
    const int tableYear = state.currentDate.year;
    if (tableYear != state.lastSolarYear) {
      if (!ComputeSolarTerms(kit, state.currentDate, state.solarTermTable, state.solverFolder)) {
        // A year the solver cannot settle is wrong data: ask again, and
        // keep the table of the last good year.
        ShowWrongData(kit);
        continue;
      }
    }
    state.lastSolarYear = tableYear;
    ShowBasicData(kit, state);
    MethodMenu(kit, state);
    if (state.anotherDate) {
      kit.CloseWindow(state.basicDataWindow);
      kit.CloseWindow(state.methodMenuWindow);
    }
    if (!state.anotherDate && state.quitProgram) break;
  }
}

void OnProgramExit(ScreenKit& kit, RunState& state, int code) {
  state.exitHandler = std::move(state.previousExitHandler);
  state.previousExitHandler = nullptr;
  kit.CloseWindow(state.basicDataWindow);
  kit.CloseWindow(state.methodMenuWindow);
  kit.SetTextMode(false);
  kit.SetTextAttribute(kLightGreyOnBlack);
  kit.ClearWindow();
  if (code == 0 || code == 1) {
    WindowHandle farewell;
    kit.OpenWindow(farewell, 11, 1, 70, 4, kLightGreyOnBlack, kLightGreyOnBlack, kLightGreyOnBlack,
                   "");
    kit.WriteCentered(Cp437(kFarewellFirst), 1, kLightGreyOnBlack);
    kit.WriteCentered(Cp437(kFarewellSecond), 2, kLightGreyOnBlack);
    kit.ReleaseWindow(farewell);
  } else if (code == 2 && !state.runTimeError) {
    kit.WriteLine("Not Enought Memory");
    kit.WriteLine();
  }
  kit.MoveCursorOnScreen(1, 6);
}

ProgramEnd RunMain(ScreenKit& kit, RunState& state) {
  // The first handler: the device gives the terminal back, last of all.
  state.exitHandler = [&kit](int) {
    kit.Device().Finish(kit.Screen(), kit.CursorScreenColumn(), kit.CursorScreenRow());
  };
  ProgramEnd end;
  try {
    RunProgram(kit, state);
    end.code = 0;
  } catch (const ProgramHalt& halt) {
    end.code = halt.code;
    end.report = halt.report;
  } catch (const RunTimeError& error) {
    end.code = error.code;
    end.report = RunTimeErrorReport(error);
    state.runTimeError = true;
  } catch (const std::bad_alloc&) {
    end.code = 2;
  } catch (const std::exception& error) {
    // Not expected; the terminal must still be given back.
    end.code = 255;
    end.report = std::string("Internal error: ") + error.what();
  }
  while (state.exitHandler) {
    ExitHandler handler = std::move(state.exitHandler);
    state.exitHandler = nullptr;
    try {
      handler(end.code);
    } catch (const ProgramHalt&) {
      // A second signal while ending: the remaining handlers still run.
    } catch (const RunTimeError&) {
    } catch (const std::exception&) {
    }
  }
  return end;
}

ProgramEnd RunMain(ScreenKit& kit) { return RunMain(kit, std::string()); }

ProgramEnd RunMain(ScreenKit& kit, std::string solverFolder) {
  RunState state;
  state.solverFolder = std::move(solverFolder);
  return RunMain(kit, state);
}

}  // namespace horalux
