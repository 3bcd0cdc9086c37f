// Pictures out: pages drawn by the drawing module, files written to --salida whole or not at all.
#include "cli/common/picture_output.h"
#include "cli/common/exit_codes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <iterator>
#include <new>
#include <utility>

#include "cli/common/arguments.h"
#include "platform/fd_io.h"
#include "platform/module_loader.h"
#include "platform/out_of_memory.h"
#include "platform/quoting.h"

namespace horalux::cli {
namespace {

// Pango starts threads (each with its stack) and GLib aborts where an
// allocation or a thread fails: a page is drawn only with room for all of
// it, address space and heap, and is otherwise the lack of memory it is.
constexpr std::size_t kDrawingAddressSpace = std::size_t{256} << 20;  // bytes
constexpr unsigned kDrawingHeapRoom = 16u << 20;                      // bytes

bool OutIsTerminal(const Output& io) { return &io.out == &std::cout && isatty(STDOUT_FILENO) == 1; }

// The system's reason in the user's words; `existing` when it was the
// file itself, not its folder, that was opened.
std::string Reason(int error, bool existing = false) {
  switch (error) {
    case ENOENT:
      return "la carpeta no existe";
    case ENOTDIR:
      return "una parte de la ruta no es una carpeta";
    case EACCES:
    case EPERM:
      return existing ? "no hay permiso para escribir en el fichero"
                      : "no hay permiso para escribir en la carpeta";
    case EROFS:
      return "el sistema de ficheros es de solo lectura";
    case EISDIR:
      return "es una carpeta";
    case ENOSPC:
      return "no queda espacio en el disco";
    case EDQUOT:
      return "se agotó la cuota de disco";
    case EFBIG:
      return "el fichero supera el tamaño que se permite";
    case EIO:
      return "error de entrada o salida";
    case ENAMETOOLONG:
      return "el nombre es demasiado largo";
    case EMFILE:
    case ENFILE:
      return "hay demasiados ficheros abiertos";
    case ENXIO:
      return "no hay dispositivo ni lector al otro lado";
    default:
      return "error " + std::to_string(error);
  }
}

std::string Directory(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ---- what a signal handler may reach --------------------------------------
// One run stages at a time. Its staging folder and how many files it may
// hold there (the k-th is named by its number), set with the ending signals
// blocked, so that the handler sees them whole.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
int gFolderFd = -1;                      // the target's folder
int gStageFd = -1;                       // the staging folder in it
char gStageName[32] = {};                // its name there
volatile std::sig_atomic_t gStaged = 0;  // files 0 .. gStaged - 1 may exist
struct sigaction gPrevious[std::size(kEndingSignals)];
bool gInstalled[std::size(kEndingSignals)] = {};

// "17" for 17, into `out` (at least 12 bytes); async-signal-safe.
void IndexName(long k, char* out) {
  char digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + k % 10);
    k /= 10;
  } while (k > 0);
  for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
  out[n] = '\0';
}

// Removes what is staged (only async-signal-safe calls), then lets the
// signal end the program as it would have.
extern "C" void RemoveStagedAndEnd(int sig) {
  if (gStageFd >= 0) {
    char name[12];
    for (long k = 0; k < gStaged; ++k) {
      IndexName(k, name);
      unlinkat(gStageFd, name, 0);
    }
    unlinkat(gFolderFd, gStageName, AT_REMOVEDIR);
  }
  signal(sig, SIG_DFL);
  raise(sig);  // delivered once the handler returns
}

// The ending signals held back for the life of this object.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (const int sig : kEndingSignals) sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// A signal ignored, or handled by someone else, is left as it is.
void InstallEndingHandlers() {
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    struct sigaction found {};
    if (sigaction(kEndingSignals[i], nullptr, &found) != 0) continue;
    if ((found.sa_flags & SA_SIGINFO) != 0 || found.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = RemoveStagedAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int sig : kEndingSignals) sigaddset(&action.sa_mask, sig);
    gInstalled[i] = sigaction(kEndingSignals[i], &action, &gPrevious[i]) == 0;
  }
}

void RemoveEndingHandlers() {
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    if (gInstalled[i]) sigaction(kEndingSignals[i], &gPrevious[i], nullptr);
    gInstalled[i] = false;
  }
}

// Eight hex digits, new at each call, for the staging folder's name.
std::string RandomHex() {
  std::uint32_t value = 0;
  if (getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value)) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    value = static_cast<std::uint32_t>(now.tv_nsec) ^ (static_cast<std::uint32_t>(getpid()) << 12);
  }
  constexpr char kHex[] = "0123456789abcdef";
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kHex[value & 15];
  return text;
}

// Writes through a signal that does not end the program; false at a failure
// (errno set).
bool WriteWhole(int fd, std::string_view bytes) {
  errno = 0;
  const bool whole = WriteAll(fd, bytes);
  if (!whole && errno == 0) errno = EIO;
  return whole;
}

}  // namespace

// ---- the staged files -------------------------------------------------------

struct StagedFiles::State {
  struct File {
    std::string path;  // as asked
    long index = -1;   // its staged name; -1 when written into directly
  };
  std::vector<File> files;
  int fd = -1;           // the open file
  int writeError = 0;    // its first failed write
  bool staging = false;  // the staging folder exists (and is the handler's)
  bool committed = false;
};

StagedFiles::StagedFiles() : state_(std::make_unique<State>()) {}

StagedFiles::~StagedFiles() {
  if (state_->fd >= 0) close(state_->fd);
  if (!state_->staging) return;
  {
    const SignalsHeld held;
    if (!state_->committed) {
      char name[12];
      for (long k = 0; k < gStaged; ++k) {
        IndexName(k, name);
        unlinkat(gStageFd, name, 0);
      }
    }
    unlinkat(gFolderFd, gStageName, AT_REMOVEDIR);
    close(gStageFd);
    close(gFolderFd);
    gStageFd = gFolderFd = -1;
    gStaged = 0;
  }
  RemoveEndingHandlers();
}

std::optional<FileFault> StagedFiles::Open(const std::string& path) {
  State& s = *state_;
  if (s.fd >= 0) {
    if (std::optional<FileFault> fault = Close()) return fault;
  }
  if (path.empty() || path.back() == '/') {
    return FileFault{"--salida " + Quoted(path) + ": falta el nombre del fichero", kUsageError};
  }
  const auto cannot = [&](int error, bool existing = false) {
    return FileFault{"no se puede crear " + Quoted(path) + ": " + Reason(error, existing),
                     kCannotCreate};
  };
  // What stands at the name, through its links (a link to nothing, or in a
  // loop, is replaced as a file is); a name the system refuses (too long, a
  // folder that may not be searched) is refused before anything is drawn.
  struct stat found {};
  const bool exists = stat(path.c_str(), &found) == 0;
  if (!exists && errno != ENOENT && errno != ELOOP) return cannot(errno);
  if (exists) {
    if (S_ISDIR(found.st_mode)) return cannot(EISDIR);
    if (!S_ISREG(found.st_mode)) {
      // A device, a FIFO (waiting for its reader, as a shell's redirection
      // does) or a socket: the bytes are written into it, never replacing it.
      const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
      if (fd < 0) {
        const int error = errno;
        return FileFault{"no se puede abrir " + Quoted(path) + ": " + Reason(error, true),
                         kCannotCreate};
      }
      struct stat opened {};
      if (fstat(fd, &opened) == 0 && !S_ISREG(opened.st_mode)) {
        s.files.push_back({path, -1});
        s.fd = fd;
        s.writeError = 0;
        return std::nullopt;
      }
      close(fd);  // a regular file took the name meanwhile: replaced whole
    }
  }
  if (!s.staging) {
    // The staging folder, named so that it fits wherever the target's name
    // fits: it and its files' names are short, and reached from the folder.
    const int folder = open(Directory(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return cannot(errno);
    InstallEndingHandlers();
    int error = 0;
    {
      const SignalsHeld held;
      for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = ".horalux-" + RandomHex();
        if (mkdirat(folder, name.c_str(), 0700) == 0) {
          name.copy(gStageName, sizeof gStageName - 1);
          gStageName[name.size()] = '\0';
          error = 0;
          break;
        }
        error = errno;
        if (error != EEXIST) break;
      }
      if (error == 0) {
        gStageFd = openat(folder, gStageName, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (gStageFd < 0) {
          error = errno;
          unlinkat(folder, gStageName, AT_REMOVEDIR);
        }
      }
      if (error == 0) {
        gFolderFd = folder;
        gStaged = 0;
        s.staging = true;
      }
    }
    if (error != 0) {
      close(folder);
      RemoveEndingHandlers();
      return cannot(error);
    }
  }
  const long index = static_cast<long>(gStaged);
  char name[12];
  IndexName(index, name);
  int fd = -1;
  {
    const SignalsHeld held;
    gStaged = static_cast<std::sig_atomic_t>(index + 1);
    // The mode a new file gets: 0666 less the umask.
    fd = openat(gStageFd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  }
  if (fd < 0) return cannot(errno);
  s.files.push_back({path, index});
  s.fd = fd;
  s.writeError = 0;
  return std::nullopt;
}

bool StagedFiles::Write(std::string_view bytes) {
  State& s = *state_;
  if (s.fd < 0 || s.writeError != 0) return false;
  if (WriteWhole(s.fd, bytes)) return true;
  s.writeError = errno;
  return false;
}

std::optional<FileFault> StagedFiles::Close() {
  State& s = *state_;
  if (s.fd < 0) return std::nullopt;
  const bool staged = s.files.back().index >= 0;
  int error = s.writeError;
  if (error == 0 && staged && fsync(s.fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  if (close(s.fd) != 0 && error == 0 && errno != EINTR) error = errno;
  s.fd = -1;
  if (error != 0) {
    return FileFault{"no se pudo escribir " + Quoted(s.files.back().path) + ": " + Reason(error),
                     kWriteError};
  }
  return std::nullopt;
}

std::optional<FileFault> StagedFiles::Commit() {
  State& s = *state_;
  if (std::optional<FileFault> fault = Close()) return fault;
  for (const State::File& file : s.files) {
    if (file.index < 0) continue;
    char name[12];
    IndexName(file.index, name);
    if (renameat(gStageFd, name, gFolderFd, BaseName(file.path).c_str()) != 0) {
      const int error = errno;
      return FileFault{"no se puede crear " + Quoted(file.path) + ": " + Reason(error),
                       kCannotCreate};
    }
  }
  s.committed = true;
  return std::nullopt;
}

// ---- the pictures of a run ----------------------------------------------------

struct PictureOutput::State {
  State(const OutputTarget& target, drawing::PictureFormat format, bool streamed)
      : target(target), format(format), streamed(streamed) {}

  OutputTarget target;
  drawing::PictureFormat format;
  bool streamed;  // to standard output as each page is drawn
  const drawing::DrawingModule* module = nullptr;
  drawing::Drawing* drawing = nullptr;  // the file under way
  bool refused = false;                 // a write failed: the drawing stops there
  StagedFiles files;
  std::string buffer;       // standard output's bytes, written whole at the end
  bool bufferFull = false;  // it could not grow
  std::optional<FileFault> fault;

  bool ToFile() const { return target.path.has_value(); }

  static bool Write(void* context, const char* bytes, std::size_t size) noexcept {
    State& s = *static_cast<State*>(context);
    s.refused = !s.Written({bytes, size});
    return !s.refused;
  }

  bool Written(std::string_view bytes) noexcept {
    if (ToFile()) return files.Write(bytes);
    if (streamed) {
      target.io.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return static_cast<bool>(target.io.out);
    }
    try {
      buffer.append(bytes);
      return true;
    } catch (const std::bad_alloc&) {
      bufferFull = true;
      return false;
    }
  }

  // The file under way ended: its failure, if any, kept.
  void EndDrawing() {
    if (drawing == nullptr) return;
    drawing::Drawn drawn;
    module->end(drawing, drawn);
    drawing = nullptr;
    if (!drawn.error.empty()) Fail(drawn);
    if (!fault && ToFile()) fault = files.Close();
  }

  void Fail(const drawing::Drawn& drawn) {
    if (fault) return;
    if (drawn.outOfMemory || bufferFull) {
      fault = FileFault{std::string(kNoMemory), kNoMemoryCode};
    } else if (drawn.sinkFailed && ToFile()) {
      fault = files.Close();  // the write's own reason
    } else if (drawn.sinkFailed) {
      fault = FileFault{"", kWriteError};  // said by Finish
    }
    if (!fault) fault = FileFault{"no se pudo dibujar: " + drawn.error, kWriteError};
  }
};

PictureOutput::PictureOutput(const OutputTarget& target, drawing::PictureFormat format, Pace pace)
    : state_(std::make_unique<State>(target, format, pace == Pace::kStreamed)) {}

PictureOutput::~PictureOutput() {
  // Cut short (a failure, an exception): the drawing is given up.
  if (state_->drawing != nullptr) {
    drawing::Drawn ignored;
    state_->module->end(state_->drawing, ignored);
  }
}

bool PictureOutput::Failed() const { return state_->fault.has_value() || state_->refused; }

void PictureOutput::Add(const drawing::Page& page, const std::string& pageName,
                        const std::string& title, std::size_t runPages) {
  State& s = *state_;
  if (s.fault || s.refused) return;
  if (!AddressSpaceFor(kDrawingAddressSpace)) {
    s.fault = FileFault{std::string(kNoMemory), kNoMemoryCode};
    return;
  }
  try {
    const HeapRoom room(kDrawingHeapRoom);
    // cairo and Pango are loaded only by the runs that draw.
    if (s.module == nullptr) {
      s.module = &LoadModule<drawing::DrawingModule>(drawing::kDrawingModuleName);
    }
    // A PDF is one file of every page; an SVG or a PNG, a file per page.
    const bool newFile = s.drawing == nullptr;
    if (newFile && s.ToFile()) {
      const std::size_t files =
          s.format == drawing::PictureFormat::kPdf ? 1 : std::max(s.target.records, runPages);
      s.fault = s.files.Open(PagePath(*s.target.path, pageName, files));
      if (s.fault) return;
    }
    if (newFile) {
      s.drawing = s.module->begin(s.format, title, {&s, &State::Write});
      if (s.drawing == nullptr) throw std::bad_alloc();
    }
    s.module->page(s.drawing, page);
    if (s.format != drawing::PictureFormat::kPdf) s.EndDrawing();
  } catch (const std::bad_alloc&) {
    s.fault = FileFault{std::string(kNoMemory), kNoMemoryCode};
  }
}

int PictureOutput::End() {
  State& s = *state_;
  Output& io = s.target.io;
  if (!s.fault) s.EndDrawing();
  if (s.fault) {
    // Standard output's own failure is said as every other subcommand's.
    if (s.fault->message.empty()) {
      const int code = io.Finish();
      return code != 0 ? code : kWriteError;
    }
    return io.Fail(s.fault->message, s.fault->code);
  }
  if (!s.ToFile()) {
    if (!s.streamed) io.out << s.buffer;
    return io.Finish();
  }
  if (std::optional<FileFault> fault = s.files.Commit())
    return io.Fail(fault->message, fault->code);
  return 0;
}

// ---- the checks before a run ----------------------------------------------------

std::optional<std::string> CheckPictureTarget(std::string_view formatName, bool filePerPage,
                                              const OutputTarget& target, std::size_t pages) {
  const std::string format(formatName);
  if (target.path) {
    if (target.path->empty() || target.path->back() == '/') {
      return "--salida " + Quoted(*target.path) + ": falta el nombre del fichero";
    }
    return std::nullopt;
  }
  if (OutIsTerminal(target.io)) {
    return "--formato " + format +
           " no se escribe en un terminal: dé --salida FICHERO o redirija la salida a un fichero";
  }
  if (filePerPage && pages > 1) {
    return "--formato " + format + " escribe un fichero por página: dé --salida FICHERO (cada " +
           "página en FICHERO con su fecha, p. ej. hoja-2026-12-25." + format + ")";
  }
  return std::nullopt;
}

std::string PagePath(const std::string& path, const std::string& pageName, std::size_t pages) {
  if (pages <= 1) return path;
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  const bool hasExtension =
      dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
  if (!hasExtension) return path + "-" + pageName;
  return path.substr(0, dot) + "-" + pageName + path.substr(dot);
}

}  // namespace horalux::cli
