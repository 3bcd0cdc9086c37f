// What Emscripten's C library declares but does not define, for the units
// compiled for the browser as they are for the terminal.
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

// The staged files' and the cache folder's names ask for random bytes;
// the browser's own source (crypto.getRandomValues) is behind getentropy.
extern "C" ssize_t getrandom(void* buffer, std::size_t length, unsigned /*flags*/) {
  constexpr std::size_t kMostAtOnce = 256;  // getentropy's limit
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < length) {
    const std::size_t part = length - done < kMostAtOnce ? length - done : kMostAtOnce;
    if (getentropy(bytes + done, part) != 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += part;
  }
  return static_cast<ssize_t>(done);
}

// The live screen's wait (ahora --seguir) is never reached in the browser,
// which has no terminal: it is refused before the terminal is touched.
#include <sys/signalfd.h>
extern "C" int signalfd(int /*fd*/, const sigset_t* /*mask*/, int /*flags*/) {
  errno = ENOSYS;
  return -1;
}
