#pragma once
// The main window offscreen over a fresh state in a temporary folder, with scripted answers.
#include <QColor>
#include <algorithm>
#include <initializer_list>
#include <string>

#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/qt/flexgrid.h"
#include "platform/qt/form.h"
#include "testing/temp_dir.h"
#include "shelver10/forms/frmShelver.h"

namespace shelver10::testing {

inline const QColor kSelection(192, 255, 255);

struct Window {
  std::string cwd = plat::currentFolder();
  plat::testing::TempDir dir{"shelver"};
  ShelverState s;
  plat::ScriptedUi ui;
  // Held like the program holds it: an unload deletes the window later.
  plat::qt::FormHolder<frmShelver> w{[this] { return new frmShelver(s, ui); }};
  explicit Window(ManagerProfile p = standAloneProfile()) : s(std::move(p)) {
    LaunchMain(s, dir.path(), ui);
    w.get();
  }
  ~Window() { plat::setCurrentFolder(cwd); }
  // A library open in memory with these records (type 0 unless set later).
  void open(std::initializer_list<int> records) {
    for (int i : records) {
      s.lib.Records[i].RecordType = 0;
      s.lib.Records[i].RecordDescription = "record " + std::to_string(i);
      s.lib.HighestRecord = std::max(s.lib.HighestRecord, i);
    }
    s.lib.FileType = library::kMasterFile;
    s.LibraryOpen = 1;
    w->RewriteLibraryGrid(kFullView);
  }
  void click(int row, int col = 1) {
    w->grdLib->setRow(row);
    w->grdLib->setCol(col);
    w->grdLib_Click();
  }
  std::string cell(int r, int c) { return w->grdLib->textMatrix(r, c); }
  bool coloured(int r) {
    for (int c = 1; c < kLibraryGridCols; ++c)
      if (w->grdLib->cellBackColor(r, c) != kSelection) return false;
    return true;
  }
};

}  // namespace shelver10::testing
