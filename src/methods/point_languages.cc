// The points' English names and Chinese characters, written and read.
#include "methods/point_languages.h"

#include <array>

#include "platform/text_folding.h"

namespace horalux {
namespace {

// The characters of every point the method tables can show, as the WHO
// Standard Acupuncture Nomenclature writes them in its simplified Chinese
// forms (三间, not 三間). The tables' B 54 is the standard's Weizhong (BL40).
struct HanziPoint {
  Point point;
  std::string_view hanzi;
};
constexpr HanziPoint kHanziPoints[] = {
    {{Meridian::kLung, 5}, "尺泽"},           {{Meridian::kLung, 7}, "列缺"},
    {{Meridian::kLung, 8}, "经渠"},           {{Meridian::kLung, 9}, "太渊"},
    {{Meridian::kLung, 10}, "鱼际"},          {{Meridian::kLung, 11}, "少商"},
    {{Meridian::kLargeIntestine, 1}, "商阳"}, {{Meridian::kLargeIntestine, 2}, "二间"},
    {{Meridian::kLargeIntestine, 3}, "三间"}, {{Meridian::kLargeIntestine, 4}, "合谷"},
    {{Meridian::kLargeIntestine, 5}, "阳溪"}, {{Meridian::kLargeIntestine, 11}, "曲池"},
    {{Meridian::kStomach, 36}, "足三里"},     {{Meridian::kStomach, 41}, "解溪"},
    {{Meridian::kStomach, 42}, "冲阳"},       {{Meridian::kStomach, 43}, "陷谷"},
    {{Meridian::kStomach, 44}, "内庭"},       {{Meridian::kStomach, 45}, "厉兑"},
    {{Meridian::kSpleen, 1}, "隐白"},         {{Meridian::kSpleen, 2}, "大都"},
    {{Meridian::kSpleen, 3}, "太白"},         {{Meridian::kSpleen, 4}, "公孙"},
    {{Meridian::kSpleen, 5}, "商丘"},         {{Meridian::kSpleen, 9}, "阴陵泉"},
    {{Meridian::kHeart, 3}, "少海"},          {{Meridian::kHeart, 4}, "灵道"},
    {{Meridian::kHeart, 7}, "神门"},          {{Meridian::kHeart, 8}, "少府"},
    {{Meridian::kHeart, 9}, "少冲"},          {{Meridian::kSmallIntestine, 1}, "少泽"},
    {{Meridian::kSmallIntestine, 2}, "前谷"}, {{Meridian::kSmallIntestine, 3}, "后溪"},
    {{Meridian::kSmallIntestine, 4}, "腕骨"}, {{Meridian::kSmallIntestine, 5}, "阳谷"},
    {{Meridian::kSmallIntestine, 8}, "小海"}, {{Meridian::kBladder, 54}, "委中"},
    {{Meridian::kBladder, 60}, "昆仑"},       {{Meridian::kBladder, 62}, "申脉"},
    {{Meridian::kBladder, 64}, "京骨"},       {{Meridian::kBladder, 65}, "束骨"},
    {{Meridian::kBladder, 66}, "足通谷"},     {{Meridian::kBladder, 67}, "至阴"},
    {{Meridian::kKidney, 1}, "涌泉"},         {{Meridian::kKidney, 2}, "然谷"},
    {{Meridian::kKidney, 3}, "太溪"},         {{Meridian::kKidney, 6}, "照海"},
    {{Meridian::kKidney, 7}, "复溜"},         {{Meridian::kKidney, 10}, "阴谷"},
    {{Meridian::kPericardium, 3}, "曲泽"},    {{Meridian::kPericardium, 5}, "间使"},
    {{Meridian::kPericardium, 6}, "内关"},    {{Meridian::kPericardium, 7}, "大陵"},
    {{Meridian::kPericardium, 8}, "劳宫"},    {{Meridian::kPericardium, 9}, "中冲"},
    {{Meridian::kTripleWarmer, 1}, "关冲"},   {{Meridian::kTripleWarmer, 2}, "液门"},
    {{Meridian::kTripleWarmer, 3}, "中渚"},   {{Meridian::kTripleWarmer, 4}, "阳池"},
    {{Meridian::kTripleWarmer, 5}, "外关"},   {{Meridian::kTripleWarmer, 6}, "支沟"},
    {{Meridian::kTripleWarmer, 10}, "天井"},  {{Meridian::kGallbladder, 34}, "阳陵泉"},
    {{Meridian::kGallbladder, 38}, "阳辅"},   {{Meridian::kGallbladder, 40}, "丘墟"},
    {{Meridian::kGallbladder, 41}, "足临泣"}, {{Meridian::kGallbladder, 43}, "侠溪"},
    {{Meridian::kGallbladder, 44}, "足窍阴"}, {{Meridian::kLiver, 1}, "大敦"},
    {{Meridian::kLiver, 2}, "行间"},          {{Meridian::kLiver, 3}, "太冲"},
    {{Meridian::kLiver, 4}, "中封"},          {{Meridian::kLiver, 8}, "曲泉"},
};

// The English forms a meridian is typed in, folded (lower case, no blanks):
// the names, and the other spellings English texts use.
struct EnglishForm {
  std::string_view folded;
  Meridian meridian;
};
constexpr EnglishForm kOtherEnglishForms[] = {
    {"tripleenergiser", Meridian::kTripleWarmer},
    {"triplewarmer", Meridian::kTripleWarmer},
    {"urinarybladder", Meridian::kBladder},
};

std::optional<Meridian> EnglishMeridian(std::string_view folded) {
  for (std::size_t m = 0; m < kEnglishMeridianNames.size(); ++m) {
    if (FoldedWithoutBlanks(kEnglishMeridianNames[m]) == folded) return static_cast<Meridian>(m);
  }
  for (const EnglishForm& form : kOtherEnglishForms) {
    if (form.folded == folded) return form.meridian;
  }
  return std::nullopt;
}

// The point's number: one to three digits, leading zeros aside.
std::optional<int> Number(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

std::string_view TrimmedBlanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

}  // namespace

std::string EnglishPointName(Point point) {
  return std::string(kEnglishMeridianNames[static_cast<std::size_t>(point.meridian)]) + " " +
         std::to_string(point.number);
}

std::string_view PointHanzi(Point point) {
  for (const HanziPoint& p : kHanziPoints) {
    if (p.point == point) return p.hanzi;
  }
  return "";
}

std::string HanziOfText(std::string_view text) {
  std::string written;
  PointMark open = PointMark::kPlain;  // the bracket group being written
  const auto close = [&] {
    if (open == PointMark::kParentheses) written += ')';
    if (open == PointMark::kAngleBrackets) written += '>';
    open = PointMark::kPlain;
  };
  for (const PointMention& mention : PointsInText(text)) {
    std::string name(PointHanzi(mention.point));
    if (name.empty()) {
      name = std::string(SynonymsOf(mention.point.meridian).tableForms[0]) + " " +
             std::to_string(mention.point.number);
    }
    if (mention.mark != PointMark::kPlain && mention.mark == open) {
      written += ", " + name;
      continue;
    }
    const bool after = !written.empty();
    const bool plainAfterPlain = after && open == PointMark::kPlain;
    close();
    if (mention.mark == PointMark::kPlain) {
      written += (plainAfterPlain ? ", " : after ? " " : "") + name;
    } else {
      written += std::string(after ? " " : "") +
                 (mention.mark == PointMark::kParentheses ? "(" : "<") + name;
      open = mention.mark;
    }
  }
  close();
  return written;
}

std::optional<TypedPoint> ReadEnglishOrHanziPoint(std::string_view typed) {
  const std::string_view trimmed = TrimmedBlanks(typed);
  if (trimmed.empty()) return std::nullopt;
  for (const HanziPoint& p : kHanziPoints) {
    if (p.hanzi == trimmed) return TypedPoint{p.point, PointReading::kHanzi, {}};
  }
  const std::string folded = FoldedWithoutBlanks(trimmed);
  const std::size_t first = folded.find_first_of("0123456789");
  if (first == std::string::npos || first == 0) return std::nullopt;
  const std::optional<Meridian> meridian =
      EnglishMeridian(std::string_view(folded).substr(0, first));
  const std::optional<int> number = Number(std::string_view(folded).substr(first));
  if (!meridian || !number || *number < 1 || *number > SynonymsOf(*meridian).pointCount) {
    return std::nullopt;
  }
  return TypedPoint{{*meridian, *number}, PointReading::kEnglish, {}};
}

}  // namespace horalux
