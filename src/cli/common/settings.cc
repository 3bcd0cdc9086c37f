// The practitioner's place when the command line does not name it.
#include "cli/common/settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "calendar/reals.h"
#include "cli/common/argument_readers.h"

namespace horalux::cli {
namespace {

// A settings file is a few lines; anything much larger is not one.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// Carriage returns go with the blanks, so a file with CRLF line ends reads like one with LF. The
// result is a view into the caller's text, empty when there is nothing but blanks.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A variable set to the empty string counts as unset, so callers test only for null. The pointer
// is into the environment's own storage.
const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::optional<std::string> SettingsPath() {
  // A relative XDG_CONFIG_HOME is passed over, not refused: HOME is tried next.
  if (const char* config = Variable("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
    return std::string(config) + "/horalux/horalux.conf";
  }
  // A relative HOME would put the file wherever the run happens to start.
  if (const char* home = Variable("HOME"); home != nullptr && home[0] == '/')
    return std::string(home) + "/.config/horalux/horalux.conf";
  return std::nullopt;
}

// Stops at the first line it cannot accept and returns only the message, so settings read from
// earlier lines are dropped with it. When a key is repeated the last value stands, with its own
// line number.
std::variant<Settings, std::string> ReadSettingsText(std::string_view text) {
  Settings settings;
  int number = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    // A last line without a newline ends at the end of the text; `at` then lands one past the
    // size, which ends the loop.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trimmed(text.substr(at, end - at));
    at = end + 1;
    ++number;
    // Only a '#' at the start makes a comment. In "localidad = 4 # casa" the value is "4 # casa".
    if (line.empty() || line.front() == '#') continue;
    const std::string where = "línea " + FormatInt(number) + ": ";
    // The first '=' divides the line; later ones stay in the value.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      return where + Quoted(line) + " no es «clave = valor»";
    }
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (key == "horario") {
      // Read by the subcommands that use it, which name the line when it is wrong.
      if (value.empty()) return where + "«horario» sin valor";
      settings.hours = std::string(value);
      settings.hoursLine = number;
      continue;
    }
    if (key != "localidad") {
      return where + "clave desconocida " + Quoted(key) + " (son «localidad» y «horario»)";
    }
    if (value.empty()) return where + "«localidad» sin valor";
    // The locality is read here only to check it. The value is kept as written, and
    // DefaultLocality reads it again, relying on this check having passed.
    if (const auto read = ReadLocality(value); std::holds_alternative<std::string>(read)) {
      // On one line: what is wrong, then the candidates it lists.
      const std::string& message = std::get<std::string>(read);
      std::string line = message.substr(0, message.find('\n'));
      // Joins the message's further lines to the first: "No", "  x", "  y" becomes "No x, y". On
      // the last one `next` is npos and the huge count is cut by substr to what remains.
      for (std::size_t at = message.find('\n'), k = 0; at != std::string::npos; ++k) {
        const std::size_t next = message.find('\n', at + 1);
        line += (k == 0 ? " " : ", ") + std::string(Trimmed(message.substr(at + 1, next - at - 1)));
        at = next;
      }
      return where + line;
    }
    settings.locality = std::string(value);
    settings.localityLine = number;
  }
  return settings;
}

std::variant<Settings, std::string> ReadSettingsFile(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    // Having no file is the ordinary case and gives empty settings; other failures of stat, such
    // as a denied directory, are reported.
    if (errno == ENOENT || errno == ENOTDIR) return Settings{};
    return std::string("no se puede leer: ") + std::strerror(errno);
  }
  // A FIFO or a device would block or never end.
  if (!S_ISREG(status.st_mode)) return std::string("no es un archivo regular");
  // Checked before the file is opened, so a huge one is never loaded; exactly 65536 bytes still
  // passes.
  if (static_cast<std::size_t>(status.st_size) > kMaxSettingsBytes) {
    return "tiene más de " + FormatInt(static_cast<long long>(kMaxSettingsBytes)) + " bytes";
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::string("no se puede leer: ") + std::strerror(errno);
  std::ostringstream text;
  // An empty file inserts nothing, which sets the fail bit of `text` and not of `file`; the result
  // is an empty text and so empty settings.
  text << file.rdbuf();
  if (file.bad()) return std::string("no se puede leer");
  return ReadSettingsText(text.view());
}

// The variable wins over the file, and a wrong value in it is refused at once without trying the
// file. A wrong file only adds a note to the final refusal.
std::variant<LocalityChoice, std::string> DefaultLocality() {
  if (const char* value = Variable(kLocalityVariable.data())) {
    const auto read = ReadLocality(value);
    if (const std::string* error = std::get_if<std::string>(&read)) {
      return std::string(kLocalityVariable) + ": " + *error;
    }
    return LocalityChoice{std::get<const Locality*>(read), std::string(kLocalityVariable)};
  }
  const std::optional<std::string> path = SettingsPath();
  std::string note;
  if (path) {
    const auto read = ReadSettingsFile(*path);
    if (const std::string* error = std::get_if<std::string>(&read)) {
      note = SafeText(*path) + ", " + *error + "; se ignora el archivo";
    } else if (const Settings& settings = std::get<Settings>(read); settings.locality) {
      // The get cannot meet a message here, since ReadSettingsText kept this same text only after
      // ReadLocality accepted it.
      return LocalityChoice{std::get<const Locality*>(ReadLocality(*settings.locality)), *path};
    }
  }
  // A file that reads well but has no `localidad` arrives here with no note, as does a missing
  // one.
  return (note.empty() ? "" : note + "\n  ") + "falta LOCALIDAD (de " + LocalityRange() +
         " o su nombre), o un lugar:\n"
         "  --lugar LONGITUD o --zona ZONA; para no darla cada vez, fije una por\n"
         "  omisión: " +
         std::string(kLocalityVariable) + "=4, o «localidad = 4» en\n  " +
         SafeText(path.value_or("~/.config/horalux/horalux.conf"));
}

// The text comes back unchecked, with the path and line a caller needs to report a wrong value. An
// unacceptable `localidad` line hides the hours too, because the whole file is then refused.
std::optional<DefaultHours> DefaultClinicHoursText() {
  const std::optional<std::string> path = SettingsPath();
  if (!path) return std::nullopt;
  const auto read = ReadSettingsFile(*path);
  const Settings* settings = std::get_if<Settings>(&read);
  // A file that cannot be read is ignored, as for the locality.
  if (settings == nullptr || !settings->hours) return std::nullopt;
  return DefaultHours{*settings->hours, *path, settings->hoursLine};
}

std::string DefaultLocalityLine(const Place& place) {
  return "Localidad por omisión (" + SafeText(place.defaultSource) +
         "): " + FormatInt(place.locality) + " " + place.name;
}

}  // namespace horalux::cli
