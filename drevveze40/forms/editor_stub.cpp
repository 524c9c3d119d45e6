// Placeholder of the editor layer until the residue file editor window lands: an empty
// window with the editor's caption.  The editor layer replaces this file with its own
// makeResidueEditorHost.
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include "drevveze40/forms/editor_host.h"

namespace drev {

namespace {

class StubEditorHost : public ResidueEditorHost {
 public:
  explicit StubEditorHost(QWidget* mainWindow) : main_(mainWindow) {}
  ~StubEditorHost() override { delete window_; }
  void showEditor() override {
    if (!window_) {
      window_ = new QWidget(main_, Qt::Window);
      window_->setWindowTitle("DREV Residue File Editor");
      auto* layout = new QVBoxLayout(window_);
      layout->addWidget(new QLabel("The residue file editor is not available in this build.", window_));
    }
    window_->show();
    window_->raise();
  }
  bool saveBeforeProgramEnd() override { return false; }
  void closeAllWindows() override {
    if (window_) window_->close();
  }

 private:
  QWidget* main_;
  QPointer<QWidget> window_;
};

}  // namespace

std::unique_ptr<ResidueEditorHost> makeResidueEditorHost(DrevState&, plat::Ui&, QWidget* mainWindow) {
  return std::make_unique<StubEditorHost>(mainWindow);
}

}  // namespace drev
