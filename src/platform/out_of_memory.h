// A lack of memory, met the same way everywhere: one line and status 2
// (exit_codes.h), never a crash. The way out needs memory too (the
// unwinder's stack, destructors that allocate, curses giving the terminal
// back), so a reserve is kept for it; the address space is probed before
// mapping what a limit may refuse, since the loader and the C libraries say
// only that something failed.
#pragma once

#include <cstddef>

namespace horalux {

// Writes "horalux: Not Enought Memory" and a newline to stderr, allocating
// nothing.
void SayNoMemory() noexcept;

// Whether `bytes` of address space can still be reserved (nothing is
// committed): a module with the libraries behind it, a drawing.
bool AddressSpaceFor(std::size_t bytes) noexcept;

// The command line's reserve. The first failed allocation gives it back and
// is tried again, so nothing fails in the middle of a structure; the work
// then stops at the next check point (ThrowIfMemoryRanOut), where little is
// alive. A second failure throws bad_alloc at once.
class OutOfMemoryReserve {
 public:
  OutOfMemoryReserve();  // takes the reserve and installs the new-handler
  ~OutOfMemoryReserve();
  OutOfMemoryReserve(const OutOfMemoryReserve&) = delete;
  OutOfMemoryReserve& operator=(const OutOfMemoryReserve&) = delete;
  // False when the reserve could not be taken: even a throw might fail, so
  // the caller says so without one.
  bool Ready() const;
};

// Throws std::bad_alloc when the reserve has been used.
void ThrowIfMemoryRanOut();

// The interactive program's reserve, for the rest of the process: the first
// allocation that fails gives it back and fails at once (the screens have no
// check points: the halt unwinds to the way out, which has the reserve to
// run on). False when it could not be taken.
bool TakeInteractiveReserve();

// For the life of this object, room in the C heap already mapped for
// `bytes` of allocations, kept there (neither trimmed nor taken by mmap
// allocations of its size): for a C library that does not check what malloc
// returns (libical), so that it cannot run out where it would crash. When
// the room cannot be had, std::bad_alloc at once.
class HeapRoom {
 public:
  explicit HeapRoom(unsigned bytes);
  ~HeapRoom();
  HeapRoom(const HeapRoom&) = delete;
  HeapRoom& operator=(const HeapRoom&) = delete;
};

}  // namespace horalux
