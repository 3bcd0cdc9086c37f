// The real sky's second opinion in the printed report: a note after the
// Basic Data only on the days the two disagree, the JSON field on every day,
// and --sin-efemerides to leave the model alone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/common/text_writer.h"
#include "cli/informe/informe.h"
#include "run_cli.h"

namespace horalux {
namespace {

using cli_testing::Informe;
using cli_testing::Outcome;

// Ciudad de La Habana, February 2016: the model begins "Agua de lluvia" at
// 23:55 tabulated time on the 18th, the real sky at 00:04 on the 19th.
const std::string kNote18 =
    "\nNota astronómica\n"
    "================\n"
    "El cielo real (efemérides del IAU) da a este día otro cambio de energía\n"
    "que el modelo del programa, cuyos datos quedan como están:\n"
    "No es un día de cambio de energía\n"
    "La energia es la  1  Comienzo de la Primavera\n"
    "Comienzo de la energía  2  Agua de lluvia, en tiempo tabulado:\n"
    "  según el modelo      18/02/2016 23:55\n"
    "  según el cielo real  19/02/2016 00:04\n";

TEST(SkyNote, TextShowsTheNoteOnlyOnTheDaysTheTwoDisagree) {
  struct Case {
    std::string day;
    bool note;
  };
  for (const Case& c : {Case{"17", false}, Case{"18", true}, Case{"19", true}, Case{"20", false}}) {
    SCOPED_TRACE(c.day + "/02/2016");
    const Outcome with = Informe({c.day, "2", "2016", "4"});
    const Outcome without = Informe({c.day, "2", "2016", "4", "--sin-efemerides"});
    ASSERT_EQ(with.code, 0) << with.err;
    ASSERT_EQ(without.code, 0) << without.err;
    if (!c.note) {
      // Ordinary days print exactly what they printed before.
      EXPECT_EQ(with.out, without.out);
      continue;
    }
    // The note comes right after the Basic Data, the tables after it.
    ASSERT_TRUE(with.out.starts_with(without.out)) << with.out;
    const std::string note = with.out.substr(without.out.size());
    if (c.day == "18") {
      EXPECT_EQ(note, kNote18);
    } else {
      EXPECT_NE(note.find("\nEs un día de cambio de energía\n"
                          "La energia es la  1  Comienzo de la Primavera\n"
                          "La energia es la  2  Agua de lluvia\n"),
                std::string::npos)
          << note;
    }
    const Outcome tables = Informe({c.day, "2", "2016", "4", "--metodos", "R"});
    const std::size_t noteAt = tables.out.find("\nNota astronómica\n");
    EXPECT_NE(noteAt, std::string::npos);
    EXPECT_LT(noteAt, tables.out.find("\nMetodo de las Ramas\n"));
  }
}

TEST(SkyNote, JsonCarriesTheSkysOpinionEveryDay) {
  struct Case {
    std::string day;
    bool agrees, modelChange, skyChange;
    int skyFirst, skyLast;
  };
  const Case kCases[] = {
      {"17", true, false, false, 1, 1},
      {"18", false, true, false, 1, 1},
      {"19", false, false, true, 1, 2},
      {"20", true, false, false, 2, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.day + "/02/2016");
    const Outcome outcome = Informe({c.day, "2", "2016", "4", "--formato", "json"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const nlohmann::json basic = nlohmann::json::parse(outcome.out)["basicData"];
    EXPECT_EQ(basic["changeDay"], c.modelChange);
    const nlohmann::json& sky = basic["sky"];
    EXPECT_EQ(sky["agrees"], c.agrees);
    EXPECT_EQ(sky["changeDay"], c.skyChange);
    EXPECT_EQ(sky["firstTerm"]["number"], c.skyFirst);
    EXPECT_EQ(sky["lastTerm"]["number"], c.skyLast);
    EXPECT_EQ(sky["lessCertain"], false);
    if (c.agrees) {
      EXPECT_FALSE(sky.contains("term"));
      continue;
    }
    EXPECT_EQ(sky["term"]["name"], "Agua de lluvia");
    EXPECT_EQ(sky["modelTabulated"], "2016-02-18T23:55");
    EXPECT_EQ(sky["accurateTabulated"], "2016-02-19T00:04");
  }
  const Outcome off = Informe({"18", "2", "2016", "4", "--formato", "json", "--sin-efemerides"});
  ASSERT_EQ(off.code, 0) << off.err;
  EXPECT_FALSE(nlohmann::json::parse(off.out)["basicData"].contains("sky"));
}

TEST(SkyNote, ALocalityWhoseDayHoldsBothInstantsHasNoNote) {
  // Guantanamo (0 min): both beginnings fall early on the 19th.
  const Outcome outcome = Informe({"19", "2", "2016", "15", "--formato", "json"});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const nlohmann::json basic = nlohmann::json::parse(outcome.out)["basicData"];
  EXPECT_TRUE(basic["changeDay"]);
  EXPECT_TRUE(basic["sky"]["agrees"]);
}

TEST(SkyNote, FarYearsSayTheSkysInstantIsLessCertain) {
  cli::Day day;
  day.place = cli::LocalityPlace(4);
  day.basic.correction = 29;
  SkyOpinion sky;
  sky.agrees = false;
  sky.firstTerm = 1;
  sky.lastTerm = 2;
  sky.changeDay = true;
  sky.element = 3;
  sky.lessCertain = true;
  sky.modelInstant = 2817000.2;
  sky.accurateInstant = 2817000.21;
  day.sky = sky;
  const std::optional<cli::Block> note = cli::SkyNoteBlock(day);
  ASSERT_TRUE(note);
  EXPECT_EQ(note->lines.back(),
            "reloj (ΔT) se extrapola: el instante del cielo real es menos seguro.");
  day.sky->lessCertain = false;
  EXPECT_NE(cli::SkyNoteBlock(day)->lines.back(), note->lines.back());
  day.sky->agrees = true;
  EXPECT_FALSE(cli::SkyNoteBlock(day));
}

}  // namespace
}  // namespace horalux
