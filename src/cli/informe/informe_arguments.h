// The arguments of `horalux informe`: the date, the locality, the tables,
// the intergeneration branches and the output format, as the parser declares
// them and as the report reads them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calendar/julian_day.h"
#include "cli/common/argument_readers.h"
#include "cli/common/arguments.h"
#include "cli/common/day_report.h"
#include "cli/common/output_format.h"
#include "cli/common/picture_output.h"
#include "cli/common/place.h"
#include "cli/common/shared_options.h"
#include "cli/informe/informe.h"

namespace horalux::cli {

inline constexpr std::string_view kInformeOperands[] = {"DÍA", "MES", "AÑO", "LOCALIDAD"};
inline constexpr Option kInformeOptions[] = {
    MetodosOption([] { return "las tablas: " + MethodListing(); }),
    {.name = "intergeneracion",
     .takes = Takes::kValues,
     .valueName = "RAMA...",
     .help = "la intergeneración de cada rama (1 a 12, o su nombre: Wu), hasta la próxima opción"},
    FormatoOption<InformeDay>([] {
      return "la forma del informe (texto si no se da); " + FileFormatNames(" y ") +
             ": la hoja del día";
    }),
    {.name = "sin-efemerides",
     .help = "sin la opinión del cielo real (la nota astronómica y basicData.sky)"},
    {.name = "reloj", .help = "cada fila de las tablas con sus horas en el reloj de pared ese día"},
    {.name = "hasta",
     .takes = Takes::kDate,
     .valueName = "FECHA",
     .help = "cada día hasta ese (3660 a lo sumo; JSON: uno por línea)"},
    kLugarOption,
    kZonaOption,
    kSalidaOption,
};

// The longest range --hasta takes, in days (ten years and then some).
inline constexpr int kMaxRangeDays = 3660;

struct Request {
  CalendarDate date;
  int locality = 0;  // 1 to 15, or 0 for the place of --lugar/--zona
  PlaceRequest place;
  MethodSet methods{};
  std::vector<int> branches;  // intergeneration, in the order given
  Format format = Format::kText;
  bool sky = true;     // the real sky's second opinion, unless --sin-efemerides
  bool clock = false;  // --reloj: the wall-clock column beside the tables
  // --hasta: the last date of a range from `date`, both calendar days.
  std::optional<CalendarDate> until;
  std::optional<std::string> output;  // --salida, for the pictures
};

// The request, or the message naming the wrong argument.
std::variant<Request, std::string> ReadInformeRequest(const Arguments& args,
                                                      const TodaySource& today = SystemToday);

}  // namespace horalux::cli
