// PNG output of a picture, read back with libpng.
#include "platform/graphics/png_file.h"

#include <png.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace horalux::graphics {
namespace {

TEST(Png, HoldsThePaletteColourOfEveryPixel) {
  const Image image{4, 2, {0, 1, 4, 7, 15, 12, 2, 9}};
  char dir[] = "/tmp/horalux-png-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::filesystem::path file = std::filesystem::path(dir) / "picture.png";
  ASSERT_TRUE(WritePng(image, file));

  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&png, file.c_str()));
  png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
  ASSERT_TRUE(png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr));
  ASSERT_EQ(png.width, 4u);
  ASSERT_EQ(png.height, 2u);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const Rgb want = kPalette[image.pixels[i]];
    EXPECT_EQ(rgb[3 * i], want.red) << i;
    EXPECT_EQ(rgb[3 * i + 1], want.green) << i;
    EXPECT_EQ(rgb[3 * i + 2], want.blue) << i;
  }
  std::filesystem::remove_all(dir);
}

TEST(Png, RefusesWhatItCannotWriteAndLeavesNoFile) {
  const Image image{2, 1, {1, 2}};
  EXPECT_FALSE(WritePng(image, "/nonexistent-dir/picture.png"));
  char dir[] = "/tmp/horalux-png-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::filesystem::path file = std::filesystem::path(dir) / "picture.png";
  EXPECT_FALSE(WritePng(Image{2, 2, {1, 2}}, file));  // fewer pixels than its size
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace horalux::graphics
