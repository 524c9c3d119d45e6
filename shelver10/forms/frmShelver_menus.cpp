// The library window's menus, built with the window.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt/form_builder.h"
#include "shelver10/forms/frmShelver.h"

namespace shelver10 {

using namespace plat::qt::builders;

// Fills the menu bar with File, View and Help, creating each submenu before the items that go into
// it. A click takes one of three routes: to a handler of the form, through run<> to a
// LibraryManager member, or through the local page helper to ShowHelpPage. The actions and menus
// are kept in members, so other code of the form can check, hide or show them later.
void frmShelver::buildMenus() {
  mnuFile = menuBar->addMenu("&File");
  mnuFileType = mnuFile->addMenu("Set &File Type");
  // A submenu appears in its parent as the QAction that menuAction() returns, so the name goes on
  // that action and not on the QMenu.
  mnuFileType->menuAction()->setObjectName("mnuFileType");
  mnuContact = addMenuItem(mnuFileType, "&Contact", this, &frmShelver::mnuContact_Click);
  mnuResidue = addMenuItem(mnuFileType, "&Residue", this, &frmShelver::mnuResidue_Click);
  // Qt flips a checkable action before it emits triggered, so the click handler already sees the
  // new state. No QActionGroup joins the two here, so Qt does not clear one when the other is
  // checked.
  mnuContact->setCheckable(true);
  mnuResidue->setCheckable(true);
  // setChecked emits toggled but not triggered, so the starting mark is no click.
  mnuContact->setChecked(true);
  mnuNew = addMenuItem(mnuFile, "&New Master", this, &frmShelver::mnuNew_Click);
  mnuOpen = mnuFile->addMenu("&Open");
  mnuOpen->menuAction()->setObjectName("mnuOpen");
  mnuOpenMaster = addMenuItem(mnuOpen, "&Master (*.MCN)", this, &frmShelver::mnuOpenMaster_Click);
  mnuOpenSubset = addMenuItem(mnuOpen, "&Subset (*.SCN)", this, &frmShelver::mnuOpenSubset_Click);
  // The key is P because "Save&As" in the same menu takes A.
  mnuAppend = mnuFile->addMenu("A&ppend");
  mnuAppend->menuAction()->setObjectName("mnuAppend");
  mnuAppendMaster = addMenuItem(mnuAppend, "&Master (*.MCN)", this, &frmShelver::run<&LibraryManager::mnuAppendMaster_Click>);
  mnuAppendSubset = addMenuItem(mnuAppend, "&Subset (*.SCN)", this, &frmShelver::run<&LibraryManager::mnuAppendSubset_Click>);
  mnuAppendContact =
      addMenuItem(mnuAppend, "Old &Contact File (*.CON)", this, &frmShelver::run<&LibraryManager::mnuAppendContact_Click>);
  mnuAppendCumDist =
      addMenuItem(mnuAppend, "Old Cum &Dist Lib (*.CDL)", this, &frmShelver::run<&LibraryManager::mnuAppendCumDist_Click>);
  // A hidden action keeps its place in the menu, so setVisible(true) brings it back between the
  // subset and *.CDL items.
  mnuAppendContact->setVisible(false);
  mnuSave = addMenuItem(mnuFile, "&Save", this, &frmShelver::mnuSave_Click);
  mnuSaveAs = addMenuItem(mnuFile, "Save&As", this, &frmShelver::mnuSaveAs_Click);
  // "&Save" has the key S: the subset item takes U.
  mnuWriteSubset = mnuFile->addMenu("Write S&ubset");
  mnuWriteSubset->menuAction()->setObjectName("mnuWriteSubset");
  mnuGroupCode = addMenuItem(mnuWriteSubset, "By &Group Code", this, &frmShelver::run<&LibraryManager::mnuGroupCode_Click>);
  mnuExtract = addMenuItem(mnuWriteSubset, "By Extract &X", this, &frmShelver::run<&LibraryManager::mnuExtract_Click>);
  mnuBoth = addMenuItem(mnuWriteSubset, "By &Both", this, &frmShelver::run<&LibraryManager::mnuBoth_Click>);
  mnuPrintReport = mnuFile->addMenu("Print &Report");
  mnuPrintReport->menuAction()->setObjectName("mnuPrintReport");
  mnuReportScreen = addMenuItem(mnuPrintReport, "to &Screen", this, &frmShelver::run<&LibraryManager::mnuReporttoScreen_Click>);
  mnuReportPrinter =
      addMenuItem(mnuPrintReport, "to &Printer", this, &frmShelver::run<&LibraryManager::mnuReporttoPrinter_Click>);
  mnuReportFile = addMenuItem(mnuPrintReport, "to &File", this, &frmShelver::run<&LibraryManager::mnuReporttoFile_Click>);
  mnuClose = addMenuItem(mnuFile, "&Close", this, &frmShelver::mnuClose_Click);
  mnuExit = addMenuItem(mnuFile, "E&xit", this, &frmShelver::mnuExit_Click);

  mnuView = menuBar->addMenu("&View");
  mnuCloseUP = addMenuItem(mnuView, "&Close Up Empty Rows", this, &frmShelver::mnuCloseUP_Click);
  mnuCloseUP->setCheckable(true);
  mnuFileDoc = addMenuItem(mnuView, "File &Documentation", this, &frmShelver::run<&LibraryManager::mnuFileDoc_Click>);
  mnuUnits = mnuView->addMenu("Show &Units");
  mnuUnits->menuAction()->setObjectName("mnuUnits");
  // The inner lambda copies p because it runs on a click, long after this call has returned; a
  // reference would dangle. Passing this as the context ends the connection when the form is
  // destroyed.
  auto page = [this](QMenu* menu, const char* caption, HelpPage p) {
    QAction* a = menu->addAction(caption);
    connect(a, &QAction::triggered, this, [this, p] { manager.ShowHelpPage(p); });
    return a;
  };
  mnuContactUnits = page(mnuUnits, "&Contact Units", HelpPage::ContactUnits);
  mnuResidueUnits = page(mnuUnits, "&Residue Units", HelpPage::ResidueUnits);

  mnuHelpMenu = menuBar->addMenu("&Help");
  mnuAbout = addMenuItem(mnuHelpMenu, "&About Shelver", this, &frmShelver::mnuAbout_Click);
  mnuHelp2 = mnuHelpMenu->addMenu("&Help");
  mnuHelp2->menuAction()->setObjectName("mnuHelp2");
  mnuHelpMenuBar = page(mnuHelp2, "&Menu Bar", HelpPage::MenuBar);
  mnuHelpGrid = page(mnuHelp2, "&Library Grid and Data Entry Fields", HelpPage::LibraryGrid);
  mnuHelpButtons = page(mnuHelp2, "&Command Buttons", HelpPage::CommandButtons);
}

}  // namespace shelver10
