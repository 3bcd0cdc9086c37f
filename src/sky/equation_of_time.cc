#include "sky/equation_of_time.h"

#include "sky/delta_t.h"
#include "sky/sky_module.h"

namespace horalux {

double EquationOfTimeMinutes(JulianDay universal) {
  const JulianDay tt = universal + DeltaTSeconds(DecimalYear(universal)) / 86400.0;
  return Sky().equationOfTime(universal, tt);
}

}  // namespace horalux
