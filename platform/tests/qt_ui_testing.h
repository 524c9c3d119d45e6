#pragma once
// What the tests of QtUi share: a temporary folder and the process's current folder kept.
#include <QDir>
#include <QString>

#include "platform/qt/qt_text.h"
#include "testing/temp_dir.h"

namespace plat::qt::test {

// The test kit's temporary folder (a blank, points and letters beyond ASCII in its name),
// by its path as Qt holds it.
struct TempFolder {
  plat::testing::TempDir dir{"qt_ui"};
  QString path() const { return pathToQ(dir.path()); }
};

// Restores the process's current folder.
struct KeepCurrentFolder {
  QString saved = QDir::currentPath();
  ~KeepCurrentFolder() { QDir::setCurrent(saved); }
};

}  // namespace plat::qt::test
