// Writes a picture as a PNG file with the 16-colour palette, so that tests
// and people can look at what a graphics page holds.
#pragma once

#include <filesystem>

#include "platform/graphics/image.h"

namespace horalux::graphics {

// False (and no file left half-written under that name) when it cannot be written.
bool WritePng(const Image& image, const std::filesystem::path& file);

}  // namespace horalux::graphics
