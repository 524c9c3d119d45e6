// Finding a program of the suite in the program folder by the name it is started by.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <string>

#include "platform/core/program_finder.h"

namespace plat {
namespace {

void makeFile(const QDir& dir, const QString& name, bool executable) {
  QFile f(dir.filePath(name));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\n");
  f.close();
  QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
  if (executable) p |= QFile::ExeOwner | QFile::ExeUser;
  f.setPermissions(p);
}

TEST(ProgramFinder, FindsAProgramByNameIgnoringCaseWithOrWithoutExe) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  QDir dir(tmp.path());
  makeFile(dir, "Longrun40", true);
  makeFile(dir, "Peakrun40.exe", true);
  makeFile(dir, "Scriber10", true);
  ASSERT_TRUE(QFile::link(dir.filePath("Scriber10"), dir.filePath("Scriber4")));  // started as "scriber4.exe"
  makeFile(dir, "Readme", false);
  dir.mkdir("Shelver10");
  const std::string folder = tmp.path().toStdString();

  struct Case {
    const char* name;
    const char* found;  // nullptr: not found
  };
  const Case cases[] = {
      {"Longrun40.EXE", "Longrun40"},
      {"longrun40", "Longrun40"},
      {"LONGRUN40.exe ", "Longrun40"},  // a trailing blank is dropped
      {"PEAKRUN40", "Peakrun40.exe"},
      {"peakrun40.exe", "Peakrun40.exe"},
      {"scriber4.exe", "Scriber4"},
      {"Readme", nullptr},     // not executable
      {"Shelver10", nullptr},  // a folder
      {"Missing.exe", nullptr},
      {"", nullptr},
      {"../Longrun40", nullptr},  // only programs of the folder itself
      {"sub\\Longrun40", nullptr},
      {"C:Longrun40", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> got = findSuiteProgram(folder, c.name);
    if (!c.found) {
      EXPECT_FALSE(got.has_value()) << c.name << " -> " << got.value_or("");
    } else {
      ASSERT_TRUE(got.has_value()) << c.name;
      EXPECT_EQ(*got, dir.filePath(c.found).toStdString()) << c.name;
    }
  }
  EXPECT_FALSE(findSuiteProgram(folder + "/nowhere", "Longrun40").has_value());
}

}  // namespace
}  // namespace plat
