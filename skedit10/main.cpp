// Skedit10: the treatment scenario (AGX file) editor.
#include <QApplication>

#include "common/core/suite_files.h"
#include "platform/qt/app_rules.h"
#include "platform/qt/program_folder.h"
#include "platform/qt/qt_ui.h"
#include "skedit10/core/main_window.h"
#include "skedit10/core/state.h"
#include "skedit10/forms/frmAGXmain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::qt::installApplicationRules(app);
  plat::qt::enterProgramFolder(suite::kAggregateSetupFile);

  skedit10::EditorState state;
  plat::qt::QtUi ui("Skedit10");
  // A start-up that returns false ends the program with exit code 0 before any window exists.
  if (!skedit10::EditorStartUp(state, ui)) return 0;
  auto* window = new skedit10::frmAGXmain(state, ui);
  // Queued, so quit runs from the event loop after the emitting code has returned, even if
  // programEnd fires before exec starts.
  QObject::connect(window, &skedit10::frmAGXmain::programEnd, &app, &QApplication::quit, Qt::QueuedConnection);
  window->show();
  const int rc = app.exec();
  // Deleted here, while state, ui and app, which outlive it as locals, still exist.
  delete window;
  return rc;
}
