// The reports as text: each window laid out off the screen and printed under its heading.
#include "cli/common/text_writer.h"

#include <cmath>
#include <string>
#include <string_view>

#include "calendar/reals.h"
#include "calendar/stem_branch.h"
#include "calendar/text_forms.h"
#include "cli/common/format_writer.h"
#include "cli/common/settings.h"
#include "cli/common/solar_time.h"
#include "cli/common/text_columns.h"
#include "methods/double_hours.h"
#include "platform/out_of_memory.h"
#include "platform/quoting.h"
#include "platform/window_text.h"
#include "report/report_fragment.h"
#include "report/solar_term_of_date.h"
#include "sky/delta_t.h"
#include "sky/sky_opinion.h"

namespace horalux::cli {
namespace {

std::string BranchHeading(int branch) {
  return "Rama " + FormatInt(branch) + " (" + std::string(BranchName(branch)) + ")";
}

Block TableLaidOut(ScreenKit& kit, const WindowPlace& place, const std::vector<std::string>& lines,
                   bool endLast) {
  return LaidOut(kit, place, [&] { WriteLines(kit, lines, endLast); });
}

// As the Basic Data writes its term lines.
std::string TermLine(int term) {
  return "La energia es la " + FormatInt(term, 2) + "  " +
         std::string(kSolarTermNames[static_cast<std::size_t>(term - 1)]);
}

// The clock's offsets over the day's rows: "UTC-5", or "UTC-4, hora de
// verano", or both on a night the clock changes.
std::string OffsetsOfDay(const std::vector<RowClockSpan>& spans) {
  std::vector<ZoneOffset> seen;
  for (const RowClockSpan& span : spans) {
    for (const ZoneOffset& offset : {span.start.offset, span.end.offset}) {
      bool known = false;
      for (const ZoneOffset& s : seen)
        known = known || s.utcOffsetSeconds == offset.utcOffsetSeconds;
      if (!known) seen.push_back(offset);
    }
  }
  std::string text;
  for (const ZoneOffset& offset : seen) {
    if (!text.empty()) text += "; ";
    text += OffsetText(offset.utcOffsetSeconds);
    if (IsSummerTime(offset)) {
      text += ", hora de verano";
    } else if (offset.SecondsAheadOfStandard() != 0) {
      text += ", " + ClockKindText(offset);
    }
  }
  return text;
}

}  // namespace

// Row r of a table's window stands on line r + 1 (after a blank line and the
// heading). The clock's span goes in front of it, in the room of the
// window's indentation, so that every table keeps to 80 columns.
// The clock's line under its spans: "  Reloj: la hora en Cuba (UTC-4, ...)",
// the offsets on a line of their own after a long zone name.
void AddClockLines(std::vector<std::string>& lines, const Day& day,
                   const std::vector<RowClockSpan>& spans, std::string_view each) {
  const std::string where = "  Reloj: la hora en " + day.place.ClockName();
  std::string offsets = "(" + OffsetsOfDay(spans);
  // On a clock with seconds the column gives each start alone.
  if (!spans.empty() && ClockHasSeconds(spans.front()))
    offsets += "; el comienzo de cada " + std::string(each);
  offsets += ")";
  if (Utf8Columns(where) + 1 + Utf8Columns(offsets) <= 80) {
    lines.push_back(where + " " + offsets);
  } else {
    lines.push_back(where);
    lines.push_back("         " + offsets);
  }
}

void AddClockColumn(Block& block, const Day& day) {
  constexpr std::size_t kIndent = 4;   // of the rows' five blanks, one stays
  constexpr std::size_t kColumn = 11;  // "00:29-02:29"
  if (block.lines.size() < 14) return;
  // The heading moves as the rows do (kColumn - kIndent further right),
  // "Reloj" over the spans; a first heading that would then stand over the
  // spans starts after them, taking the room from the blanks after it.
  std::string heading = std::string(kColumn - kIndent, ' ') + block.lines[1];
  const std::size_t first = heading.find_first_not_of(' ');
  // The first heading ("Hora civil", two words) runs to a double blank.
  const std::size_t end = first == std::string::npos ? first : heading.find("  ", first);
  const std::size_t gapEnd = end == std::string::npos ? end : heading.find_first_not_of(' ', end);
  if (gapEnd != std::string::npos && first < kColumn) {
    const std::size_t move = kColumn - first;
    if (gapEnd - end > move) {
      heading = heading.substr(0, first) + std::string(move, ' ') +
                heading.substr(first, end - first) + heading.substr(end + move);
    }
  }
  heading.replace(0, 5, "Reloj");
  block.lines[1] = heading;
  std::vector<std::string> changes;
  for (const RowClockSpan& span : day.rowClocks) {
    std::string& line = block.lines[static_cast<std::size_t>(span.row + 1)];
    const std::string clock = ClockSpanText(span);
    line = clock + std::string(kColumn - Utf8Columns(clock), ' ') +
           (line.size() > kIndent ? line.substr(kIndent) : std::string());
    if (span.clockChange) {
      changes.push_back("  El reloj cambia en la fila " + CivilHours(span.row) + ": " +
                        BothReadingsText(span));
    }
  }
  block.lines.push_back("");
  AddClockLines(block.lines, day, day.rowClocks, "fila");
  block.lines.insert(block.lines.end(), changes.begin(), changes.end());
}

std::optional<Block> SkyNoteBlock(const Day& day) {
  if (!day.sky || day.sky->agrees) return std::nullopt;
  const SkyOpinion& sky = *day.sky;
  // Tabulated time from the instants, which count from UTC-5.
  const double correction = day.place.BasisCorrection();
  const int term = TermOfElement(sky.element);
  Block note{"Nota astronómica", {}};
  note.lines.push_back("El cielo real (efemérides del IAU) da a este día otro cambio de energía");
  note.lines.push_back("que el modelo del programa, cuyos datos quedan como están:");
  note.lines.push_back(sky.changeDay ? "Es un día de cambio de energía"
                                     : "No es un día de cambio de energía");
  note.lines.push_back(TermLine(sky.firstTerm));
  if (sky.changeDay) note.lines.push_back(TermLine(sky.lastTerm));
  note.lines.push_back("Comienzo de la energía " + FormatInt(term, 2) + "  " +
                       std::string(kSolarTermNames[static_cast<std::size_t>(term - 1)]) +
                       ", en tiempo tabulado:");
  note.lines.push_back("  según el modelo      " +
                       DateClockText(ClockOf(TabulatedTimeOf(sky.modelInstant, correction))));
  note.lines.push_back("  según el cielo real  " +
                       DateClockText(ClockOf(TabulatedTimeOf(sky.accurateInstant, correction))));
  if (sky.lessCertain) {
    note.lines.push_back("Fuera de " + FormatInt(kDeltaTFirstSureYear) + "-" +
                         FormatInt(kDeltaTLastSureYear) +
                         " la diferencia entre el tiempo de las efemérides y el del");
    note.lines.push_back("reloj (ΔT) se extrapola: el instante del cielo real es menos seguro.");
  }
  return note;
}

std::optional<Block> TrueSunBlock(const Day& day) {
  if (!day.clockColumn || !day.equationOfTime || day.rowClocks.size() != 12) return std::nullopt;
  const double eot = *day.equationOfTime;
  const double tenths = std::round(std::fabs(eot) * 10) / 10;
  const std::string minutes = FormatFixed(tenths, 0, 1);
  Block note{"Sol verdadero", {}};
  if (tenths < 0.1) {
    note.lines.push_back("  Ecuación del tiempo: " + SignedTenths(eot) + " min.");
    note.lines.push_back(
        "  Los dos soles van juntos a la décima de minuto: las horas dobles también.");
    return note;
  }
  note.lines.push_back("  Ecuación del tiempo: " + SignedTenths(eot) +
                       " min. (el sol verdadero va " +
                       (eot < 0 ? "por detrás del" : "por delante del") + " medio)");
  note.lines.push_back("  Por el sol verdadero cada hora doble empieza " + minutes + " min. " +
                       (eot < 0 ? "después" : "antes") + " en el reloj:");
  // The minutes of the Zi row where the two Suns disagree, as an example.
  const RowClockSpan& zi = day.rowClocks.front();
  const auto seconds = static_cast<UtcSeconds>(std::llround(std::fabs(eot) * 60));
  const UtcSeconds from = eot < 0 ? zi.startInstant : zi.endInstant - seconds;
  const UtcSeconds to = eot < 0 ? zi.startInstant + seconds : zi.endInstant;
  // On the clock in force then: the row's end on the next row's clock, and
  // on the night the clock changes inside the row, its new offset after it.
  const auto wall = [&](UtcSeconds t) {
    const bool changed = t >= zi.endInstant || (zi.clockChange && t >= zi.changeInstant);
    const ZoneOffset& offset = changed ? zi.end.offset : zi.start.offset;
    return WallClockText({CivilFromSeconds(t + offset.utcOffsetSeconds), offset});
  };
  note.lines.push_back(
      eot < 0
          ? "  en los primeros " + minutes + " min. de cada fila rige aún la hora doble anterior"
          : "  en los últimos " + minutes + " min. de cada fila rige ya la hora doble siguiente");
  note.lines.push_back("  (en la fila 23- 1, " + wall(from) + "-" + wall(to) +
                       "). Las tablas siguen el sol medio.");
  return note;
}

Block BasicDataBlock(ScreenKit& kit, const BasicDataRecord& record) {
  Block block =
      LaidOut(kit, kBasicDataWindow, [&] { PlaceFragments(kit, BasicDataFragments(record)); });
  // The window leaves the Gui day's gap unsaid; the printed page says it on
  // a line of its own under the meridians' row.
  constexpr std::size_t kRowUnderMeridians = 7;
  if (const std::optional<std::string> gap = HoursWithoutMeridian(record.meridians.duty);
      gap && block.lines.size() >= kRowUnderMeridians) {
    block.lines.insert(block.lines.begin() + kRowUnderMeridians,
                       "  De " + gap->substr(0, 2) + " a " + gap->substr(3) +
                           " ningún meridiano está de guardia.");
  }
  return block;
}

Block TableBlock(ScreenKit& kit, const MethodTable& table) {
  const MethodDescriptor& method = *table.method;
  return TableLaidOut(kit, *method.window, method.lines(table.date), method.endLastLine);
}

Block IntergenerationBlock(ScreenKit& kit, const IntergenerationTable& table) {
  Block block = LaidOut(kit, kIntergenerationWindow, [&] {
    const std::vector<std::string> lines = IntergenerationTableLines(table);
    kit.Write(lines[0]);
    kit.MoveCursor(1, 2);
    kit.WriteLine(lines[1]);
    kit.Write(lines[2]);
  });
  // The window does not name its branch; the printed page must.
  block.title += " - " + BranchHeading(table.branch);
  return block;
}

DayBlocks LayOutDay(const Day& day) {
  OffScreenTerminal terminal;
  ScreenKit kit(terminal);
  DayBlocks blocks;
  blocks.basicData = BasicDataBlock(kit, day.basic);
  blocks.skyNote = SkyNoteBlock(day);
  blocks.trueSunNote = TrueSunBlock(day);
  for (const MethodTable& table : day.tables) {
    blocks.tables.push_back(TableBlock(kit, table));
    if (day.clockColumn && day.rowClocks.size() == 12) AddClockColumn(blocks.tables.back(), day);
  }
  for (std::size_t k = 0; k < day.intergeneration.size(); ++k) {
    ThrowIfMemoryRanOut();
    blocks.intergeneration.push_back(IntergenerationBlock(kit, day.intergeneration[k]));
    if (day.clockColumn && k < day.intergenerationClocks.size()) {
      // Each fifth's span on the clock under its point, in the points' columns.
      Block& block = blocks.intergeneration.back();
      const std::array<RowClockSpan, 5>& fifths = day.intergenerationClocks[k];
      std::string line;
      std::vector<std::string> changes;
      for (std::size_t f = 0; f < fifths.size(); ++f) {
        line += PadLeft(ClockSpanText(fifths[f]), 15);
        if (fifths[f].clockChange) {
          changes.push_back("  El reloj cambia en el intervalo " +
                            std::string(kIntergenerationIntervals[f]) + ": " +
                            BothReadingsText(fifths[f]));
        }
      }
      block.lines.push_back(line);
      block.lines.push_back("");
      AddClockLines(block.lines, day, std::vector<RowClockSpan>(fifths.begin(), fifths.end()),
                    "intervalo");
      block.lines.insert(block.lines.end(), changes.begin(), changes.end());
    }
  }
  return blocks;
}

void WriteText(std::ostream& out, const std::vector<Block>& blocks) {
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    if (b > 0) out << '\n';
    out << blocks[b].title << '\n' << std::string(Utf8Columns(blocks[b].title), '=') << '\n';
    for (const std::string& line : blocks[b].lines) out << line << '\n';
  }
}

void WriteText(std::ostream& out, const DayBlocks& blocks) {
  std::vector<Block> all{blocks.basicData};
  if (blocks.skyNote) all.push_back(*blocks.skyNote);
  if (blocks.trueSunNote) all.push_back(*blocks.trueSunNote);
  all.insert(all.end(), blocks.tables.begin(), blocks.tables.end());
  all.insert(all.end(), blocks.intergeneration.begin(), blocks.intergeneration.end());
  WriteText(out, all);
}

void WriteDefaultLocality(std::ostream& out, const Place& place) {
  if (place.locality == 0) {
    // A zone's principal city makes a long name: wrapped to 80 columns,
    // its δt unbroken.
    std::vector<std::string> words = SplitAtBlanks(place.name + ",");
    words.push_back("δt = " + CorrectionText(place.correction) + " min.");
    for (const std::string& line : WrapWords(words, "Lugar: ", "  ", 80)) out << line << '\n';
    out << "  (hora tabulada = hora estándar de la zona, "
        << OffsetText(place.standardOffsetSeconds) << ", - δt)\n\n";
    return;
  }
  if (place.defaultSource.empty()) return;
  out << DefaultLocalityLine(place) << "\n\n";
}

namespace {

// Text on standard output: the medium's defaults.
class TextFormat final : public FormatWriter {};

}  // namespace

const FormatWriter& TextWriter() {
  static const TextFormat writer;
  return writer;
}

}  // namespace horalux::cli
