// Writes the start-up logo as a PNG, drawn by the program's own code; with
// a terminal size it also writes how the half-block display samples it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/graphics/png_file.h"
#include "platform/graphics/terminal_display.h"
#include "shell/logo.h"

int main(int argc, char** argv) {
  using namespace horalux;
  if (argc != 2 && argc != 5) {
    std::fprintf(stderr, "usage: %s logo.png [preview.png columns rows]\n", argv[0]);
    return 2;
  }
  std::string missing;
  const auto fonts = LoadLogoFonts(LogoFontDirectories(), missing);
  if (!fonts) {
    std::fprintf(stderr, "font file missing: %s\n", missing.c_str());
    return 1;
  }
  const graphics::Image logo = DrawLogo(*fonts).Shown();
  if (!graphics::WritePng(logo, argv[1])) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  if (argc == 5) {
    const int columns = std::atoi(argv[3]);
    const int rows = std::atoi(argv[4]);
    if (columns <= 0 || rows <= 0) {
      std::fprintf(stderr, "bad terminal size\n");
      return 2;
    }
    // Each half cell as an 8 x 8 block: a terminal cell is about twice as high as wide.
    const graphics::Image cells = graphics::Resample(logo, columns, 2 * rows);
    graphics::Image preview{columns * 8, rows * 16, {}};
    preview.pixels.resize(static_cast<std::size_t>(preview.width) * preview.height);
    for (int y = 0; y < preview.height; ++y) {
      for (int x = 0; x < preview.width; ++x) {
        preview.pixels[static_cast<std::size_t>(y) * preview.width + x] = cells.At(x / 8, y / 8);
      }
    }
    if (!graphics::WritePng(preview, argv[2])) {
      std::fprintf(stderr, "cannot write %s\n", argv[2]);
      return 1;
    }
  }
  return 0;
}
