/*
 * Runs the window on which contact and residue indices are assigned for the current route,
 * together with the two small cards that explain distribution codes and library entries. The grid
 * texts travel as plain GridLayout copies: contactGrid() and residueGrid() read a grid into a
 * member, functions outside the class check or change that copy, and showContactGrid() and
 * showResidueGrid() write it back. Which scenario, contact set and residue layout is on screen is
 * kept in st_.Screen, shared with those functions. One scenario is shown at a time, so
 * readschedules() must check and store it before another is loaded, added or the window is left
 * with its changes kept. Leaving by cancel or route deletion clears the screen without that step.
 */
#include "skedit10/forms/frmContact.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/core/numforms.h"
#include "platform/core/text.h"
#include "platform/qt/cell_editor.h"
#include "platform/qt/controls.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"
#include "skedit10/core/distribution_card.h"
#include "skedit10/core/screen_help.h"

namespace skedit10 {

using namespace plat::qt::builders;
using plat::qt::FlexGrid;
using plat::qt::fromQ;
using plat::qt::toQ;
using plat::qt::twips;

namespace {

// Indexed by distribution code, so entry n must describe code n and there must be 15 entries, 0 to
// 14. Entries 5 and 11 are each two adjacent literals that the language joins; a comma between
// them would shift the later codes by one.
const char* const kCodeLines[] = {
    "0 = No distribution:           Param #1 = single deterministic value",
    "1 = Uniform distribution:    Param #1 = low bound; #2 = high bound",
    "2 = Pareto distribution:      Param #1 = location; #2 = shape",
    "3 = Triangular distribution: Param #1 = low bound; #2 = most likely; #3 = high bound",
    "4 = Normal distribution:      Param #1 = mean; #2 = standard deviation; #3 = high bound (0=no high bound)",
    "5 = Lognormal distribution: Param #1 = mean; #2 = standard deviation; #3 = high bound (0=no high bound)        "
    "                                              (Use arithmetic mean and standard deviation)",
    "6 = Distribution values retrieved from EDF, RDF, or CDF file: Param #1 = filename (with extension)",
    "7 = Cumulative distribution: Param #1 = index in cumulative distribution library",
    "8 = Build new distribution by multiplying referenced distributions together (recursive)",
    "9 = Build new distribution by adding referenced distributions together (recursive)",
    "10 = Build new distribution by dividing 1st referenced distribution by 2nd referenced distribution (recursive)",
    "11 = Build new distribution by raising 1st referenced distribution to power of 2nd referenced distribution "
    "(recursive)",
    "12 = Binary (0 or 1): Param #1 = probability of drawing 1 (as %)",
    "13 = 'Individual Constant': Param #1 = Library File Name; #2 = record number",
    "14 = 'Either-Or Index': Param #1 = Prob of drawing first index (as %);, #2 = first index;  #3 = second index",
};

// Texts into a grid: its size, fixed parts and every cell.
void applyLayout(FlexGrid& g, const GridLayout& l) {
  // Redrawing is off while size and cells change, so the grid is not painted half filled. The two
  // setRedraw calls must stay paired.
  g.setRedraw(false);
  g.setRows(l.rows());
  g.setCols(l.cols());
  g.setFixedRows(l.fixedRows);
  g.setFixedCols(l.fixedCols);
  // Compares before writing, so a refresh that changes two cells of a large grid writes just those
  // two.
  for (int r = 0; r < l.rows(); ++r)
    for (int c = 0; c < l.cols(); ++c)
      if (g.textMatrix(r, c) != l.cells[r][c]) g.setTextMatrix(r, c, l.cells[r][c]);
  g.setRedraw(true);
}

// The reverse of applyLayout. The layout is sized first because the loop below assigns into cells
// that must already exist.
GridLayout readLayout(const FlexGrid& g) {
  GridLayout l;
  l.resize(g.rows(), g.cols());
  l.fixedRows = g.fixedRows();
  l.fixedCols = g.fixedCols();
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.cols(); ++c) l.cells[r][c] = g.textMatrix(r, c);
  return l;
}

}  // namespace

// A card shown while the right mouse button is held over a grid. It must not take the activation,
// since the grid still has to receive the button's release, which unloads the card.
frmShowDist::frmShowDist(QWidget* parent) : plat::qt::Form(parent) {
  setObjectName("frmShowDist");
  setWindowFlags(Qt::ToolTip);
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* l = new QVBoxLayout(this);
  lblShowDist = addTo(l, makeLabel("lblShowDist", "", this));
  lblShowDist->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFixedSize(twips(4680), twips(2400));
}

// Keeps a reference to the caller's flag, not a copy, so the flag must outlive this card. The card
// resets it whenever it goes away, and that is how the button that toggles it knows its state.
frmDistType::frmDistType(int& shownFlag, QWidget* parent) : plat::qt::Form(parent), shown_(shownFlag) {
  setObjectName("frmDistType");
  setWindowTitle("Distribution Type Codes and Associated Parameters");
  setWindowFlags(Qt::Tool);
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* l = new QVBoxLayout(this);
  // The bound 14 is the last index of kCodeLines; a new code needs both the table entry and this
  // bound changed.
  for (int code = 0; code <= 14; ++code) {
    // Line 5 wraps: the run of blanks that put its note on a line of its own is that break.
    const QString text = code == 5 ? toQ(plat::blankRunsAsLineBreaks(kCodeLines[code])) : kCodeLines[code];
    auto* line = addTo(l, makeLabel(QString("lblCode%1").arg(code), text, this));
    // The other lines stay on one line each, so their label width decides whether they fit; code 5
    // alone may grow in height.
    line->setWordWrap(code == 5);
  }
  // Tall enough for the wrapped line at this width.
  const int width = twips(8820);
  resize(width, std::max(twips(4065), l->totalHeightForWidth(width)));
}

// Unloading counts as closed, so the next press of the codes button opens the card instead of
// trying to hide it.
void frmDistType::Form_Unload(int&) { shown_ = 0; }

// Covers the card being hidden without being unloaded, as cmdShowDistContact_Click does. Setting
// the flag to 0 twice does no harm.
void frmDistType::hideEvent(QHideEvent* e) {
  shown_ = 0;
  plat::qt::Form::hideEvent(e);
}

// The three factories capture this and read members such as st_, ui_ and host_ when they run, so
// no child form may be requested before those members are set. The window has no Qt parent; owner
// comes into play in show(). host may be null, which is why its uses are tested first.
frmContact::frmContact(EditorState& st, plat::Ui& ui, plat::qt::FormHolder<common::frmCalendar>& calendar,
                       QWidget* owner, ContactScreenHost* host)
    : plat::qt::Form(nullptr),
      showDist([this] { return new frmShowDist(this); }),
      distType([this] { return new frmDistType(DistTypeShown, this); }),
      htm([this] {
        // The host and this array count populations from 0, while the scenario's
        // PopulationIncluded counts from 1: i = 0 asks the host for population 0 or, without a
        // host, reads PopulationIncluded[1].
        std::array<bool, agx::kPopulationCount> ticked{};
        for (int i = 0; i < agx::kPopulationCount; ++i)
          ticked[static_cast<std::size_t>(i)] = host_ ? host_->populationTicked(i) : st_.Scenario.PopulationIncluded[i + 1] != 0;
        return new frmHtM(st_, ui_, ticked);  // no child of the screen, which is disabled meanwhile
      }),
      st_(st),
      ui_(ui),
      owner_(owner),
      host_(host),
      rules_(st, ui, *this),
      calendarToggle_(calendar, 6000, 500) {
  setObjectName("frmContact");
  setWindowFlags(Qt::Window);
  setWindowTitle("Contact and Residue Index Assignments-");
  auto* layout = new QGridLayout(this);
  lblFileName = makeLabel("lblFileName", "AGX file:", this);
  plat::qt::setHoldsPath(*lblFileName);  // the scenario's file
  layout->addWidget(lblFileName, 0, 0, 1, 2);

  // The build methods create the widgets that the rest of the constructor dereferences, so they
  // must all have run before the font loop, connectHandlers() and the frame switching below.
  layout->addLayout(buildLibraries(), 1, 0);
  auto* right = new QVBoxLayout;
  buildContactAssignments(right);
  buildResidueAssignments(right);
  layout->addLayout(right, 1, 1);
  layout->addLayout(buildButtonRow(), 2, 0, 1, 2);
  layout->setColumnStretch(0, 1);

  for (FlexGrid* g : {grdConPtr, grdContactLib, grdExposLib, grdResPtr}) {
    QFont f = g->font();
    f.setPointSize(8);
    g->setFont(f);
  }
  // Comes after every build method, because connecting a handler needs its widget and
  // wireAssignGrid() needs the hidden edit boxes as well.
  connectHandlers();
  // Start with boxes 1 to 10 in both rows; without these two calls both frames of each pair would
  // show side by side.
  cmdSA110_Click();
  cmdpa110_Click();
  // The degradation legend stays hidden until showResidueGrid() decides from the column count
  // whether it applies.
  Label1->hide();
  // Registers this window's library grids in the shared state, where code that has only the state
  // can reach them. The destructor takes the pointer out again.
  st_.LibraryView = libraryView_.get();
  resize(1340, 700);
}

// The left column: the contact and residue function libraries with their buttons and grids.
QVBoxLayout* frmContact::buildLibraries() {
  // Both libraries have the same block of title, file name, buttons and grid, so one lambda builds
  // either. It takes the member pointers by reference and fills them in, hence each call below
  // also assigns this window's fields.
  auto* left = new QVBoxLayout;
  auto library = [this, left](const char* title, plat::qt::Label*& label, const char* labelName,
                              const char* noFile, QPushButton*& load, const char* loadName, const char* loadCaption,
                              QPushButton*& edit, const char* editName, QPushButton*& create, const char* createName,
                              QPushButton*& help, const char* helpName, FlexGrid*& grid, const char* gridName) {
    auto* head = new QHBoxLayout;
    head->addWidget(makeLabel(title, this));
    head->addSpacing(12);
    head->addWidget(makeLabel("File Name:", this));
    label = addTo(head, makeLabel(labelName, noFile, this));
    head->addStretch(1);
    left->addLayout(head);
    auto* buttons = new QHBoxLayout;
    load = addTo(buttons, makeButton(loadName, loadCaption, this));
    edit = addTo(buttons, makeButton(editName, "Edit Current Library", this));
    create = addTo(buttons, makeButton(createName, "Create New Library", this));
    help = addTo(buttons, makeButton(helpName, "Help", this));
    buttons->addStretch(1);
    left->addLayout(buttons);
    grid = new FlexGrid(this);
    grid->setObjectName(gridName);
    // One row for the headings and six columns, the shape AssignGridLibrary() relies on when it
    // writes row 0.
    grid->setRows(1);
    grid->setCols(6);
    left->addWidget(grid, 1);
  };
  library("Contact Function Library", lblContactFileName2, "lblContactFileName2", "No file loaded", cmdLoadContactLib,
          "cmdLoadContactLib", "&Load Existing Lib", cmdEditContactLib, "cmdEditContactLib", cmdNewConLib,
          "cmdNewConLib", cmdHelpContactLib, "cmdHelpContactLib", grdContactLib, "grdContactLib");
  library("Residue Function Library ", lblResidueFileName2, "lblResidueFileName2", "No File Loaded",
          cmdLoadResidueLib, "cmdLoadResidueLib", "Load Existing Lib", cmdEditResidueLib, "cmdEditResidueLib",
          cmdNewResLib, "cmdNewResLib", cmdHelpResidueLib, "cmdHelpResidueLib", grdExposLib, "grdExposLib");
  cmdShowDistContact = addTo(left, makeButton("cmdShowDistContact", "&Show Dist. Codes", this));
  // Made after both library() calls because it is given the grids and file name labels themselves,
  // which do not exist before.
  libraryView_ = std::make_unique<LibraryGridsView>(*grdContactLib, *lblContactFileName2, *grdExposLib,
                                                    *lblResidueFileName2);
  return left;
}

// The right column's upper part: the contact index assignments and the residue scenarios
// with the schedule boxes they are used with.
void frmContact::buildContactAssignments(QVBoxLayout* right) {
  fraContactAssign = makeFrame("fraContactAssign", "Contact Index Assignments ", this);
  auto* ca = new QGridLayout(fraContactAssign);
  grdConPtr = new FlexGrid(fraContactAssign);
  grdConPtr->setObjectName("grdConPtr");
  // A starting size: showContactGrid() uses the same 5400 by 2500 twips as the least size and
  // grows the grid from there.
  grdConPtr->setFixedSize(twips(5400), twips(2500));
  ca->addWidget(grdConPtr, 0, 0, 5, 1);
  txtEdit3 = makeTextBox("txtEdit3", fraContactAssign);
  // The editor box of the contact grid, hidden until the CellEditorLink made in wireAssignGrid()
  // opens it over a cell.
  txtEdit3->hide();
  optContactWeek = makeOption("optContactWeek", "All &Week", fraContactAssign);
  optContactWeekend = makeOption("optContactWeekend", "By Weekday/Wee&kend", fraContactAssign);
  cmdContactWeekend = makeButton("cmdContactWeekend", "Show Weekends", fraContactAssign);
  // Appears when the table is split by weekday and weekend; optContactWeekend_Click() shows it and
  // optContactWeek_Click() hides it.
  cmdContactWeekend->hide();
  lblWeekend = makeLabel("lblWeekend", "All Days of Week", fraContactAssign);
  cmdHelpContactIndex = makeButton("cmdHelpContactIndex", "Help", fraContactAssign);
  ca->addWidget(optContactWeek, 0, 1);
  ca->addWidget(optContactWeekend, 1, 1);
  ca->addWidget(cmdContactWeekend, 2, 1);
  ca->addWidget(lblWeekend, 3, 1);
  ca->addWidget(cmdHelpContactIndex, 4, 1);
  right->addWidget(fraContactAssign);
  chkNormalize = addTo(right, makeCheckBox("chkNormalize", "", this));
  // What comes and goes with the route keeps its room: the rows under it stay put.
  keepPlaceWhenHidden({cmdContactWeekend, chkNormalize});

  auto* scen = new QGridLayout;
  cmbSchedule = new plat::qt::DropDown(this);
  cmbSchedule->setObjectName("cmbSchedule");
  lblSched2 = makeLabel("lblSched2", "Scenario #1", this);
  cmdNewSched = makeButton("cmdNewSched", "&Add new Scenario", this);
  cmdHelpResidueIndex = makeButton("cmdHelpResidueIndex", "Help", this);
  addRow(scen, 0, {lblSched2, cmbSchedule, cmdNewSched, cmdHelpResidueIndex});
  auto* label12 = Label12 = makeLabel("Label12", "<---Click box to select      available scenarios", this);
  Label12->setAutoFillBackground(true);
  auto* label13 = makeLabel("Label13", "Right-click on check box to see application schedule name.", this);
  scen->addWidget(label12, 1, 0, 1, 2);
  scen->addWidget(label13, 1, 2, 1, 2);
  right->addLayout(scen);

  chkScenSA = new plat::qt::ControlArray<plat::qt::CheckBox>(this);
  chkScenPA = new plat::qt::ControlArray<plat::qt::CheckBox>(this);
  // Builds one row of schedule boxes for a type as two frames that take turns. The references let
  // the lambda fill in the frames and buttons of whichever type it is called for.
  auto boxRow = [this, right](QGroupBox*& first, const char* firstName, const char* firstTitle, QGroupBox*& second,
                              const char* secondName, const char* secondTitle, plat::qt::ControlArray<plat::qt::CheckBox>* arr,
                              const char* prefix, QPushButton*& toSecond, const char* toSecondName,
                              QPushButton*& toFirst, const char* toFirstName) {
    auto* row = new QHBoxLayout;
    first = makeFrame(firstName, firstTitle, this);
    second = makeFrame(secondName, secondTitle, this);
    auto* f1 = new QHBoxLayout(first);
    auto* f2 = new QHBoxLayout(second);
    // Box 0 is "All" and box n stands for schedule n, so the loop includes kScheduleSlots. Boxes 0
    // to 10 go to the first frame and 11 onwards to the second: i = 10 is the last in the first
    // frame, i = 11 opens the second. The array index is the schedule number used by the rules and
    // by the name shown on a right click.
    for (int i = 0; i <= agx::kScheduleSlots; ++i) {
      QGroupBox* frame = i <= 10 ? first : second;
      auto* box = makeCheckBox(QString("%1%2").arg(prefix).arg(i), i == 0 ? "All" : QString::number(i), frame);
      arr->add(i, box);
      (i <= 10 ? f1 : f2)->addWidget(box);
    }
    // Each frame holds the button that leads to the other one, so the button in view always
    // matches the frame in view.
    toSecond = addTo(f1, makeButton(toSecondName, "Show 11-20", first));
    toFirst = addTo(f2, makeButton(toFirstName, "Show 1-10", second));
    row->addWidget(first);
    row->addWidget(second);
    right->addLayout(row);
  };
  boxRow(FraSA110, "FraSA110", "Use with Self-Application schedules:", fraSA1120, "fraSA1120",
         "Use with Self-Application Schedules", chkScenSA, "chkScenSA", cmdSA1120, "cmdSA1120", cmdSA110, "cmdSA110");
  boxRow(fraPA110, "fraPA110", "Use with Professional Application schedules:", fraPA1120, "fraPA1120",
         "Use with Professional Application schedules", chkScenPA, "chkScenPA", cmdpa1120, "cmdpa1120", cmdpa110,
         "cmdpa110");
}

// The right column's lower part: persistence, the applicator's residue index and the
// post-application residue assignments.
void frmContact::buildResidueAssignments(QVBoxLayout* right) {
  auto* values = new QHBoxLayout;
  lblMaxResPersist = addTo(values, makeLabel("lblMaxResPersist", "Maximum period of residue persistance (1-365 days)", this));
  txtMaxResPersist = addTo(values, makeTextBox("txtMaxResPersist", this));
  lblApplicatorIndex = addTo(values, makeLabel("lblApplicatorIndex", "Applicator Exposure: Residue Index:", this));
  txtApplicatorIndex = addTo(values, makeTextBox("txtApplicatorIndex", this));
  for (plat::qt::TextBox* t : {txtMaxResPersist, txtApplicatorIndex}) fitDigits(t, 6, 800);
  right->addLayout(values);

  fraMaporDegFunc = makeFrame("fraMaporDegFunc", "Post-Application Residue Assignments", this);
  auto* rl = new QGridLayout(fraMaporDegFunc);
  optMap = makeOption("optMap", "Use residue &indices", fraMaporDegFunc);
  optFunction = makeOption("optFunction", "Use degradation &functions", fraMaporDegFunc);
  grdResPtr = new FlexGrid(fraMaporDegFunc);
  grdResPtr->setObjectName("grdResPtr");
  grdResPtr->setFixedSize(twips(5775), twips(1050));
  txtEdit2 = makeTextBox("txtEdit2", fraMaporDegFunc);
  // The residue grid's editor box, hidden until its CellEditorLink opens it.
  txtEdit2->hide();
  Label1 = makeLabel("Label1",
                     "Degradation types: 1= half life (days); 2= straight line (days to 0 residue); Degradation "
                     "parameter (days) set to zero negates degradation.",
                     fraMaporDegFunc);
  Label1->setWordWrap(true);
  // The two kinds beside the grid, the legend of the degradation layout under it.
  rl->addWidget(grdResPtr, 0, 0, 3, 1);
  rl->addWidget(optMap, 0, 1);
  rl->addWidget(optFunction, 1, 1);
  rl->setRowStretch(2, 1);
  rl->addWidget(Label1, 3, 0, 1, 2);
  // Either layout of the residue grid in one room: the wider grid's width and the legend's
  // line kept, so that the kinds beside the grid and the frame stay put.
  rl->setColumnMinimumWidth(0, twips(5775));
  keepPlaceWhenHidden({Label1});
  right->addWidget(fraMaporDegFunc);
}

// The buttons along the bottom.
QHBoxLayout* frmContact::buildButtonRow() {
  auto* bottom = new QHBoxLayout;
  cmdHtM = addTo(bottom, makeButton("cmdHtM", "&Dermal HtM Percent", this));
  cmdShowCalendar = addTo(bottom, makeButton("cmdShowCalendar", "Show Calenda&r", this));
  bottom->addStretch(1);
  cmdExit = addTo(bottom, makeButton("cmdExit", "E&xit to AGX  Menu", this));
  cmdCancel = addTo(bottom, makeButton("cmdCancel", "&Cancel Changes", this));
  cmdDeleteRoute = addTo(bottom, makeButton("cmdDeleteRoute", "Delete this Route", this));
  return bottom;
}

// Wires the widgets to their handlers. Lambdas capture this and have this as their context object,
// so Qt drops the connections when the window is destroyed.
void frmContact::connectHandlers() {
  connect(cmdSA110, &QPushButton::clicked, this, [this] { cmdSA110_Click(); });
  connect(cmdpa110, &QPushButton::clicked, this, [this] { cmdpa110_Click(); });
  connect(cmdSA1120, &QPushButton::clicked, this, [this] {
    FraSA110->hide();
    fraSA1120->show();
  });
  connect(cmdpa1120, &QPushButton::clicked, this, [this] {
    fraPA110->hide();
    fraPA1120->show();
  });
  connect(cmdShowDistContact, &QPushButton::clicked, this, [this] { cmdShowDistContact_Click(); });
  connect(cmdShowCalendar, &QPushButton::clicked, this, [this] { calendarToggle_.click(*this); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  // Button 2 is the right one. The card opens on the press and is unloaded on the release below,
  // so it is visible just while the button is held.
  connect(grdConPtr, &FlexGrid::MouseDown, this, [this](int button, int, int, int) {
    if (button == 2) showCard(kContactKind, *grdConPtr);
  });
  connect(grdResPtr, &FlexGrid::MouseDown, this, [this](int button, int, int, int) {
    if (button == 2) showCard(kResidueKind, *grdResPtr);
  });
  // After the release a current cell below row 2 is moved to row 2, the row that the click handler
  // ignores: row 5 becomes 2, while rows 0 to 2 stay as they are.
  connect(grdConPtr, &FlexGrid::MouseUp, this, [this](int button, int, int, int) {
    if (button != 2) return;
    showDist.unload();
    if (grdConPtr->row() > 2) grdConPtr->setRow(2);
  });
  connect(grdResPtr, &FlexGrid::MouseUp, this, [this](int button, int, int, int) {
    if (button != 2) return;
    showDist.unload();
    grdResPtr->setFocus();
  });
  // Both links must be set before contactGrid() or residueGrid() is first called, since each of
  // those runs takeOpenEdit(), which uses both links without a null test.
  conLink = wireAssignGrid(grdConPtr, txtEdit3, true);
  resLink = wireAssignGrid(grdResPtr, txtEdit2, false);
  connect(optFunction, &plat::qt::OptionButton::Click, this, [this] { optFunction_Click(); });
  connect(optMap, &plat::qt::OptionButton::Click, this, [this] { optMap_Click(); });
  connect(optContactWeek, &plat::qt::OptionButton::Click, this, [this] { optContactWeek_Click(); });
  connect(optContactWeekend, &plat::qt::OptionButton::Click, this, [this] { optContactWeekend_Click(); });
  connect(cmdContactWeekend, &QPushButton::clicked, this, [this] { cmdContactWeekend_Click(); });
  connect(chkScenSA, &plat::qt::ControlArrayBase::Click, this, [this](int i) { rules_.changed(agx::kSA, i); });
  connect(chkScenPA, &plat::qt::ControlArrayBase::Click, this, [this](int i) { rules_.changed(agx::kPA, i); });
  // The filter catches right clicks on the boxes, which eventFilter() turns into showing the
  // schedule's name.
  for (int i = 0; i <= agx::kScheduleSlots; ++i)
    for (int type : {agx::kSA, agx::kPA}) boxes(type)->at(i)->installEventFilter(this);
  connect(cmbSchedule, &plat::qt::DropDown::Click, this, [this] { cmbSchedule_Click(); });
  connect(cmdNewSched, &QPushButton::clicked, this, [this] { cmdNewSched_Click(); });
  connect(txtMaxResPersist, &plat::qt::TextBox::LostFocus, this, [this] { txtMaxResPersist_LostFocus(); });
  connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
  connect(cmdHtM, &QPushButton::clicked, this, [this] { cmdHtM_Click(); });
  // The load, edit and create buttons of both libraries differ by kind alone, so they are wired in
  // one loop. kind is captured by value because the handlers run long after the loop has ended.
  for (int kind : {kContactKind, kResidueKind}) {
    const bool contact = kind == kContactKind;
    connect(contact ? cmdLoadContactLib : cmdLoadResidueLib, &QPushButton::clicked, this, [this, kind] {
      // Loading works without a host. With one, a true result from RaiseHostedManager ends the
      // click, and no file is loaded.
      ManagerWindows* m = host_ ? host_->managerWindows() : nullptr;
      if (m && RaiseHostedManager(*m)) return;
      LoadExistingLibrary(st_, ui_, kind);
    });
    connect(contact ? cmdEditContactLib : cmdEditResidueLib, &QPushButton::clicked, this, [this, kind] {
      // Editing and creating need the host's manager windows; with no host, or when it returns
      // none, the press does nothing.
      if (ManagerWindows* m = host_ ? host_->managerWindows() : nullptr) EditCurrentLibrary(st_, ui_, *m, kind);
    });
    connect(contact ? cmdNewConLib : cmdNewResLib, &QPushButton::clicked, this, [this, kind] {
      if (ManagerWindows* m = host_ ? host_->managerWindows() : nullptr) CreateNewLibrary(st_, ui_, *m, kind);
    });
  }
  connect(cmdHelpContactIndex, &QPushButton::clicked, this, [this] { ContactIndexHelp(ui_); });
  // The title is read at the moment of the click, because setText() can change it while the window
  // lives.
  connect(cmdHelpContactLib, &QPushButton::clicked, this,
          [this] { ContactLibraryHelp(ui_, fromQ(windowTitle())); });
  connect(cmdHelpResidueIndex, &QPushButton::clicked, this, [this] { ResidueIndexHelp(ui_); });
  connect(cmdHelpResidueLib, &QPushButton::clicked, this, [this] { ResidueLibraryHelp(ui_); });
  connect(cmdDeleteRoute, &QPushButton::clicked, this, [this] { cmdDeleteRoute_Click(); });
}

// Clears the shared pointer only if it still points at this window's view, so that a view
// registered later by someone else is left alone. Without this the state would keep a pointer to a
// destroyed object.
frmContact::~frmContact() {
  if (st_.LibraryView == libraryView_.get()) st_.LibraryView = nullptr;
}

// Gives both library grids the same six columns. The widths and headings are parallel arrays, and
// showCard() reads rows in this column order, so a change to the columns concerns all three.
void frmContact::AssignGridLibrary() {
  static const int widths[] = {600, 4000, 800, 1200, 900, 900};
  static const char* const headings[] = {"Index", "Description", "Dist.Type", "Param #1", "Param #2", "Param #3"};
  for (FlexGrid* g : {grdExposLib, grdContactLib}) {
    g->setRedraw(false);
    for (int c = 0; c < 6; ++c) {
      g->setColAlignment(c, c == 1 ? FlexGrid::LeftTop : FlexGrid::CenterCenter);
      g->setColWidth(c, twips(widths[c]));
      g->setTextMatrix(0, c, headings[c]);
    }
    g->widenToFixedTexts();
    g->setRedraw(true);
  }
}

// Gives an assignment grid its mouse and keyboard rules and ties it to its edit box. contact marks
// the contact grid, whose upper rows are treated differently. The returned link has this window as
// parent and is kept by the caller so that an open edit can be ended later.
plat::qt::CellEditorLink* frmContact::wireAssignGrid(FlexGrid* g, plat::qt::TextBox* box, bool contact) {
  g->setTabKeptInGrid(true);
  auto* link = new plat::qt::CellEditorLink(*g, *box, this);
  // KeyPress does not get the shift state, so KeyDown leaves word here that the key is Shift+Tab.
  // Two lambdas outlive this method and share the flag, hence the shared pointer. Each KeyDown
  // sets it anew, so it never goes stale.
  auto backTab = std::make_shared<bool>(false);
  // A second click on the recorded cell opens the editor; the first one records it.
  auto click = [link, g, contact] {
    // Row 2 of the contact grid neither records a cell nor opens the editor on a click.
    if (contact && g->row() == 2) return;
    // With nothing recorded, a click on row 4, column 3 records (4, 3); a second click there finds
    // the match and opens the editor with 32, the code of the space key. A click on another cell
    // in between records that one instead.
    if (g->row() == link->editRow() && g->col() == link->editCol())
      link->open(32);
    else
      link->setEditCell(g->row(), g->col());
  };
  connect(g, &FlexGrid::Click, this, click);
  // No cell has the position (-1, -1), so after the grid gets the focus the first click can just
  // record.
  connect(g, &FlexGrid::GotFocus, this, [link] { link->setEditCell(-1, -1); });
  // Code 9 is Tab and shift 1 is the Shift key alone.
  connect(g, &FlexGrid::KeyDown, this, [backTab](int& code, int shift) { *backTab = code == 9 && shift == 1; });
  connect(g, &FlexGrid::KeyPress, this, [g, link, backTab, click, contact](int& key) {
    const int row = g->row(), col = g->col(), lastCol = g->cols() - 1, lastRow = g->rows() - 1;
    // While several columns are selected, a key first reduces the selection to the current column
    // and does nothing else; the next key acts.
    if (g->colSel() != col) {
      g->setColSel(col);
      return;
    }
    // Shift+Tab steps left as far as column 1: (4, 3) goes to (4, 2). In the contact grid it can
    // then move up a row, but not above row 3. The return keeps the key from reaching the Tab
    // branch or the editor.
    if (*backTab) {
      if (col >= 2) {
        g->setCol(col - 1);
      } else if (contact && row > 3) {
        g->setRow(row - 1);
        g->setCol(1);
      }
      return;
    }
    // Tab steps right, and from the last column to column 0 of the next row. In the last cell it
    // stays put. Either way it returns, so that Tab is not taken as the first character of an
    // entry.
    if (key == 9) {
      if (col < lastCol) {
        g->setCol(col + 1);
      } else if (row < lastRow) {
        g->setRow(row + 1);
        g->setCol(0);
      }
      return;
    }
    // With several rows selected, Enter acts like a click on the current cell: it records the
    // cell, or opens the editor if it was already recorded.
    if (key == 13 && g->rowSel() != row) {
      click();
      return;
    }
    // Any other key, including Enter on a single row, goes to the editor as its opening key.
    link->open(key);
  });
  // Sets Enter to 0 by reference, so the text box does not act on it as a character.
  connect(box, &plat::qt::TextBox::KeyPress, this, [](int& key) {
    if (key == 13) key = 0;
  });
  return link;
}

// The member has the same name as the free function and hides it, so the namespace must be spelled
// out; without it the name would refer to the member. The free function changes the copy and
// showResidueGrid() puts it on screen.
void frmContact::AssignGridMap() {
  skedit10::AssignGridMap(residueGrid());
  showResidueGrid();
}

void frmContact::AssignGridFunction() {
  skedit10::AssignGridFunction(residueGrid());
  showResidueGrid();
}

// Returns a reference, so callers both test and assign the layout of the shown scenario: 3 is the
// residue indices, 4 the degradation functions. The clamp keeps the index inside the array when
// ShownScenario is out of range; 0 has a slot of its own.
int& frmContact::shownLayout() {
  const int shown = std::clamp(st_.Screen.ShownScenario, 0, agx::kMaxResidueScenarios);
  return st_.Screen.ShownResidueLayout[static_cast<std::size_t>(shown)];
}

void frmContact::optFunction_Click() {
  // The guard is set while cmdNewSched_Click() selects this option from code, where no question
  // may appear. A layout that is already 4 needs no switch, which also ends the click raised when
  // a refused optMap_Click() puts this option back.
  if (NewScenarioGuard != 0 || shownLayout() == 4) return;
  if (!AskSwitchToDegradation(ui_, st_.Session)) {
    // The user declined, so the option goes back. The layout number is still unchanged here; at 3,
    // optMap_Click() returns on its first test and does not ask in turn.
    optMap->setValue(true);
    return;
  }
  shownLayout() = 4;
  SwitchToDegradation(residueGrid());
  showResidueGrid();
}

// The mirror of optFunction_Click(). A refusal selects optFunction again while the layout is still
// unchanged, so with layout 4 that handler returns at once.
void frmContact::optMap_Click() {
  if (shownLayout() == 3) return;
  if (!AskSwitchToIndices(ui_, st_.Session)) {
    optFunction->setValue(true);
    return;
  }
  shownLayout() = 3;
  SwitchToIndices(residueGrid());
  showResidueGrid();
}

// Goes back to one table for all days: contact set 0, no weekend button and the first table in the
// grid.
void frmContact::optContactWeek_Click() {
  cmdContactWeekend->hide();
  lblWeekend->setText("All Days of Week");
  st_.Screen.ShownContactSet = 0;
  const int route = st_.Session.CurrentRoute;
  // The split is cleared, and the change reported, only if it was set. Choosing this option on a
  // route without a split therefore does not mark the scenario as changed. The range test comes
  // first because the route indexes the array.
  if (route >= 1 && route <= agx::kRouteCount && st_.Scenario.Routes[route].WeekendSplit != 0) {
    st_.Scenario.Routes[route].WeekendSplit = 0;
    st_.Session.scenarioChanged();
  }
  SetContactGrid(st_, *this, 1);
}

// Changes the button and the caption but not the grid: the texts on screen stay and now stand for
// the weekdays. The other table comes in through cmdContactWeekend_Click().
void frmContact::optContactWeekend_Click() {
  cmdContactWeekend->setText("Show Weekends");
  cmdContactWeekend->show();
  lblWeekend->setText("Week Days Only");
}

// Swaps the weekday and weekend tables. The one on screen is checked and stored first; if it is
// refused, it stays with its caption so that it can be corrected.
void frmContact::cmdContactWeekend_Click() {
  // Taken before the table is read and stored, so the choice below rests on what was on screen at
  // the click. Contact set 1 means weekends: from there table 1 and "Week Days Only" follow,
  // otherwise table 2 and "Weekends Only".
  const bool weekendsShown = st_.Screen.ShownContactSet == 1;
  int err = 0;
  readcontactschedule(err);
  if (err != 0) return;
  lblWeekend->setText(weekendsShown ? "Week Days Only" : "Weekends Only");
  SetContactGrid(st_, *this, weekendsShown ? 1 : 2);
}

// Empties both assignment grids but keeps their layouts. The residue grid is cleared according to
// the option selected, so that option must still match the layout on screen.
void frmContact::clearpointerschedules() {
  ClearContactGridCells(contactGrid());
  showContactGrid();
  ClearResidueGridCells(residueGrid(), optFunction->value());
  showResidueGrid();
}

// The check works on the texts by reference and may change them, so the grid is written again even
// when the table is refused. Nothing is stored here.
ContactTableCheck frmContact::checkContactTable() {
  GridLayout& g = contactGrid();
  ContactTableCheck k = CheckContactTable(g.cells, st_, st_.Screen.ShownContactSet);
  showContactGrid();
  return k;
}

// Sets errorFlag to 1 on a refusal and leaves it alone on success, so the caller must pass in 0.
// The table is committed only after the whole check has passed.
void frmContact::readcontactschedule(int& errorFlag) {
  const ContactTableCheck k = checkContactTable();
  if (k.refusal) {
    showRefusal(k.refusal, grdConPtr);
    errorFlag = 1;
    return;
  }
  CommitContactTable(st_, k);
}

// Takes the user to what was refused. The stand-by notice goes first, so callers that put it up
// need not remove it on this path.
void frmContact::showRefusal(const ScreenRefusal& r, QWidget* focus) {
  if (host_) host_->hideStandBy();
  r.show(ui_);
  // A text box fails the cast and just gets the focus. For a grid the cell is selected only when
  // both row and column are 0 or more; negative values leave the current cell.
  if (auto* g = qobject_cast<FlexGrid*>(focus); g && r.row >= 0 && r.col >= 0) {
    g->setRow(r.row);
    g->setCol(r.col);
  }
  focus->setFocus();
}

// The two frames of a type share one row and take turns. Hidden boxes keep their ticks and still
// count, since snapshot() reads every box by its index.
void frmContact::cmdSA110_Click() {
  fraSA1120->hide();
  FraSA110->show();
}

void frmContact::cmdpa110_Click() {
  fraPA1120->hide();
  fraPA110->show();
}

// Toggles the card of distribution codes. The card resets DistTypeShown itself when it is closed
// in another way, so the next press opens it again.
void frmContact::cmdShowDistContact_Click() {
  if (DistTypeShown != 1) {
    frmDistType& card = distType.get();
    // The card is built with a more general title, so this window sets its own each time.
    card.setWindowTitle("Distribution Types for Contact and Residue Function Libraries");
    card.showForm();
    DistTypeShown = 1;
  } else {
    distType.hide();
    DistTypeShown = 0;
  }
}

void frmContact::cmdCancel_Click() {
  if (!AskRouteScreenCancel(ui_)) return;
  dropAndLeave();
}

// Leaves without a question and without storing the shown texts; whoever calls it must already
// have asked. A visible percent window is closed first, as it was opened from this one and keeps
// it disabled.
void frmContact::dropAndLeave() {
  if (frmHtM* h = htm.ifLoaded(); h && h->isVisible()) h->dropAndLeave();
  if (host_) host_->showStandBy("Please stand by while form is cleared.");
  clearScreen();
  hide();
  if (host_) {
    host_->showMain();
    host_->hideStandBy();
  }
  ui_.yield();
}

// Checks and stores the scenario on screen, then marks the route as included and leaves. Other
// scenarios need no check here, because each was stored when the user moved away from it.
void frmContact::cmdExit_Click() {
  const int route = st_.Session.CurrentRoute;
  if (host_) host_->showStandBy("Please stand by while form is scanned and checked.");
  // The title serves as a progress message during the check. It is restored before the error test,
  // so a refused screen has its proper title back too.
  const QString caption = windowTitle();
  setWindowTitle("Stand by while data are checked.");
  const int err = readschedules();
  setWindowTitle(caption);
  // Returns with the stand-by notice already gone: readschedules() reports a refusal through
  // showRefusal(), which hides it.
  if (err != 0) return;
  if (route >= 1 && route <= agx::kRouteCount) {
    st_.Scenario.Routes[route].ResidueScenarioCount = st_.Screen.ScenarioCount;
    st_.Scenario.RouteIncluded[route] = 1;
    st_.Session.scenarioChanged();
    if (host_) host_->setRouteMark(route, " X");
  }
  // Must follow readschedules(), since clearing empties the grids from which the contact and
  // residue assignments are read.
  clearScreen();
  if (host_) host_->hideStandBy();
  hide();
  if (host_) host_->showMain();
}

// Takes the route out of the scenario after a question. An invalid route returns before its name
// is looked up, and any answer but Yes leaves everything as it was.
void frmContact::cmdDeleteRoute_Click() {
  const int route = st_.Session.CurrentRoute;
  if (route < 1 || route > agx::kRouteCount) return;
  if (ui_.msg("Are you sure you want to delete this route (" + st_.Session.RouteNames[route] + ")?", "Warning",
              plat::Buttons::YesNo, plat::Icon::Question) != plat::Answer::Yes)
    return;
  st_.Scenario.RouteIncluded[route] = 0;
  if (host_) {
    host_->setRouteMark(route, "");
    host_->showStandBy("Please stand by while form is cleared.");
  }
  clearScreen();
  ClearRouteForDelete(st_, route);
  hide();
  if (host_) {
    host_->showMain();
    host_->hideStandBy();
  }
  ui_.yield();
}

// Unloads any earlier instance so that the factory runs again and picks up the population ticks as
// they are now; a kept window would show the old ones.
void frmContact::cmdHtM_Click() {
  htm.unload();
  plat::qt::showOwnedDisabling(htm.get(), *this);
}

// The percent window is asked first when it is open, and its refusal settles the matter without a
// second question. True means that both agreed to drop their changes.
bool frmContact::confirmLeave(plat::Ui& ui) {
  if (frmHtM* h = htm.ifLoaded(); h && h->isVisible() && !h->confirmLeave(ui)) return false;
  return AskRouteScreenCancel(ui);
}

void frmContact::Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) {
  // Other ways of unloading pass without a question and are not cancelled.
  if (mode != plat::qt::UnloadMode::CloseBox) return;
  // The close box is Cancel Changes: the screen is only hidden, with its question.
  cancel = 1;
  cmdCancel_Click();
}

// ---------------------------------------------------------------- residue scenarios

void frmContact::showScenarioCaption(const std::string& text, const std::string& of) {
  lblSched2->setText(toQ(text + of + plat::strForm(st_.Screen.ScenarioCount)));
}

// Changes to the scenario picked in the list. The scenario on screen has to pass its check and be
// stored first; otherwise the list goes back to it.
void frmContact::cmbSchedule_Click() {
  // Set while code moves the list itself, so that this does not count as a choice by the user.
  if (settingChooser_) return;
  // The list counts from 0 and scenarios from 1, so index 2 is scenario 3. With nothing selected
  // the index is -1, n becomes 0 and the click is ignored.
  const int n = cmbSchedule->listIndex() + 1;
  if (n < 1) return;
  if (n != st_.Screen.ShownScenario) {
    if (readschedules() != 0) {
      grdResPtr->setVisible(true);
      grdResPtr->setFocus();
      // Puts the list back on the scenario still shown: if 2 is shown and the change to 3 is
      // refused, index 1 is selected again.
      settingChooser_ = true;
      cmbSchedule->setListIndex(st_.Screen.ShownScenario - 1);
      settingChooser_ = false;
      showScenarioCaption(fromQ(cmbSchedule->text()), " of");
      return;
    }
    // Moved on only after readschedules() has succeeded, because that method stores under
    // ShownScenario; set earlier, the old texts would go to the new scenario. The successful read
    // also emptied ticks and residue grid, which setupschedule() fills for n.
    st_.Screen.ShownScenario = n;
    if (host_) host_->setupschedule(n);
  }
  showScenarioCaption("Scenario #" + std::to_string(n), " of");
  grdResPtr->setVisible(true);
}

// Adds a scenario after the one on screen has been stored. If that is refused, no scenario is
// added and the residue grid gets the focus.
void frmContact::cmdNewSched_Click() {
  if (!AddResidueScenarioAllowed(st_, ui_)) return;
  if (readschedules() != 0) {
    grdResPtr->setVisible(true);
    grdResPtr->setFocus();
    return;
  }
  // The count is raised first and becomes the new number: with 2 scenarios the new one is 3, and
  // it is shown at once.
  const int n = ++st_.Screen.ScenarioCount;
  st_.Screen.ShownScenario = n;
  cmbSchedule->addItem(toQ("Scenario #" + std::to_string(n)));
  settingChooser_ = true;
  cmbSchedule->setListIndex(cmbSchedule->count() - 1);
  settingChooser_ = false;
  showScenarioCaption(fromQ(cmbSchedule->text()), " of ");
  // Selecting the option raises its click handler, which would ask about switching layouts. The
  // guard makes it return, so the layout number it would have set is set here by hand.
  NewScenarioGuard = 1;
  optFunction->setValue(true);
  NewScenarioGuard = 0;
  shownLayout() = 4;
  ResetNewResidueScenario(st_, n);
  AssignGridFunction();
  txtApplicatorIndex->setText("");
}

// A refused value brings the focus back to the box, so the user stays there until it is accepted.
void frmContact::txtMaxResPersist_LostFocus() {
  if (!CheckPersistenceBox(fromQ(txtMaxResPersist->text()), ui_)) txtMaxResPersist->setFocus();
}

void frmContact::ClearScenarioAssignments() { rules_.uncheckAll(); }

// Gathers all that the scenario check needs, so that the check works without widgets. Reading the
// grids ends an open edit first, so text still in an edit box is part of the snapshot.
ResidueScreenSnapshot frmContact::snapshot() {
  ResidueScreenSnapshot snap;
  snap.normalize = chkNormalize->value() == 1;
  for (int type : {agx::kSA, agx::kPA})
    for (int i = 0; i <= agx::kScheduleSlots; ++i) {
      snap.ticked[type][i] = ticked(type, i);
      snap.enabled[type][i] = boxEnabled(type, i);
    }
  snap.degradation = optFunction->value();
  snap.residue = residueGrid().cells;
  snap.contact = contactGrid().cells;
  snap.persistence = fromQ(txtMaxResPersist->text());
  snap.applicator = fromQ(txtApplicatorIndex->text());
  return snap;
}

// Returns 0 when the scenario was stored and 1 when it was refused. Success also unticks the boxes
// and empties the residue grid, so each caller must then load another scenario, set up a new one
// or clear the screen. After a refusal the ticks stay, and the grids show the texts as the check
// left them.
int frmContact::readschedules() {
  ResidueScreenSnapshot snap = snapshot();
  const ResidueScenarioCheck k = CheckResidueScenario(snap, st_, st_.Screen.ShownScenario, st_.Screen.ShownContactSet);
  // The texts the check emptied, on screen.
  residueTexts_.cells = snap.residue;
  showResidueGrid();
  contactTexts_.cells = snap.contact;
  showContactGrid();
  if (k.refusal) {
    // The residue grid gets the focus unless the check names another place.
    QWidget* focus = grdResPtr;
    if (k.focus == ScreenFocus::ContactGrid) focus = grdConPtr;
    if (k.focus == ScreenFocus::Persistence) focus = txtMaxResPersist;
    if (k.focus == ScreenFocus::Applicator) focus = txtApplicatorIndex;
    showRefusal(k.refusal, focus);
    return 1;
  }
  // Stores from the check's result, not from the widgets, so the ticks and cells may be cleared
  // straight after.
  CommitResidueScenario(st_, st_.Screen.ShownScenario, k);
  rules_.uncheckAll();
  ClearResidueGridCells(residueGrid(), snap.degradation);
  showResidueGrid();
  return 0;
}

// A number without a box counts as not ticked.
bool frmContact::ticked(int type, int box) const {
  auto* b = boxes(type)->at(box);
  return b && b->value() == 1;
}

void frmContact::setTicked(int type, int box, bool on) {
  if (auto* b = boxes(type)->at(box)) b->setValue(on ? 1 : 0);
}

// Borrows Label12 to show a schedule's name on yellow while the right button is down. The label's
// text and colours are saved first; eventFilter() puts them back on the release.
void frmContact::showScheduleName(int type, int box) {
  std::string name;
  if (box == 0) {
    name = type == agx::kSA ? "All Self-Application Schedules" : "All prof-application schedules";
  } else {
    // Trimmed just to find out whether the name is blank; a real name is shown as stored, with its
    // blanks.
    name = plat::trim(st_.Scenario.ScheduleSets[type].Schedules[box].ScheduleName);
    if (name.empty()) name = "Not specified";
    else name = st_.Scenario.ScheduleSets[type].Schedules[box].ScheduleName;
  }
  label12Caption_ = Label12->text();
  label12Palette_ = Label12->palette();
  Label12->setText(toQ(name));
  QPalette p = Label12->palette();
  p.setColor(QPalette::Window, QColor(255, 255, 128));
  Label12->setPalette(p);
}

// Handles the right button on the schedule boxes and passes every other event on.
bool frmContact::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() == Qt::RightButton) {
      for (int type : {agx::kSA, agx::kPA}) {
        // indexOf gives a negative number when the box belongs to the other type, so the loop goes
        // on to that array.
        const int i = boxes(type)->indexOf(watched);
        if (i < 0) continue;
        // The press saves and replaces the label, the release restores it. A null caption means
        // nothing is saved: Qt sends the second press of a double click as a separate event type,
        // not handled here, so its release finds nothing to restore and leaves the label alone.
        if (e->type() == QEvent::MouseButtonPress) {
          showScheduleName(type, i);
        } else if (!label12Caption_.isNull()) {
          Label12->setText(label12Caption_);
          Label12->setPalette(label12Palette_);
          label12Caption_ = QString();
        }
        // The event ends here, so a right click shows the name without reaching the box.
        return true;
      }
    }
  }
  return plat::qt::Form::eventFilter(watched, e);
}

// Looks up the index in the grid's current cell in the matching library grid and shows that entry
// as a card. Cells that hold no such index, depending on kind and residue layout, are passed over
// silently.
void frmContact::showCard(int kind, FlexGrid& grid) {
  const int shown = std::clamp(st_.Screen.ShownScenario, 0, agx::kMaxResidueScenarios);
  const int layout = st_.Screen.ShownResidueLayout[static_cast<std::size_t>(shown)];
  if (!CardCellApplies(kind, layout, grid.row(), grid.col())) return;
  FlexGrid& lib = kind == kContactKind ? *grdContactLib : *grdExposLib;
  // Hands the lookup one library row as six texts in the column order of the headings. It refers
  // to lib by reference, which is fine as long as it is used within this method.
  const LibraryRowCells rows = [&lib](int r) {
    std::array<std::string, 6> cells;
    for (int c = 0; c < 6; ++c) cells[c] = lib.textMatrix(r, c);
    return cells;
  };
  // Row 0 holds the headings, so rows() - 1 is the number of entries; a library grid with headings
  // alone gives 0.
  const DistributionCardResult card = DistributionCard(rows, lib.rows() - 1, kind, grid.text());
  // An index missing from the library gets a message. Any other outcome but Found ends without a
  // card or a word.
  if (card.outcome == DistributionCardResult::Outcome::NotFound) ShowCardNotFound(ui_, kind, card.index);
  if (card.outcome != DistributionCardResult::Outcome::Found) return;
  frmShowDist& f = showDist.get();
  // The card is a window of its own, so the position counts from the screen and not from this
  // window. It depends on which grid was clicked.
  f.move(twips(8000), twips(kind == kContactKind ? 6400 : 3850));
  f.lblShowDist->setText(plat::qt::displayText(card.text));  // may name an RDF or library file
  f.showForm();
}

// ---------------------------------------------------------------- ContactScreenView

QWidget* frmContact::control(ScreenCtl c) const {
  // Maps the names used by the screen logic to widgets. The caption has none, being the window
  // title, and falls to the null default; setText() handles it before coming here.
  switch (c) {
    case ScreenCtl::lblFileName: return lblFileName;
    case ScreenCtl::chkNormalize: return chkNormalize;
    case ScreenCtl::cmdHtM: return cmdHtM;
    case ScreenCtl::optMap: return optMap;
    case ScreenCtl::optFunction: return optFunction;
    case ScreenCtl::optContactWeek: return optContactWeek;
    case ScreenCtl::optContactWeekend: return optContactWeekend;
    case ScreenCtl::lblWeekend: return lblWeekend;
    case ScreenCtl::cmdContactWeekend: return cmdContactWeekend;
    case ScreenCtl::txtMaxResPersist: return txtMaxResPersist;
    case ScreenCtl::txtApplicatorIndex: return txtApplicatorIndex;
    case ScreenCtl::lblApplicatorIndex: return lblApplicatorIndex;
    case ScreenCtl::cmbSchedule: return cmbSchedule;
    default: return nullptr;
  }
}

void frmContact::setText(ScreenCtl c, const std::string& t) {
  if (c == ScreenCtl::Caption) {
    setWindowTitle(toQ(t));
    return;
  }
  plat::qt::setControlText(control(c), t);
}

void frmContact::setValue(ScreenCtl c, bool on) { plat::qt::setControlValue(control(c), on); }

void frmContact::setEnabled(ScreenCtl c, bool on) { plat::qt::setControlEnabled(control(c), on); }

void frmContact::setVisible(ScreenCtl c, bool on) { plat::qt::setControlVisible(control(c), on); }

void frmContact::setBoxEnabled(int type, int box, bool on) {
  if (auto* b = boxes(type)->at(box)) b->setEnabled(on);
}

bool frmContact::boxEnabled(int type, int box) const {
  auto* b = boxes(type)->at(box);
  return b && b->isEnabled();
}

void frmContact::tickBox(int type, int box) {
  if (auto* b = boxes(type)->at(box)) b->setValue(1);
}

// The same as pressing "Show 1-10" in both rows.
void frmContact::showFirstBoxes() {
  cmdSA110_Click();
  cmdpa110_Click();
}

void frmContact::setScenarioItems(const std::vector<std::string>& items) {
  cmbSchedule->clear();
  for (const std::string& i : items) cmbSchedule->addItem(toQ(i));
}

// Ends an edit in progress in either grid. It runs before each reading of a grid, so that the
// layout copies do not miss what is still in an edit box.
void frmContact::takeOpenEdit() {
  for (plat::qt::CellEditorLink* link : {conLink, resLink}) link->takeOpenEdit();
}

void frmContact::hideEvent(QHideEvent* e) {
  // The screen put away (not minimised): no box stays open over a cell for its next use.
  if (!e->spontaneous()) takeOpenEdit();
  plat::qt::Form::hideEvent(e);
}

// Reads the grid anew on each call into the one member copy and returns a reference to it. Changes
// made through the reference reach the screen only with showContactGrid(); a second call before
// that overwrites them with the old grid texts.
GridLayout& frmContact::contactGrid() {
  takeOpenEdit();
  contactTexts_ = readLayout(*grdConPtr);
  return contactTexts_;
}

// Works like contactGrid(), with the same rule: change the copy, then call showResidueGrid()
// before reading again.
GridLayout& frmContact::residueGrid() {
  takeOpenEdit();
  residueTexts_ = readLayout(*grdResPtr);
  return residueTexts_;
}

// Writes contactTexts_ to the grid and sizes it afterwards, since the widths and the total size
// depend on the columns and rows just applied.
void frmContact::showContactGrid() {
  applyLayout(*grdConPtr, contactTexts_);
  grdConPtr->setColWidth(0, twips(1000));
  for (int c = 0; c < grdConPtr->cols(); ++c) {
    if (c > 0) grdConPtr->setColWidth(c, twips(860));
    grdConPtr->setColAlignment(c, FlexGrid::CenterCenter);
  }
  grdConPtr->widenToFixedTexts();
  grdConPtr->setRowHeight(0, twips(250));
  // The table shows whole: every period, every population and the applicator.
  grdConPtr->setFixedWidth(std::max(twips(5400), grdConPtr->widthShowingAllCols(false)));
  grdConPtr->setFixedHeight(std::max(twips(2500), grdConPtr->heightShowingAllRows()));
}

void frmContact::showResidueGrid() {
  applyLayout(*grdResPtr, residueTexts_);
  // The two layouts are told apart by column count: more than three columns means residue indices,
  // three or fewer the degradation functions.
  const bool indices = residueTexts_.cols() > 3;
  for (int c = 0; c < grdResPtr->cols(); ++c) {
    // The degradation layout gives each column 1350 twips. With indices, column 0 gets 1350,
    // column 1 gets 1000 and the others 800.
    grdResPtr->setColWidth(c, twips(!indices || c == 0 ? 1350 : c == 1 ? 1000 : 800));
    grdResPtr->setColAlignment(c, FlexGrid::CenterCenter);
  }
  grdResPtr->widenToFixedTexts();
  // Its rows show whole, above the scroll bar that serves the columns of the indices; the
  // degradation layout keeps that bar's room too, so that the frames above stay put when the
  // layout changes.
  grdResPtr->setFixedWidth(twips(indices ? 5775 : 4150));
  // The indices layout adds nothing here, while the degradation layout adds the thickness of a
  // horizontal scroll bar as the current style draws it.
  const int barRoom =
      indices ? 0 : grdResPtr->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grdResPtr->horizontalScrollBar());
  grdResPtr->setFixedHeight(std::max(twips(1050), grdResPtr->heightShowingAllRows() + barRoom));
  Label1->setVisible(!indices);
  // Scrolls back to the first index column, so that an earlier scroll position does not carry over
  // to the new contents.
  if (indices) grdResPtr->setLeftCol(1);
}

// Empties ticks, both assignment grids and the library grids. It stores nothing, so a caller that
// wants to keep the data must have run readschedules() before.
void frmContact::clearScreen() {
  ClearScenarioAssignments();
  clearpointerschedules();
  ClearLibraryGrids(st_, 0);
}

// Takes the place of QWidget::show for callers that hold this type, and ties the window to its
// owner. owner_ is dereferenced, so the constructor must have been given one.
void frmContact::show() { plat::qt::showOwned(*this, *owner_); }

}  // namespace skedit10
