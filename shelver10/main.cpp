// Shelver10: the distribution library manager of the suite.
#include <QApplication>

#include "platform/core/paths.h"
#include "platform/qt/app_rules.h"
#include "platform/qt/program_folder.h"
#include "platform/qt/qt_ui.h"
#include "shelver10/core/state.h"
#include "shelver10/forms/frmShelver.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::qt::installApplicationRules(app);
  // The home-folder file is optional: without it the current folder is the home folder.
  plat::qt::enterProgramFolder(shelver10::kHomeFolderFileName);

  shelver10::ShelverState state;
  plat::qt::QtUi ui("Shelver10");
  shelver10::LaunchMain(state, plat::currentFolder(), ui);
  auto* window = new shelver10::frmShelver(state, ui);
  QObject::connect(window, &shelver10::frmShelver::programEnd, &app, &QApplication::quit, Qt::QueuedConnection);
  window->showForm();
  return app.exec();
}
