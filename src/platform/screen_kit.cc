#include "platform/screen_kit.h"

#include <algorithm>

#include "platform/halt.h"

namespace horalux {
namespace {
// Frame characters of code page 437.
constexpr std::uint8_t kTopLeft = 213, kHorizontal = 205, kTopRight = 184, kVertical = 179,
                       kBottomLeft = 212, kBottomRight = 190;
constexpr std::uint8_t kShadowAttr = 7;
// The console line buffer holds at most this many characters, as the old one did.
constexpr std::size_t kMaxLine = 127;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

ScreenKit::ScreenKit(Terminal& terminal) : terminal_(terminal) {}

void ScreenKit::DrawFrame(int left, int top, int right, int bottom, std::uint8_t frameAttr,
                          std::uint8_t fillAttr, bool fill) {
  for (int c = left; c <= right; ++c) {
    screen_.At(c, top) = {kHorizontal, frameAttr};
    screen_.At(c, bottom) = {kHorizontal, frameAttr};
  }
  for (int r = top; r <= bottom; ++r) {
    screen_.At(left, r) = {kVertical, frameAttr};
    screen_.At(right, r) = {kVertical, frameAttr};
  }
  screen_.At(left, top) = {kTopLeft, frameAttr};
  screen_.At(right, top) = {kTopRight, frameAttr};
  screen_.At(left, bottom) = {kBottomLeft, frameAttr};
  screen_.At(right, bottom) = {kBottomRight, frameAttr};
  if (fill) {
    for (int r = top + 1; r < bottom; ++r) {
      for (int c = left + 1; c < right; ++c) screen_.At(c, r) = {' ', fillAttr};
    }
  }
}

void ScreenKit::Explode(int left, int top, int right, int bottom, std::uint8_t frameAttr,
                        std::uint8_t windowAttr) {
  const int cx = (left + right) / 2;
  const int cy = (top + bottom) / 2;
  const int steps = std::max({(right - left) / 2, (bottom - top) / 2, 1});
  for (int k = 1; k < steps; ++k) {
    const int l = cx - (cx - left) * k / steps;
    const int r = cx + 1 + (right - cx - 1) * k / steps;
    const int t = cy - (cy - top) * k / steps;
    const int b = cy + 1 + (bottom - cy - 1) * k / steps;
    if (r - l < 1 || b - t < 1) continue;
    DrawFrame(l, t, r, b, frameAttr, windowAttr, true);
    Refresh();
    terminal_.Sleep(explodeDelay_);
  }
}

void ScreenKit::OpenWindow(WindowHandle& handle, int left, int top, int right, int bottom,
                           std::uint8_t windowAttr, std::uint8_t frameAttr,
                           std::uint8_t titleAttr, std::string_view title) {
  if (left < 1 || top < 1 || right > TextScreen::kColumns || bottom > TextScreen::kRows ||
      right - left < 2 || bottom - top < 2 ||
      static_cast<int>(windows_.size()) >= windowLimit_) {
    throw ProgramHalt{2};
  }
  const bool shadow = shadows_ && right <= TextScreen::kColumns - 2 && bottom < TextScreen::kRows;
  Window w;
  w.id = nextId_++;
  w.left = left;
  w.top = top;
  w.right = right;
  w.bottom = bottom;
  w.saveLeft = left;
  w.saveTop = top;
  w.saveRight = shadow ? right + 2 : right;
  w.saveBottom = shadow ? bottom + 1 : bottom;
  w.prevArea = area_;
  w.prevCursorColumn = cursorColumn_;
  w.prevCursorRow = cursorRow_;
  w.prevTextAttr = textAttr_;
  for (int r = w.saveTop; r <= w.saveBottom; ++r) {
    for (int c = w.saveLeft; c <= w.saveRight; ++c) w.saved.push_back(screen_.At(c, r));
  }
  windows_.push_back(std::move(w));
  // Named at once: a halt during the animation must still find it to close.
  handle.id = windows_.back().id;

  if (exploding_) Explode(left, top, right, bottom, frameAttr, windowAttr);
  DrawFrame(left, top, right, bottom, frameAttr, windowAttr, true);
  if (!title.empty()) {
    const int start = (left + right - 1) / 2 - static_cast<int>(title.size()) / 2 + 1;
    for (std::size_t i = 0; i < title.size(); ++i) {
      const int c = start + static_cast<int>(i);
      if (c >= 1 && c <= TextScreen::kColumns) {
        screen_.At(c, top) = {static_cast<std::uint8_t>(title[i]), titleAttr};
      }
    }
  }
  if (shadow) {
    for (int r = top + 1; r <= bottom + 1; ++r) {
      screen_.At(right + 1, r).attr = kShadowAttr;
      screen_.At(right + 2, r).attr = kShadowAttr;
    }
    for (int c = left + 2; c <= right; ++c) screen_.At(c, bottom + 1).attr = kShadowAttr;
  }
  area_ = {left + 1, top + 1, right - 1, bottom - 1};
  cursorColumn_ = area_.left;
  cursorRow_ = area_.top;
  textAttr_ = windowAttr;
}

Cell& ScreenKit::SavedCell(Window& w, int column, int row) {
  const int width = w.saveRight - w.saveLeft + 1;
  return w.saved[static_cast<std::size_t>((row - w.saveTop) * width + (column - w.saveLeft))];
}

void ScreenKit::RemoveWindow(std::size_t index, bool restore) {
  Window& w = windows_[index];
  const bool top = index + 1 == windows_.size();
  if (restore) {
    for (int r = w.saveTop; r <= w.saveBottom; ++r) {
      for (int c = w.saveLeft; c <= w.saveRight; ++c) {
        // A later window that covers the cell saved this window's image of
        // it: hand it the cell from underneath instead, and keep the screen.
        Window* above = nullptr;
        for (std::size_t j = index + 1; j < windows_.size() && above == nullptr; ++j) {
          Window& v = windows_[j];
          if (c >= v.saveLeft && c <= v.saveRight && r >= v.saveTop && r <= v.saveBottom) {
            above = &v;
          }
        }
        if (above != nullptr) {
          SavedCell(*above, c, r) = SavedCell(w, c, r);
        } else {
          screen_.At(c, r) = SavedCell(w, c, r);
        }
      }
    }
  }
  if (top) {
    area_ = w.prevArea;
    cursorColumn_ = w.prevCursorColumn;
    cursorRow_ = w.prevCursorRow;
    textAttr_ = w.prevTextAttr;
  } else {
    // The window above inherits what this one found, so that closing it
    // later does not bring back a window that is gone.
    Window& next = windows_[index + 1];
    if (next.prevArea.left == w.left + 1 && next.prevArea.top == w.top + 1 &&
        next.prevArea.right == w.right - 1 && next.prevArea.bottom == w.bottom - 1) {
      next.prevArea = w.prevArea;
      next.prevCursorColumn = w.prevCursorColumn;
      next.prevCursorRow = w.prevCursorRow;
      next.prevTextAttr = w.prevTextAttr;
    }
  }
  windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ScreenKit::ForgetWindow(WindowHandle& handle, bool restore) {
  if (handle.Empty()) return;
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    if (windows_[i].id == handle.id) {
      RemoveWindow(i, restore);
      break;
    }
  }
  handle.id = 0;
}

void ScreenKit::CloseWindow(WindowHandle& handle) { ForgetWindow(handle, true); }

void ScreenKit::ReleaseWindow(WindowHandle& handle) { ForgetWindow(handle, false); }

void ScreenKit::WriteCentered(std::string_view text, int row, std::uint8_t attr) {
  const int screenRow = area_.top + row - 1;
  if (screenRow < 1 || screenRow > TextScreen::kRows) return;
  const int start = (area_.left + area_.right - 1) / 2 - static_cast<int>(text.size()) / 2 + 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int c = start + static_cast<int>(i);
    if (c >= 1 && c <= TextScreen::kColumns) {
      screen_.At(c, screenRow) = {static_cast<std::uint8_t>(text[i]), attr};
    }
  }
}

void ScreenKit::MoveCursor(int column, int row) {
  const int c = area_.left + column - 1;
  const int r = area_.top + row - 1;
  if (column < 1 || row < 1 || c > area_.right || r > area_.bottom) return;
  cursorColumn_ = c;
  cursorRow_ = r;
}

void ScreenKit::MoveCursorOnScreen(int column, int row) {
  if (!TextScreen::Contains(column, row)) return;
  cursorColumn_ = column;
  cursorRow_ = row;
}

void ScreenKit::ClearToLineEnd() {
  if (cursorRow_ < 1 || cursorRow_ > TextScreen::kRows) return;
  for (int c = std::max(cursorColumn_, 1); c <= area_.right; ++c) {
    screen_.At(c, cursorRow_) = {' ', textAttr_};
  }
}

void ScreenKit::ClearWindow() {
  const std::uint8_t fill = nextClearFill_.value_or(' ');
  nextClearFill_.reset();
  for (int r = area_.top; r <= area_.bottom; ++r) {
    for (int c = area_.left; c <= area_.right; ++c) screen_.At(c, r) = {fill, textAttr_};
  }
  cursorColumn_ = area_.left;
  cursorRow_ = area_.top;
}

void ScreenKit::SetBackground(int colour) {
  textAttr_ = static_cast<std::uint8_t>((textAttr_ & 0x8F) | ((colour & 7) << 4));
}

void ScreenKit::SetWindowArea(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > TextScreen::kColumns || bottom > TextScreen::kRows ||
      left > right || top > bottom) {
    return;
  }
  area_ = {left, top, right, bottom};
  cursorColumn_ = left;
  cursorRow_ = top;
}

void ScreenKit::SetTextMode(int mode, bool font8x8) {
  mode_ = mode;
  fullScreen_ = font8x8;
  terminal_.SetFullScreen(font8x8);
  screen_.Fill(Cell{' ', 7});
  area_ = WindowArea{};
  cursorColumn_ = 1;
  cursorRow_ = 1;
}

void ScreenKit::ScrollUp() {
  for (int r = area_.top; r < area_.bottom; ++r) {
    for (int c = area_.left; c <= area_.right; ++c) screen_.At(c, r) = screen_.At(c, r + 1);
  }
  for (int c = area_.left; c <= area_.right; ++c) screen_.At(c, area_.bottom) = {' ', textAttr_};
}

void ScreenKit::NewLine() {
  if (cursorRow_ >= area_.bottom) {
    ScrollUp();
    cursorRow_ = area_.bottom;
  } else {
    ++cursorRow_;
  }
}

void ScreenKit::PutChar(std::uint8_t ch) {
  if (TextScreen::Contains(cursorColumn_, cursorRow_)) {
    screen_.At(cursorColumn_, cursorRow_) = {ch, textAttr_};
  }
  ++cursorColumn_;
  if (cursorColumn_ > area_.right) {
    cursorColumn_ = area_.left;
    NewLine();
  }
}

void ScreenKit::Write(std::string_view text) {
  for (char raw : text) {
    const auto ch = static_cast<std::uint8_t>(raw);
    switch (ch) {
      case 7:
        Refresh();
        terminal_.Bell();
        break;
      case 8:
        if (cursorColumn_ > area_.left) --cursorColumn_;
        break;
      case 10:
        NewLine();
        break;
      case 13:
        cursorColumn_ = area_.left;
        break;
      default:
        PutChar(ch);
    }
  }
}

void ScreenKit::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

std::string ScreenKit::ReadLine() {
  std::string line;
  for (;;) {
    const std::uint8_t key = ReadKeyChar();
    if (key == 13 || key == 10) {
      Write("\r\n");
      return line;
    }
    if (key == 8 || key == 127) {
      if (!line.empty()) {
        line.pop_back();
        Write("\b \b");
      }
      continue;
    }
    // Other control keys (Esc, Ctrl-D, ...) are not part of a typed line.
    if (key < 32 || line.size() >= kMaxLine) continue;
    line += static_cast<char>(key);
    Write(std::string_view(&line.back(), 1));
  }
}

bool ScreenKit::NextWord(std::string& word) {
  for (;;) {
    if (pendingValid_) {
      std::size_t i = 0;
      while (i < pendingInput_.size() && IsBlank(pendingInput_[i])) ++i;
      if (i < pendingInput_.size()) {
        std::size_t j = i;
        while (j < pendingInput_.size() && !IsBlank(pendingInput_[j])) ++j;
        word = pendingInput_.substr(i, j - i);
        pendingInput_.erase(0, j);
        return true;
      }
      pendingValid_ = false;  // the line end is passed like a blank
    }
    pendingInput_ = ReadLine();
    pendingValid_ = true;
  }
}

std::optional<int> ParseWholeNumber(std::string_view word) {
  std::size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
    negative = word[i] == '-';
    ++i;
  }
  if (i == word.size()) return std::nullopt;
  long value = 0;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return std::nullopt;
    value = value * 10 + (word[i] - '0');
    if (value > 32768) return std::nullopt;  // beyond 16 bits either way
  }
  if (negative) value = -value;
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<int> ScreenKit::ReadNumber() {
  // A field read this way starts on a line of its own: what another screen
  // left typed after its number is not taken as this field's answer.
  pendingInput_.clear();
  pendingValid_ = false;
  std::string word;
  NextWord(word);
  pendingInput_.clear();
  pendingValid_ = false;
  return ParseWholeNumber(word);
}

std::optional<int> ScreenKit::ReadNumberKeepRest() {
  std::string word;
  NextWord(word);
  return ParseWholeNumber(word);
}

std::uint8_t ScreenKit::ReadKeyChar() {
  Refresh();
  return terminal_.ReadKey();
}

bool ScreenKit::KeyWaiting() {
  Refresh();
  return terminal_.KeyAvailable();
}

void ScreenKit::WaitUntilKeyWaiting() {
  Refresh();
  terminal_.WaitForKey();
}

void ScreenKit::Pause(int milliseconds) {
  Refresh();
  terminal_.Sleep(milliseconds);
}

void ScreenKit::Refresh() {
  terminal_.Present(screen_, cursorColumn_, cursorRow_, cursorVisible_);
}

}  // namespace horalux
