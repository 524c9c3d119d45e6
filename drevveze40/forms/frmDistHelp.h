#pragma once
// The help topics of the residue distribution list editor: one topic chosen, shown in
// message boxes.
#include "platform/core/ui.h"
#include "platform/qt/form.h"

class QGroupBox;
class QPushButton;
namespace plat::qt { class OptionButton; }

namespace drevveze40 {

class frmDistHelp : public plat::qt::Form {
  Q_OBJECT
 public:
  frmDistHelp(plat::Ui& ui, QWidget* parent = nullptr);

  QGroupBox* Frame1;
  plat::qt::OptionButton *btnGeneral, *btnCommand, *btnCols, *btnGridNav;
  QPushButton* Command1;

  // Shows the chosen topic (nothing when none is chosen) and closes the help form.
  void Command1_Click();

 private:
  plat::Ui& ui_;
};

}  // namespace drevveze40
