#pragma once
// The report viewer of every program: a report file shown in a fixed-pitch, read-only
// text box.  Programs reach it through Ui::showTextFile (QtUi holds the one viewer of the
// program and loads it again for each report), never directly.
//
//   ui.showTextFile(path, "Current Residue File", false);  // shown beside the caller
//   ui.showTextFile(path, "Current Residue File", true);   // waits until it is hidden
//   ui.unloadReportViewer();                               // the program unloads it
//
// Escape in the box hides the viewer, which ends a modal show; the caller goes on as
// after a close.  Form feeds show as line breaks.  The help-page viewer goes beside this
// one.
#include <string>

#include "platform/qt/form.h"

class QPlainTextEdit;

namespace plat::qt {

class frmReport2 : public Form {
  Q_OBJECT
 public:
  explicit frmReport2(QWidget* parent = nullptr);

  void setCaption(const std::string& caption);
  // Loads a plain text report file (8-bit text) into rtbreport; false when it cannot be read
  // (the box keeps what it held).
  bool loadFile(const std::string& path);

  // Key handler of the box: Escape (27) hides the viewer.  Returns true when it took the key.
  bool rtbreport_KeyPress(int keyAscii);

  QPlainTextEdit* rtbreport;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace plat::qt
