// Whole writes to a descriptor, the descriptors left, an outside regular file read.
#include "platform/fd_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace horalux {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd ready{fd, POLLOUT, 0};
        ::poll(&ready, 1, -1);
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string DescriptorShortage(int count) {
  int fds[16];
  int opened = 0;
  int error = 0;
  while (opened < count && opened < 16) {
    const int fd = ::open("/", O_PATH | O_CLOEXEC);
    if (fd < 0) {
      error = errno;
      break;
    }
    fds[opened++] = fd;
  }
  for (int i = 0; i < opened; ++i) ::close(fds[i]);
  return error == 0 ? std::string() : std::strerror(error);
}

}  // namespace horalux

namespace horalux {

bool ReaderGone(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !(S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))) {
    return false;
  }
  // A pipe without readers polls as an error on its writing end.
  pollfd poll_fd{.fd = fd, .events = POLLOUT, .revents = 0};
  return poll(&poll_fd, 1, 0) == 1 && (poll_fd.revents & (POLLERR | POLLHUP)) != 0;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                           std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    why = "no es un fichero regular";
    return std::nullopt;
  }
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
      if (bytes.size() > maxBytes) {
        ::close(fd);
        why = "fichero demasiado grande";
        return std::nullopt;
      }
      continue;
    }
    if (got == 0) break;
    if (errno == EINTR) continue;
    const int readError = errno;
    ::close(fd);
    why = std::string("error de lectura: ") + std::strerror(readError);
    return std::nullopt;
  }
  ::close(fd);
  return bytes;
}

}  // namespace horalux
