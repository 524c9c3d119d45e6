// DrevVEZE40: the residue file editor and dietary launcher.
#include <QApplication>

#include "common/core/dietary/support_list.h"
#include "drevveze40/core/state.h"
#include "drevveze40/forms/frmStartUp.h"
#include "platform/core/paths.h"
#include "platform/qt/app_rules.h"
#include "platform/qt/program_folder.h"
#include "platform/qt/qt_ui.h"

// Prepares the application rules and program folder, then lets the main window's start-up sequence
// decide whether the event loop is entered.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::qt::installApplicationRules(app);
  plat::qt::enterProgramFolder(dietary::kSupportListName);

  // Declared before the window, which keeps references to both, so they outlive it.
  drevveze40::DrevState state;
  plat::qt::QtUi ui("DREV-VEZE");
  drevveze40::frmStartUp mainWindow(state, ui);
  if (!mainWindow.Form_Load()) return 0;
  mainWindow.show();
  return app.exec();
}
