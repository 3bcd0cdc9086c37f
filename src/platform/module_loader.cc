// Finding, checking and opening the program's own modules.
#include "platform/module_loader.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <vector>

#include "platform/out_of_memory.h"
#include "platform/quoting.h"

namespace horalux {
namespace {

struct Registry {
  std::mutex lock;
  std::map<std::string, const ModuleExport*, std::less<>> modules;  // linked or opened
};

Registry& TheRegistry() {
  static Registry registry;  // first use may come from another unit's static constructor
  return registry;
}

// Room enough for a module and the libraries behind it (ICU's data alone
// maps 30 MB).
constexpr std::size_t kModuleAddressSpace = std::size_t{64} << 20;  // bytes

#if defined(__x86_64__)
constexpr unsigned kThisMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kThisMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr unsigned kThisMachine = EM_386;
#elif defined(__arm__)
constexpr unsigned kThisMachine = EM_ARM;
#elif defined(__riscv)
constexpr unsigned kThisMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr unsigned kThisMachine = EM_PPC64;
#elif defined(__s390x__)
constexpr unsigned kThisMachine = EM_S390;
#elif defined(__EMSCRIPTEN__)
// The browser's build links its modules in and opens no ELF file.
constexpr unsigned kThisMachine = EM_NONE;
#else
#error "the ELF machine of this build is not named here"
#endif

#if defined(__LP64__)
using ElfHeader = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
constexpr unsigned char kThisClass = ELFCLASS64;
#else
using ElfHeader = Elf32_Ehdr;
using ProgramHeader = Elf32_Phdr;
constexpr unsigned char kThisClass = ELFCLASS32;
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kThisByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char kThisByteOrder = ELFDATA2MSB;
#endif

// The machines a module may have been built for, as Debian names them.
std::string MachineName(unsigned machine) {
  switch (machine) {
    case EM_X86_64:
      return "amd64";
    case EM_AARCH64:
      return "arm64";
    case EM_386:
      return "i386";
    case EM_ARM:
      return "arm";
    case EM_RISCV:
      return "riscv64";
    case EM_PPC64:
      return "ppc64";
    case EM_S390:
      return "s390x";
    case EM_MIPS:
      return "mips";
    default:
      return "la máquina ELF " + std::to_string(machine);
  }
}

// "horalux-ical" -> "horalux_ical_module".
std::string ExportSymbol(std::string_view name) {
  std::string symbol(name);
  for (char& c : symbol) {
    if (c == '-') c = '_';
  }
  return symbol + "_module";
}

// The directory of the running executable, as the kernel knows it.
std::string ExecutableDirectory() {
  std::vector<char> path(4096);
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
    throw ModuleMissing(std::string("no se pudo saber dónde está el programa (/proc/self/exe: ") +
                        std::strerror(length < 0 ? errno : ENAMETOOLONG) + ")");
  }
  const std::string exe(path.data(), static_cast<std::size_t>(length));
  const std::size_t slash = exe.rfind('/');
  return slash == 0 ? "/" : exe.substr(0, slash);
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

// Whether `bytes` can be read at `offset` whole.
bool ReadAt(int fd, void* into, std::size_t bytes, std::uint64_t offset) {
  auto* at = static_cast<char*>(into);
  while (bytes > 0) {
    const ssize_t got = pread(fd, at, bytes, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    bytes -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

// Whether [offset, offset + count * size) lies within `fileSize` bytes.
bool Within(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t fileSize) {
  if (offset > fileSize) return false;
  if (size != 0 && count > (fileSize - offset) / size) return false;
  return true;
}

// Empty when the open file is a shared object this program can map whole:
// an ELF file of this machine whose headers and loaded segments lie within
// its size (a truncated copy would be mapped past its end and end the
// process by SIGBUS when touched). Otherwise the Spanish reason.
std::string ElfProblem(int fd, std::uint64_t fileSize) {
  constexpr char kTruncated[] = "está incompleto (cortado antes de su final)";
  unsigned char ident[EI_NIDENT] = {};
  if (fileSize < EI_NIDENT || !ReadAt(fd, ident, sizeof ident, 0) ||
      std::memcmp(ident, ELFMAG, SELFMAG) != 0) {
    return "no es un objeto compartido ELF";
  }
  if (ident[EI_CLASS] != kThisClass || ident[EI_DATA] != kThisByteOrder) {
    return "es para otra máquina (no " + MachineName(kThisMachine) + ")";
  }
  ElfHeader header{};
  if (fileSize < sizeof header || !ReadAt(fd, &header, sizeof header, 0)) return kTruncated;
  if (header.e_machine != kThisMachine) {
    return "es para otra máquina (" + MachineName(header.e_machine) + ", no " +
           MachineName(kThisMachine) + ")";
  }
  if (header.e_type != ET_DYN || header.e_version != EV_CURRENT) {
    return "no es un objeto compartido ELF";
  }
  if (header.e_phentsize != sizeof(ProgramHeader) || header.e_phnum == 0) {
    return "no es un objeto compartido ELF";
  }
  if (!Within(header.e_phoff, header.e_phnum, header.e_phentsize, fileSize) ||
      !Within(header.e_shoff, header.e_shnum, header.e_shentsize, fileSize)) {
    return kTruncated;
  }
  std::vector<ProgramHeader> segments(header.e_phnum);
  if (!ReadAt(fd, segments.data(), segments.size() * sizeof(ProgramHeader), header.e_phoff)) {
    return kTruncated;
  }
  for (const ProgramHeader& segment : segments) {
    if (segment.p_type == PT_LOAD && !Within(segment.p_offset, 1, segment.p_filesz, fileSize)) {
      return kTruncated;
    }
  }
  return {};
}

// "el módulo horalux-ical («/usr/lib/horalux/horalux-ical.so»)".
std::string Named(std::string_view name, const std::string& path) {
  return "el módulo " + std::string(name) + " (" + Quoted(path) + ")";
}

// The module at `path`, checked and opened; nothing when there is no file
// there. Never waits on what sits in its place (a FIFO, a device).
std::optional<const ModuleExport*> OpenChecked(std::string_view name, const std::string& path) {
  const Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw ModuleMissing("no se pudo abrir " + Named(name, path) + ": " + std::strerror(errno));
  }
  struct stat status {};
  if (fstat(file.fd, &status) != 0) {
    throw ModuleMissing("no se pudo abrir " + Named(name, path) + ": " + std::strerror(errno));
  }
  if (!S_ISREG(status.st_mode)) {
    throw ModuleMissing(Named(name, path) + " no es un fichero regular: reinstale horalux");
  }
  if (const std::string problem = ElfProblem(file.fd, static_cast<std::uint64_t>(status.st_size));
      !problem.empty()) {
    throw ModuleMissing(Named(name, path) + " " + problem + ": reinstale horalux");
  }
  // Lazily for the libraries behind it (the system's libstdc++ would
  // otherwise bind its thousand calls on every opening); the module itself
  // is linked -z now, so anything it lacks is met here.
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    // A module that cannot be mapped for want of memory (a memory limit)
    // is the lack of memory it is, not a broken installation.
    if (!AddressSpaceFor(kModuleAddressSpace)) throw std::bad_alloc();
    throw ModuleMissing("no se pudo cargar el módulo " + std::string(name) + ": " +
                        SafeText(reason != nullptr ? reason : path));
  }
  const std::string symbol = ExportSymbol(name);
  const auto* exported = static_cast<const ModuleExport*>(dlsym(handle, symbol.c_str()));
  if (exported == nullptr) {
    throw ModuleMissing(Named(name, path) + " no es un módulo de horalux (le falta " + symbol +
                        ")");
  }
  if (exported->stamp == nullptr || std::strcmp(exported->stamp, kModuleStamp) != 0) {
    throw ModuleMissing(OtherVersion(name));
  }
  // Never closed: what it returned may live until the process ends.
  return exported;
}

const ModuleExport& Open(std::string_view name) {
  const std::string directory = ExecutableDirectory();
  const std::string file = std::string(name) + ".so";
  // The build tree keeps modules beside the program; the package installs
  // them under <prefix>/<libdir>/horalux with the program in <prefix>/bin.
  const std::string candidates[] = {directory + "/" + file,
                                    directory + "/" HORALUX_MODULES_FROM_BIN "/" + file};
  for (const std::string& path : candidates) {
    if (const std::optional<const ModuleExport*> opened = OpenChecked(name, path)) return **opened;
  }
  throw ModuleMissing("falta el módulo " + std::string(name) + " del programa (ni " +
                      Quoted(candidates[0]) + " ni " + Quoted(candidates[1]) +
                      "): reinstale horalux");
}

}  // namespace

std::string OtherVersion(std::string_view name) {
  return "el módulo " + std::string(name) + " es de otra versión del programa: reinstale horalux";
}

const ModuleExport& OpenModule(std::string_view name) {
  Registry& registry = TheRegistry();
  const std::lock_guard<std::mutex> held(registry.lock);
  if (const auto found = registry.modules.find(name); found != registry.modules.end()) {
    return *found->second;
  }
  const ModuleExport& opened = Open(name);
  registry.modules.emplace(std::string(name), &opened);
  return opened;
}

LinkedModule::LinkedModule(const ModuleExport& module) {
  Registry& registry = TheRegistry();
  const std::lock_guard<std::mutex> held(registry.lock);
  registry.modules.emplace(module.name, &module);
}

}  // namespace horalux
