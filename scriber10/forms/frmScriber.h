#pragma once
// frmScriber: the documenter's only window.  Its Form_Load is the program's start-up (the
// set-up file); the options choose what is documented and where the report goes, and the
// buttons designate a file and start the report or the distribution table.
#include "platform/core/ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "scriber10/core/documentation.h"
#include "scriber10/core/state.h"

class QGroupBox;
class QPushButton;

namespace scriber10 {

class frmScriber : public plat::qt::Form {
  Q_OBJECT
 public:
  frmScriber(ScriberState& s, plat::Ui& ui, QWidget* parent = nullptr);

  // False when the start-up failed: the program ends without showing the window.
  bool started() const { return started_; }

  QGroupBox *Frame1, *frmOutput;
  plat::qt::Label *Label4, *Label3, *lblFileName, *lblSaveFile, *lblPath, *lblDefaultPath, *lblCurrent,
      *lblFiletoDocument, *lblprogress, *Label2;
  plat::qt::OptionButton *optSingleRDF, *optSingleCDF, *optSingleEDF, *optRDFinR08, *optRDFinRS7, *optRDFinR98,
      *optRDFinAGX, *optCDFinAGX, *optEDFinAGX;
  plat::qt::OptionButton *optScreen, *optFile, *optPrinter;
  QPushButton *cmdSelectFile, *cmdGenReport, *cmdDistribution, *cmdSaveFile, *cmdHelp, *cmdExit;

  void cmdSelectFile_Click();
  void cmdGenReport_Click();
  void cmdDistribution_Click();
  void cmdSaveFile_Click();
  void cmdHelp_Click();
  void cmdExit_Click();
  void fileTypeClick(int code);
  void destinationClick();

  // The checked destination (kToScreen, kToPrinter, kToDiskFile).
  int destination() const;

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;

 private:
  // The progress label, for the documentation run; Exit during a run stops it.
  class LabelProgress : public ProgressSink {
   public:
    explicit LabelProgress(frmScriber& w) : w_(w) {}
    void setVisible(bool visible) override;
    void setText(const std::string& text) override;
    void yield() override;
    bool stopRequested() override { return w_.exitRequested_; }

   private:
    frmScriber& w_;
  };
  // After a run: ends the program when Exit was pressed meanwhile.
  void afterRun();
  void endProgram();

  ScriberState& s_;
  plat::Ui& ui_;
  bool started_ = false;
  bool exitRequested_ = false;
  LabelProgress progress_{*this};
};

}  // namespace scriber10
