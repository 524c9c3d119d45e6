// The acute main window: the custom subpopulations.
#include "peakrun40/forms/frmAcute.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/forms/frmPAD.h"
#include "common/forms/frmProgress.h"
#include "common/forms/frmSPD.h"
#include "common/forms/residue_file_frame.h"
#include "peakrun40/core/acute_batch.h"
#include "peakrun40/core/acute_custom.h"
#include "peakrun40/core/acute_listing.h"
#include "peakrun40/core/acute_residue.h"
#include "peakrun40/core/acute_startup.h"
#include "platform/core/text.h"
#include "peakrun40/core/engine.h"
#include "peakrun40/forms/frmBatchEdit.h"
#include "peakrun40/forms/frmCustom.h"
#include "peakrun40/forms/frmReportSpecs.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "peakrun40/forms/frmAcute_helpers.h"

namespace peakrun40 {

using namespace acute_window;

// ------------------------------------------------------------------------------ custom populations

void frmAcute::lblCustomIndex_Click(int index) {
  const std::string name = text(txtCustomName[index]);
  // A name made only of spaces is refused like an empty one, but the test alone trims: the text is
  // stored and passed on below as typed.
  if (plat::trim(name).empty()) {
    ui_.msg("You can't define custom subpopulation until you enter a name into the subpopulation name field.",
            "Warning", plat::Buttons::OK, plat::Icon::Information);
    return;
  }
  if (s_.ResidueFileOpen == 0) {
    ui_.msg("Can't show custom population screen until a residue file is loaded.", "Warning", plat::Buttons::OK,
            plat::Icon::Information);
    return;
  }
  // Stored before the window opens, because this is the text txtCustomName_LostFocus puts back
  // when the box is later blanked and that is refused.
  s_.SavedCustomNames[index] = name;
  frmCustom& window = loadCustomWindow();
  // Set at each opening, so the frame follows the present state of chkPAD, not its state when the
  // window was loaded.
  window.fraPADCustom->setVisible(chkPAD->value() == 1);
  plat::qt::showOwned(window, *this);
  // The boxes count from 0 and the window's definitions from 1, so the label with index 0 opens
  // definition 1.
  window.openDefinition(index + 1, name);
}

// BlankCustomNameLeft decides whether the box may be left. When it returns true the leave is
// undone here; otherwise nothing changes in the window.
void frmAcute::txtCustomName_LostFocus(int index) {
  if (BlankCustomNameLeft(s_, index, text(txtCustomName[index]), ui_)) {
    // Kept: the name back and the focus in its box, as a refused check leaves it (a launch
    // whose focus move this was ends here).
    setText(txtCustomName[index], s_.SavedCustomNames[index]);
    // Recorded before the focus moves back, so that code which caused the leave can tell that a
    // check refused it.
    leaveRefused_ = txtCustomName[index];
    txtCustomName[index]->setFocus();
  }
}

}  // namespace peakrun40
