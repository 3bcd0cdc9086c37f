// The readers of the arguments the subcommands share.
#include "cli/common/argument_readers.h"

#include <array>
#include <cstdint>
#include <optional>

#include "calendar/cuban_clock.h"
#include "calendar/reals.h"
#include "calendar/time_zone.h"
#include "calendar/wall_moment.h"
#include "cli/common/settings.h"
#include "platform/quoting.h"
#include "platform/text_folding.h"
#include "platform/whole_number.h"

namespace horalux::cli {
namespace {

// Prefixes a message with the argument it concerns, as "what: message". An empty `what` leaves the
// message bare, so a caller with a single date need not name it.
std::string Named(std::string_view what, const std::string& message) {
  return what.empty() ? message : std::string(what) + ": " + message;
}

// Lower case, ASCII and the Ñ of "MAÑANA".
std::string Folded(std::string_view text) {
  // Works on bytes: A to Z go down by ASCII offset, and the pair C3 91 (Ñ in UTF-8) becomes C3 B1
  // (ñ). Every other byte is copied as it stands, so other accented letters keep their case.
  std::string folded;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c >= 'A' && c <= 'Z') {
      folded += static_cast<char>(c - 'A' + 'a');
    } else if (c == '\xC3' && k + 1 < text.size() && text[k + 1] == '\x91') {
      folded += "\xC3\xB1";
      // Ñ takes two bytes; the extra step keeps its second byte from being copied again.
      ++k;
    } else {
      folded += c;
    }
  }
  return folded;
}

// Days from today for hoy, mañana, ayer (also "manana", where ñ cannot be typed).
std::optional<int> WordOffset(std::string_view text) {
  // The comparison is with the whole argument: "HOY" matches, "hoy " with a trailing blank does
  // not.
  const std::string word = Folded(text);
  if (word == "hoy") return 0;
  if (word == "mañana" || word == "manana") return 1;
  if (word == "ayer") return -1;
  return std::nullopt;
}

// Accepts figures alone, one to `most` of them, with no sign. The length limit is what tells a day
// from a year: "2026" is refused as a day of two figures. ParseWholeNumber has the last word, so
// figures it cannot hold give none too.
std::optional<int> Digits(std::string_view text, std::size_t most) {
  if (text.empty() || text.size() > most) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return ParseWholeNumber(text);
}

// A month by its Spanish name or abbreviation, case, accents and a final dot
// aside: enero, ene, ene., septiembre, setiembre, sep, sept, set.
std::optional<int> MonthNamed(std::string_view text) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
      "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
  static constexpr std::array<std::string_view, 12> kShort = {
      "ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"};
  const std::string folded = FoldedWithoutBlanks(text);
  for (std::size_t k = 0; k < kNames.size(); ++k) {
    // The two tables run in parallel and start at index 0, so "ene" or "enero" found at 0 gives
    // month 1. The other spellings of September are in neither table and are tried afterwards.
    if (folded == kNames[k] || folded == kShort[k]) return static_cast<int>(k) + 1;
  }
  if (folded == "setiembre" || folded == "sept" || folded == "set") return 9;
  return std::nullopt;
}

// The month in figures or by its name.
std::optional<int> MonthOf(std::string_view text, std::size_t mostDigits) {
  // Figures come first; a text that is not figures, or has too many, is then tried as a name,
  // which it will not match if it is a number.
  if (const std::optional<int> number = Digits(text, mostDigits)) return number;
  return MonthNamed(text);
}

// The words of a date in words, the "de" of "5 de enero de 2027" left out:
// day, month, year (fewer or more when the words are not a date).
std::vector<std::string> DateParts(std::span<const std::string> words) {
  // A "de" is dropped only right after the first part and right after the second, so "5 de enero
  // de 2027" and "5 enero 2027" both give three parts. Any further words are kept, which makes the
  // count differ from three and lets callers tell that the words are not a date.
  std::vector<std::string> parts;
  std::size_t k = 0;
  if (k < words.size()) parts.push_back(words[k++]);
  if (k < words.size() && IsDateDe(words[k])) ++k;
  if (k < words.size()) parts.push_back(words[k++]);
  if (k < words.size() && IsDateDe(words[k])) ++k;
  while (k < words.size()) parts.push_back(words[k++]);
  return parts;
}

// Splits at spaces only; runs of spaces, and spaces at either end, yield no empty words. A tab
// stays inside its word.
std::vector<std::string> BlankSeparated(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    // When no space follows, find gives npos, the largest value, and min brings it down to the end
    // of the text.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.emplace_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// 25/12/2026, 25-12-2026 or 2026-12-25 (the year first when it has more than
// two digits), the month in figures or by name (5-ene-2027); empty when
// `text` is none of them. `yearText`: the year as written.
std::optional<CalendarDate> OneArgumentDate(std::string_view text,
                                            std::string_view* yearText = nullptr) {
  // The first separator found sets the one the whole text must use. Only the shape is checked
  // here: 31/13/2026 comes back as a date, and ReadDateArgument puts it to DateRefusal before
  // returning it.
  const std::size_t first = text.find_first_of("/-");
  if (first == std::string_view::npos) return std::nullopt;
  const char separator = text[first];
  const std::size_t second = text.find(separator, first + 1);
  // Exactly two separators of the same kind are required: "25/12", "25/12/2026/1" and "25/12-2026"
  // all give none.
  if (second == std::string_view::npos ||
      text.find_first_of("/-", second + 1) != std::string_view::npos ||
      text.find(separator == '/' ? '-' : '/') != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view a = text.substr(0, first);
  const std::string_view b = text.substr(first + 1, second - first - 1);
  const std::string_view c = text.substr(second + 1);
  std::optional<int> day, month, year;
  // The year goes first only with dashes. 2026-12-25 takes this branch, while 2026/12/25 goes to
  // the other one and fails there, as "2026" is too long for a day. With two figures in front, as
  // in 26-12-25, the first part is the day.
  if (separator == '-' && a.size() > 2 && Digits(a, 5)) {
    year = Digits(a, 5);
    month = MonthOf(b, 3);
    day = Digits(c, 2);
    // The year is handed back as text because its number no longer shows how many figures were
    // written: "27" and "0027" are both 27. It is a view into `text` and lives no longer than it
    // does.
    if (yearText) *yearText = a;
  } else {
    day = Digits(a, 2);
    month = MonthOf(b, 3);
    year = Digits(c, 5);
    if (yearText) *yearText = c;
  }
  if (!day || !month || !year) return std::nullopt;
  return CalendarDate{static_cast<std::int16_t>(*day), static_cast<std::int16_t>(*month),
                      static_cast<std::int16_t>(*year)};
}

// "5 de enero de 2027" or "5 ene 2027" given as one argument: its words,
// when they are a day, a month by name and a year; else none.
std::optional<std::vector<std::string>> DateInWords(std::string_view text) {
  if (text.find(' ') == std::string_view::npos) return std::nullopt;
  const std::vector<std::string> words = BlankSeparated(text);
  const std::vector<std::string> parts = DateParts(words);
  // The month must be a name here, so "5 1 2027" in a single argument is not taken as a date in
  // words.
  if (parts.size() != 3 || !Digits(parts[0], 2) || !MonthNamed(parts[1]) || !Digits(parts[2], 5)) {
    return std::nullopt;
  }
  // The words go back with any "de" still among them; ReadDateArgument passes them through
  // DateParts again, as it does words given as separate arguments.
  return words;
}

// A year written with two figures, in a date whose day and month are sound:
// the refusal, with the year of four it probably means (as POSIX reads %y:
// 69 to 99 the 1900s, 00 to 68 the 2000s). A day or month that cannot be is
// said first, as for any year.
std::optional<std::string> ShortYearRefusal(CalendarDate date, std::string_view yearText) {
  // Only a year of exactly two figures is held back; "027" or "5" goes on to the ordinary check of
  // the date.
  if (yearText.size() != 2 || !Digits(yearText, 2)) return std::nullopt;
  const int figures = *Digits(yearText, 2);
  // "85" gives 1985 and "27" gives 2027.
  const int meant = figures + (figures >= 69 ? 1900 : 2000);
  // The day and month are tried in the year probably meant. If that date is refused, this function
  // keeps silent and the caller's own DateRefusal speaks about the date as written.
  if (DateRefusal({date.day, date.month, static_cast<std::int16_t>(meant)})) return std::nullopt;
  return "AÑO " + Quoted(yearText) + ": escriba el año con sus cuatro cifras (¿" +
         FormatInt(meant) + "?)";
}

}  // namespace

bool IsDateDe(std::string_view word) { return FoldedWithoutBlanks(word) == "de"; }

bool IsDateNumber(std::string_view text) { return ParseWholeNumber(text).has_value(); }

bool IsOneArgumentDate(std::string_view text) {
  return WordOffset(text).has_value() || OneArgumentDate(text).has_value() ||
         DateInWords(text).has_value();
}

// Counts how many leading words a date would take, so that what follows can be read as something
// else: 1 for "25/12/2026 Habana", 5 for "5 de enero de 2027 Habana". Past the one-argument forms
// nothing is validated; the count is by position, never exceeds the words there are, and is 0 for
// none.
std::size_t DateWordCount(std::span<const std::string> words) {
  if (words.empty()) return 0;
  if (IsOneArgumentDate(words[0])) return 1;
  // Day, an optional "de", month, an optional "de", year.
  std::size_t k = 1;
  if (k < words.size() && IsDateDe(words[k])) ++k;
  if (k < words.size()) ++k;
  if (k < words.size() && IsDateDe(words[k])) ++k;
  if (k < words.size()) ++k;
  return k;
}

std::variant<CalendarDate, std::string> SystemToday() {
  std::string error;
  const std::optional<CubanClock> clock = CubanClock::FromSystemDatabase(&error);
  if (!clock) return "no se sabe qué día es en Cuba: " + error;
  // The date is taken from the wall clock in Cuba, not from UTC, whose day can already be the next
  // one.
  return CalendarDateOf(clock->At(SystemNow()).wall);
}

// Today depends on the zone: the same `now` can fall on different dates in two places. Without a
// zone in the options, the Cuban one is used.
std::variant<CalendarDate, std::string> TodayAtPlace(const Arguments& args, UtcSeconds now) {
  const std::variant<PlaceRequest, std::string> read = ReadPlaceOptions(args);
  if (const std::string* error = std::get_if<std::string>(&read)) return *error;
  const std::optional<std::string>& zone = std::get<PlaceRequest>(read).zone;
  std::string error;
  const std::optional<CubanClock> clock =
      CubanClock::FromSystemDatabase(zone.value_or(std::string(kCubanZoneName)), &error);
  // The prefix follows who chose the zone: a zone given by the user is blamed on the option, the
  // default one is reported as not knowing the day in Cuba.
  if (!clock) return (zone ? "--zona: " : "no se sabe qué día es en Cuba: ") + error;
  return CalendarDateOf(clock->At(now).wall);
}

TodaySource TodayAtPlace(const Arguments& args) {
  // Nothing is read until the source is called, and the clock is taken at that moment. It holds
  // `args` by reference, so the arguments must outlive it.
  return [&args] { return TodayAtPlace(args, SystemNow()); };
}

// Brings every way of writing a date to one CalendarDate: several words, one argument holding
// words, a relative word, or figures with separators. Each path ends at the same DateRefusal, and
// the errors carry `what` in front.
std::variant<CalendarDate, std::string> ReadDateArgument(std::span<const std::string> texts,
                                                         std::string_view what,
                                                         const TodaySource& today) {
  const auto notADate = [&](std::string_view text) {
    return Named(what, Quoted(text) + " no es una fecha: escriba " + std::string(kDateForms));
  };
  CalendarDate date;
  std::vector<std::string> words(texts.begin(), texts.end());
  if (texts.size() == 1) {
    if (std::optional<std::vector<std::string>> inWords = DateInWords(texts[0])) {
      words = std::move(*inWords);
    }
  }
  const std::vector<std::string> parts = DateParts(words);
  // Three parts from more than one word are day, month and year. A single argument that is not a
  // date in words leaves one word here and goes on to the next branch.
  if (words.size() > 1 && parts.size() == 3) {
    constexpr std::array<std::string_view, 3> kNames = {"DÍA", "MES", "AÑO"};
    std::array<int, 3> numbers{};
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      // The month is tried as a number before a name, and only the month may be a name. A sign is
      // accepted at this point, so "-5" as a day is read and left for DateRefusal.
      std::optional<int> number = ParseWholeNumber(parts[k]);
      if (!number && k == 1) number = MonthNamed(parts[k]);
      if (!number && k == 1) {
        return Named(what, "MES " + Quoted(parts[k]) +
                               " no es un mes: de 1 a 12, o su nombre (enero, ene, ...)");
      }
      if (!number) return Named(what, NotWholeNumber(kNames[k], parts[k]));
      numbers[k] = *number;
    }
    date = {static_cast<std::int16_t>(numbers[0]), static_cast<std::int16_t>(numbers[1]),
            static_cast<std::int16_t>(numbers[2])};
    // This goes before the general check, since a year such as 27 could otherwise be taken
    // literally.
    if (std::optional<std::string> refusal = ShortYearRefusal(date, parts[2])) {
      return Named(what, *refusal);
    }
  } else if (texts.size() == 1) {
    std::string_view yearText;
    if (const std::optional<int> offset = WordOffset(texts[0])) {
      // `today` is called only for a relative word, so a date written in full does not depend on
      // the clock or the zone database.
      std::variant<CalendarDate, std::string> now = today();
      if (const std::string* error = std::get_if<std::string>(&now)) return Named(what, *error);
      const CalendarDate& d = std::get<CalendarDate>(now);
      // The offset is added to a day count, so month and year ends need no special case: "mañana"
      // on 31 December gives 1 January of the next year.
      date = CalendarDateFromDays(DaysOf(d) + *offset);
    } else if (const std::optional<CalendarDate> written = OneArgumentDate(texts[0], &yearText)) {
      if (std::optional<std::string> refusal = ShortYearRefusal(*written, yearText)) {
        return Named(what, *refusal);
      }
      date = *written;
    } else {
      return notADate(texts[0]);
    }
  } else {
    // Reached with no text at all, or with several words that do not make three parts, such as "5
    // enero".
    return Named(what, "una fecha es " + std::string(kDateForms));
  }
  if (std::optional<std::string> refusal = DateRefusal(date)) return Named(what, *refusal);
  return date;
}

std::string NotWholeNumber(std::string_view name, std::string_view text) {
  return std::string(name) + " " + Quoted(text) +
         " no es un número entero (signo opcional y cifras, de -32768 a 32767)";
}

// Changes only A to Z; the bytes of accented letters in UTF-8 lie outside that range and stay as
// they are.
std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

namespace {

// "R, T, F, L" (`last` ", "), "R, T, F o L" (`last` " o "): the registry's letters.
std::string ListedLetters(std::string_view last) {
  std::string text;
  for (std::size_t k = 0; k < kMethods.size(); ++k) {
    // `last` goes only before the final letter; the others are parted by commas.
    if (k > 0) text += k + 1 == kMethods.size() ? last : ", ";
    text += kMethods[k]->letter;
  }
  return text;
}

}  // namespace

std::optional<std::string> ReadMethods(std::string_view letters, MethodSet& methods) {
  if (letters.empty()) {
    return "--metodos necesita las letras de los métodos (" + ListedLetters(", ") + ")";
  }
  // The set starts empty, so the letters replace whatever was chosen before. A wrong letter later
  // on returns with the set partly filled; an empty text returns earlier and leaves it untouched.
  methods = {};
  for (std::size_t at = 0; at < letters.size();) {
    // A wrong letter is named whole, even when it is not ASCII.
    const std::size_t length = Utf8CharacterLength(letters, at);
    const char letter = letters[at];
    const char upper =
        letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    // Only a one-byte character can be a method's letter; the length check keeps the first byte of
    // a longer one from being looked up by itself.
    const MethodDescriptor* method = length == 1 ? MethodLettered(upper) : nullptr;
    if (method == nullptr) {
      return "--metodos " + Quoted(letters) + ": " + Quoted(letters.substr(at, length)) +
             " no es un método (" + ListedLetters(" o ") + ")";
    }
    // A repeated letter sets the same flag again, so "RR" is the same as "R", and lower case
    // counts as upper.
    methods[MethodIndex(*method)] = true;
    at += length;
  }
  return std::nullopt;
}

std::optional<std::string> ReadMethodsAndFormat(const Arguments& args, MethodSet& methods,
                                                Format& format, std::span<const Format> formats,
                                                std::optional<std::string>& output) {
  // Uses are read in the order given: a later --metodos replaces an earlier one, yet an error in
  // the earlier one still ends the reading. An option that is absent leaves the caller's value as
  // the default.
  for (const OptionUse& use : args.uses) {
    if (use.option->name == "metodos") {
      if (auto error = ReadMethods(use.values.front(), methods)) return *error;
    } else if (use.option->name == "formato") {
      if (auto error = ReadFormat(use.values.front(), format, formats)) return *error;
    }
  }
  // This waits until the loop is over because it judges --salida by the final format, wherever the
  // two options stand in the command line.
  return ReadSalida(args, format, output);
}

std::optional<std::string> ReadSalida(const Arguments& args, Format format,
                                      std::optional<std::string>& output) {
  output = args.Last("salida");
  if (output && !WriterOf(format).TakesFile()) {
    return "--salida es para --formato " + FileFormatNames() +
           " (el texto y el JSON van a la salida estándar)";
  }
  return std::nullopt;
}

std::variant<const Locality*, std::string> ReadLocality(std::string_view text) {
  // A number is always taken as a locality's number and never looked up as a name. Its range is
  // checked before LocalityNumbered is called with it.
  if (const std::optional<int> number = ParseWholeNumber(text)) {
    if (*number < kFirstLocality || *number > kLastLocality) {
      return "LOCALIDAD " + FormatInt(*number) + " fuera de rango: ha de ser de " + LocalityRange();
    }
    return &LocalityNumbered(*number);
  }
  const std::vector<const Locality*> named = LocalitiesNamed(text);
  // Only a single match is accepted; several are listed as ambiguous further down rather than one
  // being picked.
  if (named.size() == 1) return named.front();
  std::string message = "LOCALIDAD " + Quoted(text);
  // Places outside the table are consulted only when no locality bears the name, so a locality
  // takes precedence over them.
  if (const PlaceOutsideTable* outside = named.empty() ? PlaceOutsideTableNamed(text) : nullptr) {
    return message + " no está entre las localidades (de " + LocalityRange() +
           "): dé el lugar por su longitud, como --lugar " + std::string(outside->longitude) +
           " (" + std::string(outside->capital) + ")";
  }
  // The list holds either near names, when nothing matched, or the several exact matches; the
  // wording below is chosen by the same test.
  const std::vector<const Locality*> near = named.empty() ? LocalitiesNear(text) : named;
  if (near.empty()) {
    return message + " no es una localidad (de " + LocalityRange() +
           ", o su nombre); otro lugar se da por su longitud con --lugar (como 82.38O)";
  }
  message += named.empty() ? " no es ninguna localidad; ¿quiso decir?" : " es ambigua; puede ser:";
  for (const Locality* locality : near) {
    message += "\n  " + FormatInt(locality->number) + " " + std::string(locality->name);
  }
  return message;
}

// Gives the locality's number, or 0 when there is no operand. Zero alone does not say whether a
// place was given by options; the caller learns that from `place.Given()`.
std::variant<int, std::string> ReadGivenLocalityOrPlace(const std::string* operand,
                                                        const Arguments& args,
                                                        PlaceRequest& place) {
  std::variant<PlaceRequest, std::string> read = ReadPlaceOptions(args);
  if (const std::string* error = std::get_if<std::string>(&read)) return *error;
  place = std::get<PlaceRequest>(read);
  if (operand && place.Given()) {
    // With both options present the message names --lugar.
    return std::string(place.longitudeText ? "--lugar" : "--zona") +
           " no va con LOCALIDAD: dé una localidad (" + LocalityRange() + ") o un lugar, no ambos";
  }
  if (operand) {
    const std::variant<const Locality*, std::string> locality = ReadLocality(*operand);
    if (const std::string* error = std::get_if<std::string>(&locality)) return *error;
    return std::get<const Locality*>(locality)->number;
  }
  return 0;
}

std::variant<int, std::string> ReadLocalityOrPlace(const std::string* operand,
                                                   const Arguments& args, PlaceRequest& place) {
  const std::variant<int, std::string> given = ReadGivenLocalityOrPlace(operand, args, place);
  // The order matters: an error is recognised first, so std::get<int> is reached only when an int
  // is held. The default locality is looked up only when neither an operand nor a place was given.
  if (std::holds_alternative<std::string>(given) || std::get<int>(given) != 0 || place.Given()) {
    return given;
  }
  const std::variant<LocalityChoice, std::string> fallback = DefaultLocality();
  if (const std::string* error = std::get_if<std::string>(&fallback)) return *error;
  // The source is recorded only on this path, so it marks a locality that the user did not give in
  // the arguments.
  place.defaultSource = std::get<LocalityChoice>(fallback).source;
  return std::get<LocalityChoice>(fallback).locality->number;
}

std::int64_t RangeDays(CalendarDate first, CalendarDate last) {
  // Both ends count: 1 to 3 January is 3 days, and a single date is 1. If `last` is before `first`
  // the result is zero or negative.
  return DaysOf(last) - DaysOf(first) + 1;
}

}  // namespace horalux::cli
