// Runs the whole program on the scripted terminal with a chosen script of
// keys, in a temporary working directory (the solver writes its files there).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/screen_kit.h"
#include "platform/scripted_terminal.h"
#include "shell/run_program.h"

namespace horalux::testing {

class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/horalux-shell-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_, previous_;
};

struct Session {
  explicit Session(std::string_view keys) : term(keys), kit(term) {}
  // Runs until the program ends (true) or the keys run out (false).
  bool Run() {
    try {
      end = RunMain(kit, state);
      return true;
    } catch (const InputExhausted&) {
      return false;
    }
  }
  ScriptedTerminal term;
  ScreenKit kit;
  RunState state;
  ProgramEnd end;
};

// Keys that take the program past the logo.
inline constexpr const char* kPastLogo = "\n";
// The key that answers the solver's verification window.
inline constexpr const char* kVerify = " ";

}  // namespace horalux::testing
