// `horalux ahora --seguir`: what `ahora` says, kept on the terminal and
// redrawn in place when the minute changes and when the window is resized.
// Between minutes the process sleeps in the terminal's wait.
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calendar/text_forms.h"
#include "cli/ahora/ahora.h"
#include "cli/common/exit_codes.h"
#include "cli/common/openings.h"
#include "platform/live_terminal.h"
#include "platform/quoting.h"
#include "platform/text_screen.h"

namespace horalux::cli {
namespace {

// The windows' colours: white on blue, titles in yellow; the bars as the
// menu's, black on light grey.
constexpr std::uint8_t kText = kWhiteOnBlue;
constexpr std::uint8_t kTitle = kYellowOnBlue;
constexpr std::uint8_t kBar = kBlackOnLightGrey;
// The openings of a point the screen gives: the one in force and the next.
constexpr int kPointOpenings = 2;

struct Row {
  std::uint8_t attr = kText;
  std::string text;
};

// The no-color.org convention: set and not empty.
bool NoColourAsked() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

// `text` cut or filled with blanks to `columns` characters (each a column:
// the screen's texts are Latin letters, signs and δ).
std::string Fitted(const std::string& text, int columns) {
  std::string out;
  int used = 0;
  for (std::size_t k = 0; k < text.size();) {
    const std::size_t length = std::max<std::size_t>(Utf8CharacterLength(text, k), 1);
    // A wide character (the points' hanzi) takes two columns.
    const int width = static_cast<int>(Utf8Columns(std::string_view(text).substr(k, length)));
    if (used + width > columns) break;
    out.append(text, k, length);
    k += length;
    used += width;
  }
  out.append(static_cast<std::size_t>(columns - used), ' ');
  return out;
}

// "LI4  en vigor hasta 11:29 (R Ramas, Principal)", "LI4  15:29-17:29 del 11/01/2027 (...)".
std::vector<Row> PointRows(const AhoraRequest& request, const HourNow& h, const CubanClock& clock) {
  std::vector<Row> rows;
  if (request.points.empty()) return rows;
  rows.push_back({kTitle, "Próximas aperturas"});
  WallMoment from;
  from.instant = h.instant;
  from.clock = h.clock;
  const CuandoAgenda agenda =
      ComputeAgenda(request.points, std::nullopt, h.place, from, request.methods, true,
                    kPointOpenings, clock, request.trueSun);
  for (const Point& point : request.points) {
    const std::string code = PointCode(point);
    bool any = false;
    for (const AgendaEntry& e : agenda.entries) {
      if (!(e.opening.point == point)) continue;
      any = true;
      const std::string when =
          e.opening.inForce ? "en vigor hasta las " + ExactClockText(e.wallEnd.wall)
                            : DateText(e.wallStart.wall) + " " + ExactClockText(e.wallStart.wall) +
                                  "-" + ExactClockText(e.wallEnd.wall);
      rows.push_back({kText, "  " + Fitted(code, 6) + when + " (" + AgendaTable(e) + ")"});
    }
    if (!any) {
      rows.push_back({kText, "  " + Fitted(code, 6) + "no aparece en los " +
                                 std::to_string(agenda.days) + " días siguientes"});
    }
  }
  return rows;
}

}  // namespace

std::string AhoraLiveFrame(const AhoraRequest& request, UtcSeconds now, const CubanClock& clock,
                           const PlaceClock* place, int columns, int rows, bool colour) {
  std::vector<Row> screen;
  const std::variant<HourInForceNow, std::string> computed =
      HourInForceBlocksAt(request, now, clock, place);
  if (const std::string* error = std::get_if<std::string>(&computed)) {
    screen.push_back({kBar, " Horalux: hora en vigor"});
    screen.push_back({kText, ""});
    screen.push_back({kText, "  " + *error});
  } else {
    const HourInForceNow& in = std::get<HourInForceNow>(computed);
    screen.push_back({kBar, " Horalux: hora en vigor, " + DateClockText(in.hour.clock.wall) +
                                " en " + in.hour.place.ClockName()});
    for (const Block& block : in.blocks) {
      screen.push_back({kText, ""});
      screen.push_back({kTitle, block.title});
      for (const std::string& line : block.lines) screen.push_back({kText, line});
    }
    std::vector<Row> points = PointRows(request, in.hour, place ? place->Clock() : clock);
    if (!points.empty()) screen.push_back({kText, ""});
    for (Row& row : points) screen.push_back(std::move(row));
  }
  // The last row says how to leave; what does not fit above it is left out.
  const Row keys{kBar, " q, Esc o Ctrl-C: salir. Se redibuja al cambiar el minuto."};
  std::string frame = "\x1b[H";
  for (int r = 0; r < rows; ++r) {
    const Row& row = r == rows - 1 ? keys
                     : static_cast<std::size_t>(r) < screen.size()
                         ? screen[static_cast<std::size_t>(r)]
                         : Row{kText, ""};
    if (colour) frame += SgrOf(row.attr);
    frame += Fitted(row.text, columns);
    if (r + 1 < rows) frame += "\r\n";
  }
  if (colour) frame += "\x1b[0m";
  return frame;
}

int RunAhoraLive(const AhoraRequest& request, const CubanClock& clock, Output& io,
                 const PlaceClock* place) {
  const bool colour = !NoColourAsked();
  int signal = 0;
  try {
    LiveTerminal terminal;
    for (bool going = true; going;) {
      const LiveTerminal::Size size = terminal.GetSize();
      terminal.Show(
          AhoraLiveFrame(request, SystemNow(), clock, place, size.columns, size.rows, colour));
      switch (terminal.Wait()) {
        case LiveTerminal::Wake::kMinute:
        case LiveTerminal::Wake::kResize:
          break;
        case LiveTerminal::Wake::kLeave:
          going = false;
          break;
        case LiveTerminal::Wake::kSignal:
          signal = terminal.LastSignal();
          going = false;
          break;
      }
    }
  } catch (const std::runtime_error& e) {
    return io.Fail(e.what(), kWriteError);
  }
  // Ended by a signal: as the shell expects of a program it ended.
  return signal == 0 ? 0 : 128 + signal;
}

}  // namespace horalux::cli
