// The solver's two text files in the current directory, data24 and sali24:
// created anew, lines ended with CR LF, every operation checked at once. A
// failure is the run-time error stop with the platform's error number.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "solar/line_sink.h"

namespace horalux {

inline constexpr std::string_view kLineEnd = "\r\n";

// A text file created (or replaced) for writing.
class TextFileWriter final : public LineSink {
 public:
  // Creation failure: RunTimeError with FileErrorNumber(errno).
  explicit TextFileWriter(std::string name);
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;
  // Closes without checking when Close was not reached (an error is unwinding).
  ~TextFileWriter() override;

  // The line and CR LF; a failed write is RunTimeError 101.
  void WriteLine(std::string_view line) override;
  // Flushes and closes; a failure is RunTimeError 101.
  void Close();

 private:
  [[noreturn]] void Fail(int code);

  std::string name_;
  std::FILE* file_ = nullptr;
};

// The whole content of an existing file. Open failure: RunTimeError with
// FileErrorNumber(errno); a failed read: RunTimeError 100.
std::string ReadTextFile(const std::string& name);

// The short English text of a file error number, e.g. "file access denied".
std::string FileErrorText(int code);

}  // namespace horalux
