// Pictures out: pages drawn by the drawing module, files written to --salida whole or not at all.
#include "cli/exit_codes.h"
#include "cli/picture_output.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <utility>

#include "cli/arguments.h"
#include "platform/fd_io.h"
#include "platform/module_loader.h"
#include "platform/out_of_memory.h"
#include "platform/quoting.h"

namespace horalux::cli {
namespace {

// Pango starts threads (each with its stack) and GLib aborts where an
// allocation or a thread fails: a drawing is begun only with room for all of
// it, address space and heap, and is otherwise the lack of memory it is.
constexpr std::size_t kDrawingAddressSpace = std::size_t{256} << 20;  // bytes
constexpr unsigned kDrawingHeapRoom = 16u << 20;                      // bytes

bool OutIsTerminal(const Output& io) { return &io.out == &std::cout && isatty(STDOUT_FILENO) == 1; }

// The system's reason in the user's words.
std::string Reason(int error) {
  switch (error) {
    case ENOENT: return "la carpeta no existe";
    case ENOTDIR: return "una parte de la ruta no es una carpeta";
    case EACCES:
    case EPERM: return "no hay permiso para escribir en la carpeta";
    case EROFS: return "el sistema de ficheros es de solo lectura";
    case EISDIR: return "es una carpeta";
    case ENOSPC: return "no queda espacio en el disco";
    case EDQUOT: return "se agotó la cuota de disco";
    case EFBIG: return "el fichero supera el tamaño que se permite";
    case EIO: return "error de entrada o salida";
    case ENAMETOOLONG: return "el nombre es demasiado largo";
    case EMFILE:
    case ENFILE: return "hay demasiados ficheros abiertos";
    default: return "error " + std::to_string(error);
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

// A file written under a temporary name beside its place, waiting to be
// renamed into it.
struct Staged {
  std::string path;
  std::string temporary;
};

std::optional<FileFault> Stage(const std::string& path, std::string_view bytes, Staged& staged) {
  if (path.empty() || path.back() == '/') {
    return FileFault{"--salida " + Quoted(path) + ": falta el nombre del fichero", kUsageError};
  }
  std::string name = Directory(path) + "/." + BaseName(path) + ".XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    const int error = errno;
    return FileFault{"no se puede crear " + Quoted(path) + ": " + Reason(error), kCannotCreate};
  }
  // The mode a new file gets (0666 less the umask), not mkstemp's 0600.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  int error = 0;
  if (!WriteAll(fd, bytes)) error = errno != 0 ? errno : EIO;
  if (error == 0 && fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    unlink(name.c_str());
    return FileFault{"no se pudo escribir " + Quoted(path) + ": " + Reason(error), kWriteError};
  }
  staged = {path, std::move(name)};
  return std::nullopt;
}

void Discard(const std::vector<Staged>& staged) {
  for (const Staged& file : staged) unlink(file.temporary.c_str());
}

// Every file staged first, then each renamed into place: a failure while
// writing leaves none of them behind.
std::optional<FileFault> WriteFilesWhole(const std::vector<std::pair<std::string, std::string_view>>& files) {
  std::vector<Staged> staged;
  for (const auto& [path, bytes] : files) {
    Staged file;
    if (std::optional<FileFault> fault = Stage(path, bytes, file)) {
      Discard(staged);
      return fault;
    }
    staged.push_back(std::move(file));
  }
  for (std::size_t k = 0; k < staged.size(); ++k) {
    if (rename(staged[k].temporary.c_str(), staged[k].path.c_str()) != 0) {
      const int error = errno;
      Discard({staged.begin() + static_cast<std::ptrdiff_t>(k), staged.end()});
      return FileFault{"no se puede crear " + Quoted(staged[k].path) + ": " + Reason(error),
                       kCannotCreate};
    }
  }
  return std::nullopt;
}

}  // namespace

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
  const bool hasExtension = dot != std::string::npos && dot > 0 &&
                            (slash == std::string::npos || dot > slash + 1);
  if (!hasExtension) return path + "-" + pageName;
  return path.substr(0, dot) + "-" + pageName + path.substr(dot);
}

int WritePictures(const OutputTarget& target, const drawing::Document& document,
                  drawing::PictureFormat format, const std::vector<std::string>& pageNames) {
  Output& io = target.io;
  drawing::Drawn drawn;
  if (!AddressSpaceFor(kDrawingAddressSpace)) return io.Fail(kNoMemory, kNoMemoryCode);
  try {
    const HeapRoom room(kDrawingHeapRoom);
    // cairo and Pango are loaded only by the runs that draw.
    LoadModule<drawing::DrawingModule>(drawing::kDrawingModuleName)
        .draw(document, format, drawn);
  } catch (const std::bad_alloc&) {
    return io.Fail(kNoMemory, kNoMemoryCode);
  }
  if (drawn.outOfMemory) return io.Fail(kNoMemory, kNoMemoryCode);
  if (!drawn.error.empty()) return io.Fail("no se pudo dibujar: " + drawn.error, kWriteError);
  if (!target.path) {
    for (const std::string& file : drawn.files) io.out << file;
    return io.Finish();
  }
  std::vector<std::pair<std::string, std::string_view>> files;
  for (std::size_t k = 0; k < drawn.files.size(); ++k) {
    const std::string name = k < pageNames.size() ? pageNames[k] : std::to_string(k + 1);
    files.emplace_back(PagePath(*target.path, name, drawn.files.size()), drawn.files[k]);
  }
  if (std::optional<FileFault> fault = WriteFilesWhole(files)) {
    return io.Fail(fault->message, fault->code);
  }
  return 0;
}

}  // namespace horalux::cli
