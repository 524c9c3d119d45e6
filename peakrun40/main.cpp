// Peakrun40: the acute dietary exposure program of the suite.
#include <QApplication>

#include "peakrun40/core/acute_run_state.h"
#include "peakrun40/core/acute_setup_state.h"
#include "peakrun40/forms/frmAcute.h"
#include "platform/core/paths.h"
#include "platform/qt/qt_ui.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The folder the program is started from is its program folder; started by path from
  // elsewhere, the folder of the executable when that one holds the support list.
  if (!plat::fileExists(peakrun40::kSupportFileName, plat::currentFolder()) &&
      plat::fileExists(peakrun40::kSupportFileName, plat::programFolder()))
    plat::setCurrentFolder(plat::programFolder());

  peakrun40::AcuteSetupState state;
  peakrun40::AcuteRunState run;
  plat::qt::QtUi ui("Peakrun40");
  peakrun40::frmAcute window(state, run, ui);
  QObject::connect(&window, &peakrun40::frmAcute::programEnded, &app, &QApplication::quit);
  if (!window.Form_Load()) return 0;
  // The program's work files live in its folder; the file dialogs come back to it.
  plat::setCurrentFolder(state.ProgramFolder);
  window.show();
  return app.exec();
}
