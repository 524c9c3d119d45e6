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
// after a close.  Form feeds show as line breaks.
//
// frmReport3 is the same viewer with what the library manager, the scenario editor and the
// aggregate program ask of it: a size in twips, the font of the box, and rich text (RTF)
// help pages shown as their text (rtf_text.h), wrapped at the window's width.  QtUi's one viewer is a frmReport3; a
// show without those options gives the plain report viewer.
#include <string>

#include "platform/qt/form.h"

class QPlainTextEdit;

namespace plat::qt {

class frmReport2 : public Form {
  Q_OBJECT
 public:
  explicit frmReport2(QWidget* parent = nullptr);

  void setCaption(const std::string& caption);
  // Loads a plain text report file into rtbreport; false when it cannot be read (the box
  // keeps what it held).  The report's 8-bit texts and paths are read by displayText
  // (qt_text.h), as the printer reads them, so the window shows what the paper shows.
  bool loadFile(const std::string& path);
  // The same for a text already read (line ends and form feeds as in a file).
  void showText(const std::string& bytes);

  // Key handler of the box: Escape (27) hides the viewer.  Returns true when it took the key.
  bool rtbreport_KeyPress(int keyAscii);

  QPlainTextEdit* rtbreport;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class frmReport3 : public frmReport2 {
  Q_OBJECT
 public:
  explicit frmReport3(QWidget* parent = nullptr);

  // Loads a file as plain text (a report: long lines scroll sideways) or as rich text (a
  // help page: shown as its text, wrapped at the window's width); false when it cannot be
  // read.
  bool loadFile(const std::string& path, bool richText);
  // The window's size in twips; 0 gives the viewer's own size.  A viewer the user maximised keeps
  // its state (and the size it returns to).
  void setSizeTwips(int width, int height);
  // The box's font by name ("Courier New", "Times New Roman"); "" gives the fixed-pitch
  // font of reports.
  void setBoxFont(const std::string& name);
};

}  // namespace plat::qt
