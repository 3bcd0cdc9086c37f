// The points' other names: their characters against the WHO Standard
// Acupuncture Nomenclature (simplified forms of its Chinese edition), written
// out here by hand and not taken from the program's table; every point a
// table can give has them; English and characters typed find their point.
#include "methods/point_languages.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/stem_branch.h"
#include "methods/branch_method.h"
#include "methods/fei_teng_ba_fa.h"
#include "methods/intergeneration.h"
#include "methods/ling_gui_ba_fa.h"
#include "methods/method_registry.h"
#include "methods/point_names.h"
#include "methods/stem_method.h"

namespace horalux {
namespace {

// WHO code, pinyin, characters, by the standard's numbering (the tables'
// B 54 is its BL40, Weizhong).
constexpr const char* kNomenclature = R"(
LU5 Chize 尺泽      LU7 Lieque 列缺     LU8 Jingqu 经渠     LU9 Taiyuan 太渊
LU10 Yuji 鱼际      LU11 Shaoshang 少商
LI1 Shangyang 商阳  LI2 Erjian 二间     LI3 Sanjian 三间    LI4 Hegu 合谷
LI5 Yangxi 阳溪     LI11 Quchi 曲池
ST36 Zusanli 足三里 ST41 Jiexi 解溪     ST42 Chongyang 冲阳 ST43 Xiangu 陷谷
ST44 Neiting 内庭   ST45 Lidui 厉兑
SP1 Yinbai 隐白     SP2 Dadu 大都       SP3 Taibai 太白     SP4 Gongsun 公孙
SP5 Shangqiu 商丘   SP9 Yinlingquan 阴陵泉
HT3 Shaohai 少海    HT4 Lingdao 灵道    HT7 Shenmen 神门    HT8 Shaofu 少府
HT9 Shaochong 少冲
SI1 Shaoze 少泽     SI2 Qiangu 前谷     SI3 Houxi 后溪      SI4 Wangu 腕骨
SI5 Yanggu 阳谷     SI8 Xiaohai 小海
BL40 Weizhong 委中  BL60 Kunlun 昆仑    BL62 Shenmai 申脉   BL64 Jinggu 京骨
BL65 Shugu 束骨     BL66 Zutonggu 足通谷 BL67 Zhiyin 至阴
KI1 Yongquan 涌泉   KI2 Rangu 然谷      KI3 Taixi 太溪      KI6 Zhaohai 照海
KI7 Fuliu 复溜      KI10 Yingu 阴谷
PC3 Quze 曲泽       PC5 Jianshi 间使    PC6 Neiguan 内关    PC7 Daling 大陵
PC8 Laogong 劳宫    PC9 Zhongchong 中冲
TE1 Guanchong 关冲  TE2 Yemen 液门      TE3 Zhongzhu 中渚   TE4 Yangchi 阳池
TE5 Waiguan 外关    TE6 Zhigou 支沟     TE10 Tianjing 天井
GB34 Yanglingquan 阳陵泉 GB38 Yangfu 阳辅 GB40 Qiuxu 丘墟   GB41 Zulinqi 足临泣
GB43 Xiaxi 侠溪     GB44 Zuqiaoyin 足窍阴
LR1 Dadun 大敦      LR2 Xingjian 行间   LR3 Taichong 太冲   LR4 Zhongfeng 中封
LR8 Ququan 曲泉
)";

struct Named {
  std::string pinyin, hanzi;
};

std::map<std::string, Named> Nomenclature() {
  std::map<std::string, Named> points;
  std::istringstream words(kNomenclature);
  std::string code, pinyin, hanzi;
  while (words >> code >> pinyin >> hanzi) points[code] = {pinyin, hanzi};
  return points;
}

// Every point a table can print: the stems' sixty positions, Fei Teng's ten
// hour stems, the branches' twelve rows, every Ling Gui opening of the day's
// and the hour's stems and branches, the intergeneration's 120 positions.
std::set<std::string> PointsTheTablesGive() {
  std::vector<std::string> texts;
  for (int position = 1; position <= 60; ++position) {
    texts.emplace_back(FirstHalfPoint(position));
    texts.emplace_back(SecondHalfPoint(position));
  }
  for (int stem = 1; stem <= 10; ++stem) texts.emplace_back(FeiTengPoint(stem));
  for (const BranchMethodRow& row : BranchMethodRows()) {
    texts.emplace_back(row.motherPoint);
    texts.emplace_back(row.sonPoint);
  }
  for (int dayBranch = 1; dayBranch <= 12; ++dayBranch) {
    for (int dayStem = 1; dayStem <= 10; ++dayStem) {
      for (int hourBranch = 1; hourBranch <= 12; ++hourBranch) {
        for (int hourStem = 1; hourStem <= 10; ++hourStem) {
          texts.push_back(LingGuiOpening(dayBranch, dayStem, hourBranch, hourStem));
        }
      }
    }
  }
  for (int position = 1; position <= 120; ++position) {
    for (std::string_view point : IntergenerationGroupOf(position).points)
      texts.emplace_back(point);
  }
  std::set<std::string> codes;
  for (const std::string& text : texts) {
    for (const PointMention& mention : PointsInText(text)) codes.insert(PointCode(mention.point));
  }
  return codes;
}

TEST(PointLanguages, TheCharactersAreTheStandardsForEveryPointOfTheTables) {
  const std::map<std::string, Named> standard = Nomenclature();
  ASSERT_EQ(standard.size(), 72u);
  std::set<std::string> listed;
  for (const auto& [code, named] : standard) {
    listed.insert(code);
    const std::optional<Point> point = ReadPointName(code);
    ASSERT_TRUE(point) << code;
    EXPECT_EQ(PointHanzi(*point), named.hanzi) << code;
    EXPECT_EQ(PinyinName(*point), named.pinyin) << code;
  }
  // The tables give these points and no other.
  EXPECT_EQ(PointsTheTablesGive(), listed);
  EXPECT_EQ(PointHanzi(*ReadPointName("SP6")), "");  // no table shows Sanyinjiao
}

// The characters easily taken for others, by code point: the simplified
// forms throughout (间 not 間, 内 not 內, 阳 not 陽, 后溪 not 後谿).
TEST(PointLanguages, TheEasilyConfusedCharactersAreTheSimplifiedOnes) {
  const struct {
    const char* code;
    const char* hanzi;
  } kCases[] = {
      {"LI3", "\u4e09\u95f4"},        {"LR2", "\u884c\u95f4"}, {"PC5", "\u95f4\u4f7f"},
      {"ST44", "\u5185\u5ead"},       {"PC6", "\u5185\u5173"}, {"SI3", "\u540e\u6eaa"},
      {"LI5", "\u9633\u6eaa"},        {"KI7", "\u590d\u6e9c"}, {"GB43", "\u4fa0\u6eaa"},
      {"GB44", "\u8db3\u7a8d\u9634"}, {"HT7", "\u795e\u95e8"}, {"TE2", "\u6db2\u95e8"},
      {"BL60", "\u6606\u4ed1"},       {"SP4", "\u516c\u5b59"}, {"ST45", "\u5389\u5151"},
  };
  for (const auto& c : kCases) EXPECT_EQ(PointHanzi(*ReadPointName(c.code)), c.hanzi) << c.code;
}

TEST(PointLanguages, StemsAndBranchesHaveTheirCharacters) {
  const std::string kStems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
  const std::string kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳",
                                   "午", "未", "申", "酉", "戌", "亥"};
  for (int stem = 1; stem <= 10; ++stem) EXPECT_EQ(StemHanzi(stem), kStems[stem - 1]) << stem;
  for (int branch = 1; branch <= 12; ++branch) {
    EXPECT_EQ(BranchHanzi(branch), kBranches[branch - 1]) << branch;
  }
  // 戊 (stem 5) is not 戌 (branch 11); 己 (stem 6) is not 巳 (branch 6).
  EXPECT_EQ(StemHanzi(5), "\u620a");
  EXPECT_EQ(BranchHanzi(11), "\u620c");
  EXPECT_EQ(StemHanzi(6), "\u5df1");
  EXPECT_EQ(BranchHanzi(6), "\u5df3");
  EXPECT_EQ(StemHanzi(0), "");
  EXPECT_EQ(BranchHanzi(13), "");
}

TEST(PointLanguages, ATablesTextInCharactersKeepsItsMarks) {
  const struct {
    const char* text;
    const char* hanzi;
  } kCases[] = {
      {"Lu 7   ", "列缺"},
      {"H 7 (K 3, P 7) ", "神门 (太溪, 大陵)"},
      {"SI 3 (B 64,TW4)", "后溪 (京骨, 阳池)"},
      {"SI 3(B64,TW4)", "后溪 (京骨, 阳池)"},
      {"Gall 41 (LI 4)", "足临泣 (合谷)"},
      {"< P 9>     ", "<中冲>"},
      {"<TW10>", "<天井>"},
      {"UB62                  SI3 ", "申脉, 后溪"},
      {"B 54", "委中"},
      {"               ", ""},
      {"Sp 6", "Sp 6"},  // no table shows it: as written
  };
  for (const auto& c : kCases) EXPECT_EQ(HanziOfText(c.text), c.hanzi) << "«" << c.text << "»";
}

TEST(PointLanguages, EnglishAndCharactersTypedFindTheirPoint) {
  const struct {
    const char* typed;
    const char* code;  // "" refused
    PointReading reading;
  } kCases[] = {
      {"large intestine 4", "LI4", PointReading::kEnglish},
      {"Large Intestine 4", "LI4", PointReading::kEnglish},
      {"LARGE INTESTINE4", "LI4", PointReading::kEnglish},
      {"lung 7", "LU7", PointReading::kEnglish},
      {"Lung7", "LU7", PointReading::kEnglish},
      {"lung 07", "LU7", PointReading::kEnglish},
      {"Triple Energizer 5", "TE5", PointReading::kEnglish},
      {"triple energiser 5", "TE5", PointReading::kEnglish},
      {"gall bladder 41", "GB41", PointReading::kEnglish},
      {"small intestine 3", "SI3", PointReading::kEnglish},
      {"pericardium 6", "PC6", PointReading::kEnglish},
      {"Liver 3", "LR3", PointReading::kEnglish},
      {"合谷", "LI4", PointReading::kHanzi},
      {" 足临泣 ", "GB41", PointReading::kHanzi},
      {"委中", "BL40", PointReading::kHanzi},
      // The old forms still read as before.
      {"Lu 7", "LU7", PointReading::kCode},
      {"H 7", "HT7", PointReading::kTables},
      {"Hegu", "LI4", PointReading::kPinyin},
      // Refused: past the meridian, no number, a part of a name, unknown.
      {"lung 12", "", {}},
      {"lung", "", {}},
      {"large 4", "", {}},
      {"合", "", {}},
      {"合谷谷", "", {}},
      {"三陰交", "", {}},
      {"lung 7a", "", {}},
  };
  for (const auto& c : kCases) {
    const std::optional<TypedPoint> typed = ReadTypedPoint(c.typed);
    if (*c.code == '\0') {
      EXPECT_FALSE(typed) << "«" << c.typed << "»";
      continue;
    }
    ASSERT_TRUE(typed) << "«" << c.typed << "»";
    EXPECT_EQ(PointCode(typed->point), c.code) << "«" << c.typed << "»";
    EXPECT_EQ(typed->reading, c.reading) << "«" << c.typed << "»";
  }
}

TEST(PointLanguages, EveryPointsEnglishNameReadsBackToIt) {
  EXPECT_EQ(EnglishPointName(*ReadPointName("LI4")), "Large Intestine 4");
  EXPECT_EQ(EnglishPointName(*ReadPointName("TE10")), "Triple Energizer 10");
  for (const MeridianSynonyms& synonyms : kMeridianSynonyms) {
    for (int number = 1; number <= synonyms.pointCount; ++number) {
      const Point point{synonyms.meridian, number};
      const std::optional<TypedPoint> read = ReadTypedPoint(EnglishPointName(point));
      ASSERT_TRUE(read) << EnglishPointName(point);
      EXPECT_EQ(read->point, point) << EnglishPointName(point);
    }
  }
}

// The English heads stand beside the Spanish ones each window prints, in its
// order, and every point column has one.
TEST(PointLanguages, EveryTableHasItsEnglishTitleAndHeads) {
  for (const MethodDescriptor* method : kMethods) {
    const EnglishTitles* english = EnglishTitlesOf(method->letter);
    ASSERT_NE(english, nullptr) << method->letter;
    EXPECT_FALSE(english->title.empty());
    const std::string header = method->lines(CalendarDate{1, 1, 2000}).at(1);
    std::vector<std::string> spanish;
    std::istringstream columns(header);
    for (std::string word; columns >> word;) {
      // Heads are one word but "Hora civil", "Vaso Maravilloso": join those.
      if (!spanish.empty() && (spanish.back() == "Hora" || spanish.back() == "Vaso")) {
        spanish.back() += " " + word;
      } else {
        spanish.push_back(word);
      }
    }
    std::vector<std::string> heads;
    for (const EnglishHead& head : english->heads) {
      if (head.spanish.empty()) continue;
      EXPECT_FALSE(head.english.empty()) << head.spanish;
      heads.emplace_back(head.spanish);
    }
    EXPECT_EQ(heads, spanish) << method->letter;
    for (const PointColumn& column : method->columns) {
      EXPECT_NE(std::find(heads.begin(), heads.end(), column.header), heads.end()) << column.header;
    }
  }
  const EnglishTitles* intergeneration = EnglishTitlesOf('I');
  ASSERT_NE(intergeneration, nullptr);
  const std::string heading = IntergenerationLines(CalendarDate{1, 1, 2000}, 1, 29).at(0);
  for (const EnglishHead& head : intergeneration->heads) {
    if (!head.spanish.empty()) {
      EXPECT_NE(heading.find(head.spanish), std::string::npos) << head.spanish;
    }
  }
}

}  // namespace
}  // namespace horalux
