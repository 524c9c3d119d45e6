// main() of the test executables that use Qt: an offscreen application first.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <gtest/gtest.h>

#include "platform/qt/form.h"

// Run outside CTest (or listed by it), a test executable still keeps its temporary and
// runtime files in the build tree, never in the system's temporary folder.
//
// The offscreen screen is the smallest the suite is used on (1366 x 768 at 96 dpi), so that
// windows are sized, placed and checked as on that screen.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", SUITE_TEST_RUNTIME);
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") {
    QDir().mkpath(QString::fromLocal8Bit(SUITE_TEST_RUNTIME));
    const QString config = QString::fromLocal8Bit(SUITE_TEST_RUNTIME) + "/offscreen-1366x768.json";
    // The build writes it when it is configured; a test executable run elsewhere writes it
    // once, whole under a temporary name and renamed.  It is never written again while it
    // stands: a rewrite can take the name away for a moment from a test starting beside it.
    QSaveFile f(config);
    if (!QFile::exists(config) && f.open(QIODevice::WriteOnly)) {
      f.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1366, "height": 768,)"
              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
      f.commit();
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
  }
  if (qEnvironmentVariableIsEmpty("TMPDIR")) qputenv("TMPDIR", SUITE_TEST_TMP);
  QApplication app(argc, argv);
  // The offscreen platform draws no frames: windows are placed and checked with the title
  // bar and borders of a window manager around them.
  plat::qt::setAssumedFrame(QMargins(4, 28, 4, 4));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
