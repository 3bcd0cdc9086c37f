// The interactive program on the real terminal: the screens on ncurses, the
// main loop, and the way it ends.
#pragma once

namespace horalux {

// Runs the interactive program and returns its exit status (or ends the
// process by the signal that ended it). Throws ModuleMissing (a module it
// could not open, said before the screens or after them) and std::bad_alloc
// (a lack of memory outside the screens, which say their own).
int RunInteractive();

}  // namespace horalux
