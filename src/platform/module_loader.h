// The program's own shared modules: code whose libraries (libical, cairo,
// the logo's) only some runs need, opened when a run first asks for it so
// that every other run starts without loading them.
//
// Usage (the CMake side is horalux_add_module in cmake/modules.cmake):
//   // in the module, e.g. src/cli/ical/ics_module.cc built as horalux-ical.so:
//   HORALUX_MODULE(horalux_ical_module, "horalux-ical", kIcsModule);  // kIcsModule: a table of functions
//   // in the program, where a run needs it (throws ModuleMissing, exit 69):
//   const IcsModule& ics = LoadModule<IcsModule>("horalux-ical");
//   if (!ics.write(document, text)) throw std::bad_alloc();
//
// The core (horalux-core.so) carries its own copy of the C++ runtime, so that
// a run that opens no module loads no libstdc++; a module has the system's.
// Two runtimes, then, and a module's table is written for that: what crosses
// is plain data (strings and vectors, whose memory both free with the same
// malloc), and no exception leaves a module's function: a failure is its
// answer (e.g. false for a lack of memory), thrown again, if need be, on the
// caller's side. Each module's operator new asks the core's new-handler
// first (the memory reserve), so a lack of memory is met the same way in both.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace horalux {

// What a module exports: one object named after the module ("horalux-ical"
// -> horalux_ical_module) that points at the module's table of functions.
struct ModuleExport {
  const char* name;
  const void* table;
  std::size_t tableSize;  // sizeof the table as the module was built
};

// Exit status when a module cannot be opened (EX_UNAVAILABLE of sysexits.h).
inline constexpr int kModuleMissingCode = 69;

// A module that is not there or cannot be opened; what() is one Spanish line
// naming the module, where it was looked for and the loader's reason.
class ModuleMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The export of the module `name`: the copy linked into this program when
// there is one (tests), else `name`.so from beside the executable (the build
// tree) or from ../lib/horalux/ next to it (the installed package; Debian's
// ../lib/<triplet>/horalux under /usr), both found
// from /proc/self/exe, never from the current directory or the environment.
// Opened once per process and kept open. Throws ModuleMissing.
const ModuleExport& OpenModule(std::string_view name);

template <class Table>
const Table& LoadModule(std::string_view name) {
  const ModuleExport& module = OpenModule(name);
  if (module.tableSize != sizeof(Table)) {
    throw ModuleMissing("el módulo " + std::string(name) +
                        " es de otra versión del programa: reinstale horalux");
  }
  return *static_cast<const Table*>(module.table);
}

// A module linked into the program itself registers here (through the
// object horalux_add_module generates for the tests) before main runs.
struct LinkedModule {
  explicit LinkedModule(const ModuleExport& module);
};

}  // namespace horalux

// Defines the export of a module: HORALUX_MODULE(symbol, "name", table),
// where symbol is the name with '-' as '_' and "_module" added.
#define HORALUX_MODULE(symbol, name, table)                                   \
  extern "C" __attribute__((visibility("default"))) const ::horalux::ModuleExport \
      symbol{name, &(table), sizeof(table)}
