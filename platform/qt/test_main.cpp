// main() of the test executables that use Qt: an offscreen application first.
#include <QApplication>
#include <gtest/gtest.h>

// Run outside CTest (or listed by it), a test executable still keeps its temporary and
// runtime files in the build tree, never in the system's temporary folder.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", SUITE_TEST_RUNTIME);
  if (qEnvironmentVariableIsEmpty("TMPDIR")) qputenv("TMPDIR", SUITE_TEST_TMP);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
