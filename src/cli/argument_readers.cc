#include "cli/argument_readers.h"

#include <array>
#include <cstdint>
#include <optional>

#include "calendar/cuban_clock.h"
#include "calendar/reals.h"
#include "calendar/time_zone.h"
#include "cli/settings.h"
#include "calendar/wall_moment.h"
#include "platform/quoting.h"
#include "platform/whole_number.h"

namespace horalux::cli {
namespace {

std::string Named(std::string_view what, const std::string& message) {
  return what.empty() ? message : std::string(what) + ": " + message;
}

// Lower case, ASCII and the Ñ of "MAÑANA".
std::string Folded(std::string_view text) {
  std::string folded;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c >= 'A' && c <= 'Z') {
      folded += static_cast<char>(c - 'A' + 'a');
    } else if (c == '\xC3' && k + 1 < text.size() && text[k + 1] == '\x91') {
      folded += "\xC3\xB1";
      ++k;
    } else {
      folded += c;
    }
  }
  return folded;
}

// Days from today for hoy, mañana, ayer (also "manana", where ñ cannot be typed).
std::optional<int> WordOffset(std::string_view text) {
  const std::string word = Folded(text);
  if (word == "hoy") return 0;
  if (word == "mañana" || word == "manana") return 1;
  if (word == "ayer") return -1;
  return std::nullopt;
}

std::optional<int> Digits(std::string_view text, std::size_t most) {
  if (text.empty() || text.size() > most) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return ParseWholeNumber(text);
}

// 25/12/2026, 25-12-2026 or 2026-12-25 (the year first when it has more than
// two digits); empty when `text` is none of them.
std::optional<CalendarDate> OneArgumentDate(std::string_view text) {
  const std::size_t first = text.find_first_of("/-");
  if (first == std::string_view::npos) return std::nullopt;
  const char separator = text[first];
  const std::size_t second = text.find(separator, first + 1);
  if (second == std::string_view::npos || text.find_first_of("/-", second + 1) != std::string_view::npos ||
      text.find(separator == '/' ? '-' : '/') != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view a = text.substr(0, first);
  const std::string_view b = text.substr(first + 1, second - first - 1);
  const std::string_view c = text.substr(second + 1);
  std::optional<int> day, month, year;
  if (separator == '-' && a.size() > 2) {
    year = Digits(a, 5);
    month = Digits(b, 3);
    day = Digits(c, 2);
  } else {
    day = Digits(a, 2);
    month = Digits(b, 3);
    year = Digits(c, 5);
  }
  if (!day || !month || !year) return std::nullopt;
  return CalendarDate{static_cast<std::int16_t>(*day), static_cast<std::int16_t>(*month),
                      static_cast<std::int16_t>(*year)};
}

}  // namespace

bool IsDateNumber(std::string_view text) { return ParseWholeNumber(text).has_value(); }

bool IsOneArgumentDate(std::string_view text) {
  return WordOffset(text).has_value() || OneArgumentDate(text).has_value();
}

std::variant<CalendarDate, std::string> SystemToday() {
  std::string error;
  const std::optional<CubanClock> clock = CubanClock::FromSystemDatabase(&error);
  if (!clock) return "no se sabe qué día es en Cuba: " + error;
  return CalendarDateOf(clock->At(SystemNow()).wall);
}

std::variant<CalendarDate, std::string> TodayAtPlace(const Arguments& args, UtcSeconds now) {
  const std::variant<PlaceRequest, std::string> read = ReadPlaceOptions(args);
  if (const std::string* error = std::get_if<std::string>(&read)) return *error;
  const std::optional<std::string>& zone = std::get<PlaceRequest>(read).zone;
  std::string error;
  const std::optional<CubanClock> clock =
      CubanClock::FromSystemDatabase(zone.value_or(std::string(kCubanZoneName)), &error);
  if (!clock) return (zone ? "--zona: " : "no se sabe qué día es en Cuba: ") + error;
  return CalendarDateOf(clock->At(now).wall);
}

TodaySource TodayAtPlace(const Arguments& args) {
  return [&args] { return TodayAtPlace(args, SystemNow()); };
}

std::variant<CalendarDate, std::string> ReadDateArgument(std::span<const std::string> texts,
                                                         std::string_view what,
                                                         const TodaySource& today) {
  const auto notADate = [&](std::string_view text) {
    return Named(what, Quoted(text) + " no es una fecha: escriba " + std::string(kDateForms));
  };
  CalendarDate date;
  if (texts.size() == 3) {
    constexpr std::array<std::string_view, 3> kNames = {"DIA", "MES", "ANO"};
    std::array<int, 3> numbers{};
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      const std::optional<int> number = ParseWholeNumber(texts[k]);
      if (!number) return Named(what, NotWholeNumber(kNames[k], texts[k]));
      numbers[k] = *number;
    }
    date = {static_cast<std::int16_t>(numbers[0]), static_cast<std::int16_t>(numbers[1]),
            static_cast<std::int16_t>(numbers[2])};
  } else if (texts.size() == 1) {
    if (const std::optional<int> offset = WordOffset(texts[0])) {
      std::variant<CalendarDate, std::string> now = today();
      if (const std::string* error = std::get_if<std::string>(&now)) return Named(what, *error);
      const CalendarDate& d = std::get<CalendarDate>(now);
      date = CalendarDateFromDays(DaysOf(d) + *offset);
    } else if (const std::optional<CalendarDate> written = OneArgumentDate(texts[0])) {
      date = *written;
    } else {
      return notADate(texts[0]);
    }
  } else {
    return Named(what, "una fecha es " + std::string(kDateForms));
  }
  if (std::optional<std::string> refusal = DateRefusal(date)) return Named(what, *refusal);
  return date;
}

std::string NotWholeNumber(std::string_view name, std::string_view text) {
  return std::string(name) + " " + Quoted(text) +
         " no es un número entero (signo opcional y cifras, de -32768 a 32767)";
}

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
  methods = {};
  for (std::size_t at = 0; at < letters.size();) {
    // A wrong letter is named whole, even when it is not ASCII.
    const std::size_t length = Utf8CharacterLength(letters, at);
    const char letter = letters[at];
    const char upper =
        letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    const MethodDescriptor* method = length == 1 ? MethodLettered(upper) : nullptr;
    if (method == nullptr) {
      return "--metodos " + Quoted(letters) + ": " + Quoted(letters.substr(at, length)) +
             " no es un método (" + ListedLetters(" o ") + ")";
    }
    methods[MethodIndex(*method)] = true;
    at += length;
  }
  return std::nullopt;
}

std::optional<std::string> ReadMethodsAndFormat(const Arguments& args,
                                                MethodSet& methods,
                                                Format& format, std::span<const Format> formats,
                                                std::optional<std::string>& output) {
  for (const OptionUse& use : args.uses) {
    if (use.option->name == "metodos") {
      if (auto error = ReadMethods(use.values.front(), methods)) return *error;
    } else if (use.option->name == "formato") {
      if (auto error = ReadFormat(use.values.front(), format, formats)) return *error;
    }
  }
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
  if (const std::optional<int> number = ParseWholeNumber(text)) {
    if (*number < kFirstLocality || *number > kLastLocality) {
      return "LOCALIDAD " + FormatInt(*number) + " fuera de rango: ha de ser de " +
             LocalityRange();
    }
    return &LocalityNumbered(*number);
  }
  const std::vector<const Locality*> named = LocalitiesNamed(text);
  if (named.size() == 1) return named.front();
  std::string message = "LOCALIDAD " + Quoted(text);
  if (const PlaceOutsideTable* outside = named.empty() ? PlaceOutsideTableNamed(text) : nullptr) {
    return message + " no está entre las localidades (de " + LocalityRange() +
           "): dé el lugar por su longitud, como --lugar " + std::string(outside->longitude) +
           " (" + std::string(outside->capital) + ")";
  }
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

std::variant<int, std::string> ReadGivenLocalityOrPlace(const std::string* operand,
                                                        const Arguments& args,
                                                        PlaceRequest& place) {
  std::variant<PlaceRequest, std::string> read = ReadPlaceOptions(args);
  if (const std::string* error = std::get_if<std::string>(&read)) return *error;
  place = std::get<PlaceRequest>(read);
  if (operand && place.Given()) {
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
  if (std::holds_alternative<std::string>(given) || std::get<int>(given) != 0 || place.Given()) {
    return given;
  }
  const std::variant<LocalityChoice, std::string> fallback = DefaultLocality();
  if (const std::string* error = std::get_if<std::string>(&fallback)) return *error;
  place.defaultSource = std::get<LocalityChoice>(fallback).source;
  return std::get<LocalityChoice>(fallback).locality->number;
}

std::int64_t RangeDays(CalendarDate first, CalendarDate last) {
  return DaysOf(last) - DaysOf(first) + 1;
}

}  // namespace horalux::cli
