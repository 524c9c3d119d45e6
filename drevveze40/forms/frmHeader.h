#pragma once
// frmHeader: the residue file header form ("Residue File Header Data"), shown modally by
// the editor's header command.  Finished stores the boxes in the model (a chemical name
// is required); Cancel leaves the model as it was; the close box does nothing.
#include "platform/core/ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"

class QPushButton;

namespace drevveze40 {

struct DrevState;

class frmHeader : public plat::qt::Form {
  Q_OBJECT
 public:
  frmHeader(DrevState& s, plat::Ui& ui);

  plat::qt::TextBox *txtChemName, *txtRDC, *txtRDA, *txtNoelC, *txtNoelA, *txtQStar, *txtComment;
  QPushButton *cmdOK, *cmdheadercancel;

  void cmdOK_Click();
  void cmdheadercancel_Click();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;

 private:
  DrevState& s_;
  plat::Ui& ui_;
  int closingAllowed_ = 0;
};

}  // namespace drevveze40
