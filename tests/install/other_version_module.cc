// A horalux-ical built against another table (an entry added): the program
// must refuse it before calling anything in it, and the entries are null so
// that using it would crash.
#include "platform/module_loader.h"

namespace {
struct LaterTable {
  void (*first)() = nullptr;
  void (*second)() = nullptr;
};
constexpr LaterTable kLaterTable{};
}  // namespace

HORALUX_MODULE(horalux_ical_module, "horalux-ical", kLaterTable);
