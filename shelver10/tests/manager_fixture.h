#pragma once
// The library manager's decisions without widgets: a window that keeps the grid as a
// table of texts and colours and logs what it was asked to do, a host, and a manager over
// a fresh state in a temporary folder.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "shelver10/core/manager.h"

namespace shelver10::testing {

// The window's widgets, as far as the handlers use them.
struct FakeWindow : LibraryWindow {
  ShelverState* s = nullptr;
  ShelverForm* f = nullptr;
  LibraryManager* m = nullptr;
  std::vector<std::string> calls;  // rewrites, positions, clicks, stand-by texts, panel
  bool ended = false;
  // The grid: texts and colours by row, the current and the first visible row.
  std::vector<std::array<std::string, kLibraryGridCols>> cells =
      std::vector<std::array<std::string, kLibraryGridCols>>(library::kMaxRecords + 1);
  std::map<std::pair<int, int>, CellColour> colours;
  int current = 1, top = 1;
  bool panelShown = true;
  // What the entry panel holds, and the answer of the documentation window (nothing:
  // Cancel).
  EntryPanel panel;
  std::optional<std::string> documentationAnswer;
  std::vector<std::pair<std::string, std::string>> documentationShown;  // file name, text

  void refresh() override {}
  void RewriteLibraryGrid(int view) override {
    calls.push_back("rewrite " + std::to_string(view));
    if (!s) return;
    const std::vector<int> rows = layoutLibraryGrid(*s, view);
    cells.assign(rows.size(), {});
    for (std::size_t r = 1; r < rows.size(); ++r) cells[r] = libraryRowCells(*s, rows[r]);
  }
  void clearLibraryGrid(int highest) override { calls.push_back("clear " + std::to_string(highest)); }
  void setGridPosition(int row, int topRow) override {
    calls.push_back("position " + std::to_string(row) + " " + std::to_string(topRow));
    current = row;
    top = topRow;
  }
  void showLibraryGrid() override { calls.push_back("show grid"); }
  // The selection of the current row, as far as the decisions read it.
  void grdLib_Click() override {
    calls.push_back("click");
    if (!s || !f || s->SubsetConfirmPending) return;
    if (f->ReferencesMarked && m) m->removeReferenceMarks(kMarkRefsAfterClick);
    f->SelectedGridRow = current;
    f->HighlightedGridRow = current;
    f->SelectedRecord = current >= 1 && current < gridRows() ? std::atoi(cells[current][0].c_str()) : 0;
    panelShown = true;
    f->RecordChanged = 0;
  }
  void hideEntryPanel(int) override {
    calls.push_back("hide panel");
    panelShown = false;
  }
  void showStandBy(const std::string& text) override { calls.push_back("stand by: " + text); }
  void hideStandBy() override {
    if (ui) messagesWhenStandByHidden.push_back(ui->messages().size());
  }
  // The messages shown by the time each stand-by notice went (when ui is set).
  const plat::ScriptedUi* ui = nullptr;
  std::vector<std::size_t> messagesWhenStandByHidden;
  void focusEnterButton() override { calls.push_back("focus Enter"); }
  void endProgram() override { ended = true; }

  int gridRows() override { return static_cast<int>(cells.size()); }
  void setGridRedraw(bool) override {}
  void setCellColour(int row, int col, CellColour c) override { colours[{row, col}] = c; }
  CellColour colour(int row, int col) const {
    const auto it = colours.find({row, col});
    return it == colours.end() ? CellColour::Default : it->second;
  }
  void setCellText(int row, int col, const std::string& text) override { cells.at(row).at(col) = text; }
  std::string cellText(int row, int col) override { return cells.at(row).at(col); }
  void setCurrentRow(int row) override { current = row; }
  void selectGridRow(int row) override {
    current = row;
    top = topRowShowing(row);
  }
  EntryPanel readEntryPanel() override { return panel; }
  void showEntryOutcome(const EntryOutcome& out) override {
    if (!out.stored || out.gridRow < 1 || out.gridRow >= gridRows()) return;
    for (int c = 1; c < kLibraryGridCols; ++c)
      if (out.cells[c]) cells[out.gridRow][c] = *out.cells[c];
  }
  void hidePanel() override { panelShown = false; }
  void clearCumulativeGrid(int pairs) override { calls.push_back("clear pairs " + std::to_string(pairs)); }
  std::optional<std::string> editDocumentation(const std::string& fileName, const std::string& text) override {
    documentationShown.emplace_back(fileName, text);
    return documentationAnswer;
  }
};

struct FakeHost : LibraryHost {
  std::string folder, programFolder;
  std::vector<std::string> calls;
  std::string& WorkingFolder() override { return folder; }
  std::string ProgramFolder() override { return programFolder; }
  void NotifyHostOfLibrary() override { calls.push_back("notify"); }
  void RestorePreviousLibrary() override { calls.push_back("restore"); }
  void ReturnFromLibraryManager() override { calls.push_back("return"); }
  void LibraryNameCancelled() override { calls.push_back("cancelled"); }
  void LibraryWritten() override { calls.push_back("written"); }
  void LibrarySavedAs(const std::string& path) override { calls.push_back("saved as " + path); }
};

struct Manager {
  // The commands return to the start folder after their dialogs: the test's folder goes
  // back afterwards.
  std::string cwd = plat::currentFolder();
  plat::testing::TempDir dir{"shelver"};
  ShelverState s;
  ShelverForm f;
  plat::ScriptedUi ui;
  FakeWindow w;
  LibraryManager m{s, f, ui, w};
  explicit Manager(ManagerProfile p = standAloneProfile(), LibraryHost* host = nullptr) : s(std::move(p), host) {
    LaunchMain(s, dir.path(), ui);
    m.Form_Load();
    w.s = &s;
    w.f = &f;
    w.m = &m;
    w.ui = &ui;
  }
  ~Manager() { plat::setCurrentFolder(cwd); }
  std::string path(const std::string& name) const { return dir / name; }
  // The file dialogs shown since the last clearCalls.
  std::vector<plat::UiCall> dialogs() const {
    std::vector<plat::UiCall> out;
    for (const plat::UiCall& c : ui.calls())
      if (c.kind == plat::UiCall::Kind::OpenFile || c.kind == plat::UiCall::Kind::SaveFile) out.push_back(c);
    return out;
  }
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> out;
    for (const plat::UiCall& c : ui.messages()) out.push_back(c.text);
    return out;
  }
  void newMaster(const std::string& name) {
    ui.answerFile(path(name));
    m.mnuNew_Click();
  }
  // An open library in memory (master, named LIB.MCN in the folder) with records of type
  // 0 at these numbers, shown in the full view.
  void openWith(std::initializer_list<int> records) {
    s.lib.recreate();
    for (int i : records) {
      s.lib.Records[i].RecordType = 0;
      s.lib.Records[i].RecordParam[1] = static_cast<float>(i);
      s.lib.Records[i].RecordDescription = "record " + std::to_string(i);
      s.lib.HighestRecord = std::max(s.lib.HighestRecord, i);
    }
    s.lib.FileName = path("LIB.MCN");
    s.lib.FileType = library::kMasterFile;
    s.LibraryOpen = 1;
    s.LibrarySaved = 1;
    s.StartFolder = dir.path();
    w.RewriteLibraryGrid(kFullView);
    w.calls.clear();
  }
  // A record of a type with its three parameters.
  void put(int i, int type, float p1, float p2 = 0, float p3 = 0) {
    s.lib.Records[i].RecordType = type;
    s.lib.Records[i].RecordParam = {0, p1, p2, p3};
    if (s.lib.Records[i].RecordDescription.empty()) s.lib.Records[i].RecordDescription = "record " + std::to_string(i);
    s.lib.HighestRecord = std::max(s.lib.HighestRecord, i);
  }
  // Record n selected as a grid click selects it, the panel holding it.
  void select(int n) {
    w.setGridPosition(s.RecordGridRow[n], 1);
    w.grdLib_Click();
    const library::LibraryRecord& r = s.lib.Records[n];
    w.panel = EntryPanel{};
    if (r.inUse()) w.panel.cmbDistType = s.DistributionTypeNames[r.RecordType];
    for (int k = 1; k <= 3; ++k)
      (k == 1 ? w.panel.txtParam1 : k == 2 ? w.panel.txtParam2 : w.panel.txtParam3) =
          r.RecordParam[k] != 0 || k == 1 ? plat::plainForm(r.RecordParam[k]) : "";
    w.panel.txtDocSF = r.RecordDescription;
    w.calls.clear();
  }
};

}  // namespace shelver10::testing
