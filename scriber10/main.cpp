// Scriber10: documents residue, contact and exposure distribution files.
#include <QApplication>

#include "common/core/suite_files.h"
#include "platform/qt/app_rules.h"
#include "platform/qt/program_folder.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/run_window.h"
#include "scriber10/core/state.h"
#include "scriber10/forms/frmScriber.h"

// Sets up Qt and the program folder first, then runs the main window on a state and an interface
// that live in main until the run returns, whose result becomes the exit code.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::qt::installApplicationRules(app);
  plat::qt::enterProgramFolder(suite::kDietarySetupFile);

  scriber10::ScriberState state;
  plat::qt::QtUi ui("Scriber10");
  return plat::qt::runMainWindow(app, std::make_unique<scriber10::frmScriber>(state, ui));
}
