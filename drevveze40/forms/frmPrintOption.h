#pragma once
// The print option dialog of the distribution table: printer, text file or screen.
// Print hides the dialog, which stays loaded so that the caller reads the choice;
// Cancel and the close box unload it (no option then reads as chosen).
#include "platform/qt/form.h"

class QGroupBox;
class QPushButton;
namespace plat::qt { class OptionButton; }

namespace drevveze40 {

class frmPrintOption : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmPrintOption(QWidget* parent = nullptr);

  QGroupBox* fraPrintOptions;
  plat::qt::OptionButton *btnPrinter, *btnTextFile, *btnScreen;
  QPushButton *cmdprint, *cmdCancelPrint;

  void cmdprint_Click();
  void cmdCancelPrint_Click();
};

}  // namespace drevveze40
