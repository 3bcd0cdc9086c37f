// The program: with arguments, the command line (help, version, the
// subcommands), which needs no terminal; without, the chrono-acupuncture
// calculator's screens on the real terminal.
#include <pthread.h>
#include <sys/resource.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "cli/common/arguments.h"
#include "platform/exit_codes.h"
#include "platform/fd_io.h"
#include "platform/halt.h"
#include "platform/module_loader.h"
#include "platform/out_of_memory.h"
#include "shell/interactive.h"

namespace {

// The stack grows into the address space on use, and a growth the limit
// refuses is a SIGSEGV (ncurses reads the terminal's description in large
// stack buffers): it is grown here, at the start, where it fails at once.
constexpr std::size_t kStackBytes = std::size_t{512} << 10;

// What the stack limit must allow for that growth: the stack in use here
// (with the environment above it) and kStackBytes more, with some room; 0
// when the limit allows it.
constexpr std::size_t kStackSlack = std::size_t{32} << 10;  // bytes
// The kernel starts each run's stack up to 8 KB lower at random: the limit
// said is one that is enough whatever the next run's start.
constexpr std::size_t kStackStartSpread = std::size_t{8} << 10;  // bytes

std::size_t StackLimitShort() {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  void* low = nullptr;
  std::size_t size = 0;
  const bool known = pthread_attr_getstack(&attributes, &low, &size) == 0;
  pthread_attr_destroy(&attributes);
  if (!known) return 0;
  // The main thread's stack is given as the limit below its top.
  const char here = 0;
  const auto top = reinterpret_cast<std::uintptr_t>(low) + size;
  const auto at = reinterpret_cast<std::uintptr_t>(&here);
  const std::size_t inUse = top > at ? top - at : 0;
  const std::size_t needed = inUse + kStackBytes + kStackSlack;
  return limit.rlim_cur < needed ? needed : 0;
}

[[gnu::noinline]] void GrowStack() {
  [[maybe_unused]] volatile char area[kStackBytes];
  for (std::size_t i = 0; i < kStackBytes; i += 4096) area[i] = 0;
  area[kStackBytes - 1] = 0;
}

int RunScreens() {
  // Too few file descriptors left: say so with the system's reason, before
  // the terminal is touched.
  if (const std::string reason = horalux::DescriptorShortage(horalux::kDescriptorsNeeded);
      !reason.empty()) {
    std::fprintf(stderr, "horalux: no quedan descriptores de archivo libres: %s\n", reason.c_str());
    return horalux::kNoDescriptorsCode;
  }
  // A stack limit too small for the screens: said with what they need,
  // before the terminal is touched (the growth below would be a SIGSEGV).
  if (const std::size_t needed = StackLimitShort(); needed != 0) {
    const std::size_t kilobytes = (needed + kStackStartSpread + 1023) / 1024;
    std::fprintf(stderr,
                 "horalux: la pila no basta: el límite (ulimit -s) ha de ser de al menos %zu KB\n",
                 kilobytes);
    return horalux::kNoMemoryCode;
  }
  // Room for the stack proved by an allocation given back at once.
  void* stackRoom = std::malloc(2 * kStackBytes);
  std::free(stackRoom);
  if (stackRoom == nullptr) {
    horalux::SayNoMemory();
    return horalux::kNoMemoryCode;
  }
  GrowStack();
  if (!horalux::TakeInteractiveReserve()) {
    horalux::SayNoMemory();
    return horalux::kNoMemoryCode;
  }
  try {
    return horalux::RunInteractive();
  } catch (const horalux::ModuleMissing& missing) {
    horalux::cli::Output io(std::cout, std::cerr, "horalux: ");
    return io.Fail(missing.what(), horalux::kModuleMissingCode);
  } catch (const std::bad_alloc&) {
    // Before the screens or after them (the terminal's own destructor has
    // given it back): the one line, nothing allocated for it.
    horalux::SayNoMemory();
    return horalux::kNoMemoryCode;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe is a failed write the program sees (the file error
  // interactively); the command line then ends as a filter does, by SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  // A file grown past the file-size limit (ulimit -f) is a failed write the
  // command line says, as a full disk, not a silent death by SIGXFSZ.
  const auto fileSizeAction = std::signal(SIGXFSZ, SIG_IGN);
  if (const std::optional<int> code =
          horalux::cli::RunCommandLine(argc, argv, std::cout, std::cerr)) {
    if (*code == horalux::kReaderGone) horalux::EndBySignal(SIGPIPE);
    return *code;
  }
  // The interactive program ends by it (after giving the terminal back).
  if (fileSizeAction != SIG_ERR) std::signal(SIGXFSZ, fileSizeAction);
  return RunScreens();
}
