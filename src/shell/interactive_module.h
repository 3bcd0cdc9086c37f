// The interactive program as a module of its own (horalux-pantallas.so):
// the screens, ncurses and the logo are loaded only when horalux runs
// without arguments, so that the command line starts without them.
#pragma once

#include <string>

namespace horalux {

struct InteractiveModule {
  // Runs the interactive program on the real terminal and returns its exit
  // status (or ends the process by the signal that ended it). Nothing thrown
  // leaves it (module_loader.h): a module it could not open is
  // kModuleMissingCode with the reason in `missing`; a lack of memory
  // outside the screens is status 2, its line already written.
  int (*run)(std::string& missing) noexcept;
};

}  // namespace horalux
