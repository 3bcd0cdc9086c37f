#pragma once

#include <cstddef>

struct AllocatingModule {
  // Whether `bytes` could be had from the module's operator new.
  bool (*allocate)(std::size_t bytes) noexcept;
};
