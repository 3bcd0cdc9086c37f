// The JSON form of the day report: the same blocks as the text form, with
// the records' values by name (the README lists the fields).
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/common/day_report.h"
#include "cli/common/text_writer.h"

namespace horalux::cli {

// The whole document, indented by two blanks, followed by a line end; with
// `oneLine`, on one line (a line of JSON Lines).
// "locality": {number (null for a place), name, correctionMinutes}, and for
// a place also longitude, longitudeFrom, zone and standardOffset.
nlohmann::ordered_json PlaceJson(const Place& place);
// "basicData" of a day, its lines those of `block`.
nlohmann::ordered_json BasicDataJson(const Day& day, const Block& block);
// Row k (0 to 11) of a table, as "rows" of the day's JSON gives it (without
// a clock).
nlohmann::ordered_json TableRowJson(const MethodTable& table, std::size_t k);

void WriteJsonReport(std::ostream& out, const Day& day, const DayBlocks& blocks,
                     bool oneLine = false);

}  // namespace horalux::cli
