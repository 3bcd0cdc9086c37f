// The solver's two text files in the current directory, data24 and sali24:
// lines ended with CR LF, every operation checked at once. A failure is the
// run-time error stop with the platform's error number. Nothing is written
// through a link: a file is written only when it is a lone regular file of
// ours (written over in place) or a new one that replaces the name; and only
// small regular files are read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "solar/line_sink.h"

namespace horalux {

inline constexpr std::string_view kLineEnd = "\r\n";

// What becomes of a file that already has the writer's name.
enum class ExistingFile {
  // A new, empty file takes its place at once (and reads empty until Close).
  kReplaced,
  // Written over in place at Close when it is a lone regular file of ours
  // that its owner may write: one link, owned by the effective user (checked
  // again on the opened file, so a swap in between cannot lead elsewhere).
  // It keeps its old content until then, and its inode and mode. Anything
  // else (a link, a FIFO, another user's or a read-only file) is met as
  // kReplaced meets it, with the same errors.
  // Cheaper than a replacement: no inode made, renamed over and dropped.
  kOverwrittenWhenOurs,
};

// What becomes of the file when it cannot be written whole (a failed write,
// an error or a signal unwinding before Close).
enum class IncompleteFile {
  kKept,     // it keeps what reached it, and only that
  kRemoved,  // its name is removed: no cut file is left to be read as whole
};

// A text file written at once, by Close, from what its lines collected
// (past 1 MB, what was collected is sent on early). Unless a file of ours is
// written over (ExistingFile), the file is new: created exclusively under a
// temporary name in the same directory and renamed over `name` at once, so
// a link of that name is replaced, never followed, and what it points to
// stays untouched. Either way the file ends up holding exactly what was
// written from its start.
class TextFileWriter final : public LineSink {
 public:
  // Creation failure (the temporary file, or an existing file of that name
  // that may not be written, or a directory): RunTimeError with
  // FileErrorNumber(errno); no temporary file is left.
  explicit TextFileWriter(std::string name, ExistingFile existing = ExistingFile::kReplaced,
                          IncompleteFile incomplete = IncompleteFile::kKept);
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;
  // When Close was not reached (an error is unwinding): what was collected
  // still reaches the file, unchecked, and the file ends where it ends (no
  // old content is left behind it); with IncompleteFile::kRemoved the file
  // is removed instead.
  ~TextFileWriter() override;

  // The line and CR LF; a failed write is RunTimeError 101.
  void WriteLine(std::string_view line) override;
  // Writes from the start of the file, cuts off any old content beyond what
  // was written, and closes; a failure is RunTimeError 101.
  void Close();
  // The same writing, the file kept open: no line may follow.
  void Complete();
  // Completes the file, reads it back whole from its start through the
  // descriptor it was written with, and closes it. Whatever took the name
  // meanwhile, this is the file written here (with kOverwrittenWhenOurs it
  // is locked from its opening to here, so that another writer of that mode
  // takes a new file instead of writing over this one). Errors as for
  // ReadTextFile.
  std::string ReadBackAndClose();

 private:
  // Sends text_ on and drops from it what reached the file; false at the
  // first failure (errno set).
  bool Flush();
  // Cuts the file to what was written, where it held more before.
  bool CutToWritten();
  [[noreturn]] void Fail(int code);
  // Removes the name when it is still this file's (not one that took it since).
  void RemoveOwnName();

  std::string name_;
  int fd_ = -1;
  std::string text_;            // what was not yet written, normally the whole file
  std::uint64_t written_ = 0;   // bytes written from the start of the file
  std::uint64_t old_size_ = 0;  // the size of a file written over; 0 for a new one
  bool complete_ = false;       // all was written: the file is kept only to be read back
  IncompleteFile incomplete_;
};

// The largest file ReadTextFile accepts (data24 is about 10 KB).
inline constexpr std::size_t kMaxReadBytes = 1 << 20;

// The whole content of an existing regular file. Open failure: RunTimeError
// with FileErrorNumber(errno); not a regular file (a FIFO, a device): 5,
// without waiting for anyone at its other end; larger than kMaxReadBytes:
// 106, the invalid-format stop; a failed read: RunTimeError 100.
std::string ReadTextFile(const std::string& name);

// Where the interactive program writes data24 and sali24: the current
// directory when it can take new files, else the user's cache folder
// $XDG_CACHE_HOME/horalux (~/.cache/horalux), created with mode 0700.
struct SolverFolder {
  std::string path;        // "" for the current directory
  std::string currentWhy;  // why the current directory was not taken, in Spanish
  std::string problem;     // neither can be written: the one Spanish line saying why
};
SolverFolder ChooseSolverFolder();

// The short English text of a file error number, e.g. "file access denied".
std::string FileErrorText(int code);

}  // namespace horalux
