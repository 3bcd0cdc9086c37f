// Pictures out: the pages handed to the drawing module, and its files
// written to --salida (complete or absent: written beside under a
// temporary name and renamed into place) or to standard output when that
// is not a terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/format_writer.h"
#include "drawing/sheet.h"

namespace horalux::cli {

// Before anything is computed: a message when the pictures of `format`
// cannot go where they are asked to (a binary format to a terminal, several
// files to standard output where each page is a file, `filePerPage`).
// `pages` is how many pages the document will have.
std::optional<std::string> CheckPictureTarget(std::string_view format, bool filePerPage,
                                              const OutputTarget& target, std::size_t pages);

// The file of page `k` of `pages` when each page is a file of its own:
// "hoja.svg" -> "hoja-2026-12-25.svg" (the page's name), or the path itself
// for a single page.
std::string PagePath(const std::string& path, const std::string& pageName, std::size_t pages);

// Draws the document and writes it; `pageNames` names the pages (their
// dates) for the files of SVG and PNG. Returns the exit status.
int WritePictures(const OutputTarget& target, const drawing::Document& document,
                  drawing::PictureFormat format, const std::vector<std::string>& pageNames);

// Why the pictures' files could not be written (each is staged in a
// temporary file beside it and renamed over its name, complete or not at
// all): the Spanish reason and the exit status.
struct FileFault {
  std::string message;
  int code = 0;
};

}  // namespace horalux::cli
