// Writing to a terminal's file descriptor: whole, through interruptions and
// a full non-blocking buffer.
#pragma once

#include <string_view>

namespace horalux {
// False when the descriptor fails for good.
bool WriteAll(int fd, std::string_view bytes);
}  // namespace horalux
