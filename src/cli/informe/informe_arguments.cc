// The arguments of `horalux informe`, as the parser declares them and reads them.
#include "cli/informe/informe_arguments.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "calendar/reals.h"
#include "calendar/stem_branch.h"
#include "calendar/text_forms.h"
#include "calendar/time_zone.h"
#include "cli/common/settings.h"
#include "platform/text_folding.h"
#include "platform/whole_number.h"
#include "report/localities.h"

namespace horalux::cli {
namespace {

// A branch by its name, case and accents aside (Wu, wu, ZI).
std::optional<int> BranchNamed(std::string_view text) {
  const std::string folded = FoldedWithoutBlanks(text);
  for (int branch = 1; branch <= 12; ++branch) {
    if (folded == FoldedWithoutBlanks(BranchName(branch))) return branch;
  }
  return std::nullopt;
}

// "Zi, Chou, ..., Hai".
std::string BranchNames() {
  std::string names;
  for (int branch = 1; branch <= 12; ++branch) {
    names += (branch > 1 ? ", " : "") + std::string(BranchName(branch));
  }
  return names;
}

}  // namespace

std::variant<Request, std::string> ReadInformeRequest(const Arguments& args,
                                                      const TodaySource& today) {
  Request request;
  if (auto error = ReadMethodsAndFormat(args, request.methods, request.format,
                                        FormatsOf<InformeDay>(), request.output)) {
    return *error;
  }
  // The day's sheet shows every table unless --metodos chooses.
  if (WriterOf(request.format).AllTablesByDefault() && !args.Has("metodos")) {
    request.methods.fill(true);
  }

  request.sky = !args.Has("sin-efemerides");
  request.clock = args.Has("reloj");

  // FECHA is three whole numbers or one argument; LOCALIDAD follows it.
  const std::vector<std::string>& operands = args.operands;
  if (operands.empty()) return "falta el argumento FECHA (" + std::string(kDateForms) + ")";
  // Three numbers, or one argument; four operands where the first is neither
  // are taken as three numbers gone wrong, so that the message names DÍA.
  const bool oneArgument =
      IsOneArgumentDate(operands[0]) || (!IsDateNumber(operands[0]) && operands.size() < 4);
  const std::size_t dateArguments =
      oneArgument ? 1 : std::max<std::size_t>(3, DateWordCount(operands));
  // LOCALIDAD may give way to --lugar or --zona (ReadLocalityOrPlace).
  if (operands.size() < dateArguments) {
    return "falta el argumento " +
           std::string(kInformeOperands[std::min<std::size_t>(operands.size(), 2)]);
  }
  if (operands.size() > dateArguments + 1) {
    return "argumento de más: " + Quoted(operands[dateArguments + 1]);
  }
  std::variant<CalendarDate, std::string> date =
      ReadDateArgument(std::span(operands).first(dateArguments), "", today);
  if (const std::string* error = std::get_if<std::string>(&date)) return *error;
  request.date = std::get<CalendarDate>(date);
  const std::variant<int, std::string> locality = ReadLocalityOrPlace(
      operands.size() > dateArguments ? &operands[dateArguments] : nullptr, args, request.place);
  if (const std::string* error = std::get_if<std::string>(&locality)) return *error;
  request.locality = std::get<int>(locality);
  for (const std::string& text : args.All("intergeneracion")) {
    std::optional<int> branch = ParseWholeNumber(text);
    if (!branch) branch = BranchNamed(text);
    if (!branch) {
      return "RAMA " + Quoted(text) +
             " en --intergeneracion no es una rama: de 1 a 12, o su nombre (" + BranchNames() + ")";
    }
    if (*branch < 1 || *branch > 12) {
      return "RAMA " + FormatInt(*branch) +
             " de --intergeneracion fuera de rango: ha de ser de 1 a 12";
    }
    request.branches.push_back(*branch);
  }
  if (args.Has("hasta")) {
    std::variant<CalendarDate, std::string> until =
        ReadDateArgument(args.LastValues("hasta"), "--hasta", today);
    if (const std::string* error = std::get_if<std::string>(&until)) return *error;
    request.until = std::get<CalendarDate>(until);
    const std::int64_t days = RangeDays(request.date, *request.until);
    if (days < 1) {
      return "--hasta " + DateText(*request.until) + " es anterior a la fecha " +
             DateText(request.date) + ": el intervalo va de la fecha al día de --hasta";
    }
    if (days > kMaxRangeDays) {
      return "el intervalo de --hasta tiene " + FormatInt(days) + " días: como mucho " +
             FormatInt(kMaxRangeDays);
    }
  }
  return request;
}

}  // namespace horalux::cli
