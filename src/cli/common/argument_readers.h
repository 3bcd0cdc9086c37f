// The readers of the arguments the subcommands share: a date, a locality
// or a place, the tables (--metodos), the format with --salida. Each answers
// with the value, or the Spanish message naming the wrong argument.
//
// A date is read wherever one is given (informe's date and --hasta, ahora
// --fecha, cuando --desde, semana's): three whole numbers D M A as the date
// screen takes them, the month also by name ("5 ene 2027", "5 de enero de
// 2027"), or one argument 25/12/2026, 25-12-2026, 2026-12-25, or the words
// hoy, mañana, ayer (the date now on the clock of the place asked about: the
// zone of --zona, else Cuba's). The date must exist and not come before 31
// December 1863; a year of two figures is refused with the year of four it
// probably means.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "calendar/julian_day.h"
#include "cli/common/arguments.h"
#include "cli/common/day_report.h"
#include "cli/common/output_format.h"
#include "cli/common/place.h"
#include "methods/method_registry.h"
#include "report/localities.h"

namespace horalux::cli {

// How the one-argument forms are written, for messages and help.
inline constexpr std::string_view kDateForms = "D M A, D/M/A, D-M-A, A-M-D, hoy, mañana o ayer";

// True when `text` is a whole number alone (the first of the three
// numbers D M A); else a date needs only this one argument.
bool IsDateNumber(std::string_view text);
// True when `text` is written as one of the one-argument forms (a date that
// may not exist, such as 31/02/2026, one of the words, or a date in words
// given as one argument, "5 de enero de 2027").
bool IsOneArgumentDate(std::string_view text);
// How many of `words` a date given there takes: 1 for a one-argument form,
// else day, month and year with the "de"s between them (3 to 5), fewer when
// the words run out.
std::size_t DateWordCount(std::span<const std::string> words);
// The "de" of a date in words, in any case.
bool IsDateDe(std::string_view word);

// The Cuban date now, or why it cannot be known. Asked only for a word.
using TodaySource = std::function<std::variant<CalendarDate, std::string>()>;
// From the system clock and America/Havana.
std::variant<CalendarDate, std::string> SystemToday();
// The date at `now` on the clock of the place `args` ask about: the zone of
// the last --zona, else Cuba's (a locality, --lugar alone, no place). A zone
// that cannot be had is refused as --zona is.
std::variant<CalendarDate, std::string> TodayAtPlace(const Arguments& args, UtcSeconds now);
// The same at the system clock's now, asked when a word needs it.
TodaySource TodayAtPlace(const Arguments& args);

// One argument or three (`texts`), read as a date; `what` names it in the
// message ("--hasta"), empty for a subcommand's own date. A date that does
// not exist is "no existe el 31/02/2026: febrero de 2026 tiene 28 días".
std::variant<CalendarDate, std::string> ReadDateArgument(std::span<const std::string> texts,
                                                         std::string_view what,
                                                         const TodaySource& today = SystemToday);

// Days from `first` to `last`, both counted; 0 or less when `last` comes first.
std::int64_t RangeDays(CalendarDate first, CalendarDate last);

// "DÍA «x» no es un número entero (...)".
std::string NotWholeNumber(std::string_view name, std::string_view text);
// The ASCII letters of `text` in lower case: a format's or method's name is
// read in any case (--formato JSON).
std::string AsciiLower(std::string_view text);

// The letters of one --metodos, any order and case.
std::optional<std::string> ReadMethods(std::string_view letters, MethodSet& methods);
// --metodos and --formato (one of `formats`), each use checked and the last
// counting, then --salida, which is only for the pictures.
std::optional<std::string> ReadMethodsAndFormat(const Arguments& args, MethodSet& methods,
                                                Format& format, std::span<const Format> formats,
                                                std::optional<std::string>& output);
// The file of the formats written to one (picture_writer.cc).
inline constexpr Option kSalidaOption{
    .name = "salida", .takes = Takes::kOneValue, .valueName = "FICHERO", .makeHelp = [] {
      return FileFormatNames() + ": el fichero (si no, la salida estándar, que no sea un terminal)";
    }};
// --salida alone.
std::optional<std::string> ReadSalida(const Arguments& args, Format format,
                                      std::optional<std::string>& output);

// A locality by its number (1 to 15) or its name (see LocalitiesNamed); the
// refusal names the candidates of an ambiguous name, one a line.
std::variant<const Locality*, std::string> ReadLocality(std::string_view text);
// LOCALIDAD when given (`operand`), else the place of --lugar/--zona: the
// locality (0 for a place, or for neither) and the place asked, or the
// message. Both is a message.
std::variant<int, std::string> ReadGivenLocalityOrPlace(const std::string* operand,
                                                        const Arguments& args, PlaceRequest& place);
// The same, where neither is the default locality (DefaultLocality, its
// source in place.defaultSource), or the message saying how to set one.
std::variant<int, std::string> ReadLocalityOrPlace(const std::string* operand,
                                                   const Arguments& args, PlaceRequest& place);

}  // namespace horalux::cli
