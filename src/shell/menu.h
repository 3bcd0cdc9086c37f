// The method menu under the Basic Data window, and its yes/no confirmation.
#pragma once

#include <string_view>

#include "platform/screen_kit.h"
#include "shell/run_state.h"

namespace horalux {

inline constexpr std::string_view kQuitQuestion = "Seguro que desea salir al MS-DOS (s/n)";
inline constexpr std::string_view kAnotherDateQuestion = "Seguro desea calcular otra fecha (s/n)";

// Sets exactly one of state.anotherDate and state.quitProgram; leaves
// state.methodMenuWindow open.
void MethodMenu(ScreenKit& kit, RunState& state);
// True for S or s, false for N or n; every other key is dropped.
bool Confirm(ScreenKit& kit, std::string_view question);

}  // namespace horalux
