#include "platform/graphics/stroked_font.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <system_error>

extern "C" {
#include <hersheyfont.h>
}

namespace horalux::graphics {

std::optional<StrokedFont> StrokedFont::Load(const std::filesystem::path& file,
                                             double pixelsPerUnit) {
  // The library reports a missing file on stderr; look first, so that a
  // missing font is only the caller's one-line notice.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  if (!std::ifstream(file).good()) return std::nullopt;

  std::unique_ptr<hershey_font, void (*)(hershey_font*)> loaded{
      hershey_jhf_font_load(file.c_str()), hershey_font_free};
  if (!loaded) return std::nullopt;

  StrokedFont font;
  font.pixelsPerUnit_ = pixelsPerUnit;
  bool anyGlyph = false;
  for (int c = 0; c < 256; ++c) {
    const hershey_glyph* source = hershey_font_glyph(loaded.get(), static_cast<unsigned char>(c));
    if (source == nullptr || source->width == 0) continue;
    Glyph& glyph = font.glyphs_[c];
    glyph.width = source->width;
    for (const hershey_path* path = source->paths; path != nullptr; path = path->next) {
      std::vector<FontPoint> stroke;
      stroke.reserve(path->nverts);
      for (int i = 0; i < path->nverts; ++i) {
        const FontPoint point{path->verts[i].x, path->verts[i].y};
        font.ascent_ = std::max(font.ascent_, point.y);
        font.descent_ = std::max(font.descent_, -point.y);
        stroke.push_back(point);
      }
      glyph.strokes.push_back(std::move(stroke));
    }
    anyGlyph = true;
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
