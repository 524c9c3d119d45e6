// main() of the test executables that use Qt: an offscreen application first.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/qt/app_rules.h"
#include "platform/qt/form.h"

// Run outside CTest (or listed by it), a test executable still keeps its temporary and
// runtime files in the build tree, never in the system's temporary folder.
//
// The offscreen screen is the smallest the suite is used on (1366 x 768 at 96 dpi), so that
// windows are sized, placed and checked as on that screen.  Qt takes the screen from the
// platform argument "offscreen:configfile=FILE", which it reads as Latin-1 text cut at every
// ":" and ";" (and stops the program when FILE is not found): a build folder whose path holds
// letters beyond ASCII ("Études d’exposition") or a colon cannot be named there.  So FILE is
// named by its bare name, with its folder made current while the application is created (Qt
// reads the file then), and the process's current folder restored after.  The variable is
// set back to the plain platform name, which is what programs the tests start inherit.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", SUITE_TEST_RUNTIME);
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  int startFolder = -1;
  if (platform.isEmpty() || platform == "offscreen") {
    const QString runtime = QString::fromLocal8Bit(SUITE_TEST_RUNTIME);
    QDir().mkpath(runtime);
    const QString config = runtime + "/offscreen-1366x768.json";
    // The build writes it when it is configured; a test executable run elsewhere writes it
    // once, whole under a temporary name and renamed.  It is never written again while it
    // stands: a rewrite can take the name away for a moment from a test starting beside it.
    QSaveFile f(config);
    if (!QFile::exists(config) && f.open(QIODevice::WriteOnly)) {
      f.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1366, "height": 768,)"
              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
      f.commit();
    }
    startFolder = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (startFolder < 0 || ::chdir(SUITE_TEST_RUNTIME) != 0) {
      std::fprintf(stderr, "The tests' screen cannot be set up in %s.\n", SUITE_TEST_RUNTIME);
      return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=offscreen-1366x768.json");
  }
  if (qEnvironmentVariableIsEmpty("TMPDIR")) qputenv("TMPDIR", SUITE_TEST_TMP);
  QApplication app(argc, argv);
  // The rules every window of the programs keeps (an access key acts as a click ...).
  plat::qt::installApplicationRules(app);
  if (startFolder >= 0) {
    if (::fchdir(startFolder) != 0) {
      std::fprintf(stderr, "The test cannot return to the folder it was started in.\n");
      return 1;
    }
    ::close(startFolder);
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // The offscreen platform draws no frames: windows are placed and checked with the title
  // bar and borders of a window manager around them.
  plat::qt::setAssumedFrame(QMargins(4, 28, 4, 4));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
