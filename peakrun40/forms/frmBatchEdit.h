#pragma once
// The batch file editor: documentation lines and the list of residue files with their
// report names, opened, checked and saved as an acute batch file.  Modeless beside the
// main window.
#include <QPointer>
#include <string>

#include "peakrun40/core/acute_batch.h"
#include "peakrun40/core/acute_run_state.h"
#include "platform/core/ui.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace peakrun40 {

class frmBatchEdit : public plat::qt::Form {
  Q_OBJECT
 public:
  frmBatchEdit(AcuteRunState& s, plat::Ui& ui, QWidget* parent = nullptr);

  // Menu and button handlers.
  void mnuNewFile_Click();
  void mnuOpenExisting_Click();
  void mnuSave_Click();
  void mnuSaveAs_Click();
  void mnuClose_Click();
  void mnuExit_Click();
  void mnuHelpBatch_Click();
  void cmdCancel_Click();
  // checkbatchfl and savebatch.
  void checkbatchfl(int& bu);
  void savebatch();
  // A key or mouse press in a box (the text changes); a box getting the focus.
  void boxEdited();
  void boxFocused();

  int EditorFileOpen = 0;
  int EditorSaved = 0;
  int SaveAsCancelled = 0;
  BatchEditorContent Content;  // EditorDocLines, EditorResidueFiles, EditorReportNames

  QMenuBar* menu;
  QMenu* mnuFile;
  QAction* mnuNewFile;
  QAction* mnuOpenExisting;
  QAction* mnuSave;
  QAction* mnuSaveAs;
  QAction* mnuClose;
  QAction* mnuExit;
  QAction* mnuHelpBatch;
  QPlainTextEdit* txtDoc;
  QPlainTextEdit* txtFileList;
  plat::qt::Label* lblFileName2;  // the batch file, any length
  QLabel* lblResFileType;
  QLabel* lblInstructions;
  QPushButton* cmdCancel;

  // The boxes' texts with CR LF line breaks (as the checks and the file take them).
  std::string docText() const;
  std::string fileListText() const;

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void clearBoxes();
  // Cancel's question (when the editor holds what was not saved); on Yes, or without it, the
  // boxes emptied and no file open.  False when the user keeps what was typed.
  bool cancelConfirmed();
  std::string& fileName() { return s_.EditorBatchFile; }
  AcuteRunState& s_;
  plat::Ui& ui_;
};

}  // namespace peakrun40
