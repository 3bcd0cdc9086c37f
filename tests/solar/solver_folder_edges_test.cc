// Where data24 and sali24 go when the current directory takes no files:
// XDG_CACHE_HOME and HOME each unset, empty (the same as unset) and set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "solar/solver_files.h"
#include "temp_dir.h"

namespace horalux {
namespace {

// An environment variable set (or unset) for a test's length.
class Variable {
 public:
  Variable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~Variable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class SolverFolderEdges : public testing::TempDirTest {
 protected:
  // The folder chosen from a directory that takes no new file (even root's).
  SolverFolder ChosenFromProc() {
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path("/proc");
    SolverFolder folder = ChooseSolverFolder();
    std::filesystem::current_path(here);
    return folder;
  }
};

TEST_F(SolverFolderEdges, EmptyIsUnsetForTheCacheFolderAndHome) {
  const std::string home = (Dir() / "casa").string();
  const std::string cache = (Dir() / "cache").string();
  std::filesystem::create_directory(home);
  struct Case {
    std::optional<std::string> cacheHome, homeValue;
    std::string path;  // "" when none could be had
  };
  const Case cases[] = {
      {cache, home, cache + "/horalux"},
      {std::nullopt, home, home + "/.cache/horalux"},
      {"", home, home + "/.cache/horalux"},
      {"relativa", home, home + "/.cache/horalux"},  // not absolute: not believed
      {std::nullopt, std::nullopt, ""},
      {"", "", ""},
      {std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cacheHome.value_or("(unset)") + " / " + c.homeValue.value_or("(unset)"));
    const Variable cacheVariable("XDG_CACHE_HOME", c.cacheHome);
    const Variable homeVariable("HOME", c.homeValue);
    const SolverFolder folder = ChosenFromProc();
    EXPECT_FALSE(folder.currentWhy.empty());
    EXPECT_EQ(folder.path, c.path);
    if (c.path.empty()) {
      EXPECT_NE(folder.problem.find("sin HOME ni XDG_CACHE_HOME"), std::string::npos)
          << folder.problem;
    } else {
      EXPECT_EQ(folder.problem, "");
      EXPECT_TRUE(std::filesystem::is_directory(c.path));
    }
  }
}

}  // namespace
}  // namespace horalux
