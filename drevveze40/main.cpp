// DrevVEZE40: the residue file editor and dietary launcher.
#include <QApplication>

#include "drevveze40/core/reference.h"
#include "drevveze40/core/state.h"
#include "drevveze40/forms/frmStartUp.h"
#include "platform/core/paths.h"
#include "platform/qt/qt_ui.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The folder the program is started from is its program folder and current folder;
  // started by path from elsewhere, the folder of the executable when that one holds the
  // support list.  Otherwise the start-up asks for the folder.
  if (!plat::fileExists(drev::kSupportListName, plat::currentFolder()) &&
      plat::fileExists(drev::kSupportListName, plat::programFolder()))
    plat::setCurrentFolder(plat::programFolder());

  drev::DrevState state;
  plat::qt::QtUi ui("DREV-VEZE");
  drev::frmStartUp mainWindow(state, ui);
  if (!mainWindow.Form_Load()) return 0;
  mainWindow.show();
  return app.exec();
}
