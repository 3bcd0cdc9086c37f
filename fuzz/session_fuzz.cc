// Feeds arbitrary keys to the whole program on the scripted terminal, from
// the first date screen through the menu, tables, intergeneration and
// confirmations, until the keys run out. Any crash, stall, unexpected end or
// damaged title bar or status line aborts, so the fuzzer reports it. The
// same bytes also make an argument vector for the command line
// (command_line_fuzz.cc).
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/halt.h"
#include "platform/screen_kit.h"
#include "platform/scripted_terminal.h"
#include "shell/run_program.h"

namespace {

using horalux::TextScreen;

// Each input byte picks a token: typed lines that reach deep screens, menu
// and answer keys, and (from 128 on) the raw byte itself.
constexpr std::array<std::string_view, 48> kTokens = {
    "\n",      "1\n",     "2\n",    "6\n",    "12\n",   "13\n",   "0\n",    "-3\n",
    "31\n",    "30\n",    "1863\n", "1864\n", "1996\n", "2000\n", "2099\n", "7697\n",
    "32767\n", "40000\n", "ab\n",   "4\n",    "15\n",   "16\n",   "3 5\n",  " ",
    "R",       "r",       "T",      "t",      "F",      "f",      "L",      "l",
    "O",       "o",       "S",      "s",      "N",      "n",      "\x1b",   "\b",
    "\x7f",    "\x03",    "\x04",   "\t",     "x",      "9",      "\r",     "-"};

std::string KeysFrom(const std::uint8_t* data, std::size_t size) {
  std::string keys = "\n";  // past the logo
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] < 128) {
      keys += kTokens[data[i] % kTokens.size()];
    } else {
      keys += static_cast<char>(data[i]);
    }
  }
  return keys;
}

// The scratch directory the sessions write data24 and sali24 in; removed
// when the run ends, also when it ends on a failure.
std::filesystem::path gScratch, gStart;

void RemoveScratchDirectory() {
  if (gScratch.empty()) return;
  std::error_code ignored;
  // Back where the run began: libFuzzer writes a crash's input there.
  std::filesystem::current_path(gStart, ignored);
  std::filesystem::remove_all(gScratch, ignored);
  gScratch.clear();
}

void Fail(const char* why, const TextScreen* screen) {
  std::fprintf(stderr, "session fuzz: %s\n", why);
  if (screen != nullptr) std::fprintf(stderr, "%s\n", screen->Dump().c_str());
  RemoveScratchDirectory();
  std::abort();
}

void CheckFrame(const TextScreen& screen, bool fullScreen, TextScreen& titleRow, bool& haveTitle) {
  if (!fullScreen) return;
  if (!haveTitle) {
    titleRow = screen;
    haveTitle = true;
    if (screen.Text(1).find("HORALUX") == std::string::npos) Fail("no title bar", &screen);
  }
  for (int c = 1; c <= TextScreen::kColumns; ++c) {
    if (screen.At(c, 1) != titleRow.At(c, 1)) Fail("title bar damaged", &screen);
    const horalux::Cell cell = screen.At(c, TextScreen::kRows);
    const bool blank = cell.ch == ' ' && (cell.attr == 127 || cell.attr == 119);
    if (c <= 2 ? !(cell.ch == ' ' && cell.attr == 127) : !(blank || cell.attr == 116)) {
      Fail("status line damaged", &screen);
    }
  }
}

void EnterScratchDirectory() {
  static bool done = false;
  if (done) return;
  char pattern[] = "/tmp/horalux-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr) Fail("no temporary directory", nullptr);
  gScratch = pattern;
  gStart = std::filesystem::current_path();
  std::atexit(RemoveScratchDirectory);
  std::filesystem::current_path(pattern);
  done = true;
}

}  // namespace

void FuzzCommandLine(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterScratchDirectory();
  FuzzCommandLine(data, size);
  horalux::ScriptedTerminal term{KeysFrom(data, size)};
  term.SetFrameLimit(0);
  term.SetStallLimit(200000);
  TextScreen titleRow;
  bool haveTitle = false;
  term.OnPresent([&](const TextScreen& screen, bool fullScreen) {
    CheckFrame(screen, fullScreen, titleRow, haveTitle);
  });
  horalux::ScreenKit kit{term};
  try {
    const horalux::ProgramEnd end = horalux::RunMain(kit);
    // Only leaving through the menu ends a session that has keys.
    if (end.code != 0) {
      std::fprintf(stderr, "exit code %d %s\n", end.code, end.report.c_str());
      Fail("unexpected end", &term.Last());
    }
  } catch (const horalux::InputExhausted&) {
    // The keys ran out: the normal end of a fuzz input.
  } catch (const horalux::Stalled&) {
    Fail("drew or slept without ever reading a key", &term.Last());
  }
  return 0;
}
