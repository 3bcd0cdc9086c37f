// `horalux cuando PUNTO LOCALIDAD`: the next double hours (and, on request,
// the 24-minute fifths of intergeneration) in which a point stands in the
// method tables, from a moment on the Cuban wall clock (now, unless
// --desde/--hora give it), with their hours in tabulated time and on the
// wall clock.
#pragma once

#include "calendar/cuban_clock.h"
#include "cli/common/arguments.h"

namespace horalux::cli {

extern const Subcommand kCuando;

// The subcommand with the clock's reading given: what it does at `now`.
int RunCuandoAt(const Arguments& args, Output& io, UtcSeconds now);

}  // namespace horalux::cli
