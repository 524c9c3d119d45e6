#include "common/forms/residue_file_frame.h"

#include <QGridLayout>
#include <QGroupBox>

#include "platform/qt/form_builder.h"

namespace common {

using namespace plat::qt::builders;

ResidueFileFrame BuildResidueFileFrame(QWidget* parent, const QString& title, const QString& fileCaption,
                                       std::initializer_list<ResidueFileRow> order) {
  ResidueFileFrame f;
  f.frame = makeFrame("fraResFile", title, parent);
  f.grid = new QGridLayout(f.frame);
  f.fileCaption = makeLabel("lblResfl1", fileCaption, f.frame);
  plat::qt::Label* fileName = makeLabel("lblResfl2", "", f.frame);
  fileName->setElidedInMiddle();  // a long path never widens the window
  plat::qt::setHoldsPath(*fileName);
  f.fileName = fileName;
  f.dateCaption = makeLabel("lblDate1", "Date last saved:", f.frame);
  f.date = makeLabel("lblDate2", "", f.frame);
  f.chemicalCaption = makeLabel("lblChemName", "Chemical Name:", f.frame);
  plat::qt::Label* chemical = makeLabel("lblChemName2", "", f.frame);
  chemical->setElidedInMiddle();  // nor does a long chemical name
  f.chemical = chemical;
  // The values take the room the frame has beside their captions: a long path or chemical
  // name shows as much of itself as the frame's width allows.
  f.grid->setColumnStretch(1, 1);
  for (ResidueFileRow row : order) {
    switch (row) {
      case ResidueFileRow::File: addRow(f.grid, f.rows++, {f.fileCaption, f.fileName}); break;
      case ResidueFileRow::Date: addRow(f.grid, f.rows++, {f.dateCaption, f.date}); break;
      case ResidueFileRow::Chemical: addRow(f.grid, f.rows++, {f.chemicalCaption, f.chemical}); break;
    }
  }
  return f;
}

}  // namespace common
