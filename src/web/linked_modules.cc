// The browser build opens no shared objects: the modules it has are linked
// in and registered here, as the tests register theirs. The real sky's
// module is the program's own (ERFA compiled from its sources); the
// iCalendar writer is the browser's own (ics_text.cc). The drawing module
// (cairo) is not there: the page draws its own wheel.
#include "platform/module_loader.h"

extern "C" const ::horalux::ModuleExport horalux_cielo_module;
extern "C" const ::horalux::ModuleExport horalux_ical_module;

namespace {
const ::horalux::LinkedModule kSky(horalux_cielo_module);
const ::horalux::LinkedModule kIcs(horalux_ical_module);
}  // namespace
