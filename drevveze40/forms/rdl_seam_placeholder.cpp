// PLACEHOLDER until the distribution list editor (frmRDL) is merged: a window with the
// list editor's caption and its Close RDL button, so that Show RDL and the grid's
// "list is still open" rules can be used.  Replace this file with the one that makes
// frmRDL with the grid window as its owner.
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "drevveze40/core/state.h"
#include "drevveze40/forms/editor_windows.h"
#include "drevveze40/forms/frmResGrid.h"
#include "drevveze40/forms/rdl_seam.h"

namespace drev {

namespace {

class RdlPlaceholder : public plat::qt::Form {
 public:
  RdlPlaceholder(EditorWindows& w, frmResGrid& grid) : w_(w), grid_(&grid) {
    setWindowTitle("Residue Distribution List (RDL)");
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel("The distribution list editor is not part of this build.", this));
    auto* close = new QPushButton("&Close RDL ", this);
    l->addWidget(close);
    connect(close, &QPushButton::clicked, this, [this] { unload(); });
  }

 protected:
  void Form_QueryUnload(int&, plat::qt::UnloadMode) override {
    w_.s.RdlFormOpen = 0;
    if (grid_ && !w_.programEnding()) grid_->showWindow();
  }

 private:
  EditorWindows& w_;
  QPointer<frmResGrid> grid_;
};

}  // namespace

plat::qt::Form* makeRdlEditor(EditorWindows& w, frmResGrid& grid) { return new RdlPlaceholder(w, grid); }

}  // namespace drev
