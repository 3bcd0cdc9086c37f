// The points in the other names practitioners use: English ("Large Intestine
// 4") and the Chinese characters of the WHO standard nomenclature ("合谷"),
// for the answers that name a point at length and for reading a typed name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "methods/point_names.h"

namespace horalux {

// "Large Intestine 4".
std::string EnglishPointName(Point point);

// The characters of a point the tables show, in the simplified forms of the
// WHO standard's Chinese edition ("合谷"), or "".
std::string_view PointHanzi(Point point);

// A table's text with each point it names in characters, the marks kept:
// "H 7 (K 3, P 7)" -> "神门 (太溪, 大陵)", "< P 9>" -> "<中冲>", "" -> "".
// A point without characters is left as the table writes it.
std::string HanziOfText(std::string_view text);

// A point typed in English ("large intestine 4", "Lung7", any case, blanks
// anywhere) or in characters ("合谷"); nothing for any other form.
std::optional<TypedPoint> ReadEnglishOrHanziPoint(std::string_view typed);

}  // namespace horalux
