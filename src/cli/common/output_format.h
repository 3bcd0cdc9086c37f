// The output formats of the command line, read from --formato by one
// reader for every subcommand. Each format has one writer (format_writer.h);
// a subcommand is offered the forms its record has. A new format is its
// writer, one line of kFormatNames (with its Format) and a form for each
// record written in it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/common/format_writer.h"

namespace horalux::cli {

struct FormatName {
  std::string_view name;  // as --formato takes it
  Format format;
  const FormatWriter& (*writer)();
};

inline constexpr FormatName kFormatNames[] = {
    {"texto", Format::kText, TextWriter}, {"json", Format::kJson, JsonWriter},
    {"ics", Format::kIcs, IcsWriter},     {"pdf", Format::kPdf, PdfWriter},
    {"svg", Format::kSvg, SvgWriter},     {"png", Format::kPng, PngWriter},
};

// The forms the record `what` has, in the order of kFormatNames: its
// subcommand's --formato choices, in the order its messages name them (the
// records' table, beside the subcommands' table).
std::vector<Format> FormatsFor(Written what);

// The format of a writer.
Format FormatOf(const FormatWriter& writer);

const FormatWriter& WriterOf(Format format);

// "pdf, svg o png" ("pdf, svg y png" with `last` " y "): the formats
// written to --salida's file.
std::string FileFormatNames(std::string_view last = " o ");
// "a, b o c" ("a, b y c" with `last` " y ").
std::string Listed(std::span<const std::string_view> names, std::string_view last = " o ");

// One --formato among `accepted`, in any case; a message naming them otherwise.
std::optional<std::string> ReadFormat(std::string_view value, Format& format,
                                      std::span<const Format> accepted);

// "texto|json|pdf": the value name of --formato for --ayuda.
std::string FormatChoices(std::span<const Format> accepted);

std::string_view FormatNameOf(Format format);
std::string_view FormatNameOf(const FormatWriter& writer);

}  // namespace horalux::cli
