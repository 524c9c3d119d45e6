#pragma once
// The residue-file frame of the dietary analysis windows: the open file's name, the date
// it was last saved and its chemical, a caption and a value label per row, in the order
// the window lists them.  The window keeps the labels under its own control names and may
// add rows of its own below (rows tells the next free row).
//
//   auto f = common::BuildResidueFileFrame(central, "Residue File:", "Residue file:",
//                                          {ResidueFileRow::File, ResidueFileRow::Date, ResidueFileRow::Chemical});
//   fraResFile = f.frame; lblResfl2 = f.fileName; ...
#include <QString>
#include <initializer_list>

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

namespace common {

enum class ResidueFileRow { File, Date, Chemical };

struct ResidueFileFrame {
  QGroupBox* frame = nullptr;  // "fraResFile"
  QGridLayout* grid = nullptr;
  // "lblResfl1"/"lblResfl2", "lblDate1"/"lblDate2", "lblChemName"/"lblChemName2".
  QLabel* fileCaption = nullptr;
  QLabel* fileName = nullptr;
  QLabel* dateCaption = nullptr;
  QLabel* date = nullptr;
  QLabel* chemicalCaption = nullptr;
  QLabel* chemical = nullptr;
  int rows = 0;
};

ResidueFileFrame BuildResidueFileFrame(QWidget* parent, const QString& title, const QString& fileCaption,
                                       std::initializer_list<ResidueFileRow> order);

}  // namespace common
