// Entering the program folder at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/paths.h"
#include "platform/qt/program_folder.h"
#include "testing/temp_dir.h"

namespace plat::qt {
namespace {

struct KeepCurrentFolder {
  std::string saved = plat::currentFolder();
  ~KeepCurrentFolder() { plat::setCurrentFolder(saved); }
};

// A support file in the executable's folder, removed afterwards.
struct FileBesideTheProgram {
  std::string path = plat::programFolder() + "/program_folder_test_support.txt";
  FileBesideTheProgram() { std::ofstream(path) << "x"; }
  ~FileBesideTheProgram() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

bool isCurrent(const std::string& folder) {
  return std::filesystem::canonical(plat::currentFolder()) == std::filesystem::canonical(folder);
}

TEST(ProgramFolder, StaysWhereTheSupportFileIsElseEntersTheProgramsFolder) {
  KeepCurrentFolder keep;
  plat::testing::TempFolder here;
  here.write("Support.txt", "x");
  ASSERT_TRUE(plat::setCurrentFolder(here.path()));
  EXPECT_TRUE(enterProgramFolder("support.TXT"));  // any spelling
  EXPECT_TRUE(isCurrent(here.path()));

  // Neither folder holds it: the current folder stays.
  EXPECT_FALSE(enterProgramFolder("program_folder_test_support.txt"));
  EXPECT_TRUE(isCurrent(here.path()));

  // Only the executable's folder holds it: that folder becomes current.
  FileBesideTheProgram beside;
  EXPECT_TRUE(enterProgramFolder("program_folder_test_support.txt"));
  EXPECT_TRUE(isCurrent(plat::programFolder()));
}

}  // namespace
}  // namespace plat::qt
