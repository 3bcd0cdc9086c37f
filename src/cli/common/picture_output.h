// Pictures out: the pages handed to the drawing module one at a time, and
// its files written to --salida as they are drawn (complete or absent:
// staged beside under temporary names and renamed into place at the end; a
// device or FIFO there takes the bytes itself) or to standard output when
// that is not a terminal.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/common/format_writer.h"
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

// The Spanish reason and the exit status of a file that failed.
struct FileFault {
  std::string message;
  int code = 0;
};

// The files of one run under --salida, all in one folder. A regular file
// (or a link, or nothing) at a name is replaced whole: its bytes go to a
// file staged in a private folder beside it, renamed over the name by
// Commit. A device or a FIFO at a name is written into, as cp does; a
// folder is refused. Whatever is still staged when the object goes, or
// when SIGINT, SIGTERM or SIGHUP ends the program, is removed.
class StagedFiles {
 public:
  StagedFiles();
  ~StagedFiles();
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  // Begins the file `path` (the one before it closed).
  std::optional<FileFault> Open(const std::string& path);
  // Bytes of the open file; false when they could not be written (Close
  // then says why).
  bool Write(std::string_view bytes);
  // The open file complete: flushed to the disk where it is staged.
  std::optional<FileFault> Close();
  // Every staged file renamed into its place.
  std::optional<FileFault> Commit();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The pictures of one run, drawn and written a page at a time, so that a
// range costs about one page of memory: to the files of --salida, or to
// standard output (as each page is drawn for a streamed range, else whole
// at the end).
class PictureOutput {
 public:
  PictureOutput(const OutputTarget& target, drawing::PictureFormat format, Pace pace);
  ~PictureOutput();
  PictureOutput(const PictureOutput&) = delete;
  PictureOutput& operator=(const PictureOutput&) = delete;

  // Page `page`, named `pageName` (its date, for a file per page), of the
  // document titled `title`; `runPages` is how many pages the run has, as
  // far as is known when it comes (a day may take more than one). After a
  // failure, pages are no longer drawn.
  void Add(const drawing::Page& page, const std::string& pageName, const std::string& title,
           std::size_t runPages);
  bool Failed() const;
  // The last bytes written and the files put in place; the exit status,
  // said through the target's io when it is not 0.
  int End();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace horalux::cli
