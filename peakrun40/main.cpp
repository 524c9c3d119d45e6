// Peakrun40: the acute dietary exposure program of the suite.
#include <QApplication>

#include "common/core/dietary/support_list.h"
#include "peakrun40/core/acute_run_state.h"
#include "peakrun40/forms/frmAcute.h"
#include "platform/core/paths.h"
#include "platform/qt/app_rules.h"
#include "platform/qt/program_folder.h"
#include "platform/qt/qt_ui.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::qt::installApplicationRules(app);
  plat::qt::enterProgramFolder(dietary::kSupportListName);

  peakrun40::AcuteRunState state;
  plat::qt::QtUi ui("Peakrun40");
  peakrun40::frmAcute window(state, ui);
  QObject::connect(&window, &peakrun40::frmAcute::programEnded, &app, &QApplication::quit);
  if (!window.Form_Load()) return 0;
  // The program's work files live in its folder; the file dialogs come back to it.
  plat::setCurrentFolder(state.ProgramFolder);
  window.show();
  return app.exec();
}
