// The command line's argument parser and subcommands with random argument
// vectors: words from a list of what the subcommands take (options, values,
// numbers) bent by the input's bytes. Any crash aborts; so does an answer
// outside the rules every subcommand keeps: a wrong argument is one line on
// stderr (with, at most, a few indented lines of candidates) and nothing on stdout, what goes to
// stderr carries no control character, and success writes something and says nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/common/arguments.h"

namespace {

constexpr std::string_view kWords[] = {"informe",
                                       "cuando",
                                       "ahora",
                                       "calendario",
                                       "--ayuda",
                                       "--help",
                                       "-h",
                                       "--version",
                                       "--",
                                       "-",
                                       "",
                                       "--metodos",
                                       "--metodos=",
                                       "RTFL",
                                       "lf",
                                       "--intergeneracion",
                                       "--intergeneracion=",
                                       "--formato",
                                       "json",
                                       "texto",
                                       "--formato=json",
                                       "--sin-efemerides",
                                       "--hasta",
                                       "--cantidad",
                                       "--fecha",
                                       "--hora",
                                       "--localidad",
                                       "1",
                                       "4",
                                       "15",
                                       "16",
                                       "0",
                                       "-5",
                                       "12",
                                       "13",
                                       "31",
                                       "1863",
                                       "1864",
                                       "1996",
                                       "2000",
                                       "7697",
                                       "32767",
                                       "-32768",
                                       "x",
                                       "--m",
                                       "--s",
                                       "-x",
                                       "-hx",
                                       "Ñ",
                                       "\x1b[31m",
                                       "24:00",
                                       "23:59",
                                       "2024-02-30",
                                       "LI4",
                                       "St 36"};
constexpr std::size_t kWordCount = sizeof kWords / sizeof kWords[0];
constexpr std::string_view kAlphabet = "0123456789-=+:.,RTFLrtfl aZ";
constexpr std::size_t kMaxArguments = 40;

[[noreturn]] void Fail(const char* why, const std::vector<std::string>& args, int code,
                       const std::string& out, const std::string& err) {
  std::fprintf(stderr, "command line fuzz: %s (status %d)\n", why, code);
  for (const std::string& arg : args) std::fprintf(stderr, "  [%s]\n", arg.c_str());
  std::fprintf(stderr, "stdout: %.400s\nstderr: %.400s\n", out.c_str(), err.c_str());
  std::abort();
}

}  // namespace

// Bytes below 64 start a word from the list, 64 to 127 add a character of
// the alphabet to the last word, and higher bytes add themselves.
void FuzzCommandLine(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"horalux"};
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t byte = data[i];
    if (byte < 64 || args.size() == 1) {
      if (args.size() == kMaxArguments) break;
      args.emplace_back(kWords[byte % kWordCount]);
    } else if (byte < 128) {
      args.back() += kAlphabet[byte % kAlphabet.size()];
    } else {
      args.back() += static_cast<char>(byte);
    }
  }
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::ostringstream out, err;
  const std::optional<int> code =
      horalux::cli::RunCommandLine(static_cast<int>(args.size()), argv.data(), out, err);
  if (!code) {
    if (args.size() != 1) Fail("arguments taken for the interactive program", args, -1, "", "");
    return;
  }
  const std::string outText = out.str(), errText = err.str();
  for (std::size_t k = 0; k + 1 < errText.size(); ++k) {
    const auto c = static_cast<unsigned char>(errText[k]);
    // Line ends part the message from its indented lines; no other control.
    if ((c < 0x20 && c != '\n') || c == 0x7f)
      Fail("a control character on stderr", args, *code, outText, errText);
  }
  if (!errText.empty() && errText.back() != '\n') {
    Fail("stderr is not ended by a line end", args, *code, outText, errText);
  }
  // Lines after the first are the candidates, indented.
  std::size_t lines = 0;
  for (std::size_t at = 0; at < errText.size(); at = errText.find('\n', at) + 1, ++lines) {
    if (lines > 0 && !errText.substr(at).starts_with("  ")) {
      Fail("stderr is not one line and its indented candidates", args, *code, outText, errText);
    }
  }
  if (lines > 16) Fail("stderr has too many lines", args, *code, outText, errText);
  if (*code == 0 && (outText.empty() || !errText.empty())) {
    Fail("success without an answer, or with a message", args, *code, outText, errText);
  }
  if (*code != 0 && (!outText.empty() || errText.empty())) {
    Fail("a failure without its one line, or with output", args, *code, outText, errText);
  }
}
