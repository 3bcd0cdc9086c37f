// The text-window toolkit under every screen: stacked framed windows that
// save and restore what they cover, cursor, console output and line input
// inside the current window, keys and timing. All text is CP437 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"
#include "platform/text_screen.h"
#include "platform/window_place.h"

namespace horalux {

// An open window, or empty.
struct WindowHandle {
  int id = 0;
  bool Empty() const { return id == 0; }
};

// The interior of the current window, in screen coordinates.
struct WindowArea {
  int left = 1, top = 1, right = TextScreen::kColumns, bottom = TextScreen::kRows;
};

class ScreenKit {
 public:
  explicit ScreenKit(Terminal& terminal);
  ScreenKit(const ScreenKit&) = delete;
  ScreenKit& operator=(const ScreenKit&) = delete;

  Terminal& Device() { return terminal_; }
  const TextScreen& Screen() const { return screen_; }

  // Settings.
  void SetWindowShadows(bool on) { shadows_ = on; }
  void SetExplodingWindows(bool on) { exploding_ = on; }
  bool ExplodingWindows() const { return exploding_; }
  void SetExplodeStepDelay(int milliseconds) { explodeDelay_ = milliseconds; }
  // A fill character for the next ClearWindow only.
  void SetNextClearFill(std::uint8_t ch) { nextClearFill_ = ch; }

  // Windows. Corners are screen columns and rows, frame included; the title
  // is CP437. A window that cannot be opened ends the program (code 2).
  void OpenWindow(WindowHandle& handle, int left, int top, int right, int bottom,
                  std::uint8_t windowAttr, std::uint8_t frameAttr, std::uint8_t titleAttr,
                  std::string_view title);
  // The same at a screen's place, in one attribute for window, frame and title.
  void OpenWindow(WindowHandle& handle, const WindowPlace& place, std::uint8_t attr) {
    OpenWindow(handle, place.left, place.top, place.right, place.bottom, attr, attr, attr,
               place.title);
  }
  // Restores what the window covered; closing the top window also restores
  // the current window, cursor and TextAttribute it found. Empties the handle.
  void CloseWindow(WindowHandle& handle);
  // Forgets the window and leaves its image on the screen.
  void ReleaseWindow(WindowHandle& handle);
  int OpenWindowCount() const { return static_cast<int>(windows_.size()); }
  // At most this many windows are open at once; one more is "no memory" (code 2).
  void SetWindowLimit(int limit) { windowLimit_ = limit; }

  // Writes at window row `row` from screen column
  // ((L + R - 1) div 2) - (length div 2) + 1; cursor and TextAttribute kept.
  void WriteCentered(std::string_view text, int row, std::uint8_t attr);

  // Cursor: window coordinates (ignored outside the window) or screen ones.
  void MoveCursor(int column, int row);
  void MoveCursorOnScreen(int column, int row);
  int CursorColumn() const { return cursorColumn_ - area_.left + 1; }  // in the window
  int CursorRow() const { return cursorRow_ - area_.top + 1; }
  int CursorScreenColumn() const { return cursorColumn_; }
  int CursorScreenRow() const { return cursorRow_; }
  void HideCursor() { cursorVisible_ = false; }
  void ShowCursor() { cursorVisible_ = true; }
  bool CursorVisible() const { return cursorVisible_; }

  // From the cursor column to the window's right edge, in TextAttribute.
  void ClearToLineEnd();
  // The whole window in TextAttribute (and the one-shot fill); cursor to its top-left.
  void ClearWindow();

  std::uint8_t TextAttribute() const { return textAttr_; }
  void SetTextAttribute(std::uint8_t attr) { textAttr_ = attr; }
  // Colour 0-7 into bits 4-6 of TextAttribute.
  void SetBackground(int colour);

  // Makes the area current (screen coordinates); ignored if off the screen.
  void SetWindowArea(int left, int top, int right, int bottom);
  WindowArea CurrentArea() const { return area_; }

  // Clears the screen and makes it all current; 8x8 font means the full
  // 80 x 43 text screen, otherwise the normal console. (There is one text
  // mode, 80 columns in colour: the program starts and ends in it.)
  void SetTextMode(bool font8x8);
  bool FullScreen() const { return fullScreen_; }

  // Console output at the cursor in TextAttribute: 7 rings the bell, 8 steps
  // left within the window, 13 to column 1, 10 to the next row, other bytes
  // are written; text wraps at the right edge and the window scrolls.
  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});

  // A typed line with echo and Backspace editing; Enter ends it and moves the
  // cursor to the start of the next row. The line is returned without Enter.
  std::string ReadLine();
  // Whole number (optional sign and decimal digits, signed 16 bits) from a
  // new line: blanks and empty lines before it are skipped; the rest of its
  // line is dropped, and so is a rest kept by ReadNumberKeepRest.
  // Empty when the first word is not such a number.
  std::optional<int> ReadNumber();
  // The same, but the rest of the line is kept for the next call.
  std::optional<int> ReadNumberKeepRest();

  // Keys.
  std::uint8_t ReadKeyChar();
  bool KeyWaiting();
  // Blocks until a key is waiting, without taking it.
  void WaitUntilKeyWaiting();
  void Pause(int milliseconds);
  // Shows the screen now (the kit also does so before every wait).
  void Refresh();

 private:
  struct Window {
    int id;
    int left, top, right, bottom;                  // frame
    int saveLeft, saveTop, saveRight, saveBottom;  // frame and shadow
    std::vector<Cell> saved;
    WindowArea prevArea;
    int prevCursorColumn, prevCursorRow;
    std::uint8_t prevTextAttr;
  };

  void PutChar(std::uint8_t ch);
  void NewLine();
  void ScrollUp();
  void DrawFrame(int left, int top, int right, int bottom, std::uint8_t frameAttr,
                 std::uint8_t fillAttr, bool fill);
  void Explode(int left, int top, int right, int bottom, std::uint8_t frameAttr,
               std::uint8_t windowAttr);
  bool NextWord(std::string& word);
  // Text from screen column `start` on, clipped to the screen.
  void PutTextOnRow(std::string_view text, int start, int row, std::uint8_t attr);
  Cell& SavedCell(Window& w, int column, int row);
  void RemoveWindow(std::size_t index, bool restore);
  void ForgetWindow(WindowHandle& handle, bool restore);

  Terminal& terminal_;
  TextScreen screen_;
  std::vector<Window> windows_;
  std::vector<std::vector<Cell>> spareSaves_;  // saves of closed windows, for the next ones
  int nextId_ = 1;
  int windowLimit_ = 64;
  WindowArea area_;
  int cursorColumn_ = 1, cursorRow_ = 1;
  bool cursorVisible_ = true;
  std::uint8_t textAttr_ = kLightGreyOnBlack;
  bool shadows_ = false;
  bool exploding_ = false;
  int explodeDelay_ = 0;
  std::optional<std::uint8_t> nextClearFill_;
  bool fullScreen_ = false;
  std::string pendingInput_;  // rest of a line kept by ReadNumberKeepRest
  bool pendingValid_ = false;
};

}  // namespace horalux
