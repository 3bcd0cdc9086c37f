// The equation of time: apparent less mean solar time.
#include "sky/equation_of_time.h"

#include "sky/delta_t.h"
#include "sky/sky_module.h"

namespace horalux {

double EquationOfTimeMinutes(JulianDay universal) {
  const JulianDay tt = universal + DeltaTDays(universal);
  return Sky().equationOfTime(universal, tt);
}

}  // namespace horalux
