// A horalux-ical that is not this program's own, in three forms chosen by
// OTHER_VERSION_FORM: the program must refuse it before calling anything in
// it, and the entries are null so that using it would crash.
//   1: built by another version whose table has the program's size (one
//      entry) but not its meaning: only the stamp tells them apart;
//   2: built before modules carried a stamp (the export began with its name);
//   3: this program's stamp, but a table with an entry added.
#include <cstddef>

#include "platform/module_loader.h"

namespace {
struct OneEntry {
  void (*only)() = nullptr;
};
struct TwoEntries {
  void (*first)() = nullptr;
  void (*second)() = nullptr;
};
constexpr OneEntry kOneEntry{};
constexpr TwoEntries kTwoEntries{};
}  // namespace

#if OTHER_VERSION_FORM == 1
extern "C" __attribute__((visibility("default"))) const ::horalux::ModuleExport horalux_ical_module{
    "horalux 0.0.1 0123456789abcdef", "horalux-ical", &kOneEntry, sizeof(kOneEntry)};
#elif OTHER_VERSION_FORM == 2
struct UnstampedExport {
  const char* name;
  const void* table;
  std::size_t tableSize;
};
extern "C" __attribute__((visibility("default")))
const UnstampedExport horalux_ical_module{"horalux-ical", &kOneEntry, sizeof(kOneEntry)};
#elif OTHER_VERSION_FORM == 3
HORALUX_MODULE(horalux_ical_module, "horalux-ical", kTwoEntries);
#else
#error "OTHER_VERSION_FORM must be 1, 2 or 3"
#endif
