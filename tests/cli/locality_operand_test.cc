// Every subcommand takes the locality by its number or by its name as a
// practitioner writes it; an ambiguous or unknown name is refused naming the
// candidates, in short lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_cli.h"

namespace horalux {
namespace {

using cli_testing::Outcome;
using cli_testing::RunCli;

// The subcommand's words with LOCALIDAD in place.
std::vector<std::string> With(const std::string& subcommand, const std::string& locality) {
  if (subcommand == "informe") return {"informe", "4", "8", "2026", locality, "--metodos", "F"};
  if (subcommand == "ahora")
    return {"ahora", locality, "--fecha", "4", "8", "2026", "--hora", "14:50"};
  if (subcommand == "cuando") {
    return {"cuando", "Lu7", locality, "--desde", "1", "3", "2026", "--hora", "10:00"};
  }
  return {"calendario", "2026", locality, "--sin-efemerides"};
}

TEST(LocalityOperand, ANameReadsAsItsNumberInEverySubcommand) {
  const std::pair<std::string, std::string> kNames[] = {
      {"pinar", "1"},
      {"Pinar del Río", "1"},
      {"santiago", "14"},
      {"guantanamo", "15"},
      {"GUANTÁNAMO", "15"},
      {"la habana", "4"},
      {"ciudad de la habana", "4"},
      {"juventud", "2"},
      {"Camagüey", "10"},
      {"Santiago de Cuba", "14"},
      {"santiago de cuba", "14"},
  };
  for (const char* subcommand : {"informe", "ahora", "cuando", "calendario"}) {
    for (const auto& [name, number] : kNames) {
      const Outcome byName = RunCli(With(subcommand, name));
      const Outcome byNumber = RunCli(With(subcommand, number));
      EXPECT_EQ(byNumber.code, 0) << subcommand << " " << number << ": " << byNumber.err;
      EXPECT_EQ(byName.code, 0) << subcommand << " " << name << ": " << byName.err;
      EXPECT_EQ(byName.out, byNumber.out) << subcommand << " " << name;
    }
  }
}

TEST(LocalityOperand, AmbiguousAndUnknownNamesAreRefusedWithTheCandidates) {
  struct Case {
    std::string typed;
    std::vector<std::string> shown;  // each on a line of the refusal
  };
  const Case kCases[] = {
      {"habana",
       {"LOCALIDAD «habana» es ambigua", "  3 Provincia Habana", "  4 Ciudad de La Habana"}},
      {"santigo", {"LOCALIDAD «santigo» no es ninguna localidad", "  14 Santiago"}},
      {"xyz", {"LOCALIDAD «xyz» no es una localidad (de 1 a 15, o su nombre)", "--lugar"}},
      // A town the table has not: how to give it.
      {"Trinidad", {"LOCALIDAD «Trinidad» no es una localidad", "por su longitud con --lugar"}},
      // The provinces made after the table, with their capitals' longitudes.
      {"Las Tunas", {"«Las Tunas» no está entre las localidades", "--lugar 76.95O (Las Tunas)"}},
      {"artemisa", {"«artemisa» no está entre las localidades", "--lugar 82.76O (Artemisa)"}},
      {"Mayabeque",
       {"«Mayabeque» no está entre las localidades", "--lugar 82.15O (San José de las Lajas)"}},
      {"16", {"LOCALIDAD 16 fuera de rango: ha de ser de 1 a 15"}},
  };
  for (const char* subcommand : {"informe", "ahora", "cuando", "calendario"}) {
    for (const Case& c : kCases) {
      const Outcome outcome = RunCli(With(subcommand, c.typed));
      EXPECT_EQ(outcome.code, 64) << subcommand << " " << c.typed;
      EXPECT_EQ(outcome.out, "");
      EXPECT_TRUE(outcome.err.starts_with("horalux " + std::string(subcommand) + ": "))
          << outcome.err;
      for (const std::string& text : c.shown) {
        EXPECT_NE(outcome.err.find(text), std::string::npos) << outcome.err;
      }
      // A few short lines, never one long one.
      std::size_t start = 0;
      for (std::size_t end; (end = outcome.shownErr.find('\n', start)) != std::string::npos;
           start = end + 1) {
        const std::string_view line(outcome.shownErr.data() + start, end - start);
        EXPECT_LE(Utf8Columns(line), 80u) << line;
      }
    }
  }
}

}  // namespace
}  // namespace horalux
