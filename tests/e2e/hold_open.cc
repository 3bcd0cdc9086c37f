// Preloaded into horalux by the file-fault and signal tests (LD_PRELOAD): the first time
// the program opens the file named in HORALUX_HOLD_NAME for reading, or reads
// it back through the descriptor it wrote it with (pread), it first leaves a
// file NAME.held and waits until the test has removed it. Between the
// program's writing and its reading back, the test can so change the file or
// put another in its place, at a moment it knows.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool gHeld = false;

void HoldBeforeReading(const char* path, int flags) {
  const char* name = std::getenv("HORALUX_HOLD_NAME");
  if (gHeld || name == nullptr || std::strcmp(path, name) != 0 || (flags & O_ACCMODE) != O_RDONLY) {
    return;
  }
  gHeld = true;
  const std::string marker = std::string(name) + ".held";
  using OpenFn = int (*)(const char*, int, ...);
  const auto realOpen = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"));
  const int fd = realOpen(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd >= 0) close(fd);
  const timespec step{0, 10 * 1000 * 1000};
  while (access(marker.c_str(), F_OK) == 0) nanosleep(&step, nullptr);
}

// The name (last part of the path) of what `fd` is open on.
std::string NameOf(int fd) {
  char path[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = readlink(link.c_str(), path, sizeof path - 1);
  if (n <= 0) return {};
  const std::string target(path, static_cast<std::size_t>(n));
  return target.substr(target.rfind('/') + 1);
}

template <typename Fn>
int Forward(const char* symbol, const char* path, int flags, mode_t mode) {
  HoldBeforeReading(path, flags);
  const auto real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, symbol));
  return real(path, flags, mode);
}

mode_t ModeOf(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return Forward<int (*)(const char*, int, ...)>("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  return Forward<int (*)(const char*, int, ...)>("open64", path, flags, mode);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
  const char* name = std::getenv("HORALUX_HOLD_NAME");
  if (!gHeld && name != nullptr && offset == 0 && NameOf(fd) == name) {
    HoldBeforeReading(name, O_RDONLY);
  }
  const auto real =
      reinterpret_cast<ssize_t (*)(int, void*, size_t, off_t)>(dlsym(RTLD_NEXT, "pread"));
  return real(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off_t offset) {
  return pread(fd, buffer, count, offset);
}

// Streams open their files inside the C library, out of reach of the open
// above: their opens are held here.
FILE* fopen(const char* path, const char* mode) {
  if (mode[0] == 'r' && std::strchr(mode, '+') == nullptr) HoldBeforeReading(path, O_RDONLY);
  const auto real =
      reinterpret_cast<FILE* (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "fopen"));
  return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  if (mode[0] == 'r' && std::strchr(mode, '+') == nullptr) HoldBeforeReading(path, O_RDONLY);
  const auto real =
      reinterpret_cast<FILE* (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "fopen64"));
  return real(path, mode);
}

}  // extern "C"
