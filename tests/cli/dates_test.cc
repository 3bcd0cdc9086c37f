// Dates as the command line reads them: the same refusal of a day the
// calendar has not in every subcommand, and the one-argument forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/wall_moment.h"
#include "cli/common/argument_readers.h"
#include "run_cli.h"

namespace horalux {
namespace {

using cli_testing::Outcome;
using cli_testing::RunCli;

struct Impossible {
  std::vector<std::string> numbers;  // D M A
  std::string refusal;
};

const std::vector<Impossible>& ImpossibleDates() {
  static const std::vector<Impossible> dates = {
      {{"0", "1", "2026"}, "no existe el 00/01/2026: enero de 2026 tiene 31 días"},
      {{"32", "1", "2026"}, "no existe el 32/01/2026: enero de 2026 tiene 31 días"},
      {{"29", "2", "1900"}, "no existe el 29/02/1900: febrero de 1900 tiene 28 días"},
      {{"29", "2", "2023"}, "no existe el 29/02/2023: febrero de 2023 tiene 28 días"},
      {{"29", "2", "2100"}, "no existe el 29/02/2100: febrero de 2100 tiene 28 días"},
      {{"31", "4", "2026"}, "no existe el 31/04/2026: abril de 2026 tiene 30 días"},
      {{"1", "13", "2026"}, "no existe el 01/13/2026: el mes ha de ser de 1 a 12"},
      {{"1", "0", "2026"}, "no existe el 01/00/2026: el mes ha de ser de 1 a 12"},
      {{"1", "120", "2026"}, "no existe el 01/120/2026: el mes ha de ser de 1 a 12"},
      {{"99", "99", "2026"}, "no existe el 99/99/2026: el mes ha de ser de 1 a 12"},
  };
  return dates;
}

// Every place a date is read, with the date's words put in.
// `start`: the first day of informe's range up to the date.
std::vector<std::pair<std::vector<std::string>, std::string>> Uses(
    const std::vector<std::string>& date,
    const std::vector<std::string>& start = {"1", "1", "2000"}) {
  const auto with = [&](std::vector<std::string> before, std::vector<std::string> after) {
    before.insert(before.end(), date.begin(), date.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
  };
  return {
      {with({"informe"}, {"4"}), ""},
      {with({"informe", start[0], start[1], start[2], "4", "--hasta"}, {}), "--hasta: "},
      {with({"ahora", "4", "--fecha"}, {"--hora", "12:00"}), "--fecha: "},
      {with({"cuando", "Lu7", "4", "--desde"}, {"--hora", "12:00"}), "--desde: "},
  };
}

TEST(Dates, ADayTheCalendarHasNotIsRefusedByEverySubcommandInOneLine) {
  for (const Impossible& date : ImpossibleDates()) {
    const std::string slashed = date.numbers[0] + "/" + date.numbers[1] + "/" + date.numbers[2];
    for (const std::vector<std::string>& written :
         {date.numbers, std::vector<std::string>{slashed}}) {
      for (const auto& [args, what] : Uses(written)) {
        std::string shown;
        for (const std::string& arg : args) shown += " " + arg;
        SCOPED_TRACE(shown);
        const Outcome outcome = RunCli(args);
        EXPECT_EQ(outcome.code, cli::kUsageError);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "horalux " + args[0] + ": " + what + date.refusal + "\n");
      }
    }
  }
}

TEST(Dates, LeapDaysOfLeapYearsAreTaken) {
  for (const char* year : {"2000", "2024"}) {
    for (const auto& [args, what] : Uses({"29", "2", year}, {"28", "2", year})) {
      SCOPED_TRACE(args[0] + " " + what + year);
      const Outcome outcome = RunCli(args);
      EXPECT_EQ(outcome.code, 0) << outcome.err;
      EXPECT_NE(outcome.out, "");
    }
  }
}

TEST(Dates, OneArgumentFormsAndWordsReadTheSameDay) {
  const cli::TodaySource today = [] {
    return std::variant<CalendarDate, std::string>(CalendarDate{31, 12, 2026});
  };
  struct Case {
    const char* written;
    CalendarDate date;
  };
  for (const Case& c :
       {Case{"25/12/2026", {25, 12, 2026}}, Case{"25-12-2026", {25, 12, 2026}},
        Case{"2026-12-25", {25, 12, 2026}}, Case{"5/1/1996", {5, 1, 1996}},
        Case{"05/01/1996", {5, 1, 1996}}, Case{"1996-1-5", {5, 1, 1996}},
        Case{"hoy", {31, 12, 2026}}, Case{"HOY", {31, 12, 2026}}, Case{"mañana", {1, 1, 2027}},
        Case{"MAÑANA", {1, 1, 2027}}, Case{"manana", {1, 1, 2027}}, Case{"Ayer", {30, 12, 2026}}}) {
    SCOPED_TRACE(c.written);
    const auto read = cli::ReadDateArgument(std::vector<std::string>{c.written}, "--x", today);
    ASSERT_TRUE(std::holds_alternative<CalendarDate>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<CalendarDate>(read), c.date);
  }
  for (const char* wrong : {"25.12.2026", "2026/12/25", "25/12", "25/12/2026/1", "25-12/2026", "",
                            "/12/2026", "25//2026", "1/1/99999", "+1/1/2026", "pasado"}) {
    SCOPED_TRACE(wrong);
    const auto read = cli::ReadDateArgument(std::vector<std::string>{wrong}, "--x", today);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read),
              "--x: «" + std::string(wrong) +
                  "» no es una fecha: escriba D M A, D/M/A, D-M-A, A-M-D, hoy, mañana o ayer");
  }
  // The day after the last one taken is refused as any date that does not exist.
  const cli::TodaySource last = [] {
    return std::variant<CalendarDate, std::string>(CalendarDate{30, 12, 1863});
  };
  EXPECT_EQ(std::get<std::string>(cli::ReadDateArgument(std::vector<std::string>{"hoy"}, "", last)),
            "el 30/12/1863 es anterior al 31/12/1863, el primer día");
}

// The one-argument forms at the length of each field: a day of two digits,
// a month of three, a year of five (leading zeros count); one more is no
// date. A first field of three digits or more is the year.
TEST(Dates, EachFieldOfAOneArgumentDateAtItsLength) {
  const cli::TodaySource today = [] {
    return std::variant<CalendarDate, std::string>(CalendarDate{31, 12, 2026});
  };
  const auto read = [&](const char* written) {
    return cli::ReadDateArgument(std::vector<std::string>{written}, "", today);
  };
  for (const char* taken : {"31/12/2026", "1/012/2026", "31/12/02026", "2026-012-25", "2026-12-05",
                            "02026-12-25", "05-012-02026"}) {
    SCOPED_TRACE(taken);
    const auto date = read(taken);
    EXPECT_TRUE(std::holds_alternative<CalendarDate>(date)) << std::get<std::string>(date);
  }
  for (const char* refused : {"031/12/2026", "1/0012/2026", "31/12/002026", "2026-12-025",
                              "002026-12-25", "2026-0012-25", "005-12-2026"}) {
    SCOPED_TRACE(refused);
    const auto date = read(refused);
    ASSERT_TRUE(std::holds_alternative<std::string>(date));
    EXPECT_NE(std::get<std::string>(date).find("no es una fecha"), std::string::npos)
        << std::get<std::string>(date);
  }
  EXPECT_EQ(std::get<std::string>(read("100-12-25")),
            "el 25/12/100 es anterior al 31/12/1863, el primer día");
  EXPECT_EQ(std::get<std::string>(read("99-12-25")),
            "no existe el 99/12/25: diciembre de 25 tiene 31 días");
}

TEST(Dates, EverySubcommandTakesEveryFormOfTheSameDay) {
  const std::vector<std::string> start = {"20", "12", "2026"};
  for (const auto& [three, what] : Uses({"25", "12", "2026"}, start)) {
    const Outcome expected = RunCli(three);
    ASSERT_EQ(expected.code, 0) << expected.err;
    for (const char* one : {"25/12/2026", "25-12-2026", "2026-12-25"}) {
      for (const auto& [args, same] : Uses({one}, start)) {
        if (args[0] != three[0] || same != what) continue;
        SCOPED_TRACE(args[0] + " " + what + one);
        const Outcome outcome = RunCli(args);
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        EXPECT_EQ(outcome.out, expected.out);
      }
    }
  }
  // A date option followed by operands takes one word when it is a date.
  const Outcome before = RunCli({"cuando", "--desde", "25/12/2026", "Lu7", "4", "--hora", "12:00"});
  EXPECT_EQ(before.code, 0) << before.err;
  EXPECT_EQ(before.out,
            RunCli({"cuando", "Lu7", "4", "--desde", "25", "12", "2026", "--hora", "12:00"}).out);
}

// Every reader, semana's own date too.
std::vector<std::pair<std::vector<std::string>, std::string>> AllUses(
    const std::vector<std::string>& date) {
  auto uses = Uses(date, {"20", "12", "2026"});
  std::vector<std::string> semana = {"semana"};
  semana.insert(semana.end(), date.begin(), date.end());
  semana.push_back("4");
  uses.push_back({semana, ""});
  return uses;
}

std::string Shown(const std::vector<std::string>& args) {
  std::string shown;
  for (const std::string& arg : args) shown += " " + arg;
  return shown;
}

// The month by its name or abbreviation, with or without "de", in any case,
// as several words or one: the same day as in figures, in every reader.
TEST(Dates, TheMonthByNameReadsTheSameDayEverywhere) {
  const std::vector<std::vector<std::string>> kForms = {
      {"25", "dic", "2026"},
      {"25", "diciembre", "2026"},
      {"25", "de", "diciembre", "de", "2026"},
      {"25", "De", "Diciembre", "DE", "2026"},
      {"25", "de", "dic.", "2026"},
      {"25", "DIC", "de", "2026"},
      {"25 de diciembre de 2026"},
      {"25 dic 2026"},
      {"25-dic-2026"},
      {"25/Diciembre/2026"},
  };
  const auto expected = AllUses({"25", "12", "2026"});
  for (const std::vector<std::string>& form : kForms) {
    const auto uses = AllUses(form);
    for (std::size_t k = 0; k < uses.size(); ++k) {
      SCOPED_TRACE(Shown(uses[k].first));
      const Outcome want = RunCli(expected[k].first);
      ASSERT_EQ(want.code, 0) << want.err;
      const Outcome outcome = RunCli(uses[k].first);
      EXPECT_EQ(outcome.code, 0) << outcome.err;
      EXPECT_EQ(outcome.out, want.out);
    }
  }
  // Each month's names, September's four.
  const cli::TodaySource today = [] {
    return std::variant<CalendarDate, std::string>(CalendarDate{31, 12, 2026});
  };
  const std::vector<std::pair<std::vector<const char*>, int>> kMonths = {
      {{"enero", "ene"}, 1},
      {{"febrero", "feb"}, 2},
      {{"marzo", "mar"}, 3},
      {{"abril", "abr"}, 4},
      {{"mayo", "may"}, 5},
      {{"junio", "jun"}, 6},
      {{"julio", "jul"}, 7},
      {{"agosto", "ago"}, 8},
      {{"septiembre", "setiembre", "sep", "sept", "set"}, 9},
      {{"octubre", "oct"}, 10},
      {{"noviembre", "nov"}, 11},
      {{"diciembre", "dic"}, 12},
  };
  for (const auto& [names, month] : kMonths) {
    for (const char* name : names) {
      const auto read =
          cli::ReadDateArgument(std::vector<std::string>{"1", name, "2027"}, "", today);
      ASSERT_TRUE(std::holds_alternative<CalendarDate>(read)) << name;
      EXPECT_EQ(std::get<CalendarDate>(read),
                (CalendarDate{1, static_cast<std::int16_t>(month), 2027}))
          << name;
    }
  }
  // A word that is no month; a date in words that lacks its year.
  EXPECT_EQ(RunCli({"informe", "5", "xyz", "2027", "4"}).err,
            "horalux informe: MES «xyz» no es un mes: de 1 a 12, o su nombre (enero, ene, ...)\n");
  EXPECT_EQ(RunCli({"cuando", "Lu7", "4", "--desde", "5", "de", "enero"}).err,
            "horalux cuando: --desde: una fecha es D M A, D/M/A, D-M-A, A-M-D, hoy, mañana o "
            "ayer\n");
  EXPECT_EQ(RunCli({"informe", "5", "de", "enero", "de", "2027", "4", "5"}).err,
            "horalux informe: argumento de más: «5»\n");
}

// A year of two figures names no day the tables hold: refused, with the year
// of four it probably means, in every reader; where the day or month cannot
// be, that is said as before.
TEST(Dates, AYearOfTwoFiguresIsRefusedWithTheYearMeant) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> kCases = {
      {{"5", "1", "27"}, "AÑO «27»: escriba el año con sus cuatro cifras (¿2027?)"},
      {{"5/1/27"}, "AÑO «27»: escriba el año con sus cuatro cifras (¿2027?)"},
      {{"5", "ene", "27"}, "AÑO «27»: escriba el año con sus cuatro cifras (¿2027?)"},
      {{"25-12-99"}, "AÑO «99»: escriba el año con sus cuatro cifras (¿1999?)"},
      {{"1", "1", "00"}, "AÑO «00»: escriba el año con sus cuatro cifras (¿2000?)"},
      {{"1", "1", "68"}, "AÑO «68»: escriba el año con sus cuatro cifras (¿2068?)"},
      {{"1", "1", "69"}, "AÑO «69»: escriba el año con sus cuatro cifras (¿1969?)"},
      {{"29", "2", "24"}, "AÑO «24»: escriba el año con sus cuatro cifras (¿2024?)"},
      {{"29", "2", "23"}, "no existe el 29/02/23: febrero de 23 tiene 28 días"},
  };
  for (const auto& [date, refusal] : kCases) {
    for (const auto& [args, what] : AllUses(date)) {
      SCOPED_TRACE(Shown(args));
      const Outcome outcome = RunCli(args);
      EXPECT_EQ(outcome.code, cli::kUsageError);
      EXPECT_EQ(outcome.err, "horalux " + args[0] + ": " + what + refusal + "\n");
    }
  }
}

TEST(Hours, AsPeopleWriteThem) {
  const std::vector<std::pair<const char*, WallTime>> kTaken = {
      {"09:30", {9, 30}}, {"9:30", {9, 30}}, {"9", {9, 0}},       {"09", {9, 0}},
      {"9h", {9, 0}},     {"9h30", {9, 30}}, {"9H30", {9, 30}},   {"9.30", {9, 30}},
      {"21h05", {21, 5}}, {"0", {0, 0}},     {"23.59", {23, 59}},
  };
  for (const auto& [text, time] : kTaken) {
    const auto read = ReadWallTime(text);
    ASSERT_TRUE(std::holds_alternative<WallTime>(read))
        << text << ": " << std::get<std::string>(read);
    EXPECT_EQ(std::get<WallTime>(read).hour, time.hour) << text;
    EXPECT_EQ(std::get<WallTime>(read).minute, time.minute) << text;
  }
  for (const char* text : {"24", "9.3", "9h3", "9:3", "9:", "9.", "h30", ".30", "9.300", "123",
                           "9 30", "9h30m", "", "24h", "9:60", "-9"}) {
    const auto read = ReadWallTime(text);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << text;
    EXPECT_EQ(std::get<std::string>(read),
              "--hora «" + std::string(text) +
                  "» no es una hora válida: ha de ser HH:MM (o 9, 9h30, 9.30), de 00:00 a 23:59");
  }
  // On the command line, the same moment.
  for (const char* subcommand : {"ahora", "cuando"}) {
    std::vector<std::string> args = {subcommand, "4", "--fecha", "15", "7", "2026", "--hora"};
    if (std::string(subcommand) == "cuando")
      args = {"cuando", "Lu7", "4", "--desde", "15", "7", "2026", "--hora"};
    std::vector<std::string> written = args, plain = args;
    written.push_back("9h30");
    plain.push_back("09:30");
    const Outcome outcome = RunCli(written);
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.out, RunCli(plain).out) << subcommand;
  }
}

TEST(FormatNames, AreReadInAnyCase) {
  struct Case {
    std::vector<std::string> args;
    std::string format, written;
  };
  for (const Case& c :
       {Case{{"informe", "1", "1", "2026", "4"}, "json", "JSON"},
        Case{{"informe", "1", "1", "2026", "4"}, "texto", "Texto"},
        Case{{"ahora", "4", "--fecha", "1/1/2026", "--hora", "10:00"}, "json", "Json"},
        Case{{"cuando", "Lu7", "4", "--desde", "1/1/2026", "--hora", "10:00"}, "json", "jSoN"},
        Case{{"calendario", "2026", "4", "--sin-efemerides"}, "json", "JSON"}}) {
    SCOPED_TRACE(c.args[0] + " " + c.written);
    std::vector<std::string> lower = c.args, other = c.args;
    lower.insert(lower.end(), {"--formato", c.format});
    other.insert(other.end(), {"--formato=" + c.written});
    const Outcome expected = RunCli(lower);
    ASSERT_EQ(expected.code, 0) << expected.err;
    const Outcome outcome = RunCli(other);
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.out, expected.out);
  }
  // The iCalendar differs only in its stamp; its head is enough.
  const Outcome ics = RunCli({"calendario", "2026", "4", "--formato", "ICS"});
  EXPECT_EQ(ics.code, 0) << ics.err;
  EXPECT_TRUE(ics.out.starts_with("BEGIN:VCALENDAR\r\n")) << ics.out.substr(0, 40);
  EXPECT_EQ(RunCli({"calendario", "2026", "4", "--formato", "XML"}).err,
            "horalux calendario: --formato «XML» no válido: ha de ser texto, json o ics\n");
}

}  // namespace
}  // namespace horalux
