#pragma once
// frmDoc: the editor of a library's file documentation (and of a subset's documentation),
// shown modal over the library window.  "Doc Complete" keeps the text (the caller reads
// it, then unloads the window); "Cancel" and the close box unload it, dropping the edits.
#include <optional>
#include <string>

#include "platform/qt/form.h"

class QPlainTextEdit;
class QPushButton;

namespace plat::qt {
class Label;
}

namespace shelver10 {

class frmDoc : public plat::qt::Form {
  Q_OBJECT
 public:
  explicit frmDoc(QWidget* parent = nullptr);

  plat::qt::Label* lblCurrentFile;
  QPlainTextEdit* rtbMainDoc;
  QPushButton *cmdExit, *cmdCancel;

  void cmdExit_Click();
  void cmdCancel_Click();

  // The text (lines divided by CR LF) when the window was closed with "Doc Complete".
  const std::optional<std::string>& completedText() const { return completed_; }
  // The documentation and the file name shown, for a new edit.
  void start(const std::string& fileName, const std::string& text);

 private:
  std::optional<std::string> completed_;
};

}  // namespace shelver10
