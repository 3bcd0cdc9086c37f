// The device for tests: keys come from a script ('\n' is Enter), time is a
// virtual clock, bells are counted and every presented frame is kept.
// Reading past the script throws InputExhausted.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"
#include "platform/text_screen.h"

namespace horalux {

struct InputExhausted {};
// The program kept drawing or sleeping without ever asking for a key.
struct Stalled {};

class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(std::string_view keys = {});

  void AddKeys(std::string_view keys);
  std::size_t KeysLeft() const { return keys_.size(); }

  // Frames: every Present is kept (at most `limit`, the newest dropped first
  // is never the last one: Last() always holds the latest).
  void SetFrameLimit(std::size_t limit) { frameLimit_ = limit; }
  const std::vector<TextScreen>& Frames() const { return frames_; }
  const TextScreen& Last() const { return last_; }
  int CursorColumn() const { return cursorColumn_; }
  int CursorRow() const { return cursorRow_; }
  bool CursorVisible() const { return cursorVisible_; }

  int Bells() const { return bells_; }
  long long Clock() const { return clockMs_; }  // virtual milliseconds slept
  int Sleeps() const { return sleeps_; }
  bool FullScreen() const { return fullScreen_; }
  const std::vector<std::string>& ConsoleLines() const { return consoleLines_; }
  const std::optional<graphics::Image>& ShownImage() const { return image_; }
  bool Finished() const { return finished_; }
  // Reads of keys (ReadKey, KeyAvailable and WaitForKey calls).
  long long KeyQueries() const { return keyQueries_; }
  // Throw Stalled after this many presents and sleeps without a key query.
  void SetStallLimit(long long limit) { stallLimit_ = limit; }
  // Called with every presented frame (the fuzzer checks them as they come).
  void OnPresent(std::function<void(const TextScreen&, bool fullScreen)> check) {
    onPresent_ = std::move(check);
  }

  // Terminal.
  void Present(const TextScreen& screen, int cursorColumn, int cursorRow,
               bool cursorVisible) override;
  std::uint8_t ReadKey() override;
  bool KeyAvailable() override;
  void WaitForKey() override;
  void Bell() override { ++bells_; }
  void Sleep(int milliseconds) override;
  void SetFullScreen(bool on) override { fullScreen_ = on; }
  void WriteConsoleLine(std::string_view utf8) override { consoleLines_.emplace_back(utf8); }
  bool ShowImage(const graphics::Image& image) override;
  void HideImage() override { image_.reset(); }
  void Finish(const TextScreen& screen, int cursorColumn, int cursorRow) override;

 private:
  std::deque<std::uint8_t> keys_;
  std::vector<TextScreen> frames_;
  std::size_t frameLimit_ = 20000;
  TextScreen last_;
  int cursorColumn_ = 1, cursorRow_ = 1;
  bool cursorVisible_ = true;
  int bells_ = 0;
  long long clockMs_ = 0;
  int sleeps_ = 0;
  bool fullScreen_ = false;
  std::vector<std::string> consoleLines_;
  std::optional<graphics::Image> image_;
  bool finished_ = false;
  long long keyQueries_ = 0;
  long long sinceKey_ = 0;
  long long stallLimit_ = 0;
  std::function<void(const TextScreen&, bool)> onPresent_;
  void CountWork();
  void CountKey() {
    ++keyQueries_;
    sinceKey_ = 0;
  }
};

}  // namespace horalux
