// Longrun40: the chronic dietary exposure program of the suite.
#include <QApplication>

#include "common/core/dietary/support_list.h"
#include "longrun40/core/chronic_state.h"
#include "longrun40/forms/frmChronic.h"
#include "platform/qt/app_rules.h"
#include "platform/qt/program_folder.h"
#include "platform/qt/qt_ui.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::qt::installApplicationRules(app);
  plat::qt::enterProgramFolder(dietary::kSupportListName);
  // The window keeps references to state and ui, so both are declared before it and are destroyed
  // after it.
  longrun40::ChronicState state;
  plat::qt::QtUi ui("Longrun40");
  longrun40::frmChronic window(state, ui);
  QObject::connect(&window, &longrun40::frmChronic::programEnded, &app, &QApplication::quit);
  // When start-up fails, the program ends here with code 0, before the window is shown or the
  // event loop starts.
  if (!window.Form_Load()) return 0;
  window.show();
  return app.exec();
}
