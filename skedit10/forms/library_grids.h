#pragma once
// The route screen's two library grids and their file-name labels, filled from the loaded
// route libraries (core/route_library.h).
#include <QLabel>

#include "platform/qt/flexgrid.h"
#include "skedit10/core/route_library.h"
#include "skedit10/core/state.h"

namespace skedit10 {

// Record k of the library on grid row k; the grid gets the highest record number + 1 rows,
// its first row and column fixed when it has more than one row.  Rows of numbers without
// a record are left as they are.
void FillLibraryGrid(plat::qt::FlexGrid& grid, const LoadedRouteLibrary& lib, int kind);
void FillContactLibraryGrid(const EditorState& st, plat::qt::FlexGrid& grid);
void FillResidueLibraryGrid(const EditorState& st, plat::qt::FlexGrid& grid);
// The label emptied, the grid cut back to its heading row.
void ClearLibraryGrid(plat::qt::FlexGrid& grid, QLabel& label);

// The route screen's grids as the imports and reloads see them; the labels show the
// libraries' paths.
class LibraryGridsView : public RouteLibraryView {
 public:
  LibraryGridsView(plat::qt::FlexGrid& contactGrid, QLabel& contactLabel, plat::qt::FlexGrid& residueGrid,
                   QLabel& residueLabel);
  void clearGrid(int kind) override;
  void fillGrid(int kind, const LoadedRouteLibrary& lib) override;
  void showPath(int kind, const std::string& path) override;
  std::string shownPath(int kind) const override { return kind == kContactKind ? contactPath_ : residuePath_; }

 private:
  std::string contactPath_, residuePath_;
  plat::qt::FlexGrid& contactGrid_;
  QLabel& contactLabel_;
  plat::qt::FlexGrid& residueGrid_;
  QLabel& residueLabel_;
};

}  // namespace skedit10
