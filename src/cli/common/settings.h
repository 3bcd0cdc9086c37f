// The place a practitioner works in, when the command line does not name
// it: HORALUX_LOCALIDAD, else the settings file
// $XDG_CONFIG_HOME/horalux/horalux.conf (~/.config/horalux/horalux.conf).
//
// The file holds lines `clave = valor`; blank lines and lines starting with
// '#' are skipped. The keys are `localidad` (a number or a name, as on the
// command line) and `horario` (a clinic's hours, as `cuando --horario`). A line that cannot be read
// makes the whole file ignored, with a message naming the line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/common/arguments.h"
#include "cli/common/place.h"
#include "report/localities.h"

namespace horalux::cli {

inline constexpr std::string_view kLocalityVariable = "HORALUX_LOCALIDAD";

// The settings file's path from the environment; none without an absolute
// HOME and without an absolute XDG_CONFIG_HOME.
std::optional<std::string> SettingsPath();

struct Settings {
  std::optional<std::string> locality;  // the value of `localidad`, as written
  int localityLine = 0;
  std::optional<std::string> hours;  // the value of `horario`, as written
  int hoursLine = 0;
};

// The file's settings, or the message naming the line (or the file) that
// cannot be read. A file that does not exist holds no settings.
std::variant<Settings, std::string> ReadSettingsFile(const std::string& path);
// The same from the text of a file.
std::variant<Settings, std::string> ReadSettingsText(std::string_view text);

// The locality a subcommand works for, and where it came from.
struct LocalityChoice {
  const Locality* locality = nullptr;
  std::string source;  // empty when given; else HORALUX_LOCALIDAD or the file's path
};

// The default, when no locality or place is given: HORALUX_LOCALIDAD, else
// the settings file; or the refusal (a wrong default, or none, saying how
// to set one, with the note of an ignored file).
std::variant<LocalityChoice, std::string> DefaultLocality();

// The `horario` of the settings file, where it has one, with its path and line.
struct DefaultHours {
  std::string text;
  std::string path;
  int line = 0;
};
std::optional<DefaultHours> DefaultClinicHoursText();

// "Localidad por omisión (HORALUX_LOCALIDAD): 4 Ciudad de La Habana", the
// first line of a text answer for a place that is the default.
std::string DefaultLocalityLine(const Place& place);

}  // namespace horalux::cli
