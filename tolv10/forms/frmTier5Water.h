#pragma once
// frmTier5Water: the conversion of a PRZM-EXAMS daily water residue series (*.CSV) into a
// water residue file pair (*.PE1 / *.PE2).  Modeless; File|Open a series, Read and Check,
// Convert, Show File Summary.  While a series is open the window closes only through
// File|Exit to Main Menu.  The years it converts with are those of the series it checked
// (an analysis checked in between does not change them).
#include <QAction>
#include <QPushButton>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "tolv10/core/agm/water_files.h"

namespace tolv10 {

class TolvApp;

class frmTier5Water : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmTier5Water(TolvApp& app, QWidget* parent = nullptr);

  void mnuOpen_Click();
  void mnuClose_Click();
  void mnuExit_Click();
  void mnuHelp_Click();
  void cmdRead_Click();
  void cmdConvert_Click();
  void cmdSummary_Click();

  QAction *mnuOpen, *mnuClose, *mnuExit, *mnuHelp;
  plat::qt::Label *LBLFileName, *lblFileName2, *lblFileDate, *lblFileDate2, *lblFirstYear, *lblFirstYear2,
      *lblLastYear, *lblLastYear2, *lblNYears, *lblNYears2, *lblStatus, *lblStatus2, *lblLeapYear, *lblDoc,
      *lblComplete;
  plat::qt::TextBox* txtDoc;
  QPushButton *cmdRead, *cmdConvert, *cmdSummary;

  std::string CsvFileName, PE1FileName, PE2FileName;
  int FileIsOpen = 0;

 protected:
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;

 private:
  void ConvertPrzmExamsFile(int& status);
  // The folder of the dialogs: g_PRZMFolder, first set to the working folder when empty.
  std::string dialogFolder();

  TolvApp& app_;
  PrzmYears checkedYears_;  // the years of the series checked last here
};

}  // namespace tolv10
