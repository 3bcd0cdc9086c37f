// The solver's two text files, data24 and sali24, every operation checked.
#include "solar/solver_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/halt.h"

namespace horalux {
namespace {

RunTimeError FileError(int code, const std::string& name) {
  return RunTimeError{code, FileErrorText(code) + " (" + name + ")"};
}

}  // namespace

std::string FileErrorText(int code) {
  switch (code) {
    case 2:
      return "file not found";
    case 3:
      return "path not found";
    case 4:
      return "too many open files";
    case 5:
      return "file access denied";
    case 100:
      return "disk read error";
    case 101:
      return "disk write error";
    case 106:
      return "invalid numeric format";
    default:
      return "file error";
  }
}

namespace {
// A transfer that failed with a halting signal pending (one that cut it
// short, or one it caused: SIGXFSZ past the file-size limit) is that
// signal's end, not a disk error.
void HaltIfInterrupted() { HaltIfSignalled(); }

// open(2) of `name`; a call cut short by a signal is retried, unless the
// signal asks the program to end, which then ends as it asks. Other
// failures: errno set, -1.
int OpenRetrying(const std::string& name, int flags, mode_t mode = 0) {
  for (;;) {
    HaltIfSignalled();  // one that came just before would not interrupt the call
    const int fd = ::open(name.c_str(), flags, mode);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

// The random start of this process's temporary names, drawn once.
std::uint64_t NameSeed() {
  std::uint64_t value = 0;
  if (getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value)) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    value = static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(getpid()) << 32);
  }
  return value;
}

// Eight hex digits, different at each call, for a temporary name: the
// random start mixed with a count (splitmix64), so that a name is not
// guessed from the last one and no system call is spent on it. The
// exclusive creation stays the guard against a name that exists.
std::string RandomSuffix() {
  static const std::uint64_t seed = NameSeed();
  static std::atomic<std::uint64_t> count{0};
  std::uint64_t z =
      seed + (count.fetch_add(1, std::memory_order_relaxed) + 1) * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  constexpr char kHex[] = "0123456789abcdef";
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, z >>= 4) text[static_cast<std::size_t>(i)] = kHex[z & 15];
  return text;
}

// A new, empty regular file that has taken the place of `name`: created
// exclusively as "name.XXXXXXXX" (mode 0644 less the umask) and renamed over
// `name`, so that a link called `name` is replaced, not written through.
// With `lock`, the new file is locked (flock) before it takes the name.
int CreateReplacing(const std::string& name, bool lock) {
  // An existing file that may not be written stays, and the error is the one
  // its open for writing gives (for root it is writable).
  // A file of ours that its owner may write opens for writing (what could
  // still refuse it, a read-only system or an immutable file, refuses the
  // new file or the rename the same way), so only others are probed.
  struct stat existing {};
  if (::lstat(name.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      !(existing.st_uid == ::geteuid() && (existing.st_mode & S_IWUSR) != 0)) {
    const int probe = OpenRetrying(name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) throw FileError(FileErrorNumber(errno), name);
    ::close(probe);
  }
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary = name + "." + RandomSuffix();
    fd = OpenRetrying(temporary, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && (errno != EEXIST || attempt == 100)) {
      throw FileError(FileErrorNumber(errno), name);
    }
  }
  // Nobody else has this file yet: the lock cannot be refused.
  if (lock) ::flock(fd, LOCK_EX | LOCK_NB);
  // (No signal check between the two: the temporary file must not stay.)
  if (std::rename(temporary.c_str(), name.c_str()) != 0) {
    const int error = errno;  // a directory called `name`: EISDIR
    ::unlink(temporary.c_str());
    ::close(fd);
    errno = error;
    HaltIfInterrupted();
    throw FileError(FileErrorNumber(error), name);
  }
  return fd;
}

// A lone regular file of ours called `name`, opened for writing over it in
// place, and its size; -1 when there is none (nothing of that name, a link,
// a FIFO, a directory, another user's or a read-only file, a failed open):
// the caller then replaces the name, and meets any error there. Also -1
// when another process holds the file's lock: a session of ours between
// writing it and reading it back, whose data must stay as it wrote them.
int OpenOwnLoneFile(const std::string& name, std::uint64_t& size) {
  const auto ours = [](const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1;
  };
  struct stat info {};
  if (::lstat(name.c_str(), &info) != 0 || !ours(info) || (info.st_mode & S_IWUSR) == 0) return -1;
  // No O_TRUNC: a file cut to nothing is flushed to disk at its close (ext4's
  // auto_da_alloc), which costs far more than writing over it.
  const int fd = OpenRetrying(name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  // What was opened, whatever took the name since the lstat: a lone regular
  // file of ours, so writing it changes nothing else.
  // (A system without locks, ENOLCK, leaves the read-back's own checks.)
  if (::fstat(fd, &info) != 0 || !ours(info) ||
      (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)) {
    ::close(fd);
    return -1;
  }
  size = static_cast<std::uint64_t>(info.st_size);
  return fd;
}

// Writes all of `bytes`, dropping from its front what was written: a write
// cut short by a signal goes on unless the signal asks the program to end.
// False at the first failure (errno set).
bool WriteWhole(int fd, std::string_view& bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR && PendingHaltSignal() == 0) continue;
    if (n == 0) errno = EIO;
    return false;
  }
  return true;
}

// The whole content of the regular file open as `fd`, from its start
// (pread: the descriptor's offset does not matter), `known` its size as
// fstat gave it. Larger than kMaxReadBytes: 106; a failed read: 100. The
// descriptor is closed either way.
std::string ReadWholeAndClose(int fd, std::uint64_t known, const std::string& name) {
  // Read in one call where the size holds (one byte more shows a file
  // that grew); beyond the size, on to the end in pieces.
  const std::size_t expected =
      known > 0 && known <= kMaxReadBytes ? static_cast<std::size_t>(known) : 0;
  std::string text;
  std::size_t size = 0;
  text.resize(expected > 0 ? expected + 1 : 8192);
  for (;;) {
    if (size == text.size()) text.resize(size + 8192);
    const ssize_t got =
        ::pread(fd, text.data() + size, text.size() - size, static_cast<off_t>(size));
    if (got > 0) {
      size += static_cast<std::size_t>(got);
      if (size > kMaxReadBytes) {
        ::close(fd);
        throw FileError(106, name);
      }
      // A regular file read short at its known size is at its end.
      if (expected > 0 && size == expected && size < text.size()) break;
      continue;
    }
    if (got == 0) break;
    const int error = errno;
    if (error == EINTR && PendingHaltSignal() == 0) continue;
    ::close(fd);
    errno = error;
    HaltIfInterrupted();
    throw FileError(100, name);
  }
  ::close(fd);
  text.resize(size);
  return text;
}
}  // namespace

TextFileWriter::TextFileWriter(std::string name, ExistingFile existing, IncompleteFile incomplete)
    : name_(std::move(name)), incomplete_(incomplete) {
  if (existing == ExistingFile::kOverwrittenWhenOurs) fd_ = OpenOwnLoneFile(name_, old_size_);
  if (fd_ < 0) fd_ = CreateReplacing(name_, existing == ExistingFile::kOverwrittenWhenOurs);
  text_.reserve(16384);  // more than either file holds
}

TextFileWriter::~TextFileWriter() {
  if (fd_ >= 0 && !complete_) {
    if (incomplete_ == IncompleteFile::kRemoved) {
      RemoveOwnName();
    } else {
      Flush();
      CutToWritten();
    }
  }
  if (fd_ >= 0) ::close(fd_);
}

void TextFileWriter::RemoveOwnName() {
  struct stat opened {};
  struct stat named {};
  if (::fstat(fd_, &opened) == 0 && ::lstat(name_.c_str(), &named) == 0 &&
      opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
    ::unlink(name_.c_str());
  }
}

bool TextFileWriter::Flush() {
  // The descriptor is at the start of the file when it is opened and moves
  // only with these writes: text_ goes on at offset written_.
  std::string_view rest = text_;
  const bool whole = WriteWhole(fd_, rest);
  const std::size_t sent = text_.size() - rest.size();
  written_ += sent;
  if (whole) {
    text_.clear();
  } else {
    text_.erase(0, sent);
  }
  return whole;
}

bool TextFileWriter::CutToWritten() {
  // A file written over that was longer: nothing of the old content may
  // stay behind the new. (Never needed for a new file, nor for data24 of
  // another year, which has the same length.)
  if (old_size_ <= written_) return true;
  for (;;) {
    if (::ftruncate(fd_, static_cast<off_t>(written_)) == 0) {
      old_size_ = written_;
      return true;
    }
    if (errno != EINTR || PendingHaltSignal() != 0) return false;
  }
}

void TextFileWriter::Fail(int code) {
  // The file is given up, nothing is retried: removed, or it keeps what
  // reached it (and only that).
  if (incomplete_ == IncompleteFile::kRemoved) {
    RemoveOwnName();
  } else {
    // A halting signal leaves the rest to the destructor.
    HaltIfInterrupted();
    CutToWritten();
  }
  ::close(fd_);
  fd_ = -1;
  HaltIfInterrupted();
  throw FileError(code, name_);
}

void TextFileWriter::WriteLine(std::string_view line) {
  if (fd_ < 0 || complete_) throw FileError(101, name_);
  if (text_.size() + line.size() + kLineEnd.size() > kMaxReadBytes) {
    // Far more than the solver writes: sent on, so memory stays bounded.
    if (!Flush()) Fail(101);
  }
  // One growth of the buffer for the line and its end.
  const std::size_t at = text_.size();
  text_.resize(at + line.size() + kLineEnd.size());
  std::memcpy(text_.data() + at, line.data(), line.size());
  std::memcpy(text_.data() + at + line.size(), kLineEnd.data(), kLineEnd.size());
}

void TextFileWriter::Complete() {
  if (fd_ < 0 || complete_) return;
  // The whole file in one write.
  if (!Flush() || !CutToWritten()) Fail(101);
  complete_ = true;
}

void TextFileWriter::Close() {
  if (fd_ < 0) return;
  Complete();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    HaltIfInterrupted();
    throw FileError(101, name_);
  }
}

std::string TextFileWriter::ReadBackAndClose() {
  if (fd_ < 0) throw FileError(100, name_);
  Complete();
  const int fd = fd_;
  fd_ = -1;
  return ReadWholeAndClose(fd, written_, name_);
}

std::string ReadTextFile(const std::string& name) {
  // A FIFO or a device is never opened: its open or read may wait for ever,
  // or never end. The check after the open covers a swap in between; the
  // open itself cannot wait (O_NONBLOCK).
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) throw FileError(FileErrorNumber(errno), name);
  if (!S_ISREG(info.st_mode)) throw FileError(5, name);
  const int fd = OpenRetrying(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw FileError(FileErrorNumber(errno), name);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw FileError(5, name);
  }
  return ReadWholeAndClose(fd, static_cast<std::uint64_t>(info.st_size), name);
}

}  // namespace horalux

namespace horalux {
namespace {

// Why a folder cannot take a file, in Spanish.
std::string SpanishReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "sin permiso de escritura";
    case EROFS:
      return "sistema de archivos de solo lectura";
    case ENOSPC:
    case EDQUOT:
      return "no queda espacio";
    case ENOENT:
      return "no existe";
    case ENOTDIR:
      return "no es una carpeta";
    default:
      return std::strerror(error);
  }
}

// Empty when a new file can be made in `folder`; else why not.
std::string CannotWriteIn(const std::string& folder) {
  std::string probe = folder + "/.horalux-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return SpanishReason(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return "";
}

const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

SolverFolder ChooseSolverFolder() {
  SolverFolder folder;
  folder.currentWhy = CannotWriteIn(".");
  if (folder.currentWhy.empty()) return folder;
  std::string base;
  if (const char* cache = Variable("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/') {
    base = cache;
  } else if (const char* home = Variable("HOME")) {
    base = std::string(home) + "/.cache";
  }
  const std::string cached = base.empty() ? "~/.cache/horalux" : base + "/horalux";
  std::string why;
  if (base.empty()) {
    why = "sin HOME ni XDG_CACHE_HOME";
  } else {
    // Only the program's own folder is made private; the cache folder as
    // the convention says, 0700 when it is new.
    if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) why = SpanishReason(errno);
    if (why.empty() && ::mkdir(cached.c_str(), 0700) != 0 && errno != EEXIST) {
      why = SpanishReason(errno);
    }
    struct stat status {};
    if (why.empty() && (::lstat(cached.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
                        status.st_uid != ::geteuid())) {
      why = "no es una carpeta propia";
    }
    if (why.empty()) why = CannotWriteIn(cached);
  }
  if (why.empty()) {
    folder.path = cached;
    return folder;
  }
  folder.problem = "horalux: no se pueden escribir data24 y sali24 ni en la carpeta actual (" +
                   folder.currentWhy + ") ni en " + cached + " (" + why + ")";
  return folder;
}

}  // namespace horalux
