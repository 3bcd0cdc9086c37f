// data24 written over in place only when it is a lone regular file of ours:
// the smallest cases of the check, one link more or a link in its place,
// each must leave the other name's file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "solar/solver_files.h"
#include "temp_dir.h"

namespace horalux {
namespace {

namespace fs = std::filesystem;

class LoneFile : public testing::TempDirTest {
 protected:
  static void Write(ExistingFile existing) {
    TextFileWriter writer("data24", existing);
    writer.WriteLine("nuevo");
    writer.Close();
  }
  static ino_t Inode(const char* name) {
    struct stat info {};
    return ::lstat(name, &info) == 0 ? info.st_ino : 0;
  }
};

TEST_F(LoneFile, ALoneFileOfOursIsWrittenInPlace) {
  WriteFile("data24", "viejo\r\n");
  const ino_t before = Inode("data24");
  Write(ExistingFile::kOverwrittenWhenOurs);
  EXPECT_EQ(Inode("data24"), before);
  EXPECT_EQ(ReadFile("data24"), "nuevo\r\n");
}

TEST_F(LoneFile, AHardLinkIsReplacedAndTheOtherNameKeepsItsBytes) {
  WriteFile("otro", "viejo\r\n");
  fs::create_hard_link("otro", "data24");
  Write(ExistingFile::kOverwrittenWhenOurs);
  EXPECT_EQ(ReadFile("otro"), "viejo\r\n");
  EXPECT_EQ(ReadFile("data24"), "nuevo\r\n");
  EXPECT_NE(Inode("data24"), Inode("otro"));
}

TEST_F(LoneFile, ALinkIsReplacedAndWhatItLedToKeepsItsBytes) {
  for (ExistingFile existing : {ExistingFile::kOverwrittenWhenOurs, ExistingFile::kReplaced}) {
    SCOPED_TRACE(existing == ExistingFile::kReplaced ? "replaced" : "written over");
    WriteFile("otro", "viejo\r\n");
    fs::remove("data24");
    fs::create_symlink("otro", "data24");
    Write(existing);
    EXPECT_EQ(ReadFile("otro"), "viejo\r\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("data24")));
    EXPECT_EQ(ReadFile("data24"), "nuevo\r\n");
  }
}

}  // namespace
}  // namespace horalux
