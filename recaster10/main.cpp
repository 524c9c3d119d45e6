// Recaster10: converts residue files of the R08 layout to the R10 layout.
#include <QApplication>

#include "platform/qt/app_rules.h"
#include "platform/qt/program_folder.h"
#include "platform/qt/qt_ui.h"
#include "platform/qt/run_window.h"
#include "recaster10/core/converter_model.h"
#include "recaster10/core/support_tables.h"
#include "recaster10/forms/frmConvert.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::qt::installApplicationRules(app);
  // The window's start-up looks for the support list in the current folder, so the folder has to
  // be settled before the window is loaded.
  plat::qt::enterProgramFolder(recaster10::kSupportListName);

  // The window keeps references to the model and the ui, so both live here.
  recaster10::ConverterModel model;
  plat::qt::QtUi ui("Recaster10");
  return plat::qt::runMainWindow(app, std::make_unique<recaster10::frmConvert>(model, ui));
}
