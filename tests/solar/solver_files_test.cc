// Writing data24: a lone regular file of ours is written over in place and
// ends exactly with the new content; anything else called data24 (a link, a
// hard link, a FIFO, another user's file) is replaced, and what it led to
// keeps its bytes. Reading it back: only a small regular file is read; a
// FIFO or a device in its place is refused at once, whatever waits at its
// other end.
#include "solar/solver_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/halt.h"
#include "temp_dir.h"

namespace horalux {
namespace {

namespace fs = std::filesystem;
using ReadTextFileTest = testing::TempDirTest;

std::optional<RunTimeError> ReadError(const std::string& name) {
  try {
    ReadTextFile(name);
  } catch (const RunTimeError& error) {
    return error;
  }
  return std::nullopt;
}

TEST_F(ReadTextFileTest, RefusesWhatIsNotASmallRegularFile) {
  struct Case {
    const char* what;
    std::function<void()> make;
    int code;  // 0: read
  };
  const Case cases[] = {
      {"a FIFO nobody writes to", [] { ASSERT_EQ(mkfifo("data24", 0600), 0); }, 5},
      {"a link to /dev/zero", [] { fs::create_symlink("/dev/zero", "data24"); }, 5},
      {"a directory", [] { fs::create_directory("data24"); }, 5},
      {"nothing", [] {}, 2},
      {"a file over the limit", [] { WriteFile("data24", std::string(kMaxReadBytes + 1, '1')); },
       106},
      {"a file at the limit", [] { WriteFile("data24", std::string(kMaxReadBytes, '1')); }, 0},
      {"a link to a file",
       [] {
         WriteFile("real", "5\r\n");
         fs::create_symlink("real", "data24");
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const std::optional<RunTimeError> error = ReadError("data24");
    if (c.code == 0) {
      EXPECT_FALSE(error) << error->what;
    } else {
      ASSERT_TRUE(error);
      EXPECT_EQ(error->code, c.code);
      EXPECT_EQ(error->what, FileErrorText(c.code) + " (data24)");
    }
    fs::remove_all("data24");
    fs::remove_all("real");
  }
}

TEST_F(ReadTextFileTest, ReadsTheWholeFile) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += std::to_string(i) + "\r\n";  // several reads' worth
  WriteFile("data24", text);
  EXPECT_EQ(ReadTextFile("data24"), text);
}

using TextFileWriterTest = testing::TempDirTest;

// Lines of `bytes` bytes or so in all, numbered so that no two runs match.
std::vector<std::string> LinesOf(std::size_t bytes, const std::string& word) {
  std::vector<std::string> lines;
  for (std::size_t size = 0, i = 0; size < bytes; ++i) {
    lines.push_back(word + " " + std::to_string(i));
    size += lines.back().size() + kLineEnd.size();
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) (text += line) += kLineEnd;
  return text;
}

// The error a complete writing of `lines` to data24 stops with, if any.
std::optional<RunTimeError> WriteData24(const std::vector<std::string>& lines,
                                        ExistingFile existing,
                                        IncompleteFile incomplete = IncompleteFile::kKept) {
  try {
    TextFileWriter writer("data24", existing, incomplete);
    for (const std::string& line : lines) writer.WriteLine(line);
    writer.Close();
  } catch (const RunTimeError& error) {
    return error;
  }
  return std::nullopt;
}

// The inode behind a name itself (a link's own), or 0.
ino_t InodeOf(const char* name) {
  struct stat info {};
  return ::lstat(name, &info) == 0 ? info.st_ino : 0;
}

// Everything in the current directory but data24 and `others`: a temporary
// file left behind.
std::vector<std::string> Strays(const std::vector<std::string>& others) {
  std::vector<std::string> strays;
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name != "data24" && std::find(others.begin(), others.end(), name) == others.end()) {
      strays.push_back(name);
    }
  }
  return strays;
}

TEST_F(TextFileWriterTest, WritesOverOnlyALoneFileOfOurs) {
  enum Outcome { kWrittenOver, kReplaced, kRefused };
  const bool root = ::geteuid() == 0;
  const std::string old = Joined(LinesOf(300, "old"));
  struct Case {
    const char* what;
    std::function<void()> make;
    ExistingFile existing;
    Outcome outcome;
    std::function<bool()> untouched;  // what data24 led to, beside it
    bool rootOnly = false;
  };
  const std::vector<Case> cases = {
      {"our file, longer before", [] { WriteFile("data24", std::string(5000, 'o')); },
       ExistingFile::kOverwrittenWhenOurs, kWrittenOver, nullptr},
      {"our file, shorter before", [] { WriteFile("data24", "o\r\n"); },
       ExistingFile::kOverwrittenWhenOurs, kWrittenOver, nullptr},
      {"our file, of the same length", [&] { WriteFile("data24", old); },
       ExistingFile::kOverwrittenWhenOurs, kWrittenOver, nullptr},
      {"our empty file", [] { WriteFile("data24", ""); }, ExistingFile::kOverwrittenWhenOurs,
       kWrittenOver, nullptr},
      {"our file, when replacing is asked for", [&] { WriteFile("data24", old); },
       ExistingFile::kReplaced, kReplaced, nullptr},
      {"nothing", [] {}, ExistingFile::kOverwrittenWhenOurs, kReplaced, nullptr},
      {"a hard link",
       [&] {
         WriteFile("other", old);
         fs::create_hard_link("other", "data24");
       },
       ExistingFile::kOverwrittenWhenOurs, kReplaced, [&] { return ReadFile("other") == old; }},
      {"a link to our file",
       [&] {
         WriteFile("other", old);
         fs::create_symlink("other", "data24");
       },
       ExistingFile::kOverwrittenWhenOurs, kReplaced, [&] { return ReadFile("other") == old; }},
      {"a link to nothing", [] { fs::create_symlink("other", "data24"); },
       ExistingFile::kOverwrittenWhenOurs, kReplaced, [] { return !fs::exists("other"); }},
      {"a link to a directory",
       [] {
         fs::create_directory("other");
         fs::create_symlink("other", "data24");
       },
       ExistingFile::kOverwrittenWhenOurs, kReplaced, [] { return fs::is_empty("other"); }},
      {"a FIFO nobody reads", [] { ASSERT_EQ(mkfifo("data24", 0600), 0); },
       ExistingFile::kOverwrittenWhenOurs, kReplaced, nullptr},
      {"a directory", [] { fs::create_directory("data24"); }, ExistingFile::kOverwrittenWhenOurs,
       kRefused, [] { return fs::is_empty("data24"); }},
      // For root a read-only file may be written: it is replaced as before.
      {"our read-only file",
       [&] {
         WriteFile("data24", old);
         ASSERT_EQ(chmod("data24", 0444), 0);
       },
       ExistingFile::kOverwrittenWhenOurs, root ? kReplaced : kRefused, nullptr},
      {"another user's file that we may write",
       [&] {
         WriteFile("data24", old);
         ASSERT_EQ(chown("data24", 65534, 65534), 0);
         ASSERT_EQ(chmod("data24", 0666), 0);
       },
       ExistingFile::kOverwrittenWhenOurs, kReplaced, nullptr, true},
  };
  const std::vector<std::string> lines = LinesOf(300, "new");
  const std::string text = Joined(lines);
  ASSERT_EQ(text.size(), old.size());
  for (const Case& c : cases) {
    if (c.rootOnly && !root) continue;  // only root makes a file of another user
    SCOPED_TRACE(c.what);
    c.make();
    // A regular file is held open, so that its bytes can be read after a
    // replacement and its inode number is not given to the new file.
    struct stat before {};
    const bool regular = ::lstat("data24", &before) == 0 && S_ISREG(before.st_mode);
    const std::string held = regular ? ReadFile("data24") : "";
    const int fd = regular ? ::open("data24", O_RDONLY | O_CLOEXEC) : -1;

    const std::optional<RunTimeError> error = WriteData24(lines, c.existing);

    switch (c.outcome) {
      case kWrittenOver:
        EXPECT_FALSE(error) << error->what;
        EXPECT_EQ(InodeOf("data24"), before.st_ino);
        EXPECT_EQ(ReadFile("data24"), text);
        break;
      case kReplaced:
        EXPECT_FALSE(error) << error->what;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("data24")));
        EXPECT_EQ(ReadFile("data24"), text);
        if (regular) {
          EXPECT_NE(InodeOf("data24"), before.st_ino);
          std::string kept(held.size() + 1, '\0');
          kept.resize(static_cast<std::size_t>(
              std::max<ssize_t>(0, ::pread(fd, kept.data(), kept.size(), 0))));
          EXPECT_EQ(kept, held);  // the file that had the name was not written
        }
        break;
      case kRefused:
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, 5);
        EXPECT_EQ(error->what, "file access denied (data24)");
        if (regular) {
          EXPECT_EQ(ReadFile("data24"), held);
        }
        break;
    }
    if (c.untouched) {
      EXPECT_TRUE(c.untouched());
    }
    EXPECT_EQ(Strays({"other"}), std::vector<std::string>{});
    if (fd >= 0) ::close(fd);
    fs::remove_all("data24");
    fs::remove_all("other");
  }
}

// Read back through the descriptor it was written with: whatever takes the
// name meanwhile (another file renamed over it, the name removed), the
// writer reads what it wrote; and a second writer of data24 while the first
// has not read back (another session in the folder) takes a new file instead
// of writing over the first one's, each reading back its own lines.
TEST_F(TextFileWriterTest, ReadsBackWhatItWroteWhateverTookTheName) {
  const std::vector<std::string> mine = LinesOf(9000, "mine");
  const std::vector<std::string> theirs = LinesOf(9000, "theirs");
  struct Case {
    const char* what;
    bool oldFile;  // a data24 of ours before: written over in place
    std::function<void()> meanwhile;
  };
  const Case cases[] = {
      {"another file renamed over the name", true,
       [&] {
         WriteFile("other", Joined(theirs));
         fs::rename("other", "data24");
       }},
      {"the name removed", false, [] { fs::remove("data24"); }},
      {"a FIFO in its place", true,
       [] {
         fs::remove("data24");
         ASSERT_EQ(mkfifo("data24", 0600), 0);
       }},
      {"a second writer of data24, over a file of ours", true,
       [&] {
         TextFileWriter second("data24", ExistingFile::kOverwrittenWhenOurs);
         for (const std::string& line : theirs) second.WriteLine(line);
         EXPECT_TRUE(second.ReadBackAndClose() == Joined(theirs));
       }},
      {"a second writer of data24, no file before", false,
       [&] {
         TextFileWriter second("data24", ExistingFile::kOverwrittenWhenOurs);
         for (const std::string& line : theirs) second.WriteLine(line);
         second.Complete();
         EXPECT_TRUE(second.ReadBackAndClose() == Joined(theirs));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.oldFile) WriteFile("data24", Joined(LinesOf(300, "old")));
    TextFileWriter writer("data24", ExistingFile::kOverwrittenWhenOurs);
    for (const std::string& line : mine) writer.WriteLine(line);
    writer.Complete();
    c.meanwhile();
    EXPECT_TRUE(writer.ReadBackAndClose() == Joined(mine));
    EXPECT_EQ(Strays({"other"}), std::vector<std::string>{});
    fs::remove_all("data24");
  }
  // Once read back, the lock is gone: the next writer writes over in place.
  WriteFile("data24", Joined(LinesOf(300, "old")));
  const ino_t before = InodeOf("data24");
  TextFileWriter first("data24", ExistingFile::kOverwrittenWhenOurs);
  first.WriteLine("first");
  EXPECT_EQ(first.ReadBackAndClose(), "first\r\n");
  TextFileWriter next("data24", ExistingFile::kOverwrittenWhenOurs);
  next.WriteLine("next");
  next.Close();
  EXPECT_EQ(InodeOf("data24"), before);
  EXPECT_EQ(ReadFile("data24"), "next\r\n");
}

// An error or a halting signal that unwinds before Close: the file holds
// what was collected and ends there, also past the 1 MB that is sent on
// early, and whatever the old file held beyond it is gone.
TEST_F(TextFileWriterTest, UnwindingLeavesExactlyTheNewPart) {
  struct Case {
    const char* what;
    std::size_t oldBytes;  // 0: no file before
    std::size_t newBytes;
    bool closed;
  };
  const Case cases[] = {
      {"unwinding over a longer file", 20000, 300, false},
      {"unwinding over a shorter file", 10, 300, false},
      {"unwinding past the early part, over a longer file", 3 * kMaxReadBytes,
       kMaxReadBytes + kMaxReadBytes / 2, false},
      {"unwinding past the early part, no file before", 0, kMaxReadBytes + kMaxReadBytes / 2,
       false},
      {"closing past the early part, over a longer file", 3 * kMaxReadBytes,
       kMaxReadBytes + kMaxReadBytes / 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.oldBytes > 0) WriteFile("data24", std::string(c.oldBytes, 'o'));
    const ino_t before = InodeOf("data24");
    const std::vector<std::string> lines = LinesOf(c.newBytes, "new");
    {
      TextFileWriter writer("data24", ExistingFile::kOverwrittenWhenOurs);
      for (const std::string& line : lines) writer.WriteLine(line);
      if (c.closed) writer.Close();
    }
    const std::string text = ReadFile("data24");
    EXPECT_EQ(text.size(), Joined(lines).size());
    EXPECT_TRUE(text == Joined(lines));
    if (before != 0) {
      EXPECT_EQ(InodeOf("data24"), before);
    }
    fs::remove("data24");
  }
}

// A write that stops short (a full disk, here the file-size limit with
// SIGXFSZ ignored) over a longer file of ours: 101, and the file holds the
// part of the new content that was written, none of the old.
TEST_F(TextFileWriterTest, AShortWriteOverALongerFileLeavesOnlyTheNewPart) {
  WriteFile("data24", std::string(10000, 'o'));
  const std::vector<std::string> lines = LinesOf(4000, "new");
  std::optional<RunTimeError> error;
  {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before;
    limit.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    error = WriteData24(lines, ExistingFile::kOverwrittenWhenOurs);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
  }
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, 101);
  EXPECT_EQ(error->what, "disk write error (data24)");
  EXPECT_EQ(ReadFile("data24"), Joined(lines).substr(0, 1024));
}

// A file that is to be removed when it cannot be written whole: after a
// short write (over a file of ours, or a new one) and when an error unwinds
// before Close, nothing stands at its name; a file that took the name
// meanwhile stays.
TEST_F(TextFileWriterTest, AFileThatCannotBeWrittenWholeIsRemovedWhereAsked) {
  const std::vector<std::string> lines = LinesOf(4000, "new");
  for (const ExistingFile existing :
       {ExistingFile::kOverwrittenWhenOurs, ExistingFile::kReplaced}) {
    WriteFile("data24", std::string(10000, 'o'));
    std::optional<RunTimeError> error;
    {
      rlimit before{};
      ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
      const auto previous = std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit = before;
      limit.rlim_cur = 1024;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
      error = WriteData24(lines, existing, IncompleteFile::kRemoved);
      setrlimit(RLIMIT_FSIZE, &before);
      std::signal(SIGXFSZ, previous);
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 101);
    EXPECT_FALSE(fs::exists("data24"));
    EXPECT_EQ(Strays({}), std::vector<std::string>{});
  }
  // Unwinding before Close.
  struct Unwound {};
  const auto unwind = [&](IncompleteFile incomplete, bool nameTaken) {
    try {
      TextFileWriter writer("data24", ExistingFile::kReplaced, incomplete);
      for (const std::string& line : lines) writer.WriteLine(line);
      if (nameTaken) {
        fs::remove("data24");
        WriteFile("data24", "other");
      }
      throw Unwound{};
    } catch (const Unwound&) {
    }
  };
  unwind(IncompleteFile::kRemoved, false);
  EXPECT_FALSE(fs::exists("data24"));
  unwind(IncompleteFile::kRemoved, true);
  EXPECT_EQ(ReadFile("data24"), "other");
  unwind(IncompleteFile::kKept, false);
  EXPECT_EQ(ReadFile("data24"), Joined(lines));
}

}  // namespace
}  // namespace horalux
