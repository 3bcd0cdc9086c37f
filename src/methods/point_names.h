// Names of the acupuncture points, as practitioners type them and as the
// method tables print them: one table of meridian synonyms, the reading of a
// typed point name, and the points that a table text mentions with its marks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace horalux {

enum class Meridian : std::uint8_t {
  kLung,
  kLargeIntestine,
  kStomach,
  kSpleen,
  kHeart,
  kSmallIntestine,
  kBladder,
  kKidney,
  kPericardium,
  kTripleWarmer,
  kGallbladder,
  kLiver,
};

struct MeridianSynonyms {
  Meridian meridian;
  std::string_view name;     // in Spanish, for messages
  std::string_view whoCode;  // the WHO standard code
  // The abbreviations the method tables print (one or two; "" when unused).
  std::array<std::string_view, 2> tableForms;
  int pointCount;  // points on the meridian, numbered 1..pointCount
};

// Every form that names a meridian, case aside. A practitioner may type any
// of them; the tables use the tableForms.
inline constexpr std::array<MeridianSynonyms, 12> kMeridianSynonyms = {{
    {Meridian::kLung, "Pulmón", "LU", {"Lu", ""}, 11},
    {Meridian::kLargeIntestine, "Intestino grueso", "LI", {"LI", ""}, 20},
    {Meridian::kStomach, "Estómago", "ST", {"St", ""}, 45},
    {Meridian::kSpleen, "Bazo-páncreas", "SP", {"Sp", ""}, 21},
    {Meridian::kHeart, "Corazón", "HT", {"H", ""}, 9},
    {Meridian::kSmallIntestine, "Intestino delgado", "SI", {"SI", ""}, 19},
    {Meridian::kBladder, "Vejiga", "BL", {"B", "UB"}, 67},
    {Meridian::kKidney, "Riñón", "KI", {"K", ""}, 27},
    {Meridian::kPericardium, "Pericardio", "PC", {"P", ""}, 9},
    {Meridian::kTripleWarmer, "Triple recalentador", "TE", {"TW", ""}, 23},
    {Meridian::kGallbladder, "Vesícula biliar", "GB", {"Gall", "GB"}, 44},
    {Meridian::kLiver, "Hígado", "LR", {"Liv", ""}, 14},
}};

// The meridians' English names, by Meridian, beside the Spanish ones above.
inline constexpr std::array<std::string_view, 12> kEnglishMeridianNames = {
    "Lung",        "Large Intestine",  "Stomach",     "Spleen",
    "Heart",       "Small Intestine",  "Bladder",     "Kidney",
    "Pericardium", "Triple Energizer", "Gallbladder", "Liver",
};

const MeridianSynonyms& SynonymsOf(Meridian meridian);

// The meridian named by an abbreviation or code, case aside.
std::optional<Meridian> MeridianNamed(std::string_view letters);

struct Point {
  Meridian meridian = Meridian::kLung;
  int number = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A typed point name: a meridian form and the point's number, in any case,
// with blanks, hyphens or dots anywhere and leading zeros ("Lu7", "lu 7",
// "LU07", "lu-7"). Nothing when the form is unknown or the number is not a
// point of that meridian.
std::optional<Point> ReadPointName(std::string_view typed);

// How a practitioner wrote the point: which reading of the form was taken.
enum class PointReading : std::uint8_t {
  kCode,          // the WHO code: LU7, GB41
  kTables,        // the tables' abbreviation: Lu 7, Gall 41, P 6 (Pericardio)
  kSpanish,       // the Spanish abbreviation: IG 4, VB41, E36, MC6
  kMeridianName,  // the meridian's Spanish name: pulmón 7, vesícula biliar 41
  kPinyin,        // the point's pinyin name: Hegu, Lieque
  kEnglish,       // the meridian's English name: large intestine 4, Lung 7
  kHanzi,         // the point's characters: 合谷
};

struct TypedPoint {
  Point point;
  PointReading reading = PointReading::kCode;
  // P and H: the tables' meaning (Pericardio, Corazón) was kept over the
  // Spanish one (Pulmón, Hígado); the meridian meant in Spanish usage.
  std::optional<Meridian> spanishMeaning;
};

// The forms of ReadPointName and also the Spanish abbreviations (P, IG, E, BP,
// C, ID, V, R, MC/PC, TR, VB, H), the meridians' Spanish names with or
// without accents and articles, the pinyin name of every point the tables
// show, and the English and Chinese names of point_languages.h. P and H keep
// the tables' meaning.
std::optional<TypedPoint> ReadTypedPoint(std::string_view typed);

// "P 7 = Pericardio 7, como en las tablas; Pulmón 7 es Lu 7 o pulmón 7", for a
// point whose form means another meridian in Spanish usage; "" otherwise.
std::string ReadingNote(const TypedPoint& typed);

// The pinyin name of a point the tables show (as the WHO standard writes it:
// "Hegu"), or "".
std::string_view PinyinName(Point point);

// For a form that names no point: the closest forms, a few, each a short
// line ("IG 4 (LI4, Hegu)", "VB 44 (GB44, Zuqiaoyin)").
std::vector<std::string> ClosestPointForms(std::string_view typed);

// The tables number the bladder's points as the older books did: their
// B 36-49 are the standard's BL41-54 (the outer line of the back) and their
// B 50-54 the standard's BL36-40 (the thigh and the knee, Weizhong being
// B 54 = BL40). Every other point has the same number in both. A Point
// holds the tables' number; these convert it.
int WhoNumber(Point point);
// The point of the tables that the standard numbers `whoNumber`.
Point PointOfWhoNumber(Meridian meridian, int whoNumber);

// "LU7", "BL40" for the tables' B 54: the WHO form.
std::string PointCode(Point point);

// "B 54": the tables' form, with their numbering.
std::string TablesForm(Point point);

// Every accepted meridian form, for the help: a heading, one line per
// meridian ("LU  Lu        (P)*    pulmón (1-11)") and a note on P and H.
std::vector<std::string> AcceptedPointForms();

// How a table writes a point: plainly, inside parentheses (to be needled as a
// complementary point) or between angle brackets (proposed by Orvantel).
enum class PointMark : std::uint8_t { kPlain, kParentheses, kAngleBrackets };

// The table note that explains the mark, in UTF-8 ("" for a plain point).
std::string_view PointMarkNote(PointMark mark);

struct PointMention {
  Point point;
  PointMark mark = PointMark::kPlain;
};

// The points a table text names, in order: "SI 3 (B 64,TW4)" names SI3
// plainly, then BL64 and TE4 in parentheses. Letters that name no meridian
// are skipped.
std::vector<PointMention> PointsInText(std::string_view text);

}  // namespace horalux
