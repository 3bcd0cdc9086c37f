// Shows a graphics picture on a real terminal: as a sixel image where the
// terminal says it supports sixel, otherwise as Unicode half-block cells in
// the 16 colours over the whole terminal.
#pragma once

#include "platform/graphics/image.h"

namespace horalux::graphics {

// Writes the picture to `outFd`; asks the terminal about sixel through
// `inFd`/`outFd`, never waiting long for an answer. False when nothing could be shown.
bool PresentOnTerminal(const Image& image, int inFd, int outFd);
// Takes the picture away (clears what it drew).
void RemoveFromTerminal(int outFd);

}  // namespace horalux::graphics
