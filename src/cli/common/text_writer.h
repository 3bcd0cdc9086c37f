// The text form of the reports: each window laid out off the screen at its
// screen place from the day's records, and printed as a heading underlined
// with '=' and its lines.
#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "cli/common/day_report.h"
#include "cli/common/off_screen_layout.h"
#include "platform/screen_kit.h"

namespace horalux::cli {

// The windows of a day report, as printed: the Basic Data, the astronomical
// note, the tables, the intergeneration branches.
struct DayBlocks {
  Block basicData;
  std::optional<Block> skyNote;
  std::optional<Block> trueSunNote;    // with --reloj: the true Sun's hours
  std::vector<Block> tables;           // as day.tables
  std::vector<Block> intergeneration;  // as day.intergeneration
};

Block BasicDataBlock(ScreenKit& kit, const BasicDataRecord& record);
Block TableBlock(ScreenKit& kit, const MethodTable& table);
// The wall clock's span in front of each row of a table's block (needs
// the day's twelve spans), and under it the clock's offsets and changes.
void AddClockColumn(Block& block, const Day& day);
// Its heading adds the branch, which the window does not show.
Block IntergenerationBlock(ScreenKit& kit, const IntergenerationTable& table);

// Every window of the day, laid out on an off-screen kit.
DayBlocks LayOutDay(const Day& day);

// "Nota astronómica", after the Basic Data, only when the real sky gives the
// day another first or last term than the model.
std::optional<Block> SkyNoteBlock(const Day& day);

// "Sol verdadero", after the astronomical note, with --reloj: how far the
// true Sun runs from the mean one that day and in which minutes of each row
// the double hour by the true Sun is another.
std::optional<Block> TrueSunBlock(const Day& day);

// The blocks, separated by an empty line.
void WriteText(std::ostream& out, const std::vector<Block>& blocks);
void WriteText(std::ostream& out, const DayBlocks& blocks);
// The default locality, or the place of --lugar/--zona (on the report's
// first date), named above a text report: the windows name neither.
void WriteDefaultLocality(std::ostream& out, const Place& place);

}  // namespace horalux::cli
