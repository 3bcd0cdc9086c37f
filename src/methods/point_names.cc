// The acupuncture points' names, as practitioners type them and the tables print them.
#include "methods/point_names.h"

#include <algorithm>
#include <cctype>

#include "methods/point_languages.h"
#include "platform/text_folding.h"

namespace horalux {
namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

// The number of a point: digits only, at most a few of them, leading zeros
// allowed. Nothing for an empty or absurdly long run.
std::optional<int> PointNumber(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  int number = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

const MeridianSynonyms& SynonymsOf(Meridian meridian) {
  return kMeridianSynonyms[static_cast<std::size_t>(meridian)];
}

std::optional<Meridian> MeridianNamed(std::string_view letters) {
  if (letters.empty()) return std::nullopt;
  for (const MeridianSynonyms& synonyms : kMeridianSynonyms) {
    if (SameLetters(letters, synonyms.whoCode)) return synonyms.meridian;
    for (std::string_view form : synonyms.tableForms) {
      if (!form.empty() && SameLetters(letters, form)) return synonyms.meridian;
    }
  }
  return std::nullopt;
}

std::optional<Point> ReadPointName(std::string_view typed) {
  std::string letters;
  std::string digits;
  for (char c : typed) {
    if (c == ' ' || c == '\t' || c == '-' || c == '.') continue;
    if (IsLetter(c) && digits.empty()) {
      letters += c;
    } else if (IsDigit(c) && !letters.empty()) {
      digits += c;
    } else {
      return std::nullopt;  // letters after the number, or anything else
    }
  }
  const std::optional<Meridian> meridian = MeridianNamed(letters);
  const std::optional<int> number = PointNumber(digits);
  if (!meridian || !number || *number < 1 || *number > SynonymsOf(*meridian).pointCount) {
    return std::nullopt;
  }
  // The WHO code counts in the standard's numbering, the tables' forms in theirs.
  if (SameLetters(letters, SynonymsOf(*meridian).whoCode)) {
    return PointOfWhoNumber(*meridian, *number);
  }
  return Point{*meridian, *number};
}

int WhoNumber(Point point) {
  if (point.meridian != Meridian::kBladder) return point.number;
  if (point.number >= 36 && point.number <= 49) return point.number + 5;
  if (point.number >= 50 && point.number <= 54) return point.number - 14;
  return point.number;
}

Point PointOfWhoNumber(Meridian meridian, int whoNumber) {
  if (meridian != Meridian::kBladder) return {meridian, whoNumber};
  if (whoNumber >= 41 && whoNumber <= 54) return {meridian, whoNumber - 5};
  if (whoNumber >= 36 && whoNumber <= 40) return {meridian, whoNumber + 14};
  return {meridian, whoNumber};
}

std::string PointCode(Point point) {
  return std::string(SynonymsOf(point.meridian).whoCode) + std::to_string(WhoNumber(point));
}

std::string TablesForm(Point point) {
  return std::string(SynonymsOf(point.meridian).tableForms[0]) + " " + std::to_string(point.number);
}

std::vector<std::string> AcceptedPointForms() {
  // The Spanish forms of each meridian, as written for people; P and H only
  // in brackets under Pulmón and Hígado, for their tables' meaning wins.
  struct Written {
    std::string_view abbreviations, names;
  };
  static constexpr Written kWritten[] = {
      {"(P)*", "pulmón"},
      {"IG", "intestino grueso"},
      {"E", "estómago"},
      {"BP", "bazo, bazo-páncreas"},
      {"C", "corazón"},
      {"ID", "intestino delgado"},
      {"V", "vejiga"},
      {"R", "riñón"},
      {"MC, PC", "pericardio, maestro del corazón"},
      {"TR", "triple recalentador, triple calentador"},
      {"VB", "vesícula biliar, vesícula"},
      {"(H)*", "hígado"},
  };
  const auto padded = [](std::string text, std::size_t width) {
    while (text.size() < width) text += ' ';
    return text + ' ';
  };
  std::vector<std::string> lines = {"OMS tablas    español nombre del meridiano (puntos)"};
  for (const MeridianSynonyms& synonyms : kMeridianSynonyms) {
    std::string tables;
    for (std::string_view form : synonyms.tableForms) {
      if (!form.empty()) tables += (tables.empty() ? "" : ", ") + std::string(form);
    }
    const Written& written = kWritten[static_cast<std::size_t>(synonyms.meridian)];
    lines.push_back(padded(std::string(synonyms.whoCode), 3) + padded(tables, 9) +
                    padded(std::string(written.abbreviations), 7) + std::string(written.names) +
                    " (1-" + std::to_string(synonyms.pointCount) + ")");
  }
  lines.push_back("* P y H son, como en las tablas, Pericardio y Corazón.");
  return lines;
}

std::string_view PointMarkNote(PointMark mark) {
  switch (mark) {
    case PointMark::kParentheses:
      return "Los puntos entre parentesis deben ser punzados de forma complementaria";
    case PointMark::kAngleBrackets:
      return "Los puntos entre < > son propuestos por el Orvantel";
    case PointMark::kPlain:
      break;
  }
  return "";
}

std::vector<PointMention> PointsInText(std::string_view text) {
  std::vector<PointMention> mentions;
  PointMark mark = PointMark::kPlain;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '(') {
      mark = PointMark::kParentheses;
    } else if (c == '<') {
      mark = PointMark::kAngleBrackets;
    } else if (c == ')' || c == '>') {
      mark = PointMark::kPlain;
    } else if (IsLetter(c)) {
      // A meridian form, blanks, then the number.
      const std::size_t lettersStart = i;
      while (i < text.size() && IsLetter(text[i])) ++i;
      const std::string_view letters = text.substr(lettersStart, i - lettersStart);
      std::size_t j = i;
      while (j < text.size() && text[j] == ' ') ++j;
      const std::size_t digitsStart = j;
      while (j < text.size() && IsDigit(text[j])) ++j;
      const std::optional<Meridian> meridian = MeridianNamed(letters);
      const std::optional<int> number = PointNumber(text.substr(digitsStart, j - digitsStart));
      if (meridian && number) {
        mentions.push_back({{*meridian, *number}, mark});
        i = j;
      }
      continue;
    }
    ++i;
  }
  return mentions;
}

}  // namespace horalux

namespace horalux {
namespace {

// Every point the method tables can show, with its pinyin name as the WHO
// Standard Acupuncture Point Locations in the Western Pacific Region (2008)
// writes it, by the tables' number: their B 54 (the older numbering) is the
// standard's Weizhong, BL40.
struct PinyinPoint {
  Point point;
  std::string_view name;
};
constexpr PinyinPoint kPinyinPoints[] = {
    {{Meridian::kLung, 5}, "Chize"},
    {{Meridian::kLung, 7}, "Lieque"},
    {{Meridian::kLung, 8}, "Jingqu"},
    {{Meridian::kLung, 9}, "Taiyuan"},
    {{Meridian::kLung, 10}, "Yuji"},
    {{Meridian::kLung, 11}, "Shaoshang"},
    {{Meridian::kLargeIntestine, 1}, "Shangyang"},
    {{Meridian::kLargeIntestine, 2}, "Erjian"},
    {{Meridian::kLargeIntestine, 3}, "Sanjian"},
    {{Meridian::kLargeIntestine, 4}, "Hegu"},
    {{Meridian::kLargeIntestine, 5}, "Yangxi"},
    {{Meridian::kLargeIntestine, 11}, "Quchi"},
    {{Meridian::kStomach, 36}, "Zusanli"},
    {{Meridian::kStomach, 41}, "Jiexi"},
    {{Meridian::kStomach, 42}, "Chongyang"},
    {{Meridian::kStomach, 43}, "Xiangu"},
    {{Meridian::kStomach, 44}, "Neiting"},
    {{Meridian::kStomach, 45}, "Lidui"},
    {{Meridian::kSpleen, 1}, "Yinbai"},
    {{Meridian::kSpleen, 2}, "Dadu"},
    {{Meridian::kSpleen, 3}, "Taibai"},
    {{Meridian::kSpleen, 4}, "Gongsun"},
    {{Meridian::kSpleen, 5}, "Shangqiu"},
    {{Meridian::kSpleen, 9}, "Yinlingquan"},
    {{Meridian::kHeart, 3}, "Shaohai"},
    {{Meridian::kHeart, 4}, "Lingdao"},
    {{Meridian::kHeart, 7}, "Shenmen"},
    {{Meridian::kHeart, 8}, "Shaofu"},
    {{Meridian::kHeart, 9}, "Shaochong"},
    {{Meridian::kSmallIntestine, 1}, "Shaoze"},
    {{Meridian::kSmallIntestine, 2}, "Qiangu"},
    {{Meridian::kSmallIntestine, 3}, "Houxi"},
    {{Meridian::kSmallIntestine, 4}, "Wangu"},
    {{Meridian::kSmallIntestine, 5}, "Yanggu"},
    {{Meridian::kSmallIntestine, 8}, "Xiaohai"},
    {{Meridian::kBladder, 54}, "Weizhong"},
    {{Meridian::kBladder, 60}, "Kunlun"},
    {{Meridian::kBladder, 62}, "Shenmai"},
    {{Meridian::kBladder, 64}, "Jinggu"},
    {{Meridian::kBladder, 65}, "Shugu"},
    {{Meridian::kBladder, 66}, "Zutonggu"},
    {{Meridian::kBladder, 67}, "Zhiyin"},
    {{Meridian::kKidney, 1}, "Yongquan"},
    {{Meridian::kKidney, 2}, "Rangu"},
    {{Meridian::kKidney, 3}, "Taixi"},
    {{Meridian::kKidney, 6}, "Zhaohai"},
    {{Meridian::kKidney, 7}, "Fuliu"},
    {{Meridian::kKidney, 10}, "Yingu"},
    {{Meridian::kPericardium, 3}, "Quze"},
    {{Meridian::kPericardium, 5}, "Jianshi"},
    {{Meridian::kPericardium, 6}, "Neiguan"},
    {{Meridian::kPericardium, 7}, "Daling"},
    {{Meridian::kPericardium, 8}, "Laogong"},
    {{Meridian::kPericardium, 9}, "Zhongchong"},
    {{Meridian::kTripleWarmer, 1}, "Guanchong"},
    {{Meridian::kTripleWarmer, 2}, "Yemen"},
    {{Meridian::kTripleWarmer, 3}, "Zhongzhu"},
    {{Meridian::kTripleWarmer, 4}, "Yangchi"},
    {{Meridian::kTripleWarmer, 5}, "Waiguan"},
    {{Meridian::kTripleWarmer, 6}, "Zhigou"},
    {{Meridian::kTripleWarmer, 10}, "Tianjing"},
    {{Meridian::kGallbladder, 34}, "Yanglingquan"},
    {{Meridian::kGallbladder, 38}, "Yangfu"},
    {{Meridian::kGallbladder, 40}, "Qiuxu"},
    {{Meridian::kGallbladder, 41}, "Zulinqi"},
    {{Meridian::kGallbladder, 43}, "Xiaxi"},
    {{Meridian::kGallbladder, 44}, "Zuqiaoyin"},
    {{Meridian::kLiver, 1}, "Dadun"},
    {{Meridian::kLiver, 2}, "Xingjian"},
    {{Meridian::kLiver, 3}, "Taichong"},
    {{Meridian::kLiver, 4}, "Zhongfeng"},
    {{Meridian::kLiver, 8}, "Ququan"},
};

// A form of a meridian in Spanish usage, folded (lower case, no accents or
// blanks). `tablesMeaning`: the form means another meridian in the tables.
struct SpanishForm {
  std::string_view folded;
  Meridian meridian;
  PointReading reading;
};
constexpr SpanishForm kSpanishForms[] = {
    {"p", Meridian::kLung, PointReading::kSpanish},
    {"ig", Meridian::kLargeIntestine, PointReading::kSpanish},
    {"e", Meridian::kStomach, PointReading::kSpanish},
    {"bp", Meridian::kSpleen, PointReading::kSpanish},
    {"c", Meridian::kHeart, PointReading::kSpanish},
    {"id", Meridian::kSmallIntestine, PointReading::kSpanish},
    {"v", Meridian::kBladder, PointReading::kSpanish},
    {"r", Meridian::kKidney, PointReading::kSpanish},
    {"mc", Meridian::kPericardium, PointReading::kSpanish},
    {"pc", Meridian::kPericardium, PointReading::kSpanish},
    {"tr", Meridian::kTripleWarmer, PointReading::kSpanish},
    {"vb", Meridian::kGallbladder, PointReading::kSpanish},
    {"h", Meridian::kLiver, PointReading::kSpanish},
    {"pulmon", Meridian::kLung, PointReading::kMeridianName},
    {"intestinogrueso", Meridian::kLargeIntestine, PointReading::kMeridianName},
    {"estomago", Meridian::kStomach, PointReading::kMeridianName},
    {"bazo", Meridian::kSpleen, PointReading::kMeridianName},
    {"bazopancreas", Meridian::kSpleen, PointReading::kMeridianName},
    {"corazon", Meridian::kHeart, PointReading::kMeridianName},
    {"intestinodelgado", Meridian::kSmallIntestine, PointReading::kMeridianName},
    {"vejiga", Meridian::kBladder, PointReading::kMeridianName},
    {"rinon", Meridian::kKidney, PointReading::kMeridianName},
    {"pericardio", Meridian::kPericardium, PointReading::kMeridianName},
    {"maestrodelcorazon", Meridian::kPericardium, PointReading::kMeridianName},
    {"triplerecalentador", Meridian::kTripleWarmer, PointReading::kMeridianName},
    {"triplecalentador", Meridian::kTripleWarmer, PointReading::kMeridianName},
    {"vesiculabiliar", Meridian::kGallbladder, PointReading::kMeridianName},
    {"vesicula", Meridian::kGallbladder, PointReading::kMeridianName},
    {"higado", Meridian::kLiver, PointReading::kMeridianName},
};

// Folded (case, accents, separators: FoldAccents), a leading article dropped
// ("el pulmón 7", "la vesícula biliar 41"), then the blanks out.
std::string FoldPointText(std::string_view text) {
  const std::string words = FoldAccents(text);
  std::size_t start = words.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  for (std::string_view article : {"el ", "la ", "los ", "las "}) {
    if (std::string_view(words).substr(start).starts_with(article)) {
      start += article.size();
      break;
    }
  }
  std::string folded = words.substr(start);
  std::erase(folded, ' ');
  return folded;
}

// The folded text split at its first digit: the meridian's letters and the number.
struct Split {
  std::string letters, digits;
};
std::optional<Split> SplitFolded(const std::string& folded) {
  const std::size_t first = folded.find_first_of("0123456789");
  if (first == std::string::npos) return Split{folded, ""};
  Split split{folded.substr(0, first), folded.substr(first)};
  for (char c : split.digits) {
    if (!IsDigit(c)) return std::nullopt;
  }
  return split;
}

std::string PointLine(Point point, std::string_view written) {
  std::string line = std::string(written) + " (" + PointCode(point);
  if (const std::string_view name = PinyinName(point); !name.empty() && name != written) {
    line += ", " + std::string(name);
  }
  return line + ")";
}

}  // namespace

std::string_view PinyinName(Point point) {
  for (const PinyinPoint& p : kPinyinPoints) {
    if (p.point == point) return p.name;
  }
  return "";
}

std::optional<TypedPoint> ReadTypedPoint(std::string_view typed) {
  if (std::optional<TypedPoint> other = ReadEnglishOrHanziPoint(typed)) return other;
  const std::string folded = FoldPointText(typed);
  if (folded.empty()) return std::nullopt;
  const std::optional<Split> split = SplitFolded(folded);
  if (!split) return std::nullopt;  // letters after the number
  if (split->digits.empty()) {
    for (const PinyinPoint& p : kPinyinPoints) {
      if (FoldPointText(p.name) == folded) return TypedPoint{p.point, PointReading::kPinyin, {}};
    }
    return std::nullopt;
  }
  const std::optional<int> number = PointNumber(split->digits);
  if (!number) return std::nullopt;
  std::optional<TypedPoint> found;
  for (const MeridianSynonyms& synonyms : kMeridianSynonyms) {
    if (SameLetters(split->letters, synonyms.whoCode)) {
      found = TypedPoint{{synonyms.meridian, *number}, PointReading::kCode, {}};
      break;
    }
    for (std::string_view form : synonyms.tableForms) {
      if (!form.empty() && SameLetters(split->letters, form)) {
        found = TypedPoint{{synonyms.meridian, *number}, PointReading::kTables, {}};
      }
    }
    if (found) break;
  }
  for (const SpanishForm& form : kSpanishForms) {
    if (form.folded != split->letters) continue;
    if (!found) {
      found = TypedPoint{{form.meridian, *number}, form.reading, {}};
    } else if (found->point.meridian != form.meridian) {
      found->spanishMeaning = form.meridian;  // P, H: the tables' meaning stays
    }
    break;
  }
  if (!found || *number < 1 || *number > SynonymsOf(found->point.meridian).pointCount) {
    return std::nullopt;
  }
  if (found->reading == PointReading::kCode) {
    found->point = PointOfWhoNumber(found->point.meridian, *number);
  }
  return found;
}

std::string ReadingNote(const TypedPoint& typed) {
  // The Spanish forms count as the tables do; where the standard's number
  // differs, both are said, and which point the standard's number would be.
  const Point point = typed.point;
  const bool spanishForm =
      typed.reading == PointReading::kSpanish || typed.reading == PointReading::kMeridianName;
  if (spanishForm && WhoNumber(point) != point.number) {
    const std::string number = std::to_string(point.number);
    const Point whoReading = PointOfWhoNumber(point.meridian, point.number);
    return std::string(SynonymsOf(point.meridian).name) + " " + number +
           " se lee en la numeración antigua de las tablas: " + TablesForm(point) + " = " +
           PointCode(point) + " de la OMS; " + std::string(SynonymsOf(point.meridian).whoCode) +
           number + " de la OMS" +
           (PinyinName(whoReading).empty() ? ""
                                           : " (" + std::string(PinyinName(whoReading)) + ")") +
           " es " + TablesForm(whoReading);
  }
  if (!typed.spanishMeaning) return "";
  const MeridianSynonyms& tables = SynonymsOf(typed.point.meridian);
  const MeridianSynonyms& spanish = SynonymsOf(*typed.spanishMeaning);
  const std::string number = std::to_string(typed.point.number);
  std::string spanishName(spanish.name);
  std::string lower = spanishName;
  // "Hígado" -> "hígado": the first letter is ASCII in every name.
  lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
  return std::string(tables.tableForms[0]) + " " + number + " = " + std::string(tables.name) + " " +
         number + ", como en las tablas; " + spanishName + " " + number + " es " +
         std::string(spanish.tableForms[0]) + " " + number + " o " + lower + " " + number;
}

std::vector<std::string> ClosestPointForms(std::string_view typed) {
  const std::string folded = FoldPointText(typed);
  std::vector<std::pair<std::size_t, std::string>> scored;
  const std::optional<Split> split = SplitFolded(folded);
  if (split && split->digits.empty()) {
    // A pinyin name a letter or two off.
    for (const PinyinPoint& p : kPinyinPoints) {
      const std::size_t distance = EditDistance(folded, FoldPointText(p.name));
      if (distance <= 2) scored.emplace_back(distance, PointLine(p.point, p.name));
    }
  } else if (split) {
    // A meridian form a letter or two off, with the number when it is a point.
    const std::optional<int> number = PointNumber(split->digits);
    struct Offer {
      Meridian meridian;
      int pointNumber;  // 0: the meridian alone
      std::size_t distance;
      std::string line;
    };
    std::vector<Offer> offers;
    // The letters as typed, case kept: of two equal forms, the one written wins.
    std::string typedLetters;
    for (char c : typed) {
      if (IsDigit(c)) break;
      if (IsLetter(c)) typedLetters += c;
    }
    const auto consider = [&](std::string_view form, Meridian meridian) {
      std::string lowered;
      for (char c : form) lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const std::size_t distance = EditDistance(split->letters, lowered);
      if (distance > (lowered.size() > 3 ? 2u : 1u)) return;
      const MeridianSynonyms& synonyms = SynonymsOf(meridian);
      std::string line;
      // One line per point, or per meridian when the number is none of its
      // points: "Lu 12" is not offered as both LU and Lu.
      int pointNumber = 0;
      if (number && *number >= 1 && *number <= synonyms.pointCount) {
        const Point point = form == synonyms.whoCode ? PointOfWhoNumber(meridian, *number)
                                                     : Point{meridian, *number};
        pointNumber = point.number;
        line = PointLine(point, std::string(form) + " " + std::to_string(*number));
      } else {
        line = std::string(form) + " (" + std::string(synonyms.name) + ", 1-" +
               std::to_string(synonyms.pointCount) + ")";
      }
      for (Offer& offer : offers) {
        if (offer.meridian != meridian || offer.pointNumber != pointNumber) continue;
        if (distance < offer.distance || (distance == offer.distance && form == typedLetters)) {
          offer.distance = distance;
          offer.line = std::move(line);
        }
        return;
      }
      offers.push_back({meridian, pointNumber, distance, std::move(line)});
    };
    for (const MeridianSynonyms& synonyms : kMeridianSynonyms) {
      consider(synonyms.whoCode, synonyms.meridian);
      for (std::string_view form : synonyms.tableForms) {
        if (!form.empty()) consider(form, synonyms.meridian);
      }
    }
    for (const SpanishForm& form : kSpanishForms) {
      if (form.reading == PointReading::kMeridianName) {
        consider(SynonymsOf(form.meridian).name, form.meridian);
      } else {
        std::string upper;
        for (char c : form.folded) upper += Upper(c);
        consider(upper, form.meridian);
      }
    }
    for (Offer& offer : offers) scored.emplace_back(offer.distance, std::move(offer.line));
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> lines;
  for (const auto& [distance, line] : scored) {
    if (lines.size() == 4) break;
    lines.push_back(line);
  }
  return lines;
}

}  // namespace horalux
