// A module for two_runtimes_test: its allocations go through the system's
// C++ runtime, as every module's do.
#include <cstddef>
#include <new>

#include "allocating_module.h"
#include "platform/module_loader.h"

namespace {

char* volatile kept = nullptr;  // so that the allocation is not elided

bool Allocate(std::size_t bytes) noexcept {
  try {
    kept = new char[bytes];
    delete[] kept;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

constexpr AllocatingModule kAllocatingModule{&Allocate};

}  // namespace

HORALUX_MODULE(horalux_allocating_module, "horalux-allocating", kAllocatingModule);
