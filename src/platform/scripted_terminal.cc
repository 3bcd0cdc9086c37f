#include "platform/scripted_terminal.h"

namespace horalux {

ScriptedTerminal::ScriptedTerminal(std::string_view keys) { AddKeys(keys); }

void ScriptedTerminal::AddKeys(std::string_view keys) {
  for (char c : keys) keys_.push_back(c == '\n' ? 13 : static_cast<std::uint8_t>(c));
}

void ScriptedTerminal::Present(const TextScreen& screen, int cursorColumn, int cursorRow,
                               bool cursorVisible) {
  last_ = screen;
  cursorColumn_ = cursorColumn;
  cursorRow_ = cursorRow;
  cursorVisible_ = cursorVisible;
  if (frames_.size() < frameLimit_) frames_.push_back(screen);
}

std::uint8_t ScriptedTerminal::ReadKey() {
  ++keyQueries_;
  if (keys_.empty()) throw InputExhausted{};
  std::uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

bool ScriptedTerminal::KeyAvailable() {
  ++keyQueries_;
  return !keys_.empty();
}

void ScriptedTerminal::WaitForKey() {
  ++keyQueries_;
  if (keys_.empty()) throw InputExhausted{};
}

void ScriptedTerminal::Sleep(int milliseconds) {
  ++sleeps_;
  if (milliseconds > 0) clockMs_ += milliseconds;
}

bool ScriptedTerminal::ShowImage(const graphics::Image& image) {
  image_ = image;
  ++imagesShown_;
  return true;
}

void ScriptedTerminal::Finish(const TextScreen& screen, int cursorColumn, int cursorRow) {
  last_ = screen;
  cursorColumn_ = cursorColumn;
  cursorRow_ = cursorRow;
  finished_ = true;
}

}  // namespace horalux
