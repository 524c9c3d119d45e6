#pragma once
// The acute main window started in a generated suite folder, with a scripted Ui and a
// modal host that answers the output chooser (a test that shows other modal forms installs
// its own ScriptedModalHost over it).
#include <QApplication>
#include <QPlainTextEdit>
#include <memory>

#include "common/forms/frmSPD.h"
#include "peakrun40/forms/frmAcute.h"
#include "peakrun40/tests/window_test_support.h"
#include "platform/core/records.h"
#include "platform/qt/form.h"
#include "platform/qt/qt_text.h"

namespace acutewin {

// The scripted Ui, with a hook on the engine's and the readers' yields.
class TestUi : public plat::ScriptedUi {
 public:
  void yield() override {
    if (onYield) onYield();
  }
  std::function<void()> onYield;
};

// The engine the window runs: the real one, or a stand-in a test sets.
class StandInEngine : public peakrun40::AcuteEngine {
 public:
  std::function<void(int16_t redo, int16_t& failed)> standIn;
  void Compute(peakrun40::AcuteRunState& state, plat::Ui& ui, int16_t redo, int16_t& failed,
               const peakrun40::AcuteEngineServices& services) override {
    if (standIn)
      standIn(redo, failed);
    else
      peakrun40::DefaultAcuteEngine().Compute(state, ui, redo, failed, services);
  }
};

struct AcuteWindow {
  SuiteFolder suite;
  peakrun40::AcuteRunState s;
  TestUi ui;
  StandInEngine engine;
  plat::qt::ScriptedModalHost modal;
  plat::qt::ScopedModalHost modalScope{modal};
  std::unique_ptr<peakrun40::frmAcute> w;
  int ended = 0;
  // Answers every output chooser (nothing: the chooser closes by its frame).
  std::function<void(common::frmSPD&)> chooser;
  std::string chooserCaption;

  explicit AcuteWindow(int databaseType = 2, bool load = true) : suite(databaseType) {
    EXPECT_TRUE(suite.ok);
    s.ProgramFolder = suite.dir.path();
    w = std::make_unique<peakrun40::frmAcute>(s, ui, engine);
    QObject::connect(w.get(), &peakrun40::frmAcute::programEnded, [this] { ++ended; });
    modal.alwaysForm<common::frmSPD>([this](common::frmSPD& spd) {
      chooserCaption = plat::qt::fromQ(spd.windowTitle());
      if (chooser) chooser(spd);
    });
    if (load) {
      EXPECT_TRUE(w->Form_Load());
    }
  }
  ~AcuteWindow() { w.reset(); }

  static bool shown(const QWidget* c) { return !c->isHidden(); }

  // Commodities of the generated master that are in use (index = record number).
  std::vector<int> commodities(size_t n) const {
    plat::RecordFile master;
    master.open(suite.dir / "racmast.dat", s.ConsumptionDatabase == 0 ? 60 : 62);
    std::vector<int> out;
    plat::RecordBuffer r;
    for (long i = 1; i <= master.count() && out.size() < n; ++i) {
      master.read(i, r);
      if (r.i16(0) == i && (i < 531 || i > 556)) out.push_back(static_cast<int>(i));
    }
    return out;
  }
  // A residue file in the residue folder with `count` commodities at 1 ppm.
  std::string residueFile(const std::string& name, ResidueFileSpec spec = {}, size_t count = 3) const {
    if (spec.commodities.empty())
      for (int c : commodities(count)) spec.add(c, 1.0f);
    spec.tag = (s.ConsumptionDatabase == 0 ? std::string("VEZE") : s.RacFFVersion) +
               (spec.tag.find("MC") != std::string::npos ? (s.ConsumptionDatabase == 0 ? "MC1" : "MCNH2")
                                                          : (s.ConsumptionDatabase == 0 ? "1" : "NH2"));
    return suite.dir.write("residues/" + name, spec.text());
  }
  // File > Open Residue File with the dialog answering path.
  bool open(const std::string& path) {
    ui.answerFile(path);
    w->mnuOpenRes_Click();
    return s.ResidueFileOpen == 1;
  }
  void writeSpec() const { suite.dir.write("AcutSpec.txt", " 1  1  1 \r\n 0 \r\n 1  3  6 \r\n"); }
};

}  // namespace acutewin
