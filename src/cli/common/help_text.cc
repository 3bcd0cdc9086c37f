// The command line's help texts, made from the subcommands' tables.
#include "cli/common/help_text.h"

#include <cstddef>
#include <string>
#include <vector>

#include "calendar/reals.h"
#include "cli/common/text_columns.h"
#include "cli/common/version_text.h"
#include "methods/point_names.h"
#include "platform/quoting.h"
#include "report/localities.h"

namespace horalux::cli {
namespace {

// Eighty columns: every line of the help fits them.
constexpr std::size_t kWidth = 80;

// `text` broken at blanks outside brackets into lines of at most kWidth
// columns, the first after `first`, the others after `next` (a word longer
// than a line stands alone).
std::string Wrapped(std::string_view text, std::string_view first, std::string_view next) {
  // A word goes into the list when a blank ends it and the text so far has no open bracket. The
  // usage part "[--opcion VALOR]" therefore stays one word and is never split between two lines.
  // Runs of blanks leave no empty words.
  std::vector<std::string> words;
  int depth = 0;
  std::string word;
  for (char c : text) {
    if (c == ' ' && depth == 0) {
      if (!word.empty()) words.push_back(std::move(word));
      // A string that has been moved from holds an unspecified value, so it is cleared before the
      // next word is gathered.
      word.clear();
      continue;
    }
    // Brackets have to balance in the texts given here: after an unmatched one the depth never
    // returns to 0 at the later blanks, and the rest would stay one long word.
    depth += c == '[' ? 1 : c == ']' ? -1 : 0;
    word += c;
  }
  // The last word has no blank after it, so the loop leaves it here.
  if (!word.empty()) words.push_back(std::move(word));
  std::string out;
  // Each line gets its own line end, the last one too, so callers add none after a wrapped text.
  for (const std::string& line : WrapWords(words, first, next, kWidth)) out += line + "\n";
  return out;
}

// "--intergeneracion RAMA..." or "--ayuda, --help, -h" for the group of
// help options, as the list shows them.
std::string OptionLabel(const Option& option) {
  // The name is a string_view, so it is made a string before the pieces are joined to it.
  std::string label = "--" + std::string(option.name);
  if (option.shortName != 0) label += ", -" + std::string(1, option.shortName);
  if (option.takes != Takes::kNothing) label += " " + ValueNameOf(option);
  return label;
}

// Two columns: labels on the left, help texts starting 26 columns after the indent. With an indent
// of 4 the text starts after 30 columns and has 50 left of the 80.
void WriteOptionList(std::ostream& out, std::span<const Option> options, std::string_view indent) {
  constexpr std::size_t kColumn = 26;
  for (const Option& option : options) {
    const std::string label = OptionLabel(option);
    // Counted in columns, not bytes: an accented letter takes two bytes in UTF-8 and would push
    // the help text out of line.
    const std::size_t length = Utf8Columns(label);
    const std::string column = std::string(indent) + std::string(kColumn, ' ');
    // At least two blanks part a label from its help. A label of 24 columns still shares the line
    // (24 + 2 = 26); one of 25 stands alone and its help begins on the next line.
    if (length + 2 > kColumn) {
      out << indent << label << "\n" << Wrapped(HelpOf(option), column, column);
    } else {
      // The label and its padding go in as the start of the first line, so their width counts
      // towards the 80 columns.
      out << Wrapped(HelpOf(option),
                     std::string(indent) + label + std::string(kColumn - length, ' '), column);
    }
  }
}

void WriteLocalities(std::ostream& out, std::string_view indent) {
  for (const Locality& locality : kLocalities) {
    // Numbers are padded to two places so that 1 to 9 line up under 10 to 15.
    out << indent << PadLeft(FormatInt(locality.number), 2) << " " << locality.name << "\n";
  }
}

// Where the locality comes from when it is left out.
void WriteDefaultNote(std::ostream& out, std::string_view indent) {
  // These lines are broken by hand and do not pass through Wrapped. The second has 74 columns, so
  // an indent above 6 would go past 80.
  out << indent << "Sin LOCALIDAD, la de HORALUX_LOCALIDAD o la de la línea «localidad = ...»\n"
      << indent << "de $XDG_CONFIG_HOME/horalux/horalux.conf (~/.config/horalux/horalux.conf).\n";
}

// What a date may be, wherever one is read.
void WriteDateForms(std::ostream& out) {
  out << "FECHA: tres números D M A, o 25/12/2026, 25-12-2026, 2026-12-25, o hoy, mañana,\n"
      << "ayer (el día en el lugar: el de --zona, si no en Cuba); un día del calendario,\n"
      << "del 31/12/1863 en adelante, el año con sus cuatro cifras; el mes también por su\n"
      << "nombre (5 ene 2027, 5 de enero de 2027). Una hora: 9:30, 9h30, 9.30, o 9 para\n"
      << "las 09:00.\n"
      << "Las fechas se escriben 04/02/1996, las horas 10:52 y los husos UTC-5.\n";
}

// A date may come as an operand or as an option's value. The operand is recognised by the word
// FECHA in the usage text itself, so rewording that text also decides whether the date forms are
// shown.
bool ReadsADate(const Subcommand& subcommand) {
  if (subcommand.operandsUsage.find("FECHA") != std::string_view::npos) return true;
  for (const Option& option : subcommand.options) {
    if (option.takes == Takes::kDate) return true;
  }
  return false;
}

}  // namespace

void WriteProgramHelp(std::ostream& out) {
  out << "uso: horalux\n";
  for (const Subcommand* subcommand : Subcommands()) {
    // Five blanks put each usage under the "horalux" of the first line, after "uso: "; its
    // continuation lines go five further in.
    out << Wrapped(Usage(*subcommand), "     ", "          ");
  }
  out << "     horalux --ayuda | --help | -h\n"
      << "     horalux --version\n"
      << "\n"
      << "Sin argumentos, horalux es el calculador interactivo de cronoacupuntura: pide\n"
      << "la fecha y la localidad, muestra los Datos Básicos y ofrece las tablas de los\n"
      << "métodos. Necesita un terminal de al menos 80 columnas y 43 filas.\n"
      << "\n"
      << "Subcomandos (no usan el terminal; horalux SUBCOMANDO --ayuda da su ayuda):\n";
  for (const Subcommand* subcommand : Subcommands()) {
    out << Wrapped(std::string(subcommand->name) + ": " + SummaryOf(*subcommand), "  ", "    ");
    WriteOptionList(out, subcommand->options, "    ");
    // The help options are not in a subcommand's own table, so they are listed after it here and
    // in WriteSubcommandHelp.
    WriteOptionList(out, HelpOptions(), "    ");
  }
  out << "\n"
      << "Opciones de horalux:\n";
  WriteOptionList(out, ProgramOptions(), "  ");
  out << "\n";
  WriteDateForms(out);
  out << "\n"
      << "LOCALIDAD, de " << LocalityRange() << " o el nombre (sin importar mayúsculas,\n"
      << "acentos ni blancos; basta el comienzo de una palabra que la distinga):\n";
  WriteLocalities(out, "  ");
  WriteDefaultNote(out, "");
  out << "\n"
      << "El manual: man horalux\n";
}

void WriteSubcommandHelp(std::ostream& out, const Subcommand& subcommand) {
  // The wrapped usage already ends its line, so the description starts on a new one.
  out << Wrapped(Usage(subcommand), "uso: ", "       ") << DescriptionOf(subcommand);
  out << "Opciones:\n";
  WriteOptionList(out, subcommand.options, "  ");
  WriteOptionList(out, HelpOptions(), "  ");
  // The closing sections depend on the subcommand: its table's flags ask for the point forms and
  // the localities, while the date forms follow from ReadsADate.
  if (subcommand.listsPointForms) {
    out << "Meridianos de PUNTO:\n";
    for (const std::string& line : AcceptedPointForms()) out << "  " << line << "\n";
  }
  if (ReadsADate(subcommand)) WriteDateForms(out);
  if (subcommand.listsLocalities) {
    out << "LOCALIDAD de " << LocalityRange()
        << " o el nombre (basta un comienzo que la distinga):\n";
    WriteLocalities(out, "    ");
    WriteDefaultNote(out, "  ");
  }
  out << "El manual: man horalux\n";
}

void WriteVersion(std::ostream& out) { out << HORALUX_VERSION_TEXT; }

}  // namespace horalux::cli
