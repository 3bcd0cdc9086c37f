// A picture written as a PNG file with the 16-colour palette.
#include "platform/graphics/png_file.h"

#include <png.h>

#include <system_error>

namespace horalux::graphics {

bool WritePng(const Image& image, const std::filesystem::path& file) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return false;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB | PNG_FORMAT_FLAG_COLORMAP;
  png.colormap_entries = kPalette.size();

  const auto colourMap = PaletteBytes();
  std::vector<std::uint8_t> indices(image.pixels);
  for (auto& index : indices) index &= 15;

  // Written beside the target and renamed, so a failure leaves no broken file.
  std::filesystem::path partial = file;
  partial += ".partial";
  const bool written =
      png_image_write_to_file(&png, partial.c_str(), 0, indices.data(), 0, colourMap.data()) != 0;
  png_image_free(&png);
  std::error_code error;
  if (!written) {
    std::filesystem::remove(partial, error);
    return false;
  }
  std::filesystem::rename(partial, file, error);
  if (error) {
    std::filesystem::remove(partial, error);
    return false;
  }
  return true;
}

}  // namespace horalux::graphics
