// A module of the program's own stamp whose table is not the one the program
// asks for: what a module of another build looks like to the loader.
#include "platform/module_loader.h"

namespace {
struct LargerTable {
  void* functions[9];
};
constexpr LargerTable kLargerTable{};
}  // namespace

HORALUX_MODULE(horalux_ical_module, "horalux-ical", kLargerTable);
