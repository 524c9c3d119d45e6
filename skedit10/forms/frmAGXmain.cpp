/*
 * Builds the editor's main window in code and passes what the user does in it to the object main,
 * which makes the decisions. Control runs in a loop: a Qt signal calls a handler of main, and main
 * reads and changes the window through the text, value, enabled and visible functions here, naming
 * each control by a Ctl id. The same class also opens, finds and unloads the other editor windows
 * for main, the contact screen and the library manager, all of them working on one shared
 * EditorState. The controls must be built before the signals are connected, so the start values
 * set while building reach no handler. Closing goes through main's exit handler, and the window
 * closes once endProgram has run.
 */
#include "skedit10/forms/frmAGXmain.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace skedit10 {

using namespace plat::qt::builders;
using plat::qt::fromQ;
using plat::qt::toQ;

namespace {

// The regional boxes' captions, boxes 1..9 top to bottom.
const char* const kRegionCaptions[] = {"",         "New England",    "Mid Atlantic",   "East N Central",
                                       "West N Cental", "Southeast", "East S Central", "West S Central",
                                       "Mountain", "Pacific"};
// The population boxes' captions (the access keys placed so that each is unique).
const char* const kPopulationCaptions[] = {"&Infants < 1 yr", "&Children 1-3",   "Children &4-6",
                                           "Children &7-12",  "&Teens (13-17)", "A&dults (18+)"};

// Documentation lines are held with CR LF; the box shows plain line ends.
QString docToBox(const std::string& t) {
  // "a\r\nb" becomes "a\nb" here, and docFromBox turns it back, so a text whose lines all end in
  // CR LF survives the round trip unchanged.
  QString s = toQ(t);
  s.replace("\r\n", "\n");
  return s;
}
std::string docFromBox(const QString& t) {
  QString s = t;
  // Expects bare line feeds, which is what the box's plain text holds. Text already in CR LF form
  // must not come through here, since each line end would become CR CR LF.
  s.replace("\n", "\r\n");
  return fromQ(s);
}

// The treatment box: the list is rebuilt each time it drops down.
class TreatmentBox : public plat::qt::DropDown {
 public:
  using plat::qt::DropDown::DropDown;
  // May stay empty; the list then drops down with the items it has.
  std::function<void()> onDropDown;
  // Qt calls this virtual function to open the list, so the hook covers opening by mouse and by
  // keyboard.
  void showPopup() override {
    // The hook runs before the base class opens the popup, so the list is shown with its new items
    // and is sized for them.
    if (onDropDown) onDropDown();
    plat::qt::DropDown::showPopup();
  }
};

}  // namespace

// The other windows are given as factories, not as finished windows. The factories reach st_, ui_
// and calendar through this when they run, so none may be asked for its window until the
// constructor has initialised those members.
frmAGXmain::frmAGXmain(EditorState& st, plat::Ui& ui, QWidget* parent)
    : QMainWindow(parent),
      main(st, *this, ui, *this),
      standBy([this] { return new shelver10::frmStandBy(this); }),
      apps1([this] { return new frmApps1(st_, ui_, this); }),
      apps2([this] { return new frmApps2(st_, ui_, calendar, this); }),
      contact([this] { return new frmContact(st_, ui_, calendar, this, this); }),
      shelver([this] { return new shelver10::frmShelver(st_.Manager, ui_); }),
      st_(st),
      ui_(ui),
      libraryHost_(st, ui, *this) {
  // The shared state now points into this window, so the pointer is valid only as long as the
  // window lives; the destructor takes it back.
  st_.Manager.host = &libraryHost_;
  setObjectName("frmAGXmain");
  setWindowTitle(toQ(MainCaption(st.Session)));
  buildMenus();
  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->addWidget(buildFileInformation());
  layout->addWidget(buildHeader(), 1);
  setCentralWidget(central);
  // Must follow buildFileInformation and buildHeader: it connects controls by pointer, and those
  // pointers are set there.
  connectHeader();
  resize(1280, 660);
}

frmAGXmain::~frmAGXmain() {
  // The state is held by reference and can outlive this window. The host is cleared only if it is
  // still ours, so that a host set by another window in the meantime is kept.
  if (st_.Manager.host == &libraryHost_) st_.Manager.host = nullptr;
}

void frmAGXmain::buildMenus() {
  QMenuBar* bar = menuBar();
  // Adds an entry and ties it to a handler of main given as a member pointer, so it fits handlers
  // that take nothing and return nothing. The action is returned so that it can be kept for
  // enabling and naming.
  auto item = [this](QMenu* menu, const QString& caption, void (MainWindow::*handler)()) {
    QAction* a = menu->addAction(caption);
    connect(a, &QAction::triggered, this, [this, handler] { (main.*handler)(); });
    return a;
  };
  mnufile = bar->addMenu("&File");
  mnufile->menuAction()->setObjectName("mnufile");
  // Runs each time the menu is about to open, so main can bring its entries up to date just before
  // they are seen.
  connect(mnufile, &QMenu::aboutToShow, this, [this] { main.mnufile_Opening(); });
  mnuNew = item(mnufile, "&New", &MainWindow::mnuNew_Click);
  mnuOpen = item(mnufile, "&Open", &MainWindow::mnuOpen_Click);
  mnuAppend = item(mnufile, "&Append old AGX", &MainWindow::mnuAppend_Click);
  // Append starts disabled; main switches it through setEnabled with Ctl::mnuAppend.
  mnuAppend->setEnabled(false);
  mnuSave = item(mnufile, "&Save", &MainWindow::mnuSave_Click);
  mnuSaveAs = item(mnufile, "Sa&ve As", &MainWindow::mnuSaveAs_Click);
  mnuPrint = mnufile->addMenu("&Print Annotated AGX file listing");
  mnuPrint->menuAction()->setObjectName("mnuPrint");
  mnuScreen = item(mnuPrint, "&Screen", &MainWindow::mnuScreen_Click);
  mnuPrinter = item(mnuPrint, "&Printer", &MainWindow::mnuPrinter_Click);
  mnuSendToFile = item(mnuPrint, "&File", &MainWindow::mnuSendToFile_Click);
  mnuClose = item(mnufile, "&Close", &MainWindow::mnuClose_Click);
  mnuExit = mnufile->addAction("E&xit to Main Module");
  connect(mnuExit, &QAction::triggered, this, [this] { main.mnuExit_Click(); });

  mnuAppScen = bar->addMenu("&Application Schedules");
  mnuAppScenSA = item(mnuAppScen, "&Self-Application", &MainWindow::mnuAppScenSA_Click);
  mnuAppScenPA = item(mnuAppScen, "&Professional Application", &MainWindow::mnuAppScenPA_Click);
  mnuScheds = bar->addMenu("&Exposure Scenarios");
  mnuScheds->menuAction()->setObjectName("mnuScheds");
  connect(mnuScheds, &QMenu::aboutToShow, this, [this] { main.mnuScheds_Opening(); });
  mnuInhalation = item(mnuScheds, "&Inhalation", &MainWindow::mnuInhalation_Click);
  mnuOral = item(mnuScheds, "&Oral", &MainWindow::mnuOral_Click);
  mnuDermal = item(mnuScheds, "&Dermal", &MainWindow::mnuDermal_Click);

  mnuHelp = bar->addMenu("&Help");
  mnuHelpMenu = item(mnuHelp, "&Menu Bar", &MainWindow::mnuHelpMenu_Click);
  mnuHelpForms = item(mnuHelp, "&Data Entry Forms", &MainWindow::mnuHelpForms_Click);
  mnuAbout = item(mnuHelp, "&About the AGX File Editor", &MainWindow::mnuAbout_Click);

  const std::pair<QAction*, const char*> names[] = {
      {mnuNew, "mnuNew"},           {mnuOpen, "mnuOpen"},           {mnuAppend, "mnuAppend"},
      {mnuSave, "mnuSave"},         {mnuSaveAs, "mnuSaveAs"},       {mnuScreen, "mnuScreen"},
      {mnuPrinter, "mnuPrinter"},   {mnuSendToFile, "mnuSendToFile"}, {mnuClose, "mnuClose"},
      {mnuExit, "mnuExit"},         {mnuAppScenSA, "mnuAppScenSA"}, {mnuAppScenPA, "mnuAppScenPA"},
      {mnuInhalation, "mnuInhalation"}, {mnuOral, "mnuOral"},      {mnuDermal, "mnuDermal"},
      {mnuHelpMenu, "mnuHelpMenu"}, {mnuHelpForms, "mnuHelpForms"}, {mnuAbout, "mnuAbout"}};
  // Object names let the actions be found by name with Qt's findChild. An entry added to the menus
  // needs a row in the table above to get one.
  for (const auto& [a, n] : names) a->setObjectName(n);
}

QWidget* frmAGXmain::buildFileInformation() {
  auto* panel = new QWidget(this);
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(0, 0, 0, 0);

  Line3 = addTo(v, makeLine("Line3", panel));
  lblStartMsg = addTo(v, makeLabel("lblStartMsg", "Start here by opening a new file or an existing file.", panel));
  lblStartMsg->setWordWrap(true);
  QFont big = lblStartMsg->font();
  big.setBold(true);
  lblStartMsg->setFont(big);
  Line5 = addTo(v, makeLine("Line5", panel));
  Line6 = makeLine("Line6", panel);
  Line4 = makeLine("Line4", panel);
  Line6->hide();  // the frame's side lines: a box layout draws only the rules above and below
  Line4->hide();

  auto* grid = new QGridLayout;
  addRow(grid, 0, {makeLabel("File Name:", panel)});
  lblFileName2 = makeLabel("lblFileName2", "(not yet assigned)", panel);
  addRow(grid, 1, {lblFileName2});
  addRow(grid, 2, {makeLabel("Path:", panel)});
  lblPath2 = makeLabel("lblPath2", "", panel);
  addRow(grid, 3, {lblPath2});
  addRow(grid, 4, {makeLabel("Date file last modified:", panel)});
  lblDate2 = makeLabel("lblDate2", "(not yet saved)", panel);
  addRow(grid, 5, {lblDate2});
  for (plat::qt::Label* l : {lblFileName2, lblPath2}) {
    // Both labels are marked as holding a path before any text reaches them.
    plat::qt::setHoldsPath(*l);
    l->setElidedInMiddle();  // one line for a name or folder of any length
  }
  lblDate2->setWordWrap(true);
  for (plat::qt::Label* l : {lblFileName2, lblPath2, lblDate2}) {
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
  }
  v->addLayout(grid);
  // The start message keeps its room when it goes: the file's lines under it stay put.
  keepPlaceWhenHidden({Line3, lblStartMsg, Line5});

  auto* routes = makeFrame("fraRoutes", "Completed Exposure Routes in this File:", panel);
  auto* rg = new QGridLayout(routes);
  lblInhalation = makeLabel("lblInhalation", "", routes);
  lblDermal = makeLabel("lblDermal", "", routes);
  lblOral = makeLabel("lblOral", "", routes);
  int row = 0;
  // The order here, Inhalation, Dermal, Oral, is the order on screen. Route numbers play no part
  // in it: setRouteMark finds its label through routeMark.
  for (auto [mark, name] : {std::pair{lblInhalation, "Inhalation"}, {lblDermal, "Dermal"}, {lblOral, "Oral"}}) {
    mark->setFrameShape(QFrame::Box);
    mark->setFixedWidth(28);
    addRow(rg, row++, {mark, makeLabel(name, routes)});
  }
  auto* note = makeLabel(
      "These routes will be checked automatically when valid exposure schedules are included in this file.", routes);
  note->setWordWrap(true);
  // After the loop row is 3, so the note lies under the three routes and spans both the mark and
  // the name column.
  rg->addWidget(note, row, 0, 1, 2);
  v->addWidget(routes);
  v->addStretch(1);
  panel->setFixedWidth(300);
  return panel;
}

QWidget* frmAGXmain::buildHeader() {
  auto* panel = new QWidget(this);
  auto* g = new QGridLayout(panel);
  g->setContentsMargins(0, 0, 0, 0);

  // Left column: treatment, chemical, comment, documentation, populations.
  auto* left = new QVBoxLayout;
  auto* names = new QGridLayout;
  auto* lblTreatment = makeLabel("Treat&ment Type:", panel);
  auto* treatment = new TreatmentBox(panel);
  treatment->setObjectName("cmbTreatment");
  treatment->setEditable(true);
  // A treatment typed by the user stays in the edit field; without this Qt would add it to the
  // list when Enter is pressed.
  treatment->setInsertPolicy(QComboBox::NoInsert);
  // The hook captures this and is called at drop-down time, so main can refill the list through
  // setListItems before it opens.
  treatment->onDropDown = [this] { main.cmbTreatment_DropDown(); };
  cmbTreatment = treatment;
  lblTreatment->setBuddy(cmbTreatment);
  addRow(names, 0, {lblTreatment, cmbTreatment});
  auto* lblChem = makeLabel("Chemical &Name: ", panel);
  txtChemName = makeTextBox("txtChemName", panel);
  lblChem->setBuddy(txtChemName);
  addRow(names, 1, {lblChem, txtChemName});
  auto* lblComment = makeLabel("C&omment:", panel);
  txtComment = makeTextBox("txtComment", panel);
  lblComment->setBuddy(txtComment);
  addRow(names, 2, {lblComment, txtComment});
  left->addLayout(names);

  auto* fraDoc = makeFrame("fraDoc", "Documentation", panel);
  auto* dl = new QVBoxLayout(fraDoc);
  txtDoc = new QPlainTextEdit(fraDoc);
  txtDoc->setObjectName("txtDoc");
  plat::qt::keepEightBitText(*txtDoc);
  txtDoc->setLineWrapMode(QPlainTextEdit::NoWrap);
  dl->addWidget(txtDoc);
  left->addWidget(fraDoc, 1);

  fraPops = makeFrame("fraPops", "Populations Included in this file", panel);
  auto* pl = new QGridLayout(fraPops);
  // The array gives the boxes one signal that carries the index, so one connection serves all of
  // them. The index must equal the offset from Ctl::chkPop0, as widget() relies on it.
  chkPop = new plat::qt::ControlArray<plat::qt::CheckBox>(this);
  // Each index also picks a caption, so kPopulationCount must not exceed the six captions in the
  // table.
  for (int i = 0; i < agx::kPopulationCount; ++i) {
    auto* box = makeCheckBox(QString("chkPop%1").arg(i), kPopulationCaptions[i], fraPops);
    chkPop->add(i, box);
    // Fills downwards, three boxes to a column: box 4 goes to row 1, column 1. Six boxes take
    // columns 0 and 1, which leaves column 2 for the help button.
    pl->addWidget(box, i % 3, i / 3);
  }
  cmdHelpPops = makeButton("cmdHelpPops", "He&lp", fraPops);
  pl->addWidget(cmdHelpPops, 0, 2);
  left->addWidget(fraPops);

  // Right column: households, the SA/PA split and the schedule models.
  auto* right = new QVBoxLayout;
  fraRegion = makeFrame("fraRegion", "Percent of Households Treated", panel);
  auto* rl = new QVBoxLayout(fraRegion);
  auto* defined = makeFrame("fraDefinedBy", "Defined by:", fraRegion);
  auto* dh = new QHBoxLayout(defined);
  optByRegion = addTo(dh, makeOption("optByRegion", "&Region", defined));
  optUSOverall = addTo(dh, makeOption("optUSOverall", "&US Overall", defined));
  cmdPercentHHHelp = addTo(dh, makeButton("cmdPercentHHHelp", "Hel&p", defined));
  rl->addWidget(defined);
  txtRegionProb = new plat::qt::ControlArray<plat::qt::TextBox>(this);
  auto* us = new QHBoxLayout;
  lblRegion0 = addTo(us, makeLabel("lblRegion0", "U.S. Overall", fraRegion));
  auto* box0 = addTo(us, makeTextBox("txtRegionProb0", fraRegion));
  // Index 0 is the U.S. figure and 1 to 9 are the regions, in one array, so handlers tell them
  // apart by index alone.
  txtRegionProb->add(0, box0);
  lblPercentUS = addTo(us, makeLabel("lblPercentUS", "%", fraRegion));
  us->addStretch(1);
  fraRegions = makeFrame("fraRegions", "", fraRegion);
  auto* rg = new QGridLayout(fraRegions);
  rg->setVerticalSpacing(1);
  // Starts at 1 because slot 0 belongs to the U.S. box. The caption table has an empty entry 0 for
  // the same reason, and the grid row is one less than the index: box 9 stands in row 8.
  for (int i = 1; i <= 9; ++i) {
    auto* box = makeTextBox(QString("txtRegionProb%1").arg(i), fraRegions);
    box->setFixedWidth(60);
    txtRegionProb->add(i, box);
    addRow(rg, i - 1, {makeLabel(kRegionCaptions[i], fraRegions), box, makeLabel("%", fraRegions)});
  }
  // The U.S. box stands in the regions' place: one room for the two, which the regions keep
  // while hidden, so that the frames under it stay put whichever is chosen.
  auto* regionsOrUS = new QGridLayout;
  // Both go into cell (0, 0), which takes the height of the taller one. The top alignment keeps
  // the single U.S. row from being centred in the room of nine.
  regionsOrUS->addLayout(us, 0, 0, Qt::AlignTop);
  regionsOrUS->addWidget(fraRegions, 0, 0);
  rl->addLayout(regionsOrUS);
  keepPlaceWhenHidden({fraRegions});
  box0->setFixedWidth(60);
  // At start "Region" is chosen and shown.
  optByRegion->setValue(true);
  lblRegion0->hide();
  box0->hide();
  lblPercentUS->hide();
  right->addWidget(fraRegion);

  auto* fraSites = makeFrame("fraSites", "For sites at which this treatment is applied:", panel);
  auto* sg = new QGridLayout(fraSites);
  txtPrSA = makeTextBox("txtPrSA", fraSites);
  txtPrPA = makeTextBox("txtPrPA", fraSites);
  txtPrSA->setFixedWidth(60);
  txtPrPA->setFixedWidth(60);
  addRow(sg, 0, {makeLabel("Self-Application Percentage (0-100)", fraSites), txtPrSA, makeLabel("%", fraSites)});
  addRow(sg, 1, {makeLabel("Prof-Application Percentage (0-100)", fraSites), txtPrPA, makeLabel("%", fraSites)});
  addRow(sg, 2, {makeLabel("Total must be 100%", fraSites)});
  right->addWidget(fraSites);

  fraSelfApp = makeFrame("fraSelfApp", "Self-Application Schedule Type", panel);
  auto* sa = new QVBoxLayout(fraSelfApp);
  optSAModel1 = addTo(sa, makeOption("optSAModel1", "Re&gular Application Intervals thru Year", fraSelfApp));
  optSAModel2 = addTo(sa, makeOption("optSAModel2", "&Seasonal  Applications or Irregular Intervals", fraSelfApp));
  // Qt groups option buttons by parent, so the two schedule frames each keep a choice of their
  // own, and each starts with model 1.
  optSAModel1->setValue(true);
  right->addWidget(fraSelfApp);
  fraProfApp = makeFrame("fraProfApp", "Professional Application Schedule Type", panel);
  auto* pa = new QVBoxLayout(fraProfApp);
  optPAModel1 = addTo(pa, makeOption("optPAModel1", "Regular Application Intervals thru &Year", fraProfApp));
  optPAModel2 = addTo(pa, makeOption("optPAModel2", "Seasonal Applications or Irregular Inter&vals", fraProfApp));
  optPAModel1->setValue(true);
  right->addWidget(fraProfApp);
  right->addStretch(1);

  g->addLayout(left, 0, 0);
  g->addLayout(right, 0, 1);
  g->setColumnStretch(0, 1);
  return panel;
}

void frmAGXmain::connectHeader() {
  using plat::qt::CheckBox;
  using plat::qt::OptionButton;
  using plat::qt::TextBox;
  connect(chkPop, &plat::qt::ControlArrayBase::Click, this, [this](int i) { main.chkPop_Click(i); });
  connect(cmbTreatment, &plat::qt::DropDown::Click, this, [this] { main.cmbTreatment_Click(); });
  // Typing a treatment counts as a change of the header, but the changes that setListItems causes
  // while it refills the list do not; rebuildingList_ tells them apart.
  connect(cmbTreatment, &plat::qt::DropDown::Change, this, [this] {
    if (!rebuildingList_) main.nameText_Change();
  });
  for (TextBox* t : {txtChemName, txtComment})
    connect(t, &TextBox::Change, this, [this] { main.nameText_Change(); });
  connect(txtDoc, &QPlainTextEdit::textChanged, this, [this] { main.txtDoc_Change(); });
  connect(txtPrSA, &TextBox::Change, this, [this] { main.txtPrSA_Change(); });
  connect(txtPrPA, &TextBox::Change, this, [this] { main.txtPrPA_Change(); });
  connect(txtPrSA, &TextBox::LostFocus, this, [this] { main.txtPrSA_LostFocus(); });
  connect(txtPrPA, &TextBox::LostFocus, this, [this] { main.txtPrPA_LostFocus(); });
  // Enter (key 13) takes the entry over without leaving the box, by the handler that also runs on
  // loss of focus. One entry can therefore be handled twice, first on Enter and again when the
  // focus moves on.
  connect(txtPrSA, &TextBox::KeyPress, this, [this](int& key) {
    if (key == 13) main.txtPrSA_LostFocus();
  });
  connect(txtPrPA, &TextBox::KeyPress, this, [this](int& key) {
    if (key == 13) main.txtPrPA_LostFocus();
  });
  connect(optSAModel1, &OptionButton::Click, this, [this] { main.optSAModel1_Click(); });
  connect(optSAModel2, &OptionButton::Click, this, [this] { main.optSAModel2_Click(); });
  connect(optPAModel1, &OptionButton::Click, this, [this] { main.optPAModel1_Click(); });
  connect(optPAModel2, &OptionButton::Click, this, [this] { main.optPAModel2_Click(); });
  connect(optByRegion, &OptionButton::Click, this, [this] { main.optByRegion_Click(); });
  connect(optUSOverall, &OptionButton::Click, this, [this] { main.optUSOverall_Click(); });
  connect(txtRegionProb, &plat::qt::ControlArrayBase::Change, this, [this](int i) { main.txtRegionProb_Change(i); });
  connect(txtRegionProb, &plat::qt::ControlArrayBase::LostFocus, this,
          [this](int i) { main.txtRegionProb_LostFocus(i); });
  // Region boxes have an Enter handler of their own, given the index, unlike the two percentages
  // above, which reuse the one for lost focus.
  connect(txtRegionProb, &plat::qt::ControlArrayBase::KeyPress, this, [this](int i, int& key) {
    if (key == 13) main.txtRegionProb_Enter(i);
  });
  connect(cmdHelpPops, &QPushButton::clicked, this, [this] { main.cmdHelpPops_Click(); });
  connect(cmdPercentHHHelp, &QPushButton::clicked, this, [this] { main.cmdPercentHHHelp_Click(); });
  // The documentation box is watched through its viewport, because a scrolling text widget
  // receives its mouse events there and not on itself.
  std::vector<QWidget*> clickable{txtChemName, txtComment, txtDoc->viewport(), txtPrSA, txtPrPA};
  for (int i = 0; i <= 9; ++i) clickable.push_back(txtRegionProb->at(i));
  for (QWidget* w : clickable) w->installEventFilter(this);
}

bool frmAGXmain::eventFilter(QObject* watched, QEvent* e) {
  // Acts on the release of any mouse button over a watched box. The event is then passed to the
  // base class and not swallowed, so the box still places its cursor and selection.
  if (e->type() == QEvent::MouseButtonRelease) main.textBox_Click();
  return QMainWindow::eventFilter(watched, e);
}

// ---------------------------------------------------------------- MainView

QWidget* frmAGXmain::widget(Ctl c) const {
  const int i = static_cast<int>(c);
  // Array controls are found by arithmetic: Ctl::txtRegionProb3 lies 3 after txtRegionProb0 and
  // gives box 3. The ids of each array must stay consecutive and in index order in the enum, or
  // the wrong box is returned.
  if (i >= static_cast<int>(Ctl::txtRegionProb0) && i <= static_cast<int>(Ctl::txtRegionProb9))
    return txtRegionProb->at(i - static_cast<int>(Ctl::txtRegionProb0));
  if (i >= static_cast<int>(Ctl::chkPop0) && i <= static_cast<int>(Ctl::chkPop5))
    return chkPop->at(i - static_cast<int>(Ctl::chkPop0));
  switch (c) {
    case Ctl::cmbTreatment: return cmbTreatment;
    case Ctl::txtChemName: return txtChemName;
    case Ctl::txtComment: return txtComment;
    case Ctl::txtDoc: return txtDoc;
    case Ctl::txtPrSA: return txtPrSA;
    case Ctl::txtPrPA: return txtPrPA;
    case Ctl::optByRegion: return optByRegion;
    case Ctl::optUSOverall: return optUSOverall;
    case Ctl::optSAModel1: return optSAModel1;
    case Ctl::optSAModel2: return optSAModel2;
    case Ctl::optPAModel1: return optPAModel1;
    case Ctl::optPAModel2: return optPAModel2;
    case Ctl::fraSelfApp: return fraSelfApp;
    case Ctl::fraProfApp: return fraProfApp;
    case Ctl::fraRegions: return fraRegions;
    case Ctl::lblRegion0: return lblRegion0;
    case Ctl::lblPercentUS: return lblPercentUS;
    case Ctl::lblFileName2: return lblFileName2;
    case Ctl::lblPath2: return lblPath2;
    case Ctl::lblDate2: return lblDate2;
    case Ctl::lblInhalation: return lblInhalation;
    case Ctl::lblDermal: return lblDermal;
    case Ctl::lblOral: return lblOral;
    case Ctl::lblStartMsg: return lblStartMsg;
    // Ids without a widget, such as the menu entries, give null. Callers that may pass one must
    // handle it first or test the result.
    default: return nullptr;
  }
}

std::string frmAGXmain::text(Ctl c) const {
  // Gives the documentation back with CR LF line ends, the form in which setText expects it.
  if (c == Ctl::txtDoc) return docFromBox(txtDoc->toPlainText());
  if (c == Ctl::cmbTreatment) return fromQ(cmbTreatment->text());
  return plat::qt::controlText(widget(c));
}

void frmAGXmain::setText(Ctl c, const std::string& t) {
  if (c == Ctl::txtDoc) {
    // Setting the text moves the cursor to the start, drops the undo history and reports a change,
    // so it is done only when the content differs. The comparison is made in CR LF form on both
    // sides.
    if (text(c) != t) txtDoc->setPlainText(docToBox(t));
    return;
  }
  if (c == Ctl::cmbTreatment) {
    cmbTreatment->setText(toQ(t));
    return;
  }
  plat::qt::setControlText(widget(c), t);
}

bool frmAGXmain::value(Ctl c) const { return plat::qt::controlValue(widget(c)); }

void frmAGXmain::setValue(Ctl c, bool on) { plat::qt::setControlValue(widget(c), on); }

bool frmAGXmain::enabled(Ctl c) const {
  // Menu entries are actions, not widgets, so they are answered here before the lookup. Anything
  // else without a widget counts as disabled.
  switch (c) {
    case Ctl::mnuAppScenSA: return mnuAppScenSA->isEnabled();
    case Ctl::mnuAppScenPA: return mnuAppScenPA->isEnabled();
    case Ctl::mnuAppend: return mnuAppend->isEnabled();
    default: {
      QWidget* w = widget(c);
      return w && w->isEnabled();
    }
  }
}

void frmAGXmain::setEnabled(Ctl c, bool on) {
  switch (c) {
    case Ctl::mnuAppScenSA: mnuAppScenSA->setEnabled(on); return;
    case Ctl::mnuAppScenPA: mnuAppScenPA->setEnabled(on); return;
    case Ctl::mnuAppend: mnuAppend->setEnabled(on); return;
    default: plat::qt::setControlEnabled(widget(c), on);
  }
}

void frmAGXmain::setVisible(Ctl c, bool on) {
  if (c == Ctl::lblStartMsg) {
    // The two rules around the start message come and go with it; hiding the label alone would
    // leave them standing around an empty space.
    for (QWidget* w : std::initializer_list<QWidget*>{lblStartMsg, Line3, Line5}) w->setVisible(on);
    return;
  }
  plat::qt::setControlVisible(widget(c), on);
}

void frmAGXmain::setListItems(Ctl c, const std::vector<std::string>& items) {
  if (c != Ctl::cmbTreatment) return;
  // Clearing an editable list also clears its edit field, and the first item added can then become
  // the current text. What the user had typed is kept here and put back after the refill.
  const QString kept = cmbTreatment->text();
  // Set until the text is restored, so that neither the clearing nor the restoring is taken for an
  // edit. A new early return in between would leave the flag on and silence later typing.
  rebuildingList_ = true;
  cmbTreatment->clear();
  for (const std::string& item : items) cmbTreatment->addItem(toQ(item));
  cmbTreatment->setEditText(kept);
  rebuildingList_ = false;
}

void frmAGXmain::setFocus(Ctl c) { plat::qt::focusControl(widget(c)); }

// ---------------------------------------------------------------- MainServices

void frmAGXmain::clearRouteLibraryLabels() {}

void frmAGXmain::hideStandBy() {
  // Looks for the window without creating it, so hiding a stand-by window that was never opened
  // costs nothing.
  if (auto* f = standBy.ifLoaded()) f->hide();
}

void frmAGXmain::unloadWindow(EditorWindow w) {
  switch (w) {
    case EditorWindow::frmApps1: apps1.unload(); break;
    case EditorWindow::frmApps2: apps2.unload(); break;
    case EditorWindow::frmCalendar: calendar.unload(); break;
    case EditorWindow::frmContact: contact.unload(); break;
    case EditorWindow::frmStandBy: standBy.unload(); break;
    case EditorWindow::frmShelver: shelver.unload(); break;
    case EditorWindow::frmDoc:
      // The document window belongs to the library manager. If the manager is not loaded there is
      // nothing to unload, and it must not be created just for this.
      if (shelver10::frmShelver* m = shelver.ifLoaded()) m->doc.unload();
      break;
    default: break;
  }
}

bool frmAGXmain::leaveLibraryManager() {
  // True means that the manager is gone and the caller may go on. Its exit handler can leave it
  // loaded, so the state is looked at again afterwards, and false tells the caller to stop.
  if (!shelver.isLoaded()) return true;
  runManagerExit();
  return !shelver.isLoaded();
}

// ---------------------------------------------------------------- ManagerWindows

void frmAGXmain::showManager() { plat::qt::showOwned(shelver.get(), *this); }

void frmAGXmain::raiseManager() {
  plat::qt::showOwned(shelver.get(), *this);
}

void frmAGXmain::runManagerExit() {
  // Runs the manager's own exit entry instead of unloading it, so whatever that entry does before
  // leaving is done on this path too.
  if (shelver10::frmShelver* m = shelver.ifLoaded()) m->mnuExit_Click();
}

void frmAGXmain::unloadManagerCompanions() {
  if (shelver10::frmShelver* m = shelver.ifLoaded()) {
    // The manager has its own document and stand-by windows; this standBy is the manager's and not
    // the one held by the main window.
    m->doc.unload();
    m->standBy.unload();
  }
  // Outside the test, so the report viewer is unloaded even when the manager is not loaded.
  ui_.unloadReportViewer();
}

void frmAGXmain::focusLibraryHelp(int kind) {
  // Loads the contact screen if need be, since the buttons exist only with it. Any kind other than
  // kContactKind leads to the residue library's button.
  frmContact& c = contact.get();
  (kind == kContactKind ? c.cmdHelpContactLib : c.cmdHelpResidueLib)->setFocus();
}

void frmAGXmain::showScreen() { contact.get().show(); }

// With load false the result is null when the screen is not open, so callers that only want to
// update an open screen must test it.
ContactScreenView* frmAGXmain::contactScreen(bool load) { return load ? &contact.get() : contact.ifLoaded(); }

// ---------------------------------------------------------------- ContactScreenHost

void frmAGXmain::setupschedule(int scenario) { main.setupschedule(contact.get(), scenario); }

void frmAGXmain::showStandBy(const std::string& text) {
  shelver10::frmStandBy& f = standBy.get();
  // The text is set before the window is shown, so the window does not first appear with the text
  // of an earlier wait. The yield comes last, once there is something to show.
  f.lblStandBy->setText(plat::qt::toQ(text));
  f.showForm();
  ui_.yield();
}

void frmAGXmain::setRouteMark(int route, const std::string& mark) {
  // Routes count from 1 to kRouteCount; a number outside that range is ignored, so routeMark is
  // never asked for a label that does not exist.
  if (route >= 1 && route <= agx::kRouteCount) setText(routeMark(route), mark);
}

void frmAGXmain::showMain() { plat::qt::showAgain(*this); }

ScheduleEditorView* frmAGXmain::scheduleEditor(int model, bool load) {
  // Model 1 has its own editor and every other number gets the second one. As with contactScreen,
  // load false gives null for an editor that is not open.
  if (model == 1) return load ? &apps1.get() : apps1.ifLoaded();
  return load ? &apps2.get() : apps2.ifLoaded();
}

void frmAGXmain::endProgram() {
  // Set before the signal goes out, so a close that a receiver triggers is accepted at once and
  // does not run the exit handler again.
  ended_ = true;
  emit programEnd();
}

void frmAGXmain::closeEvent(QCloseEvent* e) {
  // The exit handler may end the program, which sets ended_ through endProgram, or return without
  // doing so. The flag is therefore tested a second time: if it is still false, the close is
  // refused and the window stays open.
  if (!ended_) main.mnuExit_Click();
  if (ended_)
    e->accept();
  else
    e->ignore();
}

}  // namespace skedit10
