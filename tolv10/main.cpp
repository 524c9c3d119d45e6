// tolv10: the aggregate and cumulative exposure program of the suite.
#include <QApplication>

#include "platform/core/paths.h"
#include "platform/qt/app_rules.h"
#include "platform/qt/program_folder.h"
#include "platform/qt/qt_ui.h"
#include "tolv10/core/program_state.h"
#include "tolv10/forms/tolv_app.h"

// Enters the program folder before the state and the program object are built, because
// StartProgram takes the current folder. The event loop runs only when StartProgram succeeds;
// otherwise the process ends with code 0.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::qt::installApplicationRules(app);
  plat::qt::enterProgramFolder(tolv10::kSupportFileName);

  tolv10::TolvState state;
  plat::qt::QtUi ui("Tolvane-VEZE");
  tolv10::TolvApp program(state, ui);
  if (!program.StartProgram(plat::currentFolder())) return 0;
  return app.exec();
}
