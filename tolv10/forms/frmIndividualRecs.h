#pragma once
// frmIndividualRecs: the single-individual run.  The user gives a participant (by its id,
// or by the household id that finds it), a Monte Carlo iteration and the outputs wanted;
// "Get Calculations" checks the analysis form's settings, runs the analysis for that
// person and iteration and shows, prints and saves the individual report (*.CLC).  The
// form is modeless; Cancel only hides it, so what was typed stays for the next opening.
#include <QPushButton>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "tolv10/core/runsetup/individual_run.h"

namespace tolv10 {

class TolvApp;

class frmIndividualRecs : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmIndividualRecs(TolvApp& app, QWidget* parent = nullptr);

  void chkScreen_Click();
  void chkPrinter_Click();
  void chkSaveFile_Click();
  void cmdIndivCalcs_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();

  // What the boxes hold, with the output flags.
  IndividualRecsWindow boxes() const;

  plat::qt::TextBox *txtPID, *txtHHID, *txtIteration, *txtFileName;
  plat::qt::Label *lblPID, *Label1, *Label2, *lblHHID, *lblHHIDBound, *Survey, *lblIteratation, *lblnote2, *lblNote1;
  plat::qt::Label *lblFileName, *lblFileName2;
  plat::qt::CheckBox *chkScreen, *chkPrinter, *chkSaveFile;
  QPushButton *cmdIndivCalcs, *cmdCancel, *cmdHelp;

  int ShowOnScreen = 0, SendToPrinter = 0, SaveToDisk = 0;

 protected:
  void Form_Load() override;
  // The close box acts as Cancel\Exit: the form is hidden with its values, the analysis
  // form given back.
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;

 private:
  TolvApp& app_;
};

}  // namespace tolv10
