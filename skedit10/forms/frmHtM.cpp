/*
 * Lays out one row per population, with a percent box and a contact library index box, and leaves
 * all judging of the entries to checks_, which reaches the boxes back through text, setText and
 * setFocus. A box is checked when it loses the focus or on Enter, and the whole window once more
 * when Ok/Exit asks checks_ to store. Both ways out by button set leaving_ before unloading, so
 * that Form_QueryUnload puts its question just for the frame's close box.
 */
#include "skedit10/forms/frmHtM.h"

#include <QGridLayout>

#include "platform/qt/controls.h"
#include "platform/qt/form_builder.h"
#include "platform/qt/qt_text.h"

namespace skedit10 {

using namespace plat::qt::builders;
using plat::qt::fromQ;
using plat::qt::toQ;

// checks_ is handed this view before any box exists: txtHTMPerc and txtHTMIndex are assigned
// further down, so nothing may call back into text, setText or setFocus until they are filled.
frmHtM::frmHtM(EditorState& st, plat::Ui& ui, const std::array<bool, agx::kPopulationCount>& ticked, QWidget* parent)
    : plat::qt::Form(parent), ui_(ui), checks_(st, ui, *this) {
  setObjectName("frmHtM");
  // Qt::Window gives the form a frame of its own even though it has a parent.
  setWindowFlags(Qt::Window);
  setWindowTitle("Hand-to-Mouth Residue Transfer as Percent ");
  auto* l = new QGridLayout(this);
  auto* heading =
      makeLabel("Label2", "Oral residue transfer resulting from Hand-to-Mouth Contact as a percent of Dermal Contact", this);
  heading->setWordWrap(true);
  l->addWidget(heading, 0, 0, 1, 5);
  addRow(l, 1,
         {makeLabel("lblPopTitle", "Population:", this), makeLabel("Label1", "Percent* (0-100)", this), nullptr, nullptr,
          makeLabel("Label3", "Contact Library Index**", this)});
  lblHTMPop = new plat::qt::ControlArray<plat::qt::Label>(this);
  txtHTMPerc = new plat::qt::ControlArray<plat::qt::TextBox>(this);
  txtHTMIndex = new plat::qt::ControlArray<plat::qt::TextBox>(this);
  static const char* const names[] = {"Infants < 1 yr", "Children 1-3", "Children 4-6",
                                      "Children 7-12",  "Teens <18",    "Adults"};
  // Population i stands on layout row i + 2, so 0 to 5 take rows 2 to 7. The notes and buttons
  // have fixed rows 8 to 10 and names has six entries, so a change of kPopulationCount means
  // moving those rows and extending the list.
  for (int i = 0; i < agx::kPopulationCount; ++i) {
    auto* name = makeLabel(QString("lblHTMPop%1").arg(i), names[i], this);
    auto* perc = makeTextBox(QString("txtHTMPerc%1").arg(i), this);
    auto* index = makeTextBox(QString("txtHTMIndex%1").arg(i), this);
    lblHTMPop->add(i, name);
    txtHTMPerc->add(i, perc);
    txtHTMIndex->add(i, index);
    l->addWidget(name, i + 2, 0);
    l->addWidget(perc, i + 2, 1);
    if (i == 1 || i == 4) l->addWidget(makeLabel("lblOr", "OR", this), i + 2, 2);
    l->addWidget(index, i + 2, 4);
    // An unticked population keeps its row, only disabled, so the box numbers still match the
    // population numbers.
    for (QWidget* w : std::initializer_list<QWidget*>{name, perc, index}) w->setEnabled(ticked[static_cast<std::size_t>(i)]);
  }
  // Tab runs down the percent column first, then down the index column. The pairs are linked in
  // that same order because each setTabOrder call builds on the chain left by the one before.
  for (int i = 1; i < agx::kPopulationCount; ++i) setTabOrder(txtHTMPerc->at(i - 1), txtHTMPerc->at(i));
  setTabOrder(txtHTMPerc->at(5), txtHTMIndex->at(0));
  for (int i = 1; i < agx::kPopulationCount; ++i) setTabOrder(txtHTMIndex->at(i - 1), txtHTMIndex->at(i));
  auto* note1 = makeLabel("lblInstructions",
                          "* Enter the residue transfer from Hand to Mouth contact as a percent of dermal pickup (0-100)",
                          this);
  auto* note2 = makeLabel("lblIndex",
                          "**Enter a distribution index from the Contact Library to the right for a special contact "
                          "distribution which yields hand-to-mouth residue transfer as a percent (0-100) of dermal "
                          "pickup.",
                          this);
  for (auto* n : {note1, note2}) n->setWordWrap(true);
  l->addWidget(note1, 8, 0, 1, 5);
  l->addWidget(note2, 9, 0, 1, 5);
  cmdClose = makeButton("cmdClose", "Ok/E&xit", this);
  cmdCancel = makeButton("cmdCancel", "&Cancel/Exit", this);
  l->addWidget(cmdClose, 10, 1);
  l->addWidget(cmdCancel, 10, 4);

  connect(txtHTMIndex, &plat::qt::ControlArrayBase::LostFocus, this, [this](int i) { checks_.indexBox(i); });
  connect(txtHTMPerc, &plat::qt::ControlArrayBase::LostFocus, this, [this](int i) { checks_.percentBox(i); });
  // Enter checks the box without leaving it; the loss of focus that follows later checks the same
  // box again.
  connect(txtHTMIndex, &plat::qt::ControlArrayBase::KeyPress, this, [this](int i, int& key) {
    if (key == 13) checks_.indexBox(i);
  });
  connect(txtHTMPerc, &plat::qt::ControlArrayBase::KeyPress, this, [this](int i, int& key) {
    if (key == 13) checks_.percentBox(i);
  });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  // Comes last, when both box arrays are complete and can be reached through the view.
  checks_.fill(ticked);
}

void frmHtM::cmdClose_Click() {
  // A refused store keeps the window open with its entries, and leaving_ stays false so the close
  // box still asks.
  if (!checks_.store()) return;
  leaving_ = true;
  unload();
}

void frmHtM::cmdCancel_Click() {
  if (!AskHandToMouthCancel(ui_)) return;
  dropAndLeave();
}

// Asks nothing itself: the caller must have had a Yes already, from cmdCancel_Click's question or
// from confirmLeave.
void frmHtM::dropAndLeave() {
  leaving_ = true;
  unload();
}

void frmHtM::Form_QueryUnload(int& cancel, plat::qt::UnloadMode mode) {
  // The frame's close box is Cancel/Exit, with its question.
  if (leaving_ || mode != plat::qt::UnloadMode::CloseBox) return;
  // A No sets cancel and the window stays; a Yes lets the unload go on, with nothing stored.
  if (!AskHandToMouthCancel(ui_)) cancel = 1;
}

// A row without a box reads as empty text, and setText and setFocus pass over it.
std::string frmHtM::text(bool index, int row) const {
  auto* b = (index ? txtHTMIndex : txtHTMPerc)->at(row);
  return b ? fromQ(b->text()) : std::string();
}

void frmHtM::setText(bool index, int row, const std::string& t) {
  if (auto* b = (index ? txtHTMIndex : txtHTMPerc)->at(row)) b->setText(toQ(t));
}

void frmHtM::setFocus(bool index, int row) {
  if (auto* b = (index ? txtHTMIndex : txtHTMPerc)->at(row)) b->setFocus();
}

}  // namespace skedit10
