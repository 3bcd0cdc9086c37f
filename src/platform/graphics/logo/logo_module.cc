// The logo's module: the Hershey font reader and the sixel encoder, with the
// two libraries behind them.
#include "platform/graphics/logo/logo_module.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <sixel.h>

extern "C" {
#include <hersheyfont.h>
}

#include "platform/module_loader.h"

namespace horalux::graphics {
namespace {

// The Hershey reader asserts (aborts) when its malloc fails. Its fonts are
// files of a few kB whose glyphs take far less than this: with this much
// address space free just before, its allocations cannot fail.
constexpr std::size_t kHersheyHeadroomBytes = std::size_t{1} << 20;

std::optional<HersheyGlyphs> ReadHershey(const char* file) {
  void* headroom = std::malloc(kHersheyHeadroomBytes);
  if (headroom == nullptr) throw std::bad_alloc();
  std::free(headroom);
  std::unique_ptr<hershey_font, void (*)(hershey_font*)> loaded{hershey_jhf_font_load(file),
                                                                hershey_font_free};
  if (!loaded) return std::nullopt;
  std::optional<HersheyGlyphs> glyphs(std::in_place);
  for (int c = 0; c < 256; ++c) {
    const hershey_glyph* source = hershey_font_glyph(loaded.get(), static_cast<unsigned char>(c));
    if (source == nullptr || source->width == 0) continue;
    Glyph& glyph = (*glyphs)[static_cast<std::size_t>(c)];
    glyph.width = source->width;
    for (const hershey_path* path = source->paths; path != nullptr; path = path->next) {
      std::vector<FontPoint> stroke;
      stroke.reserve(static_cast<std::size_t>(path->nverts));
      for (int i = 0; i < path->nverts; ++i) stroke.push_back({path->verts[i].x, path->verts[i].y});
      glyph.strokes.push_back(std::move(stroke));
    }
  }
  return glyphs;
}

int WriteToString(char* data, int size, void* target) {
  static_cast<std::string*>(target)->append(data, static_cast<std::size_t>(size));
  return 0;
}

std::string EncodeSixel(const Image& image) {
  std::string out;
  sixel_dither_t* rawDither = nullptr;
  if (SIXEL_FAILED(sixel_dither_new(&rawDither, static_cast<int>(kPalette.size()), nullptr)))
    return {};
  std::unique_ptr<sixel_dither_t, void (*)(sixel_dither_t*)> dither{rawDither, sixel_dither_unref};
  auto palette = PaletteBytes();
  sixel_dither_set_palette(dither.get(), palette.data());
  sixel_dither_set_pixelformat(dither.get(), SIXEL_PIXELFORMAT_PAL8);

  sixel_output_t* rawOutput = nullptr;
  if (SIXEL_FAILED(sixel_output_new(&rawOutput, WriteToString, &out, nullptr))) return {};
  std::unique_ptr<sixel_output_t, void (*)(sixel_output_t*)> output{rawOutput, sixel_output_unref};

  std::vector<unsigned char> indices(image.pixels.begin(), image.pixels.end());
  for (auto& index : indices) index &= 15;
  if (SIXEL_FAILED(
          sixel_encode(indices.data(), image.width, image.height, 8, dither.get(), output.get()))) {
    return {};
  }
  return out;
}

constexpr LogoModule kLogoModule{&ReadHershey, &EncodeSixel};

}  // namespace
}  // namespace horalux::graphics

HORALUX_MODULE(horalux_logo_module, "horalux-logo", horalux::graphics::kLogoModule);
