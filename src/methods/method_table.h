// A method table as every view reads it: the method that made it, the day,
// the members of the table and of each of its twelve rows by the names the
// JSON gives them, and each row's point cells in the method's columns. Each
// method fills it from its own record, so no view needs to know the method.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/julian_day.h"
#include "platform/window_place.h"

namespace horalux {

// The column a point stands in, as the tables head them.
enum class TableColumn : std::uint8_t {
  kPrincipal,    // Fei Teng Ba Fa, the stems' principal list
  kAlternative,  // the stems' alternative list
  kMother,       // branches, "Merid.Madre"
  kSon,          // branches, "Merid.Hijo"
  kOpening,      // Ling Gui Ba Fa, "Vaso Maravilloso"
  kCoupled,      // Ling Gui Ba Fa, "Vaso Complementario"
  kIntergeneration,
};

// One value of a table or of a row. Texts are views into the methods'
// constant tables, so a record copies cheaply and holds no text of its own.
struct TableValue {
  enum class Kind : std::uint8_t {
    kNumber,  // `number`
    kFlag,    // `number`, 0 or 1
    kText,    // `text`, UTF-8 as it stands ("23- 1")
    kCell,    // `text`, a table's cell (CP437, with its padding)
    kCells,   // `cells`, CP437, with their padding
    kStem,    // `number`, 1..10
    kBranch,  // `number`, 1..12
  };
  Kind kind = Kind::kNumber;
  std::int32_t number = 0;
  std::string_view text;
  std::span<const std::string_view> cells;
};

inline TableValue NumberValue(std::int32_t n) { return {TableValue::Kind::kNumber, n, {}, {}}; }
inline TableValue FlagValue(bool b) { return {TableValue::Kind::kFlag, b ? 1 : 0, {}, {}}; }
inline TableValue TextValue(std::string_view t) { return {TableValue::Kind::kText, 0, t, {}}; }
inline TableValue CellValue(std::string_view t) { return {TableValue::Kind::kCell, 0, t, {}}; }
inline TableValue CellsValue(std::span<const std::string_view> c) {
  return {TableValue::Kind::kCells, 0, {}, c};
}
inline TableValue StemValue(std::int32_t s) { return {TableValue::Kind::kStem, s, {}, {}}; }
inline TableValue BranchValue(std::int32_t b) { return {TableValue::Kind::kBranch, b, {}, {}}; }

struct TableMember {
  std::string_view key;  // as the JSON names it
  TableValue value;
};

// The members of a table or a row, in the order they are written; a few at
// most, kept in place.
template <std::size_t N>
class TableMembers {
 public:
  void Add(std::string_view key, TableValue value) {
    if (count_ == N) throw std::length_error("too many table members");
    items_[count_++] = {key, value};
  }
  const TableMember* begin() const { return items_.data(); }
  const TableMember* end() const { return items_.data() + count_; }
  std::size_t size() const { return count_; }

 private:
  std::array<TableMember, N> items_{};
  std::size_t count_ = 0;
};

// A method has one or two point columns.
inline constexpr std::size_t kMaxPointColumns = 2;

struct TableRow {
  std::int32_t branch = 0;  // the double hour: 1 (23- 1, Zi) to 12 (21-23)
  // The point cells, in the method's columns (CP437, as stored; "" when the
  // method has fewer columns).
  std::array<std::string_view, kMaxPointColumns> points{};
  TableMembers<8> members;
};

struct MethodDescriptor;

struct MethodTable {
  const MethodDescriptor* method = nullptr;
  CalendarDate date;
  TableMembers<3> members;  // of the table, before its rows
  std::array<TableRow, 12> rows{};
};

// A point column of a method, as the window heads it.
struct PointColumn {
  std::string_view key;         // the row member that holds it: "motherPoint"
  std::string_view header;      // "Merid.Madre"
  std::string_view legend;      // the horary clock's word for it: "madre"
  std::string_view searchName;  // as `cuando --formato json` names it: "mother"
  TableColumn role;             // its place among the point search's columns
};

// Everything the program knows of a method: the menu, the reports, the hour
// in force and the point search read it here.
struct MethodDescriptor {
  char letter;            // the menu's key and the --metodos letter
  std::string_view name;  // as lists of tables name it: "Ramas"
  const WindowPlace* window;
  // The window's last line is left unended where ending it would scroll.
  bool endLastLine;
  // The menu asks for the intergeneration after this table (the stems').
  bool intergenerationFollows;
  MethodTable (*compute)(CalendarDate date);
  // The window's interior lines (CP437).
  std::vector<std::string> (*lines)(CalendarDate date);
  std::span<const PointColumn> columns;
  // Where a list of tables is short ("Fei Teng"); empty: the name.
  std::string_view shortName = {};
};

}  // namespace horalux
