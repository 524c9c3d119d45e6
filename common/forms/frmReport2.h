#pragma once
// The report viewer: a report file shown in a fixed-pitch, read-only text box.  Escape
// in the box hides the viewer, which ends a modal show; the caller goes on as after a
// close.  DrevVEZE40 shows it modally, the acute program without waiting.
#include <QDialog>
#include <string>

class QPlainTextEdit;

namespace common {

class frmReport2 : public QDialog {
  Q_OBJECT
 public:
  explicit frmReport2(QWidget* parent = nullptr);

  void setCaption(const std::string& caption);
  // Loads a plain text report file (8-bit text) into rtbreport; false when it cannot be read.
  bool loadFile(const std::string& path);
  // Shows the viewer: modal waits until it is hidden or closed.
  void showReport(bool modal);

  // Key handler of the box: Escape (27) hides the viewer.  Returns true when it took the key.
  bool rtbreport_KeyPress(int keyAscii);

  QPlainTextEdit* rtbreport;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Loads path into a viewer with that caption and shows it (modal: waits).  The viewer
// deletes itself when closed.  False when the file cannot be read (nothing is shown).
bool showReportFile(const std::string& path, const std::string& caption, bool modal, QWidget* parent = nullptr);

}  // namespace common
