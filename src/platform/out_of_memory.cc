// A lack of memory met in one place: the line, the probe, the reserves.
#include "platform/out_of_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string_view>

#include "platform/exit_codes.h"
#include "platform/fd_io.h"

namespace horalux {
namespace {

constexpr std::size_t kReserveBytes = std::size_t{1} << 20;
void* reserve = nullptr;
bool ranOut = false;
std::new_handler previousHandler = nullptr;

void GiveBackReserve() {
  if (reserve == nullptr) throw std::bad_alloc();
  std::free(reserve);
  reserve = nullptr;
  ranOut = true;  // operator new tries again
}

void GiveBackAndFail() {
  std::free(reserve);
  reserve = nullptr;
  throw std::bad_alloc();
}

}  // namespace

void SayNoMemory() noexcept {
  static constexpr char kLine[] = "horalux: Not Enought Memory\n";
  static_assert(std::string_view(kLine).substr(9, kNoMemory.size()) == kNoMemory);
  WriteAll(STDERR_FILENO, kLine);
}

// A writable mapping, never touched: it counts against the address-space
// and the data limits as a module's segments, threads' stacks and the heap do.
bool AddressSpaceFor(std::size_t bytes) noexcept {
  void* room = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) return false;
  munmap(room, bytes);
  return true;
}

OutOfMemoryReserve::OutOfMemoryReserve() {
  ranOut = false;
  reserve = std::malloc(kReserveBytes);
  previousHandler = std::set_new_handler(GiveBackReserve);
}

OutOfMemoryReserve::~OutOfMemoryReserve() {
  std::set_new_handler(previousHandler);
  std::free(reserve);
  reserve = nullptr;
  ranOut = false;  // what runs without a reserve has no check points to stop at
}

bool OutOfMemoryReserve::Ready() const { return reserve != nullptr; }

void ThrowIfMemoryRanOut() {
  if (ranOut) throw std::bad_alloc();
}

bool TakeInteractiveReserve() {
  reserve = std::malloc(kReserveBytes);
  if (reserve == nullptr) return false;
  std::set_new_handler(GiveBackAndFail);
  return true;
}

namespace {
constexpr int kDefaultMmapThreshold = 128 * 1024;  // glibc's defaults
constexpr int kDefaultTrimThreshold = 128 * 1024;
}  // namespace

HeapRoom::HeapRoom(unsigned bytes) {
  // Allocations up to twice the room come from the heap, and what is freed
  // stays in it: the room taken and given back below is the heap's top.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * bytes));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(4 * bytes));
  void* room = std::malloc(bytes);
  if (room == nullptr) {
    mallopt(M_MMAP_THRESHOLD, kDefaultMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
    throw std::bad_alloc();
  }
  std::free(room);
}

HeapRoom::~HeapRoom() {
  mallopt(M_MMAP_THRESHOLD, kDefaultMmapThreshold);
  mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
}

}  // namespace horalux
