// The Basic Data record against the window: the whole program runs on the
// scripted terminal up to the method menu, and every field of the record the
// reports print (computed from the in-memory solar terms and the locality's
// correction) must be what the window shows, read back off the screen.
#include "report/basic_data_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "calendar/stem_branch.h"
#include "report/localities.h"
#include "shell_fixture.h"
#include "solar/solar_terms.h"

namespace horalux {
namespace {

using testing::InTempDir;
using testing::kPastLogo;
using testing::kVerify;
using testing::Session;

struct DateCase {
  const char* name;
  CalendarDate date;
  int locality;
};

const DateCase kCases[] = {
    {"31 December 1863, the first day", {31, 12, 1863}, 15},
    {"1 January 2000, Ciudad de La Habana", {1, 1, 2000}, 4},
    {"29 February 1864", {29, 2, 1864}, 1},
    {"4 February 1996, a change day", {4, 2, 1996}, 4},
    // A term begins in the first minutes of the zone day: only the largest
    // correction makes it a change day.
    {"4 May 1996, Pinar del Rio", {4, 5, 1996}, 1},
    {"4 May 1996, Guantanamo", {4, 5, 1996}, 15},
    {"15 November 2024, Sancti Spiritus", {15, 11, 2024}, 8},
};

// Window row r (1..14) of the Basic Data window as UTF-8, window columns 1 to
// `last` (screen row r + 2, columns 2 to last + 1).
// std::regex reads bytes: each non-ASCII character becomes one '~'.
std::string Ascii(std::string_view utf8) {
  std::string ascii;
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      ascii += c;
    } else if (byte >= 0xC0) {
      ascii += '~';
    }
  }
  return ascii;
}

std::string WindowRow(const TextScreen& screen, int row, int last = 78) {
  return Ascii(screen.Text(row + 2, 2, last + 1));
}

// The groups of `pattern` in `text` (group 0 the whole match), or none and
// a failure naming both.
using Groups = std::vector<std::string>;
Groups Match(const std::string& text, const char* pattern) {
  std::smatch match;
  Groups groups;
  if (std::regex_search(text, match, std::regex(pattern))) {
    for (const auto& group : match) groups.push_back(group.str());
  } else {
    ADD_FAILURE() << "«" << text << "» does not hold " << pattern;
  }
  return groups;
}

int Number(const Groups& groups, std::size_t group) {
  return group < groups.size() ? std::stoi(groups[group]) : -1;
}

std::string Text(std::string_view utf8) { return Ascii(utf8); }

class BasicDataRecordTest : public InTempDir {};

TEST_F(BasicDataRecordTest, EveryFieldIsWhatTheWindowShows) {
  for (const DateCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Session session{std::string(kPastLogo) + std::to_string(c.date.day) + "\n" +
                    std::to_string(c.date.month) + "\n" + std::to_string(c.date.year) + "\n" +
                    std::to_string(c.locality) + "\n" + kVerify};
    ASSERT_FALSE(session.Run()) << "the program ended early";
    const TextScreen& screen = session.kit.Screen();

    const std::optional<SolarTermTable> table = SolarTermsInMemory(c.date.year);
    ASSERT_TRUE(table);
    const BasicDataRecord r =
        ComputeBasicData(c.date, *table, LocalityNumbered(c.locality).minutes);

    EXPECT_EQ(r.date.day, c.date.day);
    EXPECT_EQ(r.date.month, c.date.month);
    EXPECT_EQ(r.date.year, c.date.year);
    EXPECT_EQ(r.julianDay, JulianDayOfDate(c.date, 0.0));

    auto m = Match(WindowRow(screen, 1),
                   R"(Fase del ciclo de 12 a~os = (\d+) +Fase del ciclo de 60 a~os = (\d+))");
    EXPECT_EQ(r.cycle.twelveYearPhase, Number(m, 1));
    EXPECT_EQ(r.cycle.sixtyYearPhase, Number(m, 2));

    m = Match(WindowRow(screen, 2), R"(Es el a~o de(.*?) +\(Rama= *(\d+)  Tronco= *(\d+)\))");
    if (m.size() > 3) {
      EXPECT_EQ(Text(AnimalText(r.cycle.yearBranch)), m[1]);
    }
    EXPECT_EQ(r.cycle.yearBranch, Number(m, 2));
    EXPECT_EQ(r.cycle.yearStem, Number(m, 3));

    m = Match(
        WindowRow(screen, 3),
        R"(Es el d~a  (\S+)-(\S+) d~a *(\d+) del ciclo *(\d+) +\(Rama= *(\d+)  Tronco= *(\d+)\))");
    if (m.size() > 6) {
      EXPECT_EQ(Text(BranchName(r.dayOfCycle.dayBranch)), m[1]);
      EXPECT_EQ(Text(StemName(r.dayOfCycle.dayStem)), m[2]);
    }
    EXPECT_EQ(r.dayOfCycle.dayNumber, Number(m, 3));
    EXPECT_EQ(r.dayOfCycle.cycleNumber, Number(m, 4));
    EXPECT_EQ(r.dayOfCycle.dayBranch, Number(m, 5));
    EXPECT_EQ(r.dayOfCycle.dayStem, Number(m, 6));
    EXPECT_EQ(r.dayStem, r.dayOfCycle.dayStem);

    const std::string row4 = WindowRow(screen, 4);
    EXPECT_EQ(r.term.changeDay, row4.find("Es un d~a de cambio de energ~a") != std::string::npos)
        << row4;
    m = Match(row4, R"(Fecha: *(\d+)/(\d+)/(\d+))");
    EXPECT_EQ(c.date.day, Number(m, 1));
    EXPECT_EQ(c.date.month, Number(m, 2));
    EXPECT_EQ(c.date.year, Number(m, 3));

    // The correction's note begins at column 46 of rows 5 and 6.
    m = Match(WindowRow(screen, 5, 45), R"(La energia es la *(\d+)  (.*?) *$)");
    EXPECT_EQ(r.term.firstTerm, Number(m, 1));
    if (m.size() > 2) {
      EXPECT_EQ(Text(kSolarTermNames[static_cast<std::size_t>(r.term.firstTerm - 1)]), m[2]);
    }
    const std::string row6 = WindowRow(screen, 6, 45);
    if (r.term.changeDay) {
      EXPECT_EQ(r.term.lastTerm, Number(Match(row6, R"(La energia es la *(\d+))"), 1));
    } else {
      EXPECT_EQ(row6.find("La energia"), std::string::npos) << row6;
      EXPECT_EQ(r.term.lastTerm, r.term.firstTerm);
    }

    m = Match(WindowRow(screen, 7),
              R"(Meridianos de guardia: (\S+) (\S+) (\S+) (\S+) +~t = *(\d+) min\.)");
    if (m.size() > 5) {
      const MeridianDuty& duty = r.meridians.duty;
      EXPECT_EQ(Text(duty.firstMeridian), m[1]);
      EXPECT_EQ(Text(duty.firstHours), m[2]);
      EXPECT_EQ(Text(duty.secondMeridian), m[3]);
      EXPECT_EQ(Text(duty.secondHours), m[4]);
    }
    EXPECT_EQ(r.correction, Number(m, 5));
    EXPECT_EQ(r.meridians.dayStem, r.dayStem);

    const YearEnergies& e = r.energies;
    m = Match(WindowRow(screen, 9), R"(tronco (\S+) dominante y contribuci~n (\S+) por la rama)");
    if (m.size() > 2) {
      EXPECT_EQ(Text(e.stemPolarity), m[1]);
      EXPECT_EQ(Text(e.branchPolarity), m[2]);
    }
    m = Match(WindowRow(screen, 10), R"(Es un a~o de (\S+) y de (\S+) => (.*?) *$)");
    if (m.size() > 3) {
      EXPECT_EQ(Text(ElementName(e.stemElement)), m[1]);
      EXPECT_EQ(Text(ElementName(e.branchElement)), m[2]);
      EXPECT_EQ(Text(e.verdict), m[3]);
    }
    m = Match(WindowRow(screen, 11), R"(dominante es (\S+) y el nivel eneg~tico (.*?) *$)");
    if (m.size() > 2) {
      EXPECT_EQ(Text(e.climate), m[1]);
      EXPECT_EQ(Text(e.energyLevel), m[2]);
    }
  }
}

}  // namespace
}  // namespace horalux
