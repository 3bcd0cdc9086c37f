#include "platform/module_loader.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <vector>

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

// Whether the address space still has room for a module and the libraries
// behind it (ICU's data alone maps 30 MB): the loader says only that a
// segment could not be mapped, not why. Nothing is committed.
bool AddressSpaceLeft() {
  constexpr std::size_t kModuleRoom = std::size_t{64} << 20;
  void* room = mmap(nullptr, kModuleRoom, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                    -1, 0);
  if (room == MAP_FAILED) return false;
  munmap(room, kModuleRoom);
  return true;
}

// A module's C++ runtime, when it is not this one (the core links its own):
// that runtime's operator new then calls SharedNewHandler, which gives it
// whatever this one's new-handler (the memory reserve) gives back; what
// cannot be had is that runtime's own bad_alloc, so that the exception never
// passes from one runtime's throw to the other's catch.
void (*gThrowInModuleRuntime)() = nullptr;

void SharedNewHandler() {
  if (const std::new_handler handler = std::get_new_handler()) {
    bool gaveBack = true;
    try {
      handler();
    } catch (const std::bad_alloc&) {
      gaveBack = false;
    }
    if (gaveBack) return;  // operator new tries again
  }
  gThrowInModuleRuntime();
}

void ShareNewHandler(void* module) {
  using Setter = std::new_handler (*)(std::new_handler) noexcept;
  const auto set = reinterpret_cast<Setter>(dlsym(module, "_ZSt15set_new_handlerPFvvE"));
  const auto thrower = reinterpret_cast<void (*)()>(dlsym(module, "_ZSt17__throw_bad_allocv"));
  const Setter ours = &std::set_new_handler;
  if (set == nullptr || thrower == nullptr || set == ours) return;  // none, or this one
  gThrowInModuleRuntime = thrower;
  set(&SharedNewHandler);
}

const ModuleExport& Open(std::string_view name) {
  const std::string directory = ExecutableDirectory();
  const std::string file = std::string(name) + ".so";
  // The build tree keeps modules beside the program; the package installs
  // them under <prefix>/<libdir>/horalux with the program in <prefix>/bin.
  const std::string candidates[] = {directory + "/" + file,
                                    directory + "/" HORALUX_MODULES_FROM_BIN "/" + file};
  for (const std::string& path : candidates) {
    if (access(path.c_str(), F_OK) != 0) continue;
    // Lazily for the libraries behind it (the system's libstdc++ among them,
    // whose thousand calls would otherwise be bound on every opening); the
    // module itself is linked -z now, so anything it lacks is met here.
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* reason = dlerror();
      // A module that cannot be mapped for want of memory (a memory limit)
      // is the lack of memory it is, not a broken installation.
      if (!AddressSpaceLeft()) throw std::bad_alloc();
      throw ModuleMissing("no se pudo cargar el módulo " + std::string(name) + ": " +
                          (reason != nullptr ? reason : path));
    }
    const std::string symbol = ExportSymbol(name);
    const void* exported = dlsym(handle, symbol.c_str());
    if (exported == nullptr) {
      throw ModuleMissing("el módulo " + path + " no es un módulo de horalux (le falta " + symbol +
                          ")");
    }
    ShareNewHandler(handle);
    // Never closed: what it returned may live until the process ends.
    return *static_cast<const ModuleExport*>(exported);
  }
  throw ModuleMissing("falta el módulo " + std::string(name) + " del programa (ni " +
                      candidates[0] + " ni " + candidates[1] + "): reinstale horalux");
}

}  // namespace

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
