// What `horalux cuando` answers: the point, the locality, the moment it
// searches from, and the openings found, each with its interval in tabulated
// time and on the Cuban wall clock. The text and JSON forms read this one
// record.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <type_traits>

#include "cli/common/format_writer.h"
#include "cli/common/openings.h"

namespace horalux::cli {

// Its forms: text, JSON, iCalendar and the week plan's pages.
std::span<const Form<CuandoReport>> FormsOf(std::type_identity<CuandoReport>);

// "hora doble 09:29-11:29", or "quinto 09:29-09:53 de la hora doble 09:29-11:29".
std::string AgendaSpanText(const AgendaEntry& entry);
void WriteAgendaText(std::ostream& out, const CuandoReport& report);
void WriteAgendaJson(std::ostream& out, const CuandoReport& report);
// The plan as an iCalendar, stamped `stamp`: a timed event per opening.
std::string CuandoIcs(const CuandoReport& report, UtcSeconds stamp);

// "R Ramas, T Troncos, ... e I Intergeneración": the tables searched.
std::string SearchedMethods(const CuandoReport& report);
// The number of distinct intervals among the openings.
int IntervalCount(const OpeningSearch& search);

void WriteCuandoText(std::ostream& out, const CuandoReport& report);
// One JSON object, indented, followed by a line end.
void WriteCuandoJson(std::ostream& out, const CuandoReport& report);

}  // namespace horalux::cli
