// Recaster10: converts residue files of the R08 layout to the R10 layout.
#include <QApplication>

#include "platform/qt/program_folder.h"
#include "platform/qt/qt_ui.h"
#include "recaster10/core/converter_model.h"
#include "recaster10/core/support_tables.h"
#include "recaster10/forms/frmConvert.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::qt::enterProgramFolder(recaster10::kSupportListName);

  recaster10::ConverterModel model;
  plat::qt::QtUi ui("Recaster10");
  auto* window = new recaster10::frmConvert(model, ui);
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
