// The Pango layout every page's text is set with: unhinted metrics, so that
// text widths scale with the size and what is measured at one size fits at
// another, and the spacing on paper is the font's own.
#pragma once

#include <pango/pangocairo.h>

namespace horalux::drawing {

// A new layout on `cr`, the caller's to release with g_object_unref.
PangoLayout* UnhintedLayout(cairo_t* cr);

}  // namespace horalux::drawing
