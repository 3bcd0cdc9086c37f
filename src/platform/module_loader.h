// The program's own shared modules: code whose libraries (libical, cairo,
// the logo's) only some runs need, opened when a run first asks for it so
// that every other run starts without loading them.
//
// Usage (the CMake side is horalux_add_module in cmake/modules.cmake):
//   // in the module, e.g. src/cli/common/ical/ics_module.cc built as horalux-ical.so:
//   HORALUX_MODULE(horalux_ical_module, "horalux-ical", kIcsModule);  // kIcsModule: a table of
//   functions
//   // in the program, where a run needs it (throws ModuleMissing, exit 69):
//   const IcsModule& ics = LoadModule<IcsModule>("horalux-ical");
//   if (!ics.write(document, text)) throw std::bad_alloc();
//
// What crosses into a module is plain data and a table of functions; no
// exception leaves a module's function (a failure is its answer, thrown
// again, if need be, on the caller's side). Before it is opened, a module's
// file is checked: a regular file, an ELF shared object for this machine
// whose headers and segments lie within it; once open, its export must bear
// the program's own stamp (its version and the interfaces it was built
// with) and the table's size.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/exit_codes.h"

namespace horalux {

// What a module exports: one object named after the module ("horalux-ical"
// -> horalux_ical_module) that points at the module's table of functions.
struct ModuleExport {
  const char* stamp;  // kModuleStamp as the module was built; first, in every version
  const char* name;
  const void* table;
  std::size_t tableSize;  // sizeof the table as the module was built
};

// The program's version and a digest of its headers (generated at build
// time): a module built from other sources bears another.
extern const char kModuleStamp[];

// A module that is not there, cannot be opened or is not the program's own
// (exit kModuleMissingCode); what() is one Spanish line naming the module,
// where it was looked for and why, every outside text in it quoted.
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

// "el módulo NAME es de otra versión del programa: reinstale horalux".
std::string OtherVersion(std::string_view name);

template <class Table>
const Table& LoadModule(std::string_view name) {
  const ModuleExport& module = OpenModule(name);
  if (module.tableSize != sizeof(Table)) throw ModuleMissing(OtherVersion(name));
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
#define HORALUX_MODULE(symbol, name, table)                                                \
  extern "C" __attribute__((visibility("default"))) const ::horalux::ModuleExport symbol { \
    ::horalux::kModuleStamp, name, &(table), sizeof(table)                                 \
  }
