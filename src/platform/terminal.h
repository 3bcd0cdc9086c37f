// What a device offers the screen kit: present the cells, read and peek
// keys, ring the bell, sleep, switch between the full text screen and the
// normal console, and show one graphics picture.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/graphics/image.h"
#include "platform/text_screen.h"

namespace horalux {

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the cells; the device sends only what changed. The cursor is in
  // screen coordinates.
  virtual void Present(const TextScreen& screen, int cursorColumn, int cursorRow,
                       bool cursorVisible) = 0;

  // Blocks until a key arrives and takes it. Enter is 13, Backspace 8,
  // Esc 27; other keys are their CP437 codes.
  virtual std::uint8_t ReadKey() = 0;
  // True when a key is waiting; never blocks, takes nothing.
  virtual bool KeyAvailable() = 0;
  // Blocks until a key is waiting; takes nothing.
  virtual void WaitForKey() = 0;

  virtual void Bell() = 0;
  virtual void Sleep(int milliseconds) = 0;

  // On: the 80 x 43 text screen takes the terminal. Off: the normal console.
  virtual void SetFullScreen(bool on) = 0;
  // A line on the normal console (outside the full screen), UTF-8.
  virtual void WriteConsoleLine(std::string_view utf8) = 0;

  // Shows a picture over the whole terminal at once; false when the device
  // cannot show pictures. HideImage gives the terminal back.
  virtual bool ShowImage(const graphics::Image& image) = 0;
  virtual void HideImage() = 0;

  // Called once at the very end, with the screen the exit handler left in
  // console mode: the device restores the terminal and leaves the rows above
  // the cursor visible on the normal console.
  virtual void Finish(const TextScreen& screen, int cursorColumn, int cursorRow) = 0;
};

}  // namespace horalux
