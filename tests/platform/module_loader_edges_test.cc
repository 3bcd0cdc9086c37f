// The loader's check that a module was built with this program's table: a
// table of another size is refused with one Spanish line, never used.
#include <gtest/gtest.h>

#include <string>

#include "platform/module_loader.h"

namespace horalux {
namespace {

struct OldTable {
  int (*answer)();
};
struct NewTable {
  int (*answer)();
  int (*second)();
};

int FortyTwo() { return 42; }
constexpr OldTable kOldTable{FortyTwo};

// Registered as a module built before the table gained its second entry.
const ModuleExport kOldExport{kModuleStamp, "horalux-prueba-tabla", &kOldTable, sizeof(kOldTable)};
const LinkedModule kOldLinked(kOldExport);

TEST(ModuleVersion, TableOfAnotherSizeIsOneLineNamingTheModule) {
  try {
    (void)LoadModule<NewTable>("horalux-prueba-tabla");
    FAIL() << "a table of another size was accepted";
  } catch (const ModuleMissing& missing) {
    const std::string what = missing.what();
    EXPECT_EQ(what,
              "el módulo horalux-prueba-tabla es de otra versión del programa: reinstale horalux");
    EXPECT_EQ(what.find('\n'), std::string::npos);
  }
}

TEST(ModuleVersion, TableOfTheSameSizeIsTheModulesOwn) {
  const OldTable& table = LoadModule<OldTable>("horalux-prueba-tabla");
  EXPECT_EQ(&table, &kOldTable);
  EXPECT_EQ(table.answer(), 42);
}

TEST(ModuleVersion, AModuleThatIsNotThereIsMissingNotACrash) {
  EXPECT_THROW((void)LoadModule<OldTable>("horalux-no-existe"), ModuleMissing);
}

}  // namespace
}  // namespace horalux
