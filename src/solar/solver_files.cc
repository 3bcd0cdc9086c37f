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

TextFileWriter::TextFileWriter(std::string name) : name_(std::move(name)) {
  errno = 0;
  file_ = std::fopen(name_.c_str(), "wb");
  if (file_ == nullptr) throw FileError(FileErrorNumber(errno), name_);
}

TextFileWriter::~TextFileWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

void TextFileWriter::Fail(int code) {
  // The file is given up: whatever reached it stays, nothing is retried.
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
  if (std::fclose(file) != 0) throw FileError(101, name_);
}

std::string ReadTextFile(const std::string& name) {
  errno = 0;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) throw FileError(FileErrorNumber(errno), name);
  std::string text;
  char buffer[8192];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    text.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) throw FileError(100, name);
  return text;
}

}  // namespace horalux
