// Where the solver's text lines go: a file (solver_files.h) or memory. Lines
// are given without their line end; the sink adds what its medium needs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace horalux {

class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void WriteLine(std::string_view line) = 0;
};

// Keeps the lines in memory.
class LineCollector final : public LineSink {
 public:
  void WriteLine(std::string_view line) override { lines_.emplace_back(line); }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace horalux
