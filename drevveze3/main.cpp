// DrevVEZE3: the older residue file editor and dietary launcher.  It runs DrevVEZE40's
// launcher and editor with the profile of the consumption database that its support list
// names (the start-up switches to it once the list is read).
#include <QApplication>

#include "common/core/dietary/database_kind.h"
#include "common/core/dietary/support_list.h"
#include "drevveze3/core/profile.h"
#include "drevveze3/forms/frmStartUp.h"
#include "drevveze40/core/state.h"
#include "platform/qt/app_rules.h"
#include "platform/qt/program_folder.h"
#include "platform/qt/qt_ui.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plat::qt::installApplicationRules(app);
  plat::qt::enterProgramFolder(dietary::kSupportListName);

  drevveze40::DrevState state;
  state.profile = drevveze3::drev3Profile(dietary::kCsfii9498);
  state.profileForDatabase = &drevveze3::drev3Profile;
  plat::qt::QtUi ui("DREV-VEZE");
  drevveze3::frmStartUp mainWindow(state, ui);
  if (!mainWindow.Form_Load()) return 0;
  mainWindow.show();
  return app.exec();
}
