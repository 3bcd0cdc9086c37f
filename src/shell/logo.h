// The start-up logo: the yin-yang emblem on the 16-colour graphics surface,
// with the program's name, version and release line, shown until Enter.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/stroked_font.h"
#include "platform/graphics/surface.h"
#include "platform/screen_kit.h"

namespace horalux {

// The release line at the bottom right of the logo.
inline constexpr const char* kReleaseLine = "Release 1.0";

struct LogoFonts {
  graphics::StrokedFont gothic;   // name and version
  graphics::StrokedFont simplex;  // release line
};

// Where the font files are looked for: the current directory first, then
// the system's Hershey font directory.
std::vector<std::filesystem::path> LogoFontDirectories();

// Both fonts from the first directory that holds each; when one cannot be
// found or read, `missing` names its file.
std::optional<LogoFonts> LoadLogoFonts(const std::vector<std::filesystem::path>& directories,
                                       std::string& missing);

// The logo drawn on the surface's hidden page, which is then put on display.
graphics::Surface DrawLogo(const LogoFonts& fonts);

// Draws the logo on a hidden page, shows it at once, waits for Enter and
// gives the terminal back for the text screen. Without its fonts the logo
// is left out with a one-line notice.
void ShowLogo(ScreenKit& kit);
void ShowLogo(ScreenKit& kit, const std::vector<std::filesystem::path>& fontDirectories);

}  // namespace horalux
