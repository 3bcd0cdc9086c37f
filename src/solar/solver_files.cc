#include "solar/solver_files.h"

#include <cerrno>

#include "platform/halt.h"

namespace horalux {
namespace {

RunTimeError FileError(int code, const std::string& name) {
  return RunTimeError{code, FileErrorText(code) + " (" + name + ")"};
}

}  // namespace

std::string FileErrorText(int code) {
  switch (code) {
    case 2: return "file not found";
    case 3: return "path not found";
    case 4: return "too many open files";
    case 5: return "file access denied";
    case 100: return "disk read error";
    case 101: return "disk write error";
    case 106: return "invalid numeric format";
    default: return "file error";
  }
}

namespace {
// Opens `name`; a call cut short by a signal is retried, unless the signal
// asks the program to end, which then ends as it asks.
std::FILE* OpenFile(const std::string& name, const char* mode) {
  for (;;) {
    HaltIfSignalled();  // one that came just before would not interrupt the call
    errno = 0;
    std::FILE* file = std::fopen(name.c_str(), mode);
    if (file != nullptr) return file;
    if (errno != EINTR) throw FileError(FileErrorNumber(errno), name);
  }
}

// A transfer that failed because a halting signal cut it short is that
// signal's end, not a disk error.
void HaltIfInterrupted() {
  if (errno == EINTR) HaltIfSignalled();
}
}  // namespace

TextFileWriter::TextFileWriter(std::string name) : name_(std::move(name)) {
  file_ = OpenFile(name_, "wb");
}

TextFileWriter::~TextFileWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

void TextFileWriter::Fail(int code) {
  // The file is given up: whatever reached it stays, nothing is retried.
  HaltIfInterrupted();
  std::fclose(file_);
  file_ = nullptr;
  throw FileError(code, name_);
}

void TextFileWriter::WriteLine(std::string_view line) {
  if (file_ == nullptr) throw FileError(101, name_);
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      std::fwrite(kLineEnd.data(), 1, kLineEnd.size(), file_) != kLineEnd.size()) {
    Fail(101);
  }
}

void TextFileWriter::Close() {
  if (file_ == nullptr) return;
  if (std::fflush(file_) != 0) Fail(101);
  std::FILE* file = file_;
  file_ = nullptr;
  if (std::fclose(file) != 0) {
    HaltIfInterrupted();
    throw FileError(101, name_);
  }
}

std::string ReadTextFile(const std::string& name) {
  std::FILE* file = OpenFile(name, "rb");
  std::string text;
  char buffer[8192];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    text.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    errno = error;
    HaltIfInterrupted();
    throw FileError(100, name);
  }
  return text;
}

}  // namespace horalux
