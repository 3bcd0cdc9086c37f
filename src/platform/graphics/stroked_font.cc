// A stroked font read from a Hershey .jhf file.
#include "platform/graphics/stroked_font.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/graphics/logo/logo_module.h"
#include "platform/module_loader.h"

namespace horalux::graphics {

std::optional<StrokedFont> StrokedFont::Load(const std::filesystem::path& file,
                                             double pixelsPerUnit) {
  // The library reports a missing file on stderr; look first, so that a
  // missing font is only the caller's one-line notice.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  if (!std::ifstream(file).good()) return std::nullopt;

  // The Hershey reader and its library are in the logo's module.
  std::optional<HersheyGlyphs> glyphs =
      LoadModule<LogoModule>("horalux-logo").readHershey(file.c_str());
  if (!glyphs) return std::nullopt;

  StrokedFont font;
  font.pixelsPerUnit_ = pixelsPerUnit;
  font.glyphs_ = std::move(*glyphs);
  bool anyGlyph = false;
  for (const Glyph& glyph : font.glyphs_) {
    if (glyph.width == 0) continue;
    anyGlyph = true;
    for (const std::vector<FontPoint>& stroke : glyph.strokes) {
      for (const FontPoint& point : stroke) {
        font.ascent_ = std::max(font.ascent_, point.y);
        font.descent_ = std::max(font.descent_, -point.y);
      }
    }
  }
  if (!anyGlyph) return std::nullopt;
  return font;
}

int StrokedFont::WidthOf(std::string_view text) const {
  int width = 0;
  for (char c : text) width += GlyphOf(static_cast<unsigned char>(c)).width;
  return width;
}

}  // namespace horalux::graphics
