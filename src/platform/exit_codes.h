// The program's exit statuses besides 0 and the run-time error numbers,
// named once for the command line and the interactive program: sysexits'
// numbers where one fits, the interactive program's own for the ends they
// share.
#pragma once

#include <string_view>

namespace horalux {

// The interactive program's own ends (halt.h: ProgramHalt).
inline constexpr int kNoTerminalCode = 1;     // no usable terminal; said before it is touched
inline constexpr int kNoMemoryCode = 2;       // with kNoMemory, on screen and on the command line
inline constexpr int kNoDescriptorsCode = 4;  // too few file descriptors left to start
inline constexpr int kSolverFolderCode = 5;   // no folder the solver's files can go in

// The command line's (sysexits.h).
inline constexpr int kUsageError = 64;     // a wrong argument, option or subcommand (EX_USAGE)
inline constexpr int kUnsettledYear = 65;  // the solver does not settle the year (EX_DATAERR)
// A part of the program (a module) is missing, broken or not the program's
// own (EX_UNAVAILABLE).
inline constexpr int kModuleMissingCode = 69;
// The zone database (America/Havana or the place's zone) cannot be read (EX_OSFILE).
inline constexpr int kZoneDatabaseUnreadable = 72;
inline constexpr int kCannotCreate = 73;  // a file that cannot be created (EX_CANTCREAT)
inline constexpr int kWriteError = 74;    // the output could not be written (EX_IOERR)
// The reader of standard output's pipe has gone: the caller ends by SIGPIPE.
inline constexpr int kReaderGone = 128 + 13;

// The words of a lack of memory, the interactive program's own (sic).
inline constexpr std::string_view kNoMemory = "Not Enought Memory";

}  // namespace horalux
