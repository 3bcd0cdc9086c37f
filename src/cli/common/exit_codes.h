// The command line's exit statuses are the program's, named once in
// platform/exit_codes.h; here they are also horalux::cli's.
#pragma once

#include "platform/exit_codes.h"

namespace horalux::cli {

using horalux::kCannotCreate;
using horalux::kModuleMissingCode;
using horalux::kNoMemory;
using horalux::kNoMemoryCode;
using horalux::kReaderGone;
using horalux::kUnsettledYear;
using horalux::kUsageError;
using horalux::kWriteError;
using horalux::kZoneDatabaseUnreadable;

}  // namespace horalux::cli
