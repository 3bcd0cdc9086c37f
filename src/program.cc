// The program: with arguments, the command line (help, version, the
// subcommands), which needs no terminal; without, the chrono-acupuncture
// calculator's screens on the real terminal.
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "cli/arguments.h"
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
  if (const std::optional<int> code = horalux::cli::RunCommandLine(argc, argv, std::cout, std::cerr)) {
    if (*code == horalux::kReaderGone) horalux::EndBySignal(SIGPIPE);
    return *code;
  }
  return RunScreens();
}
