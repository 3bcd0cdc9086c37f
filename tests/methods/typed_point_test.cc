// Points as practitioners write them: accepted and refused forms with the
// reading taken, and the pinyin names of every point the tables show. The
// names are copied from the WHO Standard Acupuncture Point Locations in the
// Western Pacific Region (WHO, 2008), written out here, not from the sources.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "methods/point_names.h"

namespace horalux {
namespace {

std::string Shown(const std::optional<TypedPoint>& typed) {
  if (!typed) return "refused";
  static const char* kReadings[] = {"code", "tables", "spanish", "name", "pinyin"};
  return PointCode(typed->point) + " " + kReadings[static_cast<int>(typed->reading)] +
         (typed->spanishMeaning ? " note" : "");
}

TEST(TypedPoint, FormsWithTheReadingTaken) {
  struct Case {
    const char* typed;
    const char* read;
  };
  const Case kCases[] = {
      // The forms read before: WHO codes and the tables' abbreviations.
      {"LU7", "LU7 code"},
      {"lu 7", "LU7 code"},
      {"LU07", "LU7 code"},
      {"Lu7", "LU7 code"},
      {"Gall 41", "GB41 tables"},
      {"GB41", "GB41 code"},
      {"UB62", "BL62 tables"},
      {"TW 4", "TE4 tables"},
      {"Liv3", "LR3 tables"},
      {"K 6", "KI6 tables"},
      // The Spanish abbreviations.
      {"IG 4", "LI4 spanish"},
      {"ig4", "LI4 spanish"},
      {"VB41", "GB41 spanish"},
      {"E36", "ST36 spanish"},
      {"BP6", "SP6 spanish"},
      {"MC6", "PC6 spanish"},
      {"PC6", "PC6 code"},
      {"R6", "KI6 spanish"},
      {"C7", "HT7 spanish"},
      {"V62", "BL62 spanish"},
      {"ID 3", "SI3 spanish"},
      {"TR5", "TE5 spanish"},
      {"vb-41", "GB41 spanish"},
      // Two meanings: the tables' is kept and said.
      {"P7", "PC7 tables note"},
      {"p 6", "PC6 tables note"},
      {"H3", "HT3 tables note"},
      {"H 7", "HT7 tables note"},
      // The meridians' names, with or without accents and articles.
      {"pulmón 7", "LU7 name"},
      {"Pulmon 7", "LU7 name"},
      {"el pulmón 7", "LU7 name"},
      {"vesícula 41", "GB41 name"},
      {"vesicula biliar 41", "GB41 name"},
      {"la Vesícula Biliar 41", "GB41 name"},
      {"hígado 3", "LR3 name"},
      {"intestino grueso 4", "LI4 name"},
      {"estómago 36", "ST36 name"},
      {"bazo-páncreas 6", "SP6 name"},
      {"bazo 6", "SP6 name"},
      {"corazón 7", "HT7 name"},
      {"riñón 6", "KI6 name"},
      {"maestro del corazón 6", "PC6 name"},
      {"triple recalentador 5", "TE5 name"},
      {"vejiga 62", "BL62 name"},
      // Pinyin names, case and tone marks aside.
      {"Hegu", "LI4 pinyin"},
      {"hegu", "LI4 pinyin"},
      {"Lieque", "LU7 pinyin"},
      {"Zu San Li", "ST36 pinyin"},
      {"zúsānlǐ", "ST36 pinyin"},
      {"Weizhong", "BL40 pinyin"},
      // Refused: no number, a number past the meridian, unknown letters.
      {"", "refused"},
      {"Lu", "refused"},
      {"7", "refused"},
      {"Lu 12", "refused"},
      {"IG 21", "refused"},
      {"VB 45", "refused"},
      {"Xy 3", "refused"},
      {"7 Lu", "refused"},
      {"Lu7a", "refused"},
      {"pulmones 7", "refused"},
      {"Hegux", "refused"},
      {"Sanyinjiao", "refused"},  // SP6: no table shows it
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Shown(ReadTypedPoint(c.typed)), c.read) << "«" << c.typed << "»";
  }
}

// The tables count the bladder as the older books did: their B 36-49 are the
// WHO standard's BL41-54 (Fufen .. Zhibian), their B 50-54 the standard's
// BL36-40 (Chengfu .. Weizhong); from B 55 on both agree (B 60 Kunlun, B 67
// Zhiyin), as below B 36.
TEST(TypedPoint, TheBladderInBothNumberings) {
  struct Case {
    const char* typed;
    int tablesNumber;
    const char* code;
  };
  const Case kCases[] = {
      {"B 54", 54, "BL40"},      {"UB54", 54, "BL40"},     {"BL40", 54, "BL40"},
      {"bl 40", 54, "BL40"},     {"Weizhong", 54, "BL40"}, {"V 54", 54, "BL40"},
      {"vejiga 54", 54, "BL40"}, {"BL54", 49, "BL54"},     {"B 49", 49, "BL54"},
      {"BL36", 50, "BL36"},      {"B 50", 50, "BL36"},     {"BL41", 36, "BL41"},
      {"B 36", 36, "BL41"},      {"B 35", 35, "BL35"},     {"BL35", 35, "BL35"},
      {"BL55", 55, "BL55"},      {"B 60", 60, "BL60"},     {"BL67", 67, "BL67"},
      {"B 64", 64, "BL64"},      {"Kunlun", 60, "BL60"},
  };
  for (const Case& c : kCases) {
    const std::optional<TypedPoint> typed = ReadTypedPoint(c.typed);
    ASSERT_TRUE(typed) << c.typed;
    EXPECT_EQ(typed->point.meridian, Meridian::kBladder) << c.typed;
    EXPECT_EQ(typed->point.number, c.tablesNumber) << c.typed;
    EXPECT_EQ(PointCode(typed->point), c.code) << c.typed;
  }
  EXPECT_EQ(TablesForm(*ReadPointName("BL40")), "B 54");
  EXPECT_EQ(ReadPointName("BL40")->number, 54);
  EXPECT_EQ(ReadPointName("B54")->number, 54);
  // A Spanish form is read as the tables count; the note gives the other reading.
  EXPECT_EQ(ReadingNote(*ReadTypedPoint("V 40")),
            "Vejiga 40 se lee en la numeración antigua de las tablas: B 40 = BL45 de la OMS; "
            "BL40 de la OMS (Weizhong) es B 54");
  EXPECT_EQ(ReadingNote(*ReadTypedPoint("V 62")), "");
  EXPECT_EQ(ReadingNote(*ReadTypedPoint("B 54")), "");
  EXPECT_EQ(ReadingNote(*ReadTypedPoint("BL40")), "");
}

TEST(TypedPoint, TheNoteSaysWhichMeridianWasTaken) {
  EXPECT_EQ(ReadingNote(*ReadTypedPoint("P7")),
            "P 7 = Pericardio 7, como en las tablas; Pulmón 7 es Lu 7 o pulmón 7");
  EXPECT_EQ(ReadingNote(*ReadTypedPoint("H3")),
            "H 3 = Corazón 3, como en las tablas; Hígado 3 es Liv 3 o hígado 3");
  EXPECT_EQ(ReadingNote(*ReadTypedPoint("PC7")), "");
  EXPECT_EQ(ReadingNote(*ReadTypedPoint("IG 4")), "");
}

// The WHO standard's name of each point the tables can show (collected from
// every table of two years), the tables' B 54 being the standard's BL40.
TEST(TypedPoint, EveryPointOfTheTablesHasItsWhoPinyinName) {
  const std::string kStandard =
      "LU5 Chize LU7 Lieque LU8 Jingqu LU9 Taiyuan LU10 Yuji LU11 Shaoshang "
      "LI1 Shangyang LI2 Erjian LI3 Sanjian LI4 Hegu LI5 Yangxi LI11 Quchi "
      "ST36 Zusanli ST41 Jiexi ST42 Chongyang ST43 Xiangu ST44 Neiting ST45 Lidui "
      "SP1 Yinbai SP2 Dadu SP3 Taibai SP4 Gongsun SP5 Shangqiu SP9 Yinlingquan "
      "HT3 Shaohai HT4 Lingdao HT7 Shenmen HT8 Shaofu HT9 Shaochong "
      "SI1 Shaoze SI2 Qiangu SI3 Houxi SI4 Wangu SI5 Yanggu SI8 Xiaohai "
      "BL40 Weizhong BL60 Kunlun BL62 Shenmai BL64 Jinggu BL65 Shugu BL66 Zutonggu "
      "BL67 Zhiyin KI1 Yongquan KI2 Rangu KI3 Taixi KI6 Zhaohai KI7 Fuliu KI10 Yingu "
      "PC3 Quze PC5 Jianshi PC6 Neiguan PC7 Daling PC8 Laogong PC9 Zhongchong "
      "TE1 Guanchong TE2 Yemen TE3 Zhongzhu TE4 Yangchi TE5 Waiguan TE6 Zhigou "
      "TE10 Tianjing GB34 Yanglingquan GB38 Yangfu GB40 Qiuxu GB41 Zulinqi GB43 Xiaxi "
      "GB44 Zuqiaoyin LR1 Dadun LR2 Xingjian LR3 Taichong LR4 Zhongfeng LR8 Ququan";
  std::istringstream words(kStandard);
  std::string code, name;
  int count = 0;
  std::set<std::string> seen;
  while (words >> code >> name) {
    ++count;
    const std::optional<Point> point = ReadPointName(code);
    ASSERT_TRUE(point) << code;
    EXPECT_EQ(PinyinName(*point), name) << code;
    const std::optional<TypedPoint> byName = ReadTypedPoint(name);
    ASSERT_TRUE(byName) << name;
    EXPECT_EQ(PointCode(byName->point), code) << name;
    EXPECT_TRUE(seen.insert(name).second) << name;
  }
  EXPECT_EQ(count, 72);
  // A point no table shows has no name here.
  EXPECT_EQ(PinyinName(*ReadPointName("SP6")), "");
}

TEST(TypedPoint, TheClosestFormsOfARefusal) {
  EXPECT_EQ(ClosestPointForms("Hegi"), std::vector<std::string>{"Hegu (LI4)"});
  EXPECT_EQ(ClosestPointForms("IG 40").front(), "IG (Intestino grueso, 1-20)");
  EXPECT_EQ(ClosestPointForms("VB 45").front(), "VB (Vesícula biliar, 1-44)");
  EXPECT_EQ(ClosestPointForms("Qz 7"), std::vector<std::string>{});
  // Each meridian offered once, in the form typed; each point once.
  EXPECT_EQ(ClosestPointForms("Lu 12"),
            (std::vector<std::string>{"Lu (Pulmón, 1-11)", "LI 12 (LI12)", "LR 12 (LR12)"}));
  EXPECT_EQ(ClosestPointForms("LU 12").front(), "LU (Pulmón, 1-11)");
  EXPECT_EQ(ClosestPointForms("Bx 54"),
            (std::vector<std::string>{"BL 54 (BL54)", "B 54 (BL40, Weizhong)",
                                      "BP (Bazo-páncreas, 1-21)"}));
  for (const std::string& line : ClosestPointForms("Q7")) EXPECT_LE(line.size(), 40u) << line;
  EXPECT_LE(ClosestPointForms("Q7").size(), 4u);
}

}  // namespace
}  // namespace horalux
