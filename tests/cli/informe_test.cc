// The printable report against the screens: the whole program runs on the
// scripted terminal for the same date and locality, and the report must hold,
// line for line, the windows it shows. Also the refused arguments, the JSON
// form, and a run that writes nothing.
#include "cli/informe/informe.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calendar/cuban_clock.h"
#include "calendar/stem_branch.h"
#include "cli/common/day_report.h"
#include "cli/common/picture_sheet.h"
#include "cli/common/text_writer.h"
#include "run_cli.h"
#include "screen_test.h"
#include "shell/shell_fixture.h"
#include "solar/solar_terms.h"

namespace horalux {
namespace {

using cli_testing::Informe;
using cli_testing::Outcome;

using testing::InTempDir;
using testing::kPastLogo;
using testing::kVerify;
using testing::Session;
using testing::ShowsAt;

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A window of screen columns 1 to 80 as the report prints it: the title from
// its frame as the heading, then its interior rows, trailing blanks and
// trailing empty rows removed.
std::string WindowAsPrinted(const TextScreen& screen, int top, int bottom,
                            const std::string& headingSuffix = "") {
  std::string title = screen.Text(top, 2, 79);
  const std::string frame = "═";
  while (title.starts_with(frame)) title.erase(0, frame.size());
  while (title.ends_with(frame)) title.erase(title.size() - frame.size());
  title = TrimRight(title.substr(title.find_first_not_of(' '))) + headingSuffix;
  std::vector<std::string> lines;
  for (int row = top + 1; row < bottom; ++row) lines.push_back(TrimRight(screen.Text(row, 2, 79)));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // Titles are ASCII: the underline is as long as the heading.
  std::string text = title + "\n" + std::string(title.size(), '=') + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

struct DateCase {
  const char* name;
  int day, month, year, locality;
  std::vector<int> branches;
  bool changeDay;
};

const std::vector<DateCase> kDates = {
    {"1 January 2000, Ciudad de La Habana", 1, 1, 2000, 4, {3, 12}, false},
    {"31 December 1863, the first day", 31, 12, 1863, 15, {1}, false},
    {"29 February 1864", 29, 2, 1864, 1, {7}, false},
    {"4 February 1996, term 1 begins", 4, 2, 1996, 4, {10}, true},
    {"15 March 1996", 15, 3, 1996, 8, {5, 5}, false},
    // A term begins within the first 35 minutes of the zone day: the
    // locality's correction decides on which day it falls.
    {"4 May 1996, Pinar del Rio", 4, 5, 1996, 1, {2}, true},
    {"4 May 1996, Guantanamo", 4, 5, 1996, 15, {}, false},
};

// The program's keys up to the method menu for the case's date and locality.
std::string KeysToMenu(const DateCase& c) {
  return std::string(kPastLogo) + std::to_string(c.day) + "\n" + std::to_string(c.month) + "\n" +
         std::to_string(c.year) + "\n" + std::to_string(c.locality) + "\n" + kVerify;
}

// The screen the program shows when the keys run out.
TextScreen ScreenAfter(const std::string& keys) {
  Session session{keys};
  EXPECT_FALSE(session.Run()) << "the program ended early";
  return session.kit.Screen();
}

// Every window of the case, from the screens, as the report should print them.
std::string ScreensAsPrinted(const DateCase& c) {
  const std::string menu = KeysToMenu(c);
  const TextScreen basicData = ScreenAfter(menu);
  if (c.changeDay) {
    EXPECT_TRUE(ShowsAt(basicData, 4, 6, "Es un día de cambio de energía")) << c.name;
  } else {
    EXPECT_EQ(basicData.Text(6, 4, 33), std::string(30, ' ')) << c.name;
  }
  std::string text = WindowAsPrinted(basicData, 2, 17);
  text += "\n" + WindowAsPrinted(ScreenAfter(menu + "R"), 13, 29);
  text += "\n" + WindowAsPrinted(ScreenAfter(menu + "T"), 11, 30);
  text += "\n" + WindowAsPrinted(ScreenAfter(menu + "F"), 13, 29);
  text += "\n" + WindowAsPrinted(ScreenAfter(menu + "L"), 13, 29);
  for (int branch : c.branches) {
    const TextScreen shown = ScreenAfter(menu + "Ts" + std::to_string(branch) + "\n");
    text += "\n" + WindowAsPrinted(shown, 37, 42,
                                   " - Rama " + std::to_string(branch) + " (" +
                                       std::string(BranchName(branch)) + ")");
  }
  return text;
}

std::vector<std::string> ReportArgs(const DateCase& c, std::vector<std::string> options) {
  std::vector<std::string> args{std::to_string(c.day), std::to_string(c.month),
                                std::to_string(c.year), std::to_string(c.locality)};
  args.insert(args.end(), options.begin(), options.end());
  return args;
}

class InformeTest : public InTempDir {};

// Letters in any order and case give the tables in R, T, F, L order, then
// the intergeneration blocks in the order given, without T's question.
TEST_F(InformeTest, ReportIsWhatTheScreensShow) {
  for (const DateCase& c : kDates) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> options{"--metodos", "lFtR"};
    if (!c.branches.empty()) options.push_back("--intergeneracion");
    for (int branch : c.branches) options.push_back(std::to_string(branch));
    const Outcome report = Informe(ReportArgs(c, options));
    EXPECT_EQ(report.code, 0) << report.err;
    EXPECT_EQ(report.err, "");
    EXPECT_EQ(report.out, ScreensAsPrinted(c));
  }
}

TEST_F(InformeTest, WithoutOptionsOnlyTheBasicData) {
  const DateCase& c = kDates[0];
  const Outcome report = Informe(ReportArgs(c, {}));
  EXPECT_EQ(report.code, 0) << report.err;
  EXPECT_EQ(report.out, WindowAsPrinted(ScreenAfter(KeysToMenu(c)), 2, 17));
  // The same numbers in the screens' other spellings, and "=" forms.
  EXPECT_EQ(Informe({"+1", "01", "2000", "0004", "--formato=texto"}).out, report.out);
}

// Characters as the screen holds them: one per cell, whatever its UTF-8 length.
std::u32string Cells(const std::string& utf8) {
  std::u32string cells;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? c : c & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    cells.push_back(cp);
    i += length;
  }
  return cells;
}

std::string Utf8(const std::u32string& cells) {
  std::string text;
  for (char32_t cp : cells) {
    if (cp < 0x80) {
      text += static_cast<char>(cp);
    } else if (cp < 0x800) {
      text += static_cast<char>(0xC0 | (cp >> 6));
      text += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      text += static_cast<char>(0xE0 | (cp >> 12));
      text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return text;
}

// The Basic Data of 1 January 2000 in Ciudad de La Habana (29 minutes),
// laid out from the texts and places of each line, not from the program's
// layout. The expected values are written out independently of the sources.
TEST_F(InformeTest, BasicDataOfTheFirstOfJanuary2000AsWrittenOut) {
  struct Piece {
    int column, row;
    const char* text;
  };
  const Piece pieces[] = {
      {3, 1, "Fase del ciclo de 12 años = 11"},
      {46, 1, "Fase del ciclo de 60 años = 17"},
      {3, 2, "Es el año del Dragon   "},
      {45, 2, "(Rama= 5  Tronco= 7)"},
      {3, 3, "Es el día  Wu-Wu día 55 del ciclo  1"},
      {45, 3, "(Rama= 7  Tronco= 5)"},
      {46, 4, "Fecha: 1/01/2000"},
      {3, 5, "La energia es la 22  Solsticio de Invierno"},
      {46, 5, "Corrección al tiempo tabulado"},
      {50, 6, "según la localidad"},
      {3, 7, "Meridianos de guardia: H 00-11 St 11-24"},
      {50, 7, "δt = 29 min."},
      {3, 9, "Es un año de tronco Yang dominante y contribución Yang por la rama"},
      {3, 10, "Es un año de Metal y de Tierra => desequilibrio normal"},
      {3, 11, "La Energía Celeste dominante es Frío y el nivel enegético Tai Yang"},
  };
  std::vector<std::u32string> rows(11, std::u32string(78, U' '));
  for (const Piece& piece : pieces) {
    const std::u32string cells = Cells(piece.text);
    rows[piece.row - 1].replace(piece.column - 1, cells.size(), cells);
  }
  std::string expected = "Basic Data\n==========\n";
  for (const std::u32string& row : rows) expected += TrimRight(Utf8(row)) + "\n";
  const Outcome report = Informe({"1", "1", "2000", "4"});
  EXPECT_EQ(report.code, 0) << report.err;
  EXPECT_EQ(report.out, expected);
}

// 4 January 2027 is a Gui day (stem 10): no meridian from 01 to 21. The text
// report, its JSON and the sheet's page say so under the meridians' row;
// the day before (Ren) has no such line.
TEST_F(InformeTest, TheGuiDaySaysTheHoursWithoutAMeridian) {
  const std::string kNote = "  De 01 a 21 ningún meridiano está de guardia.";
  const Outcome gui = Informe({"4", "1", "2027", "4"});
  EXPECT_EQ(gui.code, 0) << gui.err;
  EXPECT_NE(gui.out.find("  Meridianos de guardia: B 00-01 K 21-24         δt = 29 min.\n" + kNote +
                         "\n\n  Es un año"),
            std::string::npos)
      << gui.out;
  const Outcome ren = Informe({"3", "1", "2027", "4"});
  EXPECT_EQ(ren.out.find("ningún meridiano"), std::string::npos) << ren.out;

  const auto basicData = [](const std::string& date) {
    std::vector<std::string> args{date.substr(0, 1), "1", "2027", "4", "--formato", "json"};
    const Outcome out = Informe(args);
    EXPECT_EQ(out.code, 0) << out.err;
    return nlohmann::json::parse(out.out)["basicData"];
  };
  const nlohmann::json guiJson = basicData("4");
  EXPECT_EQ(guiJson["hoursWithoutMeridian"], "01-21");
  EXPECT_EQ(guiJson["lines"][7], kNote);
  EXPECT_EQ(guiJson["meridians"].size(), 2u);
  EXPECT_TRUE(basicData("3")["hoursWithoutMeridian"].is_null());

  const std::optional<SolarTermTable> table = SolarTermsInMemory(2027);
  ASSERT_TRUE(table);
  std::string clockError;
  const std::optional<CubanClock> clock = CubanClock::FromSystemDatabase(&clockError);
  ASSERT_TRUE(clock) << clockError;
  const cli::Day day = cli::ComputeDay({4, 1, 2027}, 4, *table, kAllMethods, {});
  const std::vector<drawing::Page> pages = cli::DaySheet(day, cli::LayOutDay(day), *clock);
  ASSERT_FALSE(pages.empty());
  const drawing::Page& page = pages.front();
  ASSERT_FALSE(page.wideBlocks.empty());
  const std::vector<std::string>& lines = page.wideBlocks[0].lines;
  EXPECT_NE(std::find(lines.begin(), lines.end(), kNote), lines.end());
}

// A branch of --intergeneracion by its name, in any case, is its number.
TEST_F(InformeTest, TheIntergenerationsBranchByItsName) {
  const Outcome numbers =
      Informe({"1", "1", "2000", "4", "--metodos", "R", "--intergeneracion", "7", "1", "12"});
  ASSERT_EQ(numbers.code, 0) << numbers.err;
  for (const std::vector<std::string>& names :
       {std::vector<std::string>{"Wu", "Zi", "Hai"}, {"wu", "ZI", "hai"}, {"7", "zi", "Hai"}}) {
    std::vector<std::string> args = {"1", "1", "2000", "4", "--metodos", "R", "--intergeneracion"};
    args.insert(args.end(), names.begin(), names.end());
    const Outcome named = Informe(args);
    EXPECT_EQ(named.code, 0) << named.err;
    EXPECT_EQ(named.out, numbers.out);
  }
  const Outcome wrong = Informe({"1", "1", "2000", "4", "--intergeneracion", "Wuu"});
  EXPECT_EQ(wrong.code, 64);
  EXPECT_EQ(wrong.err,
            "horalux informe: RAMA «Wuu» en --intergeneracion no es una rama: de 1 a 12, o su "
            "nombre (Zi, Chou, Yin, Mao, Chen, Si, Wu, Wei, Shen, You, Xu, Hai)\n");
}

// Terms 1 and 6 have the longest names: on row 5 the name is whole and a
// blank parts it from the correction, which keeps its shape further right.
TEST_F(InformeTest, ALongTermNameIsWholeAndPartedFromTheCorrection) {
  struct Case {
    std::vector<std::string> args;
    const char* rows;  // rows 5 to 7 of the Basic Data
  };
  const Case kCases[] = {
      {{"10", "2", "1996", "4"},
       "  La energia es la  1  Comienzo de la Primavera Corrección al tiempo tabulado\n"
       "                                                    según la localidad\n"},
      {{"25", "4", "1996", "4"},
       "  La energia es la  6  Lluvia para los granos Corrección al tiempo tabulado\n"
       "                                                  según la localidad\n"},
  };
  for (const Case& c : kCases) {
    const Outcome report = Informe(c.args);
    EXPECT_EQ(report.code, 0) << report.err;
    EXPECT_NE(report.out.find(c.rows), std::string::npos) << report.out;
  }
}

struct Refused {
  std::vector<std::string> args;
  const char* named;  // what the message must name
};

TEST_F(InformeTest, WrongArgumentsAreNamedOnOneLineWithStatus64) {
  const std::vector<Refused> cases = {
      {{"x", "1", "2000", "4"}, "DÍA «x»"},
      {{"12 abc", "1", "2000", "4"}, "DÍA"},
      {{"32768", "1", "2000", "4"}, "DÍA «32768»"},
      {{"1", "1.5", "2000", "4"}, "MES «1.5»"},
      {{"1", "1", "", "4"}, "AÑO «»"},
      {{"1", "1", "-", "4"}, "AÑO «-»"},
      {{"1", "1", "2000", "cuatro"}, "LOCALIDAD «cuatro»"},
      {{"1", "1", "2000", "0"}, "LOCALIDAD 0"},
      {{"1", "1", "2000", "16"}, "LOCALIDAD 16"},
      {{"1", "1", "2000", "-3"}, "LOCALIDAD -3"},
      {{"30", "12", "1863", "4"}, "informe: el 30/12/1863 es anterior al 31/12/1863"},
      {{"1", "1", "-2000", "4"}, "el 01/01/-2000 es anterior al 31/12/1863"},
      {{}, "falta el argumento FECHA"},
      {{"1", "1"}, "falta el argumento AÑO"},
      {{"1/1/2000", "4", "5"}, "argumento de más: «5»"},
      {{"1.1.2000", "4"}, "«1.1.2000» no es una fecha"},
      {{"1", "1", "2000", "4", "5"}, "«5»"},
      {{"1", "1", "2000", "4", "--metodos", "RX"}, "--metodos «RX»: «X»"},
      {{"1", "1", "2000", "4", "--metodos"}, "--metodos"},
      {{"1", "1", "2000", "4", "--metodos="}, "--metodos"},
      {{"1", "1", "2000", "4", "--formato", "xml"}, "--formato «xml»"},
      {{"1", "1", "2000", "4", "--formato"}, "--formato"},
      {{"1", "1", "2000", "4", "--intergeneracion"}, "--intergeneracion"},
      {{"1", "1", "2000", "4", "--intergeneracion", "--metodos", "R"}, "--intergeneracion"},
      {{"1", "1", "2000", "4", "--intergeneracion", "0"}, "RAMA 0"},
      {{"1", "1", "2000", "4", "--intergeneracion", "3", "13"}, "RAMA 13"},
      {{"1", "1", "2000", "4", "--intergeneracion", "x"}, "RAMA «x»"},
      {{"1", "1", "2000", "4", "--fecha"}, "--fecha"},
      {{"1\n", "1", "2000", "4"}, "DÍA «1?»"},
  };
  for (const Refused& refused : cases) {
    std::string shown;
    for (const std::string& arg : refused.args) shown += "[" + arg + "]";
    SCOPED_TRACE(shown);
    const Outcome outcome = Informe(refused.args);
    EXPECT_EQ(outcome.code, cli::kUsageError);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find(refused.named), std::string::npos) << outcome.err;
    EXPECT_TRUE(outcome.err.starts_with("horalux informe: ")) << outcome.err;
    ASSERT_FALSE(outcome.err.empty());
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
  }
}

// Each number of the command line at its limit and just past it: the
// accepted side runs, the refused side names the argument.
TEST_F(InformeTest, EveryNumberAtItsLimitAndJustPast) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"1", "1", "2000", "1"},
           {"1", "1", "2000", "15"},
           {"1", "1", "2000", "4", "--intergeneracion", "1", "12"},
           {"1", "1", "2000", "4", "--intergeneracion", "+12"},
       }) {
    std::string shown;
    for (const std::string& arg : args) shown += "[" + arg + "]";
    const Outcome outcome = Informe(args);
    EXPECT_EQ(outcome.code, 0) << shown << " " << outcome.err;
  }
  // The largest whole number is read as a year (whose solar terms do not
  // settle); the next is no number.
  const Outcome last = Informe({"1", "1", "32767", "4"});
  EXPECT_EQ(last.code, 65) << last.err;
  EXPECT_NE(last.err.find("no converge para el año 32767"), std::string::npos) << last.err;
  EXPECT_NE(Informe({"1", "1", "32768", "4"}).err.find("AÑO «32768» no es un número entero"),
            std::string::npos);
  for (const Refused& refused : std::vector<Refused>{
           {{"1", "1", "2000", "4", "--intergeneracion", "12", "13"}, "RAMA 13 "},
           {{"1", "1", "2000", "4", "--intergeneracion", "1", "0"}, "RAMA 0 "},
           {{"1", "1", "2000", "32768"}, "LOCALIDAD «32768»"},
           {{"1", "1", "-32768", "4"}, "el 01/01/-32768 es anterior al 31/12/1863"},
           {{"1", "1", "-32769", "4"}, "AÑO «-32769»"},
           {{"1", "-32769", "2000", "4"}, "MES «-32769»"},
       }) {
    const Outcome outcome = Informe(refused.args);
    EXPECT_EQ(outcome.code, cli::kUsageError) << refused.named;
    EXPECT_NE(outcome.err.find(refused.named), std::string::npos) << outcome.err;
  }
}

TEST_F(InformeTest, AYearTheSolverCannotSettleIsRefusedWithStatus65) {
  const Outcome outcome = Informe({"1", "1", "7697", "4", "--formato", "json"});
  EXPECT_EQ(outcome.code, cli::kUnsettledYear);
  EXPECT_EQ(outcome.out, "");
  EXPECT_NE(outcome.err.find("7697"), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
}

// Run in a directory nobody may write to, the report still comes out whole
// and the directory stays empty (the screens' solver writes data24 there).
TEST_F(InformeTest, WritesNoFile) {
  const std::filesystem::path readOnly = dir_ / "solo-lectura";
  std::filesystem::create_directory(readOnly);
  ASSERT_EQ(chmod(readOnly.c_str(), 0555), 0);
  std::filesystem::current_path(readOnly);
  const Outcome outcome = Informe(
      {"15", "3", "1996", "8", "--metodos", "RTFL", "--intergeneracion", "5", "--formato", "json"});
  std::filesystem::current_path(dir_);
  chmod(readOnly.c_str(), 0755);
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_FALSE(outcome.out.empty());
  EXPECT_TRUE(std::filesystem::is_empty(readOnly));
}

TEST_F(InformeTest, AReportThatCannotBeWrittenOutFails) {
  std::ostream broken{nullptr};
  std::ostringstream err;
  std::string words[] = {"horalux", "informe", "1", "1", "2000", "4"};
  char* argv[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(),
                  words[4].data(), words[5].data(), nullptr};
  EXPECT_EQ(RunInforme(6, argv, broken, err), cli::kWriteError);
  // One line that says what failed, beyond the program's name.
  EXPECT_TRUE(err.str().starts_with("horalux informe: ")) << err.str();
  EXPECT_NE(err.str().find("no se pudo escribir"), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
}

// --- JSON ----------------------------------------------------------------

// A strict reader of the JSON the report writes: any fault in the text
// (a missing comma, a raw control character, a bad escape, text left over)
// throws.
struct JsonValue {
  enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
  bool flag = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;

  const JsonValue& operator[](const std::string& key) const {
    for (const auto& [name, value] : members) {
      if (name == key) return value;
    }
    throw std::out_of_range("no field " + key);
  }
  const JsonValue& operator[](std::size_t i) const { return items.at(i); }
};

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  JsonValue Document() {
    JsonValue value = Value();
    Blanks();
    if (at_ != text_.size()) Fault("text after the value");
    return value;
  }

 private:
  [[noreturn]] void Fault(const std::string& what) {
    throw std::runtime_error(what + " at " + std::to_string(at_));
  }
  void Blanks() {
    while (at_ < text_.size() &&
           std::string_view(" \n\r\t").find(text_[at_]) != std::string_view::npos)
      ++at_;
  }
  void Expect(char c) {
    Blanks();
    if (at_ >= text_.size() || text_[at_] != c) Fault(std::string("expected ") + c);
    ++at_;
  }
  bool Next(char c) {
    Blanks();
    return at_ < text_.size() && text_[at_] == c;
  }
  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  std::string String() {
    Expect('"');
    std::string s;
    for (;;) {
      if (at_ >= text_.size()) Fault("unterminated string");
      const char c = text_[at_++];
      if (c == '"') return s;
      if (static_cast<unsigned char>(c) < 0x20) Fault("raw control character");
      if (c != '\\') {
        s += c;
        continue;
      }
      if (at_ >= text_.size()) Fault("unterminated escape");
      const char e = text_[at_++];
      switch (e) {
        case '"':
          s += '"';
          break;
        case '\\':
          s += '\\';
          break;
        case '/':
          s += '/';
          break;
        case 'n':
          s += '\n';
          break;
        case 't':
          s += '\t';
          break;
        case 'r':
          s += '\r';
          break;
        case 'b':
          s += '\b';
          break;
        case 'f':
          s += '\f';
          break;
        case 'u': {
          const std::string hex(text_.substr(at_, 4));
          if (hex.size() != 4 ||
              hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            Fault("bad \\u escape");
          }
          at_ += 4;
          s += static_cast<char>(std::stoi(hex, nullptr, 16));  // the report escapes only controls
          break;
        }
        default:
          Fault("bad escape");
      }
    }
  }
  JsonValue Value() {
    Blanks();
    JsonValue v;
    if (at_ >= text_.size()) Fault("missing value");
    const char c = text_[at_];
    if (c == '{') {
      v.kind = JsonValue::kObject;
      ++at_;
      if (Next('}')) {
        ++at_;
        return v;
      }
      for (;;) {
        std::string key = String();
        Expect(':');
        v.members.emplace_back(std::move(key), Value());
        if (!Next(',')) break;
        ++at_;
      }
      Expect('}');
    } else if (c == '[') {
      v.kind = JsonValue::kArray;
      ++at_;
      if (Next(']')) {
        ++at_;
        return v;
      }
      for (;;) {
        v.items.push_back(Value());
        if (!Next(',')) break;
        ++at_;
      }
      Expect(']');
    } else if (c == '"') {
      v.kind = JsonValue::kString;
      v.text = String();
    } else if (Word("true")) {
      v.kind = JsonValue::kBool;
      v.flag = true;
    } else if (Word("false")) {
      v.kind = JsonValue::kBool;
    } else if (Word("null")) {
      v.kind = JsonValue::kNull;
    } else {
      const std::size_t start = at_;
      if (text_[at_] == '-') ++at_;
      if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_]))) {
        Fault("bad value");
      }
      while (at_ < text_.size() &&
             std::string_view("0123456789.eE+-").find(text_[at_]) != std::string_view::npos) {
        ++at_;
      }
      v.kind = JsonValue::kNumber;
      v.number = std::stod(std::string(text_.substr(start, at_ - start)));
    }
    return v;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

JsonValue ReadJson(const std::string& text) { return JsonReader(text).Document(); }

TEST(JsonReaderTest, RefusesFaultyText) {
  for (const char* faulty :
       {"{\"a\": 1,}", "{\"a\" 1}", "[1 2]", "\"a\nb\"", "\"\\x\"", "{} {}", "[tru]", ""}) {
    EXPECT_THROW(ReadJson(faulty), std::exception) << faulty;
  }
  EXPECT_EQ(ReadJson(" {\"a\": [1, -2.5, \"\\u0007\", true, null]} ")["a"][1].number, -2.5);
}

// Lines of the text form's blocks, by heading.
std::map<std::string, std::vector<std::string>> TextBlocks(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::map<std::string, std::vector<std::string>> blocks;
  std::string heading;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i + 1 < lines.size() && !lines[i].empty() &&
        lines[i + 1] == std::string(lines[i].size(), '=')) {
      if (!heading.empty() && !blocks[heading].empty()) blocks[heading].pop_back();  // separator
      heading = lines[i];
      blocks[heading];
      ++i;
    } else {
      blocks[heading].push_back(lines[i]);
    }
  }
  return blocks;
}

std::vector<std::string> Strings(const JsonValue& array) {
  std::vector<std::string> strings;
  for (const JsonValue& item : array.items) strings.push_back(item.text);
  return strings;
}

// 1 January 2000 in Ciudad de La Habana, whose Basic Data the report tests
// already read off the screen; the JSON carries the same, by name.
TEST_F(InformeTest, JsonCarriesTheSameContentByName) {
  const std::vector<std::string> options{
      "1", "1", "2000", "4", "--metodos", "RTFL", "--intergeneracion", "3"};
  const Outcome text = Informe(options);
  std::vector<std::string> jsonOptions = options;
  jsonOptions.insert(jsonOptions.end(), {"--formato", "json"});
  const Outcome json = Informe(jsonOptions);
  ASSERT_EQ(json.code, 0) << json.err;
  JsonValue doc;
  ASSERT_NO_THROW(doc = ReadJson(json.out)) << json.out;

  EXPECT_EQ(doc["date"]["day"].number, 1);
  EXPECT_EQ(doc["date"]["year"].number, 2000);
  EXPECT_EQ(doc["locality"]["number"].number, 4);
  EXPECT_EQ(doc["locality"]["name"].text, "Ciudad de La Habana");
  EXPECT_EQ(doc["locality"]["correctionMinutes"].number, 29);

  const JsonValue& b = doc["basicData"];
  EXPECT_EQ(b["twelveYearPhase"].number, 11);
  EXPECT_EQ(b["sixtyYearPhase"].number, 17);
  EXPECT_EQ(b["animal"].text, "Dragon");
  EXPECT_EQ(b["yearBranch"]["number"].number, 5);
  EXPECT_EQ(b["yearBranch"]["name"].text, "Chen");
  EXPECT_EQ(b["yearStem"]["number"].number, 7);
  EXPECT_EQ(b["yearStem"]["name"].text, "Geng");
  EXPECT_EQ(b["dayNumber"].number, 55);
  EXPECT_EQ(b["cycleNumber"].number, 1);
  EXPECT_EQ(b["dayBranch"]["name"].text, "Wu");
  EXPECT_EQ(b["dayStem"]["number"].number, 5);
  EXPECT_FALSE(b["changeDay"].flag);
  EXPECT_EQ(b["firstTerm"]["number"].number, 22);
  EXPECT_EQ(b["firstTerm"]["name"].text, "Solsticio de Invierno");
  EXPECT_EQ(b["lastTerm"]["number"].number, 22);
  EXPECT_EQ(b["meridians"][0]["meridian"].text, "H");
  EXPECT_EQ(b["meridians"][0]["hours"].text, "00-11");
  EXPECT_EQ(b["meridians"][1]["meridian"].text, "St");
  EXPECT_EQ(b["meridians"][1]["hours"].text, "11-24");
  EXPECT_EQ(b["correctionMinutes"].number, 29);
  EXPECT_EQ(b["energies"]["stemPolarity"].text, "Yang");
  EXPECT_EQ(b["energies"]["stemElement"].text, "Metal");
  EXPECT_EQ(b["energies"]["branchElement"].text, "Tierra");
  EXPECT_EQ(b["energies"]["verdict"].text, "desequilibrio normal");
  EXPECT_EQ(b["energies"]["climate"].text, "Frío");
  EXPECT_EQ(b["energies"]["energyLevel"].text, "Tai Yang");

  // Each block's lines are the text form's, and each table has its twelve
  // rows of fields matching the printed rows.
  const auto blocks = TextBlocks(text.out);
  EXPECT_EQ(Strings(b["lines"]), blocks.at("Basic Data"));
  const JsonValue& tables = doc["tables"];
  ASSERT_EQ(tables.items.size(), 4u);
  const char* letters[] = {"R", "T", "F", "L"};
  for (std::size_t t = 0; t < 4; ++t) {
    const JsonValue& table = tables[t];
    SCOPED_TRACE(table["title"].text);
    EXPECT_EQ(table["method"].text, letters[t]);
    const std::vector<std::string> lines = Strings(table["lines"]);
    EXPECT_EQ(lines, blocks.at(table["title"].text));
    ASSERT_EQ(table["rows"].items.size(), 12u);
    for (std::size_t r = 0; r < 12; ++r) {
      const JsonValue& row = table["rows"][r];
      // The printed row (third line on) holds the row's hours and branch name.
      const std::string& printed = lines.at(r + 2);
      EXPECT_NE(printed.find(row["civilHours"].text), std::string::npos) << printed;
      EXPECT_NE(printed.find(row["branch"]["name"].text), std::string::npos) << printed;
      EXPECT_EQ(row["branch"]["number"].number, static_cast<double>(r + 1));
    }
  }
  EXPECT_EQ(tables[0]["rows"][0]["motherPoint"].text, "Gall 38");
  EXPECT_EQ(tables[0]["rows"][0]["sonPoint"].text, "TW 3");
  EXPECT_EQ(tables[1]["rows"][10]["principalPoint"].text, "B 65 (St 42)");
  // The stems table's two notes, word for word, are its last two printed lines.
  ASSERT_EQ(tables[1]["notes"].items.size(), 2u);
  EXPECT_EQ(tables[1]["notes"][0].text,
            "Los puntos entre parentesis deben ser punzados de forma complementaria");
  EXPECT_EQ(tables[1]["notes"][1].text, "Los puntos entre < > son propuestos por el Orvantel");
  const std::vector<std::string> stemLines = Strings(tables[1]["lines"]);
  ASSERT_GE(stemLines.size(), 2u);
  EXPECT_EQ(stemLines[stemLines.size() - 2], "  " + tables[1]["notes"][0].text);
  EXPECT_EQ(stemLines.back(), "  " + tables[1]["notes"][1].text);
  EXPECT_EQ(tables[2]["rows"][6]["point"].text, "Gall 41");
  EXPECT_EQ(tables[3]["rows"][2]["openingPoint"].text, "TW5");
  EXPECT_EQ(tables[3]["rows"][2]["coupledPoint"].text, "GB41");

  const JsonValue& inter = doc["intergeneration"];
  ASSERT_EQ(inter.items.size(), 1u);
  EXPECT_EQ(inter[0]["branch"]["number"].number, 3);
  EXPECT_EQ(Strings(inter[0]["lines"]), blocks.at(inter[0]["title"].text));
  ASSERT_EQ(inter[0]["intervals"].items.size(), 5u);
  EXPECT_EQ(inter[0]["intervals"][0]["minutes"].text, "0 -24");
  EXPECT_EQ(inter[0]["intervals"][2]["point"].text, "St 43 (Gall40)");
  EXPECT_EQ(inter[0]["intervals"][4]["minutes"].text, "96-120");
}

TEST_F(InformeTest, JsonOfAChangeDayNamesBothTerms) {
  const Outcome json = Informe({"4", "2", "1996", "4", "--formato", "json"});
  ASSERT_EQ(json.code, 0) << json.err;
  const JsonValue doc = ReadJson(json.out);
  EXPECT_TRUE(doc["basicData"]["changeDay"].flag);
  EXPECT_EQ(doc["basicData"]["firstTerm"]["number"].number, 24);
  EXPECT_EQ(doc["basicData"]["lastTerm"]["number"].number, 1);
  EXPECT_EQ(doc["basicData"]["lastTerm"]["name"].text, "Comienzo de la Primavera");
  EXPECT_TRUE(doc["tables"].items.empty());
  EXPECT_TRUE(doc["intergeneration"].items.empty());
}

}  // namespace
}  // namespace horalux
