// Point names as practitioners type them and as the tables print them.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "methods/branch_method.h"
#include "methods/fei_teng_ba_fa.h"
#include "methods/intergeneration.h"
#include "methods/ling_gui_ba_fa.h"
#include "methods/point_names.h"
#include "methods/stem_method.h"

namespace horalux {
namespace {

TEST(ReadPointName, EveryTypedFormNamesTheSamePoint) {
  struct Case {
    Point point;
    std::vector<std::string> forms;
  };
  const std::vector<Case> cases = {
      {{Meridian::kLung, 7}, {"Lu7", "lu 7", "LU07", "LU 7", " lU  07 ", "lu-7", "Lu.7", "LU007"}},
      {{Meridian::kBladder, 62}, {"B 62", "b62", "UB62", "ub 62", "BL62", "bl-62", "B062"}},
      {{Meridian::kGallbladder, 41}, {"Gall 41", "GALL41", "gall 041", "GB41", "gb 41"}},
      {{Meridian::kTripleWarmer, 5}, {"TW5", "tw 05", "TE5", "te 5"}},
      {{Meridian::kPericardium, 6}, {"P 6", "p6", "PC6", "pc 06"}},
      {{Meridian::kLiver, 3}, {"Liv 3", "LIV3", "LR3", "lr 03"}},
      {{Meridian::kLargeIntestine, 4}, {"LI 4", "li4", "Li 04"}},
      {{Meridian::kHeart, 7}, {"H 7", "h7", "HT7", "ht 07"}},
      {{Meridian::kKidney, 6}, {"K 6", "k6", "KI6", "ki 06"}},
      {{Meridian::kSpleen, 4}, {"Sp 4", "SP4", "sp 04"}},
      {{Meridian::kStomach, 36}, {"St 36", "ST36", "st036"}},
      {{Meridian::kSmallIntestine, 3}, {"SI 3", "si3", "Si 03"}},
  };
  for (const Case& c : cases) {
    for (const std::string& form : c.forms) {
      const std::optional<Point> read = ReadPointName(form);
      ASSERT_TRUE(read) << form;
      EXPECT_EQ(*read, c.point) << form;
    }
  }
}

TEST(ReadPointName, RefusesWhatNamesNoPoint) {
  for (std::string_view typed :
       {"", "7", "Lu", "Lu 0", "Lu 12", "H 10", "B 68", "Gall 45", "XY 3", "L 7", "LUNG 7", "7 Lu",
        "Lu 7a", "Lu 7 2x", "Lu,7", "Lu 1234", "Lú 7"}) {
    EXPECT_FALSE(ReadPointName(typed)) << typed;
  }
  // The last point of a meridian is one.
  EXPECT_TRUE(ReadPointName("B 67"));
  EXPECT_TRUE(ReadPointName("Gall 44"));
}

// Every meridian's range, from the WHO standard point counts: its last point
// is read, the number after it is not, and the list of accepted forms says
// the range.
TEST(ReadPointName, EveryMeridianEndsAtItsLastPoint) {
  const std::vector<std::pair<std::string, int>> counts = {
      {"LU", 11}, {"LI", 20}, {"ST", 45}, {"SP", 21}, {"HT", 9},  {"SI", 19},
      {"BL", 67}, {"KI", 27}, {"PC", 9},  {"TE", 23}, {"GB", 44}, {"LR", 14},
  };
  // A heading, a line per meridian, the note on P and H.
  const std::vector<std::string> forms = AcceptedPointForms();
  ASSERT_EQ(forms.size(), counts.size() + 2);
  for (std::size_t k = 0; k < counts.size(); ++k) {
    const auto& [code, last] = counts[k];
    SCOPED_TRACE(code);
    const std::optional<Point> first = ReadPointName(code + "1");
    const std::optional<Point> end = ReadPointName(code + std::to_string(last));
    ASSERT_TRUE(first);
    ASSERT_TRUE(end);
    EXPECT_EQ(PointCode(*first), code + "1");
    EXPECT_EQ(PointCode(*end), code + std::to_string(last));
    EXPECT_FALSE(ReadPointName(code + std::to_string(last + 1)));
    EXPECT_FALSE(ReadPointName(code + "0"));
    EXPECT_TRUE(forms[k + 1].starts_with(code + " ")) << forms[k + 1];
    EXPECT_TRUE(forms[k + 1].ends_with(" (1-" + std::to_string(last) + ")")) << forms[k + 1];
  }
}

TEST(PointsInText, ReadsMarksAndJoinedNumbers) {
  struct Case {
    std::string_view text;
    std::vector<std::pair<std::string, PointMark>> mentions;
  };
  const PointMark plain = PointMark::kPlain;
  const PointMark paren = PointMark::kParentheses;
  const PointMark angle = PointMark::kAngleBrackets;
  const std::vector<Case> cases = {
      {"               ", {}},
      {"Gall 38 ", {{"GB38", plain}}},
      {"H 7 (K 3, P 7) ", {{"HT7", plain}, {"KI3", paren}, {"PC7", paren}}},
      {"SI 3 (B 64,TW4)", {{"SI3", plain}, {"BL64", paren}, {"TE4", paren}}},
      {"SI 3(B64,TW4)", {{"SI3", plain}, {"BL64", paren}, {"TE4", paren}}},
      {"St 43 (Gall40)", {{"ST43", plain}, {"GB40", paren}}},
      {"< P 9>     ", {{"PC9", angle}}},
      {"<TW10>     ", {{"TE10", angle}}},
      {"UB62                  ", {{"BL62", plain}}},
      {"GB41", {{"GB41", plain}}},
  };
  for (const Case& c : cases) {
    const std::vector<PointMention> mentions = PointsInText(c.text);
    ASSERT_EQ(mentions.size(), c.mentions.size()) << c.text;
    for (std::size_t i = 0; i < mentions.size(); ++i) {
      EXPECT_EQ(PointCode(mentions[i].point), c.mentions[i].first) << c.text;
      EXPECT_EQ(mentions[i].mark, c.mentions[i].second) << c.text;
    }
  }
}

// Every abbreviation the tables print must be in the synonym table: a cell
// that names a point which the reading drops would hide that point from the
// search. Counted by the runs of digits, one per point.
TEST(PointsInText, EveryTableCellIsReadWhole) {
  std::set<std::string> cells;
  for (const BranchMethodRow& row : BranchMethodRows()) {
    cells.emplace(row.motherPoint);
    cells.emplace(row.sonPoint);
  }
  for (int p = 1; p <= 60; ++p) {
    cells.emplace(FirstHalfPoint(p));
    cells.emplace(SecondHalfPoint(p));
  }
  for (int stem = 1; stem <= 10; ++stem) cells.emplace(FeiTengPoint(stem));
  for (int stem = 1; stem <= 10; stem += 1) {
    for (int branch = 1; branch <= 12; ++branch) {
      const std::string pair(ReadLingGui(branch, stem, 1, 1).pair);
      cells.insert(pair.substr(0, 22));
      cells.insert(pair.substr(22));
    }
  }
  for (int w = 1; w <= 120; ++w) {
    for (std::string_view point : IntergenerationGroupOf(w).points) cells.emplace(point);
  }
  for (const std::string& cell : cells) {
    std::size_t numbers = 0;
    for (std::size_t i = 0; i < cell.size(); ++i) {
      if (std::isdigit(static_cast<unsigned char>(cell[i])) &&
          (i == 0 || !std::isdigit(static_cast<unsigned char>(cell[i - 1])))) {
        ++numbers;
      }
    }
    const std::vector<PointMention> mentions = PointsInText(cell);
    EXPECT_EQ(mentions.size(), numbers) << "«" << cell << "»";
    for (const PointMention& mention : mentions) {
      EXPECT_LE(mention.point.number, SynonymsOf(mention.point.meridian).pointCount) << cell;
    }
  }
}

TEST(PointMarkNote, ExplainsTheTwoMarksWithTheStemTableNotes) {
  const std::vector<std::string> lines = StemMethodLines({1, 1, 2000});
  auto trimmed = [](std::string text) { return text.substr(text.find_first_not_of(' ')); };
  EXPECT_EQ(PointMarkNote(PointMark::kParentheses), trimmed(lines[lines.size() - 2]));
  EXPECT_EQ(PointMarkNote(PointMark::kAngleBrackets), trimmed(lines[lines.size() - 1]));
  EXPECT_EQ(PointMarkNote(PointMark::kPlain), "");
}

TEST(AcceptedPointForms, ListsEveryCodeAndAbbreviation) {
  // Every word of the meridian lines, without commas, brackets or the star.
  std::set<std::string> forms;
  for (const std::string& line : AcceptedPointForms()) {
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      std::erase_if(word, [](char c) { return c == ',' || c == '(' || c == ')' || c == '*'; });
      forms.insert(word);
    }
  }
  for (std::string_view form :
       {"LU", "LI",   "ST",  "SP",     "HT",       "SI",     "BL",    "KI",     "PC", "TE",
        "GB", "LR",   "Lu",  "St",     "Sp",       "H",      "B",     "UB",     "K",  "P",
        "TW", "Gall", "Liv", "IG",     "E",        "BP",     "C",     "ID",     "V",  "R",
        "MC", "TR",   "VB",  "pulmón", "vesícula", "hígado", "riñón", "maestro"}) {
    EXPECT_TRUE(forms.count(std::string(form))) << form;
  }
}

}  // namespace
}  // namespace horalux
