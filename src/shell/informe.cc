#include "shell/informe.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "calendar/julian_day.h"
#include "calendar/reals.h"
#include "calendar/stem_branch.h"
#include "methods/branch_method.h"
#include "methods/double_hours.h"
#include "methods/fei_teng_ba_fa.h"
#include "methods/intergeneration.h"
#include "methods/ling_gui_ba_fa.h"
#include "methods/stem_method.h"
#include "platform/cp437.h"
#include "platform/halt.h"
#include "platform/screen_kit.h"
#include "platform/terminal.h"
#include "report/day_of_cycle.h"
#include "report/meridians_on_duty.h"
#include "report/report_fragment.h"
#include "report/solar_term_of_date.h"
#include "report/year_cycle.h"
#include "report/year_energies.h"
#include "shell/basic_data.h"
#include "shell/entry.h"
#include "solar/solar_terms.h"

namespace horalux {
namespace {

constexpr std::string_view kPrefix = "horalux informe: ";
constexpr std::string_view kUsage =
    "horalux informe DIA MES ANO LOCALIDAD [--metodos RTFL] [--intergeneracion RAMA...] "
    "[--formato texto|json]";

// As the locality screen lists them, by number.
constexpr std::array<std::string_view, 15> kLocalityNames = {
    "Pinar del Rio",    "Isla de la Juventud",
    "Provincia Habana", "Ciudad de La Habana",
    "Matanzas",         "Santa Clara",
    "Cienfuegos",       "Sancti Spiritus",
    "Ciego de Avila",   "Camaguey",
    "Holguin",          "Granma",
    "Bayamo",           "Santiago",
    "Guantanamo",
};
static_assert(kLocalityNames.size() == kLocalityTable.size());

enum class Format { kText, kJson };

// The tables in the order they are printed, with the menu's letters.
enum Method { kBranches, kStems, kFeiTeng, kLingGui, kMethodCount };
constexpr std::string_view kMethodLetters = "RTFL";

struct Request {
  CalendarDate date;
  int locality = 0;
  std::array<bool, kMethodCount> methods{};
  std::vector<int> branches;  // intergeneration, in the order given
  Format format = Format::kText;
};

// ---------------------------------------------------------------------------
// Arguments

// An argument quoted into a one-line message: control bytes would break it.
std::string Quoted(std::string_view text) {
  std::string shown;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte == 0x7f ? '?' : c;
  }
  return "«" + shown + "»";
}

struct Parsed {
  std::optional<Request> request;
  std::string error;  // without the prefix
  bool help = false;
};

Parsed Fail(std::string message) {
  Parsed parsed;
  parsed.error = std::move(message);
  return parsed;
}

std::string NotWholeNumber(std::string_view name, std::string_view text) {
  return std::string(name) + " " + Quoted(text) +
         " no es un número entero (signo opcional y cifras, de -32768 a 32767)";
}

Parsed ParseArguments(int argc, char** argv) {
  Request request;
  std::vector<std::string_view> positional;
  std::vector<std::string_view> branchTexts;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--ayuda" || arg == "--help" || arg == "-h") {
      Parsed parsed;
      parsed.help = true;
      return parsed;
    }
    if (!arg.starts_with("--")) {
      if (positional.size() == 4) return Fail("argumento de más: " + Quoted(arg));
      positional.push_back(arg);
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    std::optional<std::string_view> inlineValue;
    if (equals != std::string_view::npos) inlineValue = arg.substr(equals + 1);
    // The value of --metodos or --formato: after '=' or the next argument.
    const auto value = [&]() -> std::optional<std::string_view> {
      if (inlineValue) return inlineValue;
      if (i + 1 < argc) return std::string_view(argv[++i]);
      return std::nullopt;
    };
    if (name == "--metodos") {
      const std::optional<std::string_view> letters = value();
      if (!letters || letters->empty()) {
        return Fail("--metodos necesita las letras de los métodos (R, T, F, L)");
      }
      request.methods = {};
      for (char letter : *letters) {
        const char upper =
            letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
        const std::size_t method = kMethodLetters.find(upper);
        if (method == std::string_view::npos) {
          return Fail("--metodos " + Quoted(*letters) + ": " + Quoted(std::string(1, letter)) +
                      " no es un método (R, T, F o L)");
        }
        request.methods[method] = true;
      }
    } else if (name == "--formato") {
      const std::optional<std::string_view> format = value();
      if (!format) return Fail("--formato necesita un valor: texto o json");
      if (*format == "texto") {
        request.format = Format::kText;
      } else if (*format == "json") {
        request.format = Format::kJson;
      } else {
        return Fail("--formato " + Quoted(*format) + " no válido: ha de ser texto o json");
      }
    } else if (name == "--intergeneracion") {
      // The branches that follow, up to the next option.
      std::size_t taken = 0;
      if (inlineValue) {
        branchTexts.push_back(*inlineValue);
        ++taken;
      }
      while (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
        branchTexts.push_back(argv[++i]);
        ++taken;
      }
      if (taken == 0) return Fail("--intergeneracion necesita al menos una RAMA (de 1 a 12)");
    } else {
      return Fail("opción desconocida: " + Quoted(arg));
    }
  }

  constexpr std::array<std::string_view, 4> kNames = {"DIA", "MES", "ANO", "LOCALIDAD"};
  if (positional.size() < kNames.size()) {
    return Fail("falta el argumento " + std::string(kNames[positional.size()]) +
                " (uso: " + std::string(kUsage) + ")");
  }
  std::array<int, 4> numbers{};
  for (std::size_t k = 0; k < kNames.size(); ++k) {
    const std::optional<int> number = ParseWholeNumber(positional[k]);
    if (!number) return Fail(NotWholeNumber(kNames[k], positional[k]));
    numbers[k] = *number;
  }
  request.date = {static_cast<std::int16_t>(numbers[0]), static_cast<std::int16_t>(numbers[1]),
                  static_cast<std::int16_t>(numbers[2])};
  if (!(JulianDayOfDate(request.date, 0.0) > kDateBound)) {
    return Fail("la fecha (DIA MES ANO) " + FormatInt(numbers[0]) + "/" + FormatInt(numbers[1]) +
                "/" + FormatInt(numbers[2]) +
                " no es posterior al 30 de diciembre de 1863: la primera fecha admitida es el "
                "31 de diciembre de 1863");
  }
  request.locality = numbers[3];
  if (request.locality < 1 || request.locality > static_cast<int>(kLocalityTable.size())) {
    return Fail("LOCALIDAD " + FormatInt(request.locality) +
                " fuera de rango: ha de ser de 1 a 15");
  }
  for (std::string_view text : branchTexts) {
    const std::optional<int> branch = ParseWholeNumber(text);
    if (!branch) return Fail(NotWholeNumber("RAMA", text) + " en --intergeneracion");
    if (*branch < 1 || *branch > 12) {
      return Fail("RAMA " + FormatInt(*branch) +
                  " de --intergeneracion fuera de rango: ha de ser de 1 a 12");
    }
    request.branches.push_back(*branch);
  }
  Parsed parsed;
  parsed.request = request;
  return parsed;
}

// ---------------------------------------------------------------------------
// Windows laid out off the screen

// The kit's cells with nothing behind them: the report lays its windows out
// with the very console rules of the screens, and no device is touched.
class OffScreenTerminal final : public Terminal {
 public:
  void Present(const TextScreen&, int, int, bool) override {}
  std::uint8_t ReadKey() override { throw std::logic_error("the report reads no key"); }
  bool KeyAvailable() override { throw std::logic_error("the report reads no key"); }
  void WaitForKey() override { throw std::logic_error("the report waits for no key"); }
  void Bell() override {}
  void Sleep(int) override {}
  void SetFullScreen(bool) override {}
  void WriteConsoleLine(std::string_view) override {}
  bool ShowImage(const graphics::Image&) override { return false; }
  void HideImage() override {}
  void Finish(const TextScreen&, int, int) override {}
};

// One window as printed: its title without the surrounding blanks and its
// interior rows in UTF-8, trailing blanks and trailing empty rows removed.
struct Block {
  std::string title;
  std::vector<std::string> lines;
};

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

Block LaidOut(ScreenKit& kit, const WindowPlace& place, const std::function<void()>& write) {
  WindowHandle window;
  kit.OpenWindow(window, place, 31);
  write();
  const WindowArea area = kit.CurrentArea();
  Block block{Trim(place.title), {}};
  for (int row = area.top; row <= area.bottom; ++row) {
    block.lines.push_back(TrimRight(kit.Screen().Text(row, area.left, area.right)));
  }
  while (!block.lines.empty() && block.lines.back().empty()) block.lines.pop_back();
  kit.CloseWindow(window);
  return block;
}

// ---------------------------------------------------------------------------
// The computations, once, for both formats

struct Day {
  CalendarDate date;
  int locality = 0;
  double correction = 0;
  SolarTermTable table{};
  YearCycle cycle;
  YearEnergies energies;
  DayOfCycle dayOfCycle;
  SolarTermOfDate term;
  MeridiansOnDuty meridians;
};

// In ShowBasicData's order: each operation takes what the ones before gave.
Day ComputeDay(const Request& request, const SolarTermTable& table) {
  Day day;
  day.date = request.date;
  day.locality = request.locality;
  day.correction = kLocalityTable[static_cast<std::size_t>(request.locality - 1)];
  day.table = table;
  day.cycle = ComputeYearCycle(day.date);
  day.energies = ComputeYearEnergies(day.cycle.yearBranch, day.cycle.yearStem);
  day.dayOfCycle = ComputeDayOfCycle(day.date, day.cycle.start);
  day.term = ComputeSolarTermOfDate(day.date, day.table, day.correction);
  day.meridians = ComputeMeridiansOnDuty(day.date);
  return day;
}

Block BasicDataBlock(ScreenKit& kit, const Day& day) {
  return LaidOut(kit, kBasicDataWindow, [&] {
    // Later fragments overwrite earlier ones, as on the screen.
    for (const ReportFragments& fragments :
         {TwelveYearPhaseFragments(day.cycle), SixtyYearPhaseFragments(day.cycle),
          YearEnergiesFragments(day.energies), DayOfCycleFragments(day.dayOfCycle),
          SolarTermOfDateFragments(day.date, day.term),
          MeridiansOnDutyFragments(day.meridians, day.correction)}) {
      PlaceFragments(kit, fragments);
    }
  });
}

Block TableBlock(ScreenKit& kit, Method method, CalendarDate date) {
  switch (method) {
    case kBranches:
      return LaidOut(kit, kBranchMethodWindow, [&] { WriteTableLines(kit, BranchMethodLines(), true); });
    case kStems:
      // Its last note is not ended, so its window does not scroll.
      return LaidOut(kit, kStemMethodWindow, [&] { WriteTableLines(kit, StemMethodLines(date), false); });
    case kFeiTeng:
      return LaidOut(kit, kFeiTengBaFaWindow,
                     [&] { WriteTableLines(kit, FeiTengBaFaLines(date), true); });
    case kLingGui:
    case kMethodCount:
      break;
  }
  return LaidOut(kit, kLingGuiBaFaWindow, [&] { WriteTableLines(kit, LingGuiBaFaLines(date), true); });
}

std::string BranchHeading(int branch) {
  return "Rama " + FormatInt(branch) + " (" + std::string(BranchName(branch)) + ")";
}

Block IntergenerationBlock(ScreenKit& kit, const Day& day, int branch) {
  Block block = LaidOut(kit, kIntergenerationWindow, [&] {
    const std::vector<std::string> lines = IntergenerationLines(day.date, branch, day.correction);
    kit.Write(lines[0]);
    kit.MoveCursor(1, 2);
    kit.WriteLine(lines[1]);
    kit.Write(lines[2]);
  });
  // The window does not name its branch; the printed page must.
  block.title += " - " + BranchHeading(branch);
  return block;
}

// ---------------------------------------------------------------------------
// Text

std::size_t Utf8Length(std::string_view text) {
  std::size_t length = 0;
  for (char c : text) length += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return length;
}

void WriteText(std::ostream& out, const std::vector<Block>& blocks) {
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    if (b > 0) out << '\n';
    out << blocks[b].title << '\n' << std::string(Utf8Length(blocks[b].title), '=') << '\n';
    for (const std::string& line : blocks[b].lines) out << line << '\n';
  }
}

// ---------------------------------------------------------------------------
// JSON: a small tree, written with two-blank indentation

struct Json {
  using Array = std::vector<Json>;
  using Object = std::vector<std::pair<std::string, Json>>;
  std::variant<bool, double, std::string, Array, Object> value;
};

Json Number(double x) { return {x}; }
Json Text(std::string_view utf8) { return {std::string(utf8)}; }
Json Flag(bool b) { return {b}; }
Json List(Json::Array items) { return {std::move(items)}; }
Json Fields(Json::Object members) { return {std::move(members)}; }

// A text of the program's tables (CP437) without its padding blanks.
Json Cp437Text(std::string_view cp437) { return Text(Trim(Utf8FromCp437(cp437))); }

void WriteJsonString(std::ostream& out, std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  out << '"';
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out << "\\\"";
        break;
      case '\\':
        out << "\\\\";
        break;
      case '\n':
        out << "\\n";
        break;
      case '\t':
        out << "\\t";
        break;
      default:
        if (byte < 0x20) {
          out << "\\u00" << kHex[byte >> 4] << kHex[byte & 15];
        } else {
          out << c;
        }
    }
  }
  out << '"';
}

void WriteJson(std::ostream& out, const Json& json, int indent) {
  const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
  const std::string outer(static_cast<std::size_t>(indent), ' ');
  if (const bool* b = std::get_if<bool>(&json.value)) {
    out << (*b ? "true" : "false");
  } else if (const double* x = std::get_if<double>(&json.value)) {
    // Every number of the report is whole; anything else keeps its digits.
    if (*x == static_cast<double>(static_cast<long long>(*x))) {
      out << static_cast<long long>(*x);
    } else {
      char digits[32];
      const auto end = std::to_chars(digits, digits + sizeof digits, *x).ptr;
      out << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }
  } else if (const std::string* s = std::get_if<std::string>(&json.value)) {
    WriteJsonString(out, *s);
  } else if (const Json::Array* items = std::get_if<Json::Array>(&json.value)) {
    if (items->empty()) {
      out << "[]";
      return;
    }
    out << "[\n";
    for (std::size_t i = 0; i < items->size(); ++i) {
      out << inner;
      WriteJson(out, (*items)[i], indent + 2);
      out << (i + 1 < items->size() ? ",\n" : "\n");
    }
    out << outer << ']';
  } else {
    const Json::Object& members = std::get<Json::Object>(json.value);
    if (members.empty()) {
      out << "{}";
      return;
    }
    out << "{\n";
    for (std::size_t i = 0; i < members.size(); ++i) {
      out << inner;
      WriteJsonString(out, members[i].first);
      out << ": ";
      WriteJson(out, members[i].second, indent + 2);
      out << (i + 1 < members.size() ? ",\n" : "\n");
    }
    out << outer << '}';
  }
}

Json Numbered(int number, std::string_view name) {
  return Fields({{"number", Number(number)}, {"name", Text(name)}});
}
Json BranchJson(int branch) { return Numbered(branch, BranchName(branch)); }
Json StemJson(int stem) { return Numbered(stem, StemName(stem)); }
Json TermJson(int term) {
  return Numbered(term, SolarTermNames[static_cast<std::size_t>(term - 1)]);
}

Json LinesJson(const Block& block) {
  Json::Array lines;
  for (const std::string& line : block.lines) lines.push_back(Text(line));
  return List(std::move(lines));
}

// "l Dragon" and " la Rata" complete "Es el año de"; the name is the last word.
std::string_view AnimalName(int branch) {
  std::string_view text = AnimalText(branch);
  const std::size_t blank = text.rfind(' ');
  return blank == std::string_view::npos ? text : text.substr(blank + 1);
}

Json BasicDataJson(const Day& day, const Block& block) {
  const MeridianDuty& duty = day.meridians.duty;
  const YearEnergies& e = day.energies;
  return Fields({
      {"title", Text(block.title)},
      {"lines", LinesJson(block)},
      {"twelveYearPhase", Number(day.cycle.twelveYearPhase)},
      {"sixtyYearPhase", Number(day.cycle.sixtyYearPhase)},
      {"animal", Text(AnimalName(day.cycle.yearBranch))},
      {"yearBranch", BranchJson(day.cycle.yearBranch)},
      {"yearStem", StemJson(day.cycle.yearStem)},
      {"dayNumber", Number(day.dayOfCycle.dayNumber)},
      {"cycleNumber", Number(day.dayOfCycle.cycleNumber)},
      {"dayBranch", BranchJson(day.dayOfCycle.dayBranch)},
      {"dayStem", StemJson(day.dayOfCycle.dayStem)},
      {"changeDay", Flag(day.term.changeDay)},
      {"firstTerm", TermJson(day.term.firstTerm)},
      {"lastTerm", TermJson(day.term.lastTerm)},
      {"meridians",
       List(
           {Fields({{"meridian", Text(duty.firstMeridian)}, {"hours", Text(duty.firstHours)}}),
            Fields({{"meridian", Text(duty.secondMeridian)}, {"hours", Text(duty.secondHours)}})})},
      {"correctionMinutes", Number(day.correction)},
      {"energies", Fields({{"stemPolarity", Text(e.stemPolarity)},
                           {"branchPolarity", Text(e.branchPolarity)},
                           {"stemElement", Text(ElementName(e.stemElement))},
                           {"branchElement", Text(ElementName(e.branchElement))},
                           {"verdict", Text(e.verdict)},
                           {"climate", Text(e.climate)},
                           {"energyLevel", Text(e.energyLevel)}})},
  });
}

Json TableJson(Method method, CalendarDate date, const Block& block) {
  Json::Object table{{"method", Text(kMethodLetters.substr(method, 1))},
                     {"title", Text(block.title)},
                     {"lines", LinesJson(block)}};
  Json::Array rows;
  switch (method) {
    case kBranches:
      for (const BranchMethodRow& row : BranchMethodRows()) {
        rows.push_back(Fields({{"civilHours", Text(row.civilHours)},
                               {"branch", BranchJson(row.branch)},
                               {"principalMeridian", Cp437Text(row.meridian)},
                               {"motherPoint", Cp437Text(row.motherPoint)},
                               {"sonPoint", Cp437Text(row.sonPoint)}}));
      }
      break;
    case kStems: {
      const StemMethodTable stems = ComputeStemMethod(date);
      table.emplace_back("dayStem", StemJson(stems.dayStem));
      table.emplace_back("listsSwapped", Flag(stems.listsSwapped));
      for (const StemMethodRow& row : stems.rows) {
        rows.push_back(Fields({{"civilHours", Text(row.civilHours)},
                               {"position", Number(row.position)},
                               {"branch", BranchJson(row.branch)},
                               {"stem", StemJson(row.stem)},
                               {"principalPoint", Cp437Text(row.principal)},
                               {"alternativePoint", Cp437Text(row.alternative)}}));
      }
      // The two notes close the table's lines.
      const std::vector<std::string> lines = StemMethodLines(date);
      table.emplace_back(
          "notes", List({Cp437Text(lines[lines.size() - 2]), Cp437Text(lines[lines.size() - 1])}));
      break;
    }
    case kFeiTeng:
      for (const FeiTengRow& row : ComputeFeiTengBaFa(date)) {
        rows.push_back(Fields({{"civilHours", Text(row.civilHours)},
                               {"branch", BranchJson(row.branch)},
                               {"stem", StemJson(row.stem)},
                               {"point", Cp437Text(row.point)}}));
      }
      break;
    case kLingGui:
    case kMethodCount: {
      const LingGuiTable lingGui = ComputeLingGuiBaFa(date);
      table.emplace_back("dayStem", StemJson(lingGui.dayStem));
      table.emplace_back("dayBranch", BranchJson(lingGui.dayBranch));
      for (const LingGuiRow& row : lingGui.rows) {
        // The pair: opening point in its first 22 characters, coupled point after.
        const std::string_view pair = row.reading.pair;
        rows.push_back(Fields(
            {{"civilHours", Text(row.civilHours)},
             {"branch", BranchJson(row.branch)},
             {"stem", StemJson(row.stem)},
             {"total", Number(row.reading.total)},
             {"divisor", Number(row.reading.divisor)},
             {"remainder", Number(row.reading.remainder)},
             {"openingPoint", Cp437Text(pair.substr(0, 22))},
             {"coupledPoint", Cp437Text(pair.substr(std::min<std::size_t>(22, pair.size())))}}));
      }
      break;
    }
  }
  table.emplace_back("rows", List(std::move(rows)));
  return Fields(std::move(table));
}

Json IntergenerationJson(const Day& day, int branch, const Block& block) {
  const std::int32_t position = IntergenerationPosition(day.date, branch);
  const IntergenerationGroup group = IntergenerationGroupOf(position);
  // The interval labels are the second line's 15-column fields.
  const std::string labels = IntergenerationLines(day.date, branch, day.correction)[1];
  Json::Array intervals;
  for (std::size_t k = 0; k < group.points.size(); ++k) {
    intervals.push_back(
        Fields({{"minutes", Cp437Text(labels.substr(std::min(labels.size(), 15 * k), 15))},
                {"point", Cp437Text(group.points[k])}}));
  }
  return Fields({{"title", Text(block.title)},
                 {"lines", LinesJson(block)},
                 {"branch", BranchJson(branch)},
                 {"position", Number(position)},
                 {"meridian", Cp437Text(group.meridian)},
                 {"correctionMinutes", Number(day.correction)},
                 {"intervals", List(std::move(intervals))}});
}

void WriteHelp(std::ostream& out) {
  out << "uso: " << kUsage << "\n"
      << "  Imprime los Datos Básicos de la fecha y, a elección, las tablas de los métodos\n"
      << "  (R Ramas, T Troncos, F Fei Teng Ba Fa, L Ling Gui Ba Fa) y la intergeneración\n"
      << "  de las ramas dadas (1 a 12). LOCALIDAD de 1 a 15:\n";
  for (std::size_t k = 0; k < kLocalityNames.size(); ++k) {
    out << "    " << PadLeft(FormatInt(static_cast<long long>(k + 1)), 2) << " "
        << kLocalityNames[k] << "\n";
  }
}

}  // namespace

int RunInforme(int argc, char** argv, std::ostream& out, std::ostream& err) {
  const Parsed parsed = ParseArguments(argc, argv);
  if (parsed.help) {
    WriteHelp(out);
    out.flush();
    return out ? 0 : kInformeWriteError;
  }
  if (!parsed.request) {
    err << kPrefix << parsed.error << '\n';
    return kInformeUsageError;
  }
  const Request& request = *parsed.request;
  std::ostringstream report;
  try {
    const std::optional<SolarTermTable> table = SolarTermsInMemory(request.date.Year);
    if (!table) {
      err << kPrefix << "el cálculo de las 24 energías no converge para el año "
          << request.date.Year << ": no hay informe para esa fecha\n";
      return kInformeUnsettledYear;
    }
    const Day day = ComputeDay(request, *table);
    OffScreenTerminal terminal;
    ScreenKit kit(terminal);
    const Block basicData = BasicDataBlock(kit, day);
    std::vector<Block> blocks{basicData};
    Json::Array tables;
    for (int m = 0; m < kMethodCount; ++m) {
      if (!request.methods[static_cast<std::size_t>(m)]) continue;
      const auto method = static_cast<Method>(m);
      blocks.push_back(TableBlock(kit, method, day.date));
      tables.push_back(TableJson(method, day.date, blocks.back()));
    }
    Json::Array intergeneration;
    for (int branch : request.branches) {
      blocks.push_back(IntergenerationBlock(kit, day, branch));
      intergeneration.push_back(IntergenerationJson(day, branch, blocks.back()));
    }
    if (request.format == Format::kText) {
      WriteText(report, blocks);
    } else {
      const Json json = Fields({
          {"date", Fields({{"day", Number(day.date.Day)},
                           {"month", Number(day.date.Month)},
                           {"year", Number(day.date.Year)}})},
          {"locality",
           Fields({{"number", Number(day.locality)},
                   {"name", Text(kLocalityNames[static_cast<std::size_t>(day.locality - 1)])},
                   {"correctionMinutes", Number(day.correction)}})},
          {"basicData", BasicDataJson(day, basicData)},
          {"tables", List(std::move(tables))},
          {"intergeneration", List(std::move(intergeneration))},
      });
      WriteJson(report, json, 0);
      report << '\n';
    }
  } catch (const RunTimeError& error) {
    err << kPrefix << RunTimeErrorReport(error) << '\n';
    return error.code;
  } catch (const ProgramHalt& halt) {
    err << kPrefix << (halt.report.empty() ? "Not Enought Memory" : halt.report) << '\n';
    return halt.code;
  } catch (const std::bad_alloc&) {
    err << kPrefix << "Not Enought Memory\n";
    return 2;
  }
  // Written at once: a failing computation leaves no half report behind.
  out << report.str();
  out.flush();
  if (!out) {
    err << kPrefix << "no se pudo escribir el informe\n";
    return kInformeWriteError;
  }
  return 0;
}

}  // namespace horalux
