// informe --hasta: many days in one run must say, day for day, what one run
// per day says; and the ranges it refuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/time_zone.h"
#include "cli/informe/informe.h"
#include "cli/informe/informe_arguments.h"
#include "run_cli.h"

namespace horalux::cli {
namespace {

using cli_testing::Informe;
using cli_testing::Outcome;

std::string DateText(const CivilDateTime& d) {
  return (d.day < 10 ? "0" : "") + std::to_string(d.day) + "/" + (d.month < 10 ? "0" : "") +
         std::to_string(d.month) + "/" + std::to_string(d.year);
}

// 5 December 2025 to 13 January 2026: forty days over a new year, the
// winter solstice and the beginning of Frio ligero, with every table and two
// intergeneration branches.
constexpr int kRangeDays = 40;
const std::vector<std::string> kOptions = {"--metodos", "RTFL", "--intergeneracion", "3", "12"};

std::vector<CivilDateTime> RangeDates() {
  std::vector<CivilDateTime> dates;
  for (int k = 0; k < kRangeDays; ++k)
    dates.push_back(CivilFromDays(DaysFromCivil(2025, 12, 5) + k));
  return dates;
}

std::vector<std::string> Single(const CivilDateTime& d, std::vector<std::string> extra = {}) {
  std::vector<std::string> args{std::to_string(d.day), std::to_string(d.month),
                                std::to_string(d.year), "1"};
  args.insert(args.end(), kOptions.begin(), kOptions.end());
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

TEST(InformeRange, TextIsTheSingleReportsEachUnderItsDate) {
  std::vector<std::string> args = Single(RangeDates().front(), {"--hasta", "13", "1", "2026"});
  const Outcome range = Informe(args);
  ASSERT_EQ(range.code, 0) << range.err;
  EXPECT_EQ(range.err, "");
  std::string expected;
  bool first = true;
  for (const CivilDateTime& d : RangeDates()) {
    const Outcome single = Informe(Single(d));
    ASSERT_EQ(single.code, 0) << single.err;
    const std::string heading = "Día " + DateText(d);
    if (!first) expected += "\n";
    expected += heading + "\n" + std::string(heading.size() - 1, '#') + "\n\n" + single.out;
    first = false;
  }
  EXPECT_EQ(range.out, expected);
  // The range really spans the change days and the new year.
  EXPECT_NE(range.out.find("Día 01/01/2026\n"), std::string::npos);
  EXPECT_NE(range.out.find("Es un día de cambio de energía"), std::string::npos);
}

TEST(InformeRange, JsonLinesAreTheSingleObjects) {
  const Outcome range =
      Informe(Single(RangeDates().front(), {"--hasta", "13", "1", "2026", "--formato", "json"}));
  ASSERT_EQ(range.code, 0) << range.err;
  std::istringstream lines(range.out);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kRangeDays));
  EXPECT_TRUE(range.out.ends_with("}\n"));
  for (std::size_t k = 0; k < all.size(); ++k) {
    const CivilDateTime d = RangeDates()[k];
    const Outcome single = Informe(Single(d, {"--formato", "json"}));
    ASSERT_EQ(single.code, 0) << single.err;
    // Each line is one whole object: the single report, unindented.
    EXPECT_EQ(nlohmann::ordered_json::parse(all[k]), nlohmann::ordered_json::parse(single.out))
        << DateText(d);
    EXPECT_EQ(all[k], nlohmann::ordered_json::parse(single.out).dump()) << DateText(d);
  }
}

TEST(InformeRange, OneDayRangeAndWithoutTheSky) {
  const Outcome one =
      Informe({"29", "2", "2028", "15", "--hasta", "29", "2", "2028", "--sin-efemerides"});
  ASSERT_EQ(one.code, 0) << one.err;
  const Outcome single = Informe({"29", "2", "2028", "15", "--sin-efemerides"});
  EXPECT_EQ(one.out, "Día 29/02/2028\n##############\n\n" + single.out);
}

TEST(InformeRange, WrongRangesAreOneLineWithStatus64) {
  // From 1 January 2000, 3660 days end on 7 January 2010.
  const CivilDateTime last = CivilFromDays(DaysFromCivil(2000, 1, 1) + kMaxRangeDays - 1);
  ASSERT_EQ(last, (CivilDateTime{2010, 1, 7, 0, 0, 0}));
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"5", "1", "2026", "4", "--hasta", "4", "1", "2026"},
       "horalux informe: --hasta 04/01/2026 es anterior a la fecha 05/01/2026: el intervalo va de "
       "la fecha al día de --hasta\n"},
      {{"1", "1", "2000", "4", "--hasta", "8", "1", "2010"},
       "horalux informe: el intervalo de --hasta tiene 3661 días: como mucho 3660\n"},
      {{"1", "1", "1990", "4", "--hasta", "1", "1", "2026"},
       "horalux informe: el intervalo de --hasta tiene 13150 días: como mucho 3660\n"},
      {{"31", "2", "2026", "4", "--hasta", "5", "3", "2026"},
       "horalux informe: no existe el 31/02/2026: febrero de 2026 tiene 28 días\n"},
      {{"1", "2", "2026", "4", "--hasta", "1", "13", "2026"},
       "horalux informe: --hasta: no existe el 01/13/2026: el mes ha de ser de 1 a 12\n"},
      {{"1", "2", "2026", "4", "--hasta", "30", "12", "1863"},
       "horalux informe: --hasta: el 30/12/1863 es anterior al 31/12/1863, el primer día\n"},
      {{"1", "2", "2026", "4", "--hasta", "x", "2", "2026"},
       "horalux informe: --hasta: DÍA «x» no es un número entero (signo opcional y cifras, de "
       "-32768 a 32767)\n"},
      {{"1", "2", "2026", "4", "--hasta", "5", "2"},
       "horalux informe: --hasta necesita una fecha: D M A, D/M/A, D-M-A, A-M-D, hoy, mañana o "
       "ayer\n"},
  };
  for (const auto& [args, message] : cases) {
    const Outcome outcome = Informe(args);
    EXPECT_EQ(outcome.code, kUsageError) << message;
    EXPECT_EQ(outcome.out, "") << message;
    EXPECT_EQ(outcome.err, message);
  }
  // The longest range is taken (read only: writing ten years is slow here).
  std::vector<std::string> words{"informe", "1", "1", "2000", "4", "--hasta", "7", "1", "2010"};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const Parsed parsed = ParseArguments(kInforme, static_cast<int>(words.size()), argv.data());
  ASSERT_FALSE(parsed.error);
  const std::variant<Request, std::string> request = ReadInformeRequest(parsed.args);
  ASSERT_TRUE(std::holds_alternative<Request>(request)) << std::get<std::string>(request);
  EXPECT_EQ(RangeDays(std::get<Request>(request).date, *std::get<Request>(request).until),
            kMaxRangeDays);
}

TEST(InformeRange, AYearThatDoesNotSettleWritesNothing) {
  // 7697 is a year the interpolation does not settle: the range reaches it
  // from 7696, which settles, and nothing of 7696 is written either.
  const Outcome outcome = Informe({"30", "12", "7696", "4", "--hasta", "2", "1", "7697"});
  EXPECT_EQ(outcome.code, kUnsettledYear);
  EXPECT_EQ(outcome.out, "");
  EXPECT_NE(outcome.err.find("7697"), std::string::npos) << outcome.err;
  EXPECT_EQ(Informe({"30", "12", "7696", "4"}).code, 0);
}

}  // namespace
}  // namespace horalux::cli
