// The text-window toolkit under every screen.
#include "platform/screen_kit.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "platform/halt.h"
#include "platform/whole_number.h"

namespace horalux {
namespace {
// Frame characters of code page 437.
constexpr std::uint8_t kTopLeft = 213, kHorizontal = 205, kTopRight = 184, kVertical = 179,
                       kBottomLeft = 212, kBottomRight = 190;
constexpr std::uint8_t kShadowAttr = kLightGreyOnBlack;
// The console line buffer holds at most this many characters, as the old one did.
constexpr std::size_t kMaxLine = 127;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// `count` cells of one value, four at a time (a cell is two bytes of plain
// data, so copying its bytes is sound): a loop of two-byte stores is what
// the compiler makes of std::fill_n. Guarded, with every block copy of the
// kit, by ScreenKitFramesTest.EveryPresentedFrameIsAsPinned
// (tests/platform/screen_kit_frames_test.cc).
void FillCells(Cell* cells, int count, Cell value) {
  const std::array<Cell, 4> four{value, value, value, value};
  std::uint64_t pattern;
  static_assert(sizeof four == sizeof pattern);
  std::memcpy(&pattern, four.data(), sizeof pattern);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    std::memcpy(static_cast<void*>(cells + i), &pattern, sizeof pattern);
  }
  for (; i < count; ++i) cells[i] = value;
}
static_assert(std::is_trivially_copyable_v<Cell>);

}  // namespace

ScreenKit::ScreenKit(Terminal& terminal) : terminal_(terminal) {}

void ScreenKit::DrawFrame(int left, int top, int right, int bottom, std::uint8_t frameAttr,
                          std::uint8_t fillAttr, bool fill) {
  const int width = right - left + 1;
  for (int r : {top, bottom}) {
    Cell* row = screen_.RowFrom(left, r);
    FillCells(row, width, Cell{kHorizontal, frameAttr});
    row[0] = {r == top ? kTopLeft : kBottomLeft, frameAttr};
    row[width - 1] = {r == top ? kTopRight : kBottomRight, frameAttr};
  }
  const Cell* firstInside = screen_.RowFrom(left + 1, top + 1);
  for (int r = top + 1; r < bottom; ++r) {
    Cell* row = screen_.RowFrom(left, r);
    row[0] = {kVertical, frameAttr};
    if (fill) {
      // The first inside row filled, the others copied from it.
      if (r == top + 1) {
        FillCells(row + 1, width - 2, Cell{' ', fillAttr});
      } else {
        std::copy_n(firstInside, width - 2, row + 1);
      }
    }
    row[width - 1] = {kVertical, frameAttr};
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
                           std::uint8_t windowAttr, std::uint8_t frameAttr, std::uint8_t titleAttr,
                           std::string_view title) {
  if (left < 1 || top < 1 || right > TextScreen::kColumns || bottom > TextScreen::kRows ||
      right - left < 2 || bottom - top < 2 || static_cast<int>(windows_.size()) >= windowLimit_) {
    throw ProgramHalt{2};
  }
  const bool shadow = shadows_ && right <= TextScreen::kColumns - 2 && bottom < TextScreen::kRows;
  Window w;
  if (!spareSaves_.empty()) {
    // The cells of a closed window's save, reused: no allocation per window.
    w.saved = std::move(spareSaves_.back());
    spareSaves_.pop_back();
  }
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
  // Sized first and then copied row by row: a copy is one block move, where
  // inserting would construct the cells one at a time.
  const int saveWidth = w.saveRight - w.saveLeft + 1;
  w.saved.resize(static_cast<std::size_t>(saveWidth * (w.saveBottom - w.saveTop + 1)));
  for (int r = w.saveTop; r <= w.saveBottom; ++r) {
    std::copy_n(screen_.RowFrom(w.saveLeft, r), saveWidth,
                w.saved.begin() + (r - w.saveTop) * saveWidth);
  }
  windows_.push_back(std::move(w));
  // Named at once: a halt during the animation must still find it to close.
  handle.id = windows_.back().id;

  if (exploding_) Explode(left, top, right, bottom, frameAttr, windowAttr);
  DrawFrame(left, top, right, bottom, frameAttr, windowAttr, true);
  const int titleStart = (left + right - 1) / 2 - static_cast<int>(title.size()) / 2 + 1;
  PutTextOnRow(title, titleStart, top, titleAttr);
  if (shadow) {
    for (int r = top + 1; r <= bottom + 1; ++r) {
      Cell* row = screen_.RowFrom(right + 1, r);
      row[0].attr = kShadowAttr;
      row[1].attr = kShadowAttr;
    }
    Cell* below = screen_.RowFrom(left + 2, bottom + 1);
    for (int i = 0; i <= right - left - 2; ++i) below[i].attr = kShadowAttr;
  }
  area_ = {left + 1, top + 1, right - 1, bottom - 1};
  cursorColumn_ = area_.left;
  cursorRow_ = area_.top;
  textAttr_ = windowAttr;
}

void ScreenKit::PutTextOnRow(std::string_view text, int start, int row, std::uint8_t attr) {
  // Only the part on the screen; a text may reach past either edge.
  const int first = std::max(start, 1);
  const int last = std::min(start + static_cast<int>(text.size()) - 1, TextScreen::kColumns);
  if (first > last) return;
  Cell* cells = screen_.RowFrom(first, row);
  const char* chars = text.data() + (first - start);
  for (int i = 0; i <= last - first; ++i) {
    cells[i] = {static_cast<std::uint8_t>(chars[i]), attr};
  }
}

Cell& ScreenKit::SavedCell(Window& w, int column, int row) {
  const int width = w.saveRight - w.saveLeft + 1;
  return w.saved[static_cast<std::size_t>((row - w.saveTop) * width + (column - w.saveLeft))];
}

void ScreenKit::RemoveWindow(std::size_t index, bool restore) {
  Window& w = windows_[index];
  const bool top = index + 1 == windows_.size();
  if (restore) {
    // Most often no later window overlaps this one (always so for the top
    // one): then its rows go back whole.
    bool overlapped = false;
    for (std::size_t j = index + 1; j < windows_.size() && !overlapped; ++j) {
      const Window& v = windows_[j];
      overlapped = v.saveLeft <= w.saveRight && v.saveRight >= w.saveLeft &&
                   v.saveTop <= w.saveBottom && v.saveBottom >= w.saveTop;
    }
    const int width = w.saveRight - w.saveLeft + 1;
    for (int r = w.saveTop; r <= w.saveBottom; ++r) {
      const Cell* saved = &SavedCell(w, w.saveLeft, r);
      Cell* row = screen_.RowFrom(w.saveLeft, r);
      if (!overlapped) {
        std::copy_n(saved, width, row);
        continue;
      }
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
        const Cell cell = saved[c - w.saveLeft];
        if (above != nullptr) {
          SavedCell(*above, c, r) = cell;
        } else {
          row[c - w.saveLeft] = cell;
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
  spareSaves_.push_back(std::move(w.saved));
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
  PutTextOnRow(text, start, screenRow, attr);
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
  const int first = std::max(cursorColumn_, 1);
  if (first <= area_.right) {
    FillCells(screen_.RowFrom(first, cursorRow_), area_.right - first + 1, Cell{' ', textAttr_});
  }
}

void ScreenKit::ClearWindow() {
  const std::uint8_t fill = nextClearFill_.value_or(' ');
  nextClearFill_.reset();
  const int width = area_.right - area_.left + 1;
  for (int r = area_.top; r <= area_.bottom; ++r) {
    FillCells(screen_.RowFrom(area_.left, r), width, Cell{fill, textAttr_});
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

void ScreenKit::SetTextMode(bool font8x8) {
  fullScreen_ = font8x8;
  terminal_.SetFullScreen(font8x8);
  screen_.Fill(Cell{' ', kLightGreyOnBlack});
  area_ = WindowArea{};
  cursorColumn_ = 1;
  cursorRow_ = 1;
}

void ScreenKit::ScrollUp() {
  const int width = area_.right - area_.left + 1;
  for (int r = area_.top; r < area_.bottom; ++r) {
    std::copy_n(screen_.RowFrom(area_.left, r + 1), width, screen_.RowFrom(area_.left, r));
  }
  FillCells(screen_.RowFrom(area_.left, area_.bottom), width, Cell{' ', textAttr_});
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

void ScreenKit::Refresh() { terminal_.Present(screen_, cursorColumn_, cursorRow_, cursorVisible_); }

}  // namespace horalux
