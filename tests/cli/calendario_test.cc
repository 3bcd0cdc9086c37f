// The year's energies: calendario against informe's change days day by day,
// the iCalendar file read back with libical, the text and JSON forms, and
// refused arguments.
#include "cli/calendario/calendario.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/informe/informe.h"
#include "report/solar_term_of_date.h"
#include "run_cli.h"
#include "solar/solar_terms.h"

namespace horalux::cli {
namespace {

using cli_testing::Outcome;
using cli_testing::RunCli;

using nlohmann::json;

using ChangeDays = std::map<std::tuple<int, int, int>, int>;  // (year, month, day) -> new term

ChangeDays FromCalendario(int year, int locality) {
  const Outcome outcome =
      RunCli({"calendario", std::to_string(year), std::to_string(locality), "--formato", "json"});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  ChangeDays days;
  const json document = json::parse(outcome.out);
  for (const json& term : document["terms"]) {
    const json& d = term["changeDay"];
    days[{d["year"].get<int>(), d["month"].get<int>(), d["day"].get<int>()}] =
        term["number"].get<int>();
  }
  return days;
}

// Every day of the year through informe, one run a day.
ChangeDays FromInforme(int year, int locality) {
  ChangeDays days;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= DaysInMonth(year, month); ++day) {
      const Outcome outcome =
          RunCli({"informe", std::to_string(day), std::to_string(month), std::to_string(year),
                  std::to_string(locality), "--sin-efemerides", "--formato", "json"});
      EXPECT_EQ(outcome.code, 0) << outcome.err;
      const json basic = json::parse(outcome.out)["basicData"];
      if (basic["changeDay"]) days[{year, month, day}] = basic["lastTerm"]["number"].get<int>();
    }
  }
  return days;
}

TEST(Calendario, ChangeDaysAreInformesDayByDay) {
  // δt 0 and 35, in a common year and a leap year.
  for (const auto& [year, locality] :
       std::vector<std::pair<int, int>>{{2026, 15}, {2026, 1}, {1996, 15}, {1996, 1}}) {
    const ChangeDays calendario = FromCalendario(year, locality);
    EXPECT_EQ(calendario.size(), 24u) << year << " " << locality;
    EXPECT_EQ(calendario, FromInforme(year, locality)) << year << " " << locality;
  }
}

TEST(Calendario, TheLocalityMovesAChangeDayAcrossMidnight) {
  // A term whose instant lies less than 35 minutes after a local midnight
  // at δt 0 belongs to the day before at δt 35: find one in the years'
  // tables and see calendario follow it.
  bool found = false;
  for (int year = 1990; year <= 2030 && !found; ++year) {
    const std::optional<SolarTermTable> table = SolarTermsInMemory(year);
    ASSERT_TRUE(table);
    for (int e = 0; e < 24 && !found; ++e) {
      const double local = (*table)[static_cast<std::size_t>(e)] - LocalDayShift(0);
      const double sinceMidnight = (local + 0.5) - std::floor(local + 0.5);
      if (sinceMidnight * 1440 < 1 || sinceMidnight * 1440 > 34) continue;
      found = true;
      const json at0 =
          json::parse(RunCli({"calendario", std::to_string(year), "15", "--formato", "json"}).out);
      const json at35 =
          json::parse(RunCli({"calendario", std::to_string(year), "1", "--formato", "json"}).out);
      const json& d0 = at0["terms"][static_cast<std::size_t>(e)]["changeDay"];
      const json& d35 = at35["terms"][static_cast<std::size_t>(e)]["changeDay"];
      const std::int64_t day0 = DaysFromCivil(d0["year"], d0["month"], d0["day"]);
      const std::int64_t day35 = DaysFromCivil(d35["year"], d35["month"], d35["day"]);
      EXPECT_EQ(day0 - day35, 1) << year << " element " << e;
    }
  }
  EXPECT_TRUE(found);
}

TEST(Calendario, IcsReadsBackWithTwentyFourEvents) {
  const Outcome ics = RunCli({"calendario", "2026", "4", "--formato", "ics"});
  ASSERT_EQ(ics.code, 0) << ics.err;
  EXPECT_TRUE(ics.out.starts_with("BEGIN:VCALENDAR\r\n")) << ics.out.substr(0, 40);
  EXPECT_TRUE(ics.out.ends_with("END:VCALENDAR\r\n"));
  const json parsed = json::parse(RunCli({"calendario", "2026", "4", "--formato", "json"}).out);
  const json terms = parsed["terms"];
  // The calendar's name says the year and the locality.
  EXPECT_NE(ics.out.find("\r\nX-WR-CALNAME:Energías de 2026 - 4 Ciudad de La Habana\r\n"),
            std::string::npos);

  icalcomponent* calendar = icalparser_parse_string(ics.out.c_str());
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
  EXPECT_STREQ(
      icalproperty_get_version(icalcomponent_get_first_property(calendar, ICAL_VERSION_PROPERTY)),
      "2.0");
  EXPECT_EQ(icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT), 24);
  std::size_t k = 0;
  for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       event != nullptr;
       event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT), ++k) {
    ASSERT_LT(k, terms.size());
    const json& term = terms[k];
    EXPECT_EQ(std::string(icalcomponent_get_summary(event)),
              "Energía " + std::to_string(term["number"].get<int>()) + ": " +
                  term["name"].get<std::string>() + " (" +
                  std::to_string(parsed["locality"]["number"].get<int>()) + " " +
                  parsed["locality"]["name"].get<std::string>() + ")");
    const icaltimetype start = icalcomponent_get_dtstart(event);
    EXPECT_TRUE(start.is_date);
    EXPECT_EQ(start.year, term["changeDay"]["year"]);
    EXPECT_EQ(start.month, term["changeDay"]["month"]);
    EXPECT_EQ(start.day, term["changeDay"]["day"]);
    const icaltimetype end = icalcomponent_get_dtend(event);
    EXPECT_EQ(icaltime_compare_date_only(end, start), 1);
    const std::string description = icalcomponent_get_description(event);
    // "2026-01-05T02:48" is written "05/01/2026 02:48".
    const auto clock = [](const std::string& iso) {
      return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4) + " " +
             iso.substr(11, 5);
    };
    EXPECT_NE(description.find(clock(term["tabulatedTime"]) + " en hora tabulada"),
              std::string::npos)
        << description;
    EXPECT_NE(
        description.find(clock(term["standardTime"]) + " en hora estándar de la zona (UTC-5)"),
        std::string::npos)
        << description;
    EXPECT_NE(description.find("Ciudad de La Habana"), std::string::npos) << description;
    EXPECT_NE(icalcomponent_get_uid(event), nullptr);
  }
  EXPECT_EQ(k, 24u);
  icalcomponent_free(calendar);
}

TEST(Calendario, TextAndJsonNameTheTermsOfTheTable) {
  // The model's table alone: the real sky's lines are calendario_sky_test's.
  const Outcome text = RunCli({"calendario", "2026", "1", "--sin-efemerides"});
  ASSERT_EQ(text.code, 0) << text.err;
  const std::string jsonText = RunCli({"calendario", "2026", "1", "--formato", "json"}).out;
  const json j = json::parse(jsonText);
  EXPECT_EQ(j["year"], 2026);
  // Whole minutes, written as informe writes them (json compares 35 and 35.0 equal).
  EXPECT_NE(jsonText.find("\"correctionMinutes\": 35\n"), std::string::npos)
      << jsonText.substr(0, 200);
  EXPECT_EQ(j["locality"],
            (json{{"number", 1}, {"name", "Pinar del Rio"}, {"correctionMinutes", 35}}));
  ASSERT_EQ(j["terms"].size(), 24u);
  std::istringstream lines(text.out);
  std::vector<std::string> all;
  // The wall clock's lines under the terms in summer time and their note
  // aside (calendario's clock is informe_clock_zoneinfo_test's).
  std::size_t clockLines = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("       reloj UTC-4 (verano)")) {
      ++clockLines;
    } else if (!line.starts_with("reloj: ") && !line.starts_with("  en los demás términos")) {
      all.push_back(line);
    }
  }
  std::size_t summer = 0;
  for (const json& term : j["terms"]) summer += term["clock"]["daylightSaving"].get<bool>();
  EXPECT_EQ(clockLines, summer);
  ASSERT_EQ(all.size(), 27u);
  EXPECT_EQ(all[0], "Energías de 2026 - 1 Pinar del Rio (δt = 35 min.)");
  for (std::size_t k = 0; k < 24; ++k) {
    const json& term = j["terms"][k];
    // In the table's order: term 23 (element 0) first, then 24, 1, ... 22.
    const int number = static_cast<int>((k + 22) % 24 + 1);
    EXPECT_EQ(term["number"], number);
    EXPECT_EQ(term["element"], k);
    EXPECT_EQ(term["name"], kSolarTermNames[static_cast<std::size_t>(number - 1)]);
    // Tabulated time is standard time less the 35 minutes.
    const std::string s = term["standardTime"], t = term["tabulatedTime"];
    const auto minutes = [](const std::string& iso) {
      return DaysFromCivil(std::stoi(iso.substr(0, 4)), std::stoi(iso.substr(5, 2)),
                           std::stoi(iso.substr(8, 2))) *
                 1440 +
             std::stoi(iso.substr(11, 2)) * 60 + std::stoi(iso.substr(14, 2));
    };
    EXPECT_NEAR(static_cast<double>(minutes(s) - minutes(t)), 35, 1) << s << " " << t;
    const json& d = term["changeDay"];
    const std::string changeDay = (d["day"] < 10 ? "0" : "") + std::to_string(d["day"].get<int>()) +
                                  "/" + (d["month"] < 10 ? "0" : "") +
                                  std::to_string(d["month"].get<int>()) + "/2026";
    const std::string& line = all[3 + k];
    EXPECT_NE(line.find(term["name"].get<std::string>()), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(changeDay)) << line;
  }
}

// The first accepted year is computed, not only its year before refused:
// 24 terms whose change days all fall in 1864, from Frio ligero on.
TEST(Calendario, TheFirstYearIsCalculated) {
  const Outcome text = RunCli({"calendario", "1864", "4", "--sin-efemerides"});
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_TRUE(text.out.starts_with(
      "Energías de 1864 - 4 Ciudad de La Habana (δt = 29 min.)\n"
      "=======================================================\n"
      "  No.  Energía                   Estándar UTC-5    Tabulada          Día cambio\n"
      "   23  Frio ligero               05/01/1864 19:20  05/01/1864 18:51  05/01/1864\n"))
      << text.out;
  const Outcome json = RunCli({"calendario", "1864", "4", "--formato", "json"});
  ASSERT_EQ(json.code, 0) << json.err;
  const nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["year"], 1864);
  ASSERT_EQ(document["terms"].size(), 24u);
  for (const nlohmann::json& term : document["terms"]) {
    EXPECT_EQ(term["changeDay"]["year"], 1864) << term["name"];
  }
  EXPECT_EQ(RunCli({"calendario", "1864", "4", "--formato", "ics"}).code, 0);
}

TEST(Calendario, WrongArgumentsAreOneLine) {
  const std::vector<std::tuple<std::vector<std::string>, int, std::string>> cases = {
      {{"calendario", "1863", "4"}, 64, "AÑO 1863: el primer año es 1864"},
      {{"calendario", "x", "4"}, 64, "AÑO «x» no es un número entero"},
      {{"calendario", "2026", "16"}, 64, "LOCALIDAD 16 fuera de rango"},
      {{"calendario", "2026", "4", "--formato", "xml"},
       64,
       "«xml» no válido: ha de ser texto, json o ics"},
      {{"calendario", "7697", "4"}, 65, "no converge para el año 7697"},
  };
  for (const auto& [args, code, message] : cases) {
    const Outcome outcome = RunCli(args);
    EXPECT_EQ(outcome.code, code) << message;
    EXPECT_EQ(outcome.out, "") << message;
    EXPECT_TRUE(outcome.err.starts_with("horalux calendario: ")) << outcome.err;
    EXPECT_NE(outcome.err.find(message), std::string::npos) << outcome.err;
  }
}

}  // namespace
}  // namespace horalux::cli

namespace horalux {
namespace {

// No year past 9999 settles today; should one, its iCalendar is refused
// rather than written with a five-digit year.
TEST(Calendario, AChangeDayPastYear9999IsNoICalendar) {
  const auto calendarOf = [](int year, CalendarDate last) {
    cli::YearCalendar calendar;
    calendar.year = year;
    calendar.rows.resize(2);
    calendar.rows[0].change.changeDay = {5, 1, static_cast<std::int16_t>(year)};
    calendar.rows[1].change.changeDay = last;
    return calendar;
  };
  EXPECT_EQ(cli::IcsRefusal(calendarOf(9999, {21, 12, 9999})), std::nullopt);
  EXPECT_EQ(cli::IcsRefusal(calendarOf(9999, {31, 12, 9999})).value_or(""),
            "el año 9999 no cabe en iCalendar: RFC 5545 escribe los años con cuatro cifras, "
            "hasta 9999");
  EXPECT_NE(cli::IcsRefusal(calendarOf(10000, {21, 12, 10000})), std::nullopt);
}

}  // namespace
}  // namespace horalux
