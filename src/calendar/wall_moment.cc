// A moment as a Cuban wall clock shows it (--fecha, --desde, --hora).
#include "calendar/wall_moment.h"

#include <chrono>
#include <cstdlib>

#include "calendar/reals.h"
#include "calendar/text_forms.h"
#include "platform/quoting.h"

namespace horalux {

std::variant<WallTime, std::string> ReadWallTime(std::string_view text, std::string_view option) {
  const auto refuse = [&] {
    return std::string(option) + " " + Quoted(text) +
           " no es una hora válida: ha de ser HH:MM (o 9, 9h30, 9.30), de 00:00 a 23:59";
  };
  // The hour, one or two figures, then nothing, an "h" alone, or ":", "."
  // or "h" and two figures of minutes.
  const std::size_t mark = text.find_first_of(":.hH");
  const std::string_view hours = text.substr(0, mark);
  std::string_view minutes;
  if (mark != std::string_view::npos) {
    minutes = text.substr(mark + 1);
    const bool hAlone = (text[mark] == 'h' || text[mark] == 'H') && minutes.empty();
    if (!hAlone && minutes.size() != 2) return refuse();
  }
  if (hours.empty() || hours.size() > 2) return refuse();
  WallTime time;
  for (char c : hours) {
    if (c < '0' || c > '9') return refuse();
    time.hour = time.hour * 10 + (c - '0');
  }
  for (char c : minutes) {
    if (c < '0' || c > '9') return refuse();
    time.minute = time.minute * 10 + (c - '0');
  }
  if (time.hour > 23 || time.minute > 59) return refuse();
  return time;
}

std::variant<WallMoment, std::string> ReadWallMoment(
    std::optional<CalendarDate> date, std::string_view dateOption, std::optional<WallTime> time,
    bool secondReading, std::string_view secondOption, UtcSeconds now, const CubanClock& clock) {
  WallMoment moment;
  moment.instant = now;
  if (date || time) {
    CivilDateTime wall = clock.At(now).wall;
    if (date) {
      const CalendarDate& d = *date;
      if (std::optional<std::string> refusal = DateRefusal(d)) {
        return std::string(dateOption) + ": " + *refusal;
      }
      wall.year = d.year;
      wall.month = d.month;
      wall.day = d.day;
    }
    if (time) {
      wall.hour = time->hour;
      wall.minute = time->minute;
      wall.second = 0;
    }
    const WallTimeReading reading = clock.Read(wall);
    switch (reading.kind) {
      case WallTimeKind::kSkipped: {
        // The clock may land between minutes (12:00 -> 12:29:36 in 1925):
        // the first minute that exists is the next whole one.
        CivilDateTime firstMinute = reading.clockAfter;
        if (firstMinute.second != 0) {
          firstMinute = CivilFromSeconds(SecondsFromCivil(firstMinute) + 60 - firstMinute.second);
        }
        return "las " + ClockText(wall) + " del " + DateText(wall) + " no existen " +
               clock.Where() + ": ese día el reloj pasó de las " +
               ExactClockText(reading.clockBefore) + " a las " +
               ExactClockText(reading.clockAfter) +
               (IsSummerTime(clock.At(reading.change).offset) ? " (comienzo del horario de verano)"
                                                              : " (cambio de hora)") +
               "; dé una hora desde las " + ClockText(firstMinute);
      }
      case WallTimeKind::kRepeated:
        moment.instant = secondReading ? reading.second : reading.first;
        moment.reading = secondReading ? WallMoment::Reading::kSecond : WallMoment::Reading::kFirst;
        moment.otherReadingOffset = secondReading ? reading.firstOffset : reading.secondOffset;
        break;
      case WallTimeKind::kUnique:
        moment.instant = reading.first;
        break;
    }
  }
  if (!date && !time) {
    // The system clock inside an hour that shows twice: which time it is.
    moment.systemClock = true;
    const WallTimeReading reading = clock.Read(clock.At(now).wall);
    if (reading.kind == WallTimeKind::kRepeated) {
      const bool second = now == reading.second;
      moment.reading = second ? WallMoment::Reading::kSecond : WallMoment::Reading::kFirst;
      moment.otherReadingOffset = second ? reading.firstOffset : reading.secondOffset;
    }
    if (secondReading) {
      return std::string(secondOption) +
             " vale solo con una hora dada: sin ella se toma la del reloj del sistema";
    }
  }
  if (secondReading && moment.reading == WallMoment::Reading::kOnly) {
    return std::string(secondOption) +
           " vale solo para una hora que el reloj marca dos veces, al acabar el horario de verano";
  }
  moment.clock = clock.At(moment.instant);
  return moment;
}

std::string RepeatedTimeNote(const WallMoment& moment, std::string_view secondOption) {
  if (moment.reading == WallMoment::Reading::kOnly) return "";
  const ZoneOffset& taken = moment.clock.offset;
  const ZoneOffset& other = moment.otherReadingOffset;
  const bool second = moment.reading == WallMoment::Reading::kSecond;
  // How far the clock goes back: an hour in Cuba, half an hour in a few zones.
  const std::string step = ClockStepText(taken.utcOffsetSeconds - other.utcOffsetSeconds);
  // Where the clock goes back into a time behind the standard one (Dublin's
  // winter, Ramadan in Casablanca) no summer time ends.
  const ZoneOffset& earlier = second ? other : taken;
  const std::string why = IsSummerTime(earlier) ? " al acabar el horario de verano" : "";
  if (moment.systemClock) {
    return "Aviso: el " + DateText(moment.clock.wall) + " las " + ClockText(moment.clock.wall) +
           " se marcan dos veces (el reloj retrasa " + step + why +
           "). El "
           "reloj del sistema está en la " +
           (second ? "segunda" : "primera") + ", en " + ClockKindText(taken) + " (" +
           OffsetText(taken.utcOffsetSeconds) + ").";
  }
  return "Aviso: el " + DateText(moment.clock.wall) + " las " + ClockText(moment.clock.wall) +
         " se marcan dos veces (el reloj retrasa " + step + why +
         "). Se "
         "tomó la " +
         (second ? "segunda" : "primera") + ", en " + ClockKindText(taken) + " (" +
         OffsetText(taken.utcOffsetSeconds) + "); para la " + (second ? "primera" : "segunda") +
         ", en " + ClockKindText(other) + " (" + OffsetText(other.utcOffsetSeconds) + "), " +
         (second ? "quite" : "añada") + " " + std::string(secondOption) + ".";
}

UtcSeconds SystemNow() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace horalux
