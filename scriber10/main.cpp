// Scriber10: documents residue, contact and exposure distribution files.
#include <QApplication>

#include "platform/qt/program_folder.h"
#include "platform/qt/qt_ui.h"
#include "scriber10/core/state.h"
#include "scriber10/forms/frmScriber.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::qt::enterProgramFolder("setupdrevnh.txt");

  scriber10::ScriberState state;
  plat::qt::QtUi ui("Scriber10");
  auto* window = new scriber10::frmScriber(state, ui);
  window->load();
  if (!window->started()) {
    delete window;
    return 0;
  }
  window->show();
  const int rc = app.exec();
  delete window;
  return rc;
}
