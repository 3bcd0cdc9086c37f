// A subcommand's answer handed to the run of its format, with the failures
// every report answers the same way.
#pragma once

#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/common/arguments.h"
#include "cli/common/format_writer.h"
#include "platform/halt.h"

namespace horalux::cli {

// `run()`'s exit status; a run-time error, a halt of the screens' code (off
// screen too) and a lack of memory are said on one line of err instead.
template <typename Run>
int AnsweringFailures(Output& io, Run&& run) {
  try {
    return run();
  } catch (const RunTimeError& error) {
    return io.Fail(RunTimeErrorReport(error), error.code);
  } catch (const ProgramHalt& halt) {
    return io.Fail(halt.report.empty() ? kNoMemory : std::string_view(halt.report), halt.code);
  } catch (const std::bad_alloc&) {
    return io.Fail(kNoMemory, kNoMemoryCode);
  }
}

// `compose(run)` hands the run of `writer` its records, or returns the exit
// code after saying through the target's io why there are none; the run is
// then ended. A run-time error and a lack of memory are said on one line of
// err.
template <typename Compose>
int WriteRun(const FormatWriter& writer, const OutputTarget& target, Pace pace, Compose&& compose) {
  return AnsweringFailures(target.io, [&] {
    const std::unique_ptr<FormatRun> run = writer.Begin(target, pace);
    if (const std::optional<int> code = compose(*run)) return *code;
    return run->End();
  });
}

}  // namespace horalux::cli
