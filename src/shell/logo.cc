// The start-up logo on the 16-colour graphics surface, shown until Enter.
#include "shell/logo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/module_loader.h"
#include "platform/quoting.h"

namespace horalux {
namespace {

constexpr const char* kGothicFile = "gothiceng.jhf";
constexpr const char* kSimplexFile = "rowmans.jhf";
// Each stroked font has its own design size; at the magnifications of the
// logo these give a name about 16 pixels high and a release line that fits
// the 120 pixels right of x = 520.
constexpr double kGothicPixelsPerUnit = 0.25;
constexpr double kSimplexPixelsPerUnit = 0.15;

constexpr graphics::FillPattern kCheckerboard{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

std::optional<graphics::StrokedFont> FindFont(const std::vector<std::filesystem::path>& directories,
                                              const char* file, double pixelsPerUnit) {
  for (const auto& directory : directories) {
    if (auto font = graphics::StrokedFont::Load(directory / file, pixelsPerUnit)) return font;
  }
  return std::nullopt;
}

// Gives the terminal back however the wait for Enter ends.
class ShownImage {
 public:
  explicit ShownImage(Terminal& device) : device_(device) {}
  ~ShownImage() { device_.HideImage(); }
  ShownImage(const ShownImage&) = delete;
  ShownImage& operator=(const ShownImage&) = delete;

 private:
  Terminal& device_;
};

// The notice for a font that could not be loaded: the system's reason when
// the file is there but cannot be opened (no descriptor left, no permission).
std::string FontNotice(const std::vector<std::filesystem::path>& directories,
                       const std::string& file) {
  for (const auto& directory : directories) {
    const std::filesystem::path path = directory / file;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) continue;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      const int reason = errno;
      return "No se muestra el logotipo: no se puede abrir el archivo de fuente " +
             SafeText(path.string()) + ": " + std::strerror(reason);
    }
    ::close(fd);
  }
  return "No se muestra el logotipo: falta el archivo de fuente " + file;
}

}  // namespace

std::vector<std::filesystem::path> LogoFontDirectories() {
  return {".", "/usr/share/hershey-fonts"};
}

std::optional<LogoFonts> LoadLogoFonts(const std::vector<std::filesystem::path>& directories,
                                       std::string& missing) {
  auto gothic = FindFont(directories, kGothicFile, kGothicPixelsPerUnit);
  if (!gothic) {
    missing = kGothicFile;
    return std::nullopt;
  }
  auto simplex = FindFont(directories, kSimplexFile, kSimplexPixelsPerUnit);
  if (!simplex) {
    missing = kSimplexFile;
    return std::nullopt;
  }
  return LogoFonts{std::move(*gothic), std::move(*simplex)};
}

graphics::Surface DrawLogo(const LogoFonts& fonts) {
  graphics::Surface surface;
  surface.SetTextStyle(fonts.gothic, 3);
  const int hidden = surface.VisualPage() == 0 ? 1 : 0;
  surface.SetActivePage(hidden);

  // The emblem: the big circle, the S of two half circles that splits it,
  // and the two small circles, one in each part.
  surface.SetColor(kLightGrey);
  surface.Circle(320, 175, 140);
  surface.Arc(250, 175, 180, 360, 70);
  surface.Arc(390, 175, 0, 180, 70);
  surface.Circle(250, 175, 25);
  surface.Circle(390, 175, 25);

  surface.SetFillPattern(kCheckerboard, kRed);
  surface.FloodFill(250, 105, kLightGrey);
  surface.FloodFill(390, 175, kLightGrey);
  surface.SetFillPattern(kCheckerboard, kBlue);
  surface.FloodFill(390, 215, kLightGrey);
  surface.FloodFill(250, 175, kLightGrey);

  surface.SetColor(kWhite);
  surface.OutTextXY(50, 20, " Horalux ");
  surface.OutTextXY(60, 40, " Ver 1.0");
  surface.SetTextStyle(fonts.simplex, 4);
  surface.OutTextXY(520, 320, kReleaseLine);

  surface.SetVisualPage(hidden);
  return surface;
}

void ShowLogo(ScreenKit& kit) { ShowLogo(kit, LogoFontDirectories()); }

void ShowLogo(ScreenKit& kit, const std::vector<std::filesystem::path>& fontDirectories) {
  Terminal& device = kit.Device();
  std::string missing;
  std::optional<LogoFonts> fonts;
  try {
    fonts = LoadLogoFonts(fontDirectories, missing);
  } catch (const ModuleMissing& absent) {
    // Like a missing font: the program goes on without its logo.
    device.WriteConsoleLine(std::string("No se muestra el logotipo: ") + absent.what());
    return;
  }
  if (!fonts) {
    device.WriteConsoleLine(FontNotice(fontDirectories, missing));
    return;
  }
  const graphics::Surface surface = DrawLogo(*fonts);
  if (!device.ShowImage(surface.Shown())) return;  // a device without pictures: nothing to wait for
  const ShownImage shown{device};
  // Like the end of a typed line: whatever comes before Enter is ignored.
  for (;;) {
    const std::uint8_t key = kit.ReadKeyChar();
    if (key == 13 || key == 10) break;
  }
}

}  // namespace horalux
