// A program with its own C++ runtime linked in, as the core is, opening a
// module that has the system's: the module's operator new must ask this
// program's new-handler, and what it cannot have must stay the module's own
// bad_alloc (one thrown here and caught there would leave this runtime
// counting an exception in flight for ever).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "allocating_module.h"
#include "platform/module_loader.h"

namespace {

int failures = 0;

void Expect(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

// More than any address space: malloc refuses it at once.
constexpr std::size_t kTooMuch = std::size_t{1} << 62;

int calls = 0;
void* reserve = nullptr;

void GivesUpAfterOneCall() {
  ++calls;
  std::set_new_handler(nullptr);
}

void Throws() {
  ++calls;
  throw std::bad_alloc();
}

// Frees the reserve and lets the module's allocation be tried again: the
// second try asks for what the reserve held.
void GivesBackTheReserve() {
  ++calls;
  std::free(reserve);
  reserve = nullptr;
  std::set_new_handler(nullptr);
}

}  // namespace

int main() {
  const AllocatingModule& module = horalux::LoadModule<AllocatingModule>("horalux-allocating");
  Expect(module.allocate(64), "an allocation there is room for");

  calls = 0;
  std::set_new_handler(&GivesUpAfterOneCall);
  Expect(!module.allocate(kTooMuch), "too much is refused");
  Expect(calls == 1, "the module's operator new called this program's new-handler once");

  calls = 0;
  std::set_new_handler(&Throws);
  Expect(!module.allocate(kTooMuch), "a handler that throws is a refusal in the module");
  Expect(calls == 1, "the throwing handler was called");
  Expect(std::uncaught_exceptions() == 0, "no exception is counted in flight here");

  calls = 0;
  std::set_new_handler(nullptr);
  Expect(!module.allocate(kTooMuch), "without a handler, too much is refused");
  Expect(calls == 0, "no handler, none called");

  // The handler the module sees is the one in force now, not the one in
  // force when it was opened.
  calls = 0;
  reserve = std::malloc(1 << 20);
  std::set_new_handler(&GivesBackTheReserve);
  Expect(!module.allocate(kTooMuch), "the reserve does not make too much");
  Expect(calls == 1 && reserve == nullptr, "the current handler gave the reserve back");

  if (failures == 0) std::puts("two runtimes: every check held");
  return failures == 0 ? 0 : 1;
}
