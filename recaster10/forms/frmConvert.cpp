/*
 * Builds the converter's window and ties its two buttons to the conversion and to leaving the
 * program. Loading the window reads the support list from the current folder into the model that
 * later conversions also work on. The constructor can set only a provisional title, because the
 * final one needs the version text that the support list supplies.
 */
#include "recaster10/forms/frmConvert.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/core/dietary/program_version.h"
#include "platform/core/paths.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "recaster10/core/conversion.h"
#include "recaster10/core/support_tables.h"
#include "recaster10/core/version.h"

namespace recaster10 {

using namespace plat::qt::builders;

std::string convertCaption(const std::string& programVersion, const std::string& racFFVersion) {
  return "VEZE Residue File Conversion Utility  Ver. " + programVersion + ",  " + racFFVersion;
}

frmConvert::frmConvert(ConverterModel& m, plat::Ui& ui, QWidget* parent) : plat::qt::Form(parent), m_(m), ui_(ui) {
  setObjectName("frmConvert");
  setWindowTitle("VEZE Residue File Conversion Utility");
  auto* grid = new QGridLayout(this);
  Label1 = makeLabel("Label1", "Convert *.R08 file to ...", this);
  QFont bold("Arial");
  bold.setPointSizeF(9.75);
  bold.setBold(true);
  Label1->setFont(bold);
  cmdOpenFl = makeButton("cmdOpenFl", "&Read Old Res File and Convert", this);
  cmdExit = makeButton("cmdExit", "E&xit", this);
  cmdOpenFl->setMinimumHeight(48);
  grid->addWidget(Label1, 0, 0, 1, 3);
  grid->setRowMinimumHeight(1, 24);
  grid->addWidget(cmdOpenFl, 2, 1);
  grid->addWidget(cmdExit, 3, 2, Qt::AlignLeft);
  // Spare width goes one part to the left of the buttons and two parts to the right.
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(3, 2);
  resize(673, 206);
  connect(cmdOpenFl, &QPushButton::clicked, this, &frmConvert::cmdOpenFl_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmConvert::cmdExit_Click);
}

void frmConvert::Form_Load() {
  started_ = ReadConverterSupportFile(m_, ui_, plat::currentFolder());
  // The reader has already shown its message, so nothing is added here; the title and label keep
  // the constructor's texts, as no version text was read to put in them.
  if (!started_) return;
  const std::string version = dietary::MakeProgramVersion(kVersionMajor, kVersionMinor, kVersionRevision);
  setWindowTitle(plat::qt::toQ(convertCaption(version, m_.RacFFVersion)));
  Label1->setText("Convert *.R08 file to *.R10");
}

void frmConvert::cmdOpenFl_Click() { readOldFileAndConvert(m_, ui_); }

void frmConvert::cmdExit_Click() {
  hide();
  QCoreApplication::quit();
}

}  // namespace recaster10
