// The device for tests: scripted keys, a virtual clock, every frame kept.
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
  if (onPresent_) onPresent_(screen, fullScreen_);
  CountWork();
}

void ScriptedTerminal::CountWork() {
  ++sinceKey_;
  if (stallLimit_ > 0 && sinceKey_ > stallLimit_) throw Stalled{};
}

std::uint8_t ScriptedTerminal::ReadKey() {
  CountKey();
  if (keys_.empty()) throw InputExhausted{};
  std::uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

bool ScriptedTerminal::KeyAvailable() {
  // Asking again and again with nothing to come is a spin, not a read.
  if (keys_.empty()) {
    CountWork();
    return false;
  }
  CountKey();
  return true;
}

void ScriptedTerminal::WaitForKey() {
  CountKey();
  if (keys_.empty()) throw InputExhausted{};
}

void ScriptedTerminal::Sleep(int milliseconds) {
  ++sleeps_;
  if (milliseconds > 0) clockMs_ += milliseconds;
  CountWork();
}

bool ScriptedTerminal::ShowImage(const graphics::Image& image) {
  image_ = image;
  return true;
}

void ScriptedTerminal::Finish(const TextScreen& screen, int cursorColumn, int cursorRow) {
  last_ = screen;
  cursorColumn_ = cursorColumn;
  cursorRow_ = cursorRow;
  finished_ = true;
}

}  // namespace horalux
