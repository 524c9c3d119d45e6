// Run-parameter files through the analysis form: the settings of a form that passed the
// check in Save mode are saved, the form is cleared and disturbed, and the recall brings
// every control back through the form's own handlers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <functional>
#include <map>

#include "platform/qt/qt_text.h"
#include "testing/temp_dir.h"
#include "tolv10/core/runsetup/analysis_types.h"
#include "tolv10/forms/frmAdvWater.h"
#include "tolv10/forms/frmCEC.h"
#include "tolv10/forms/frmDoRu.h"
#include "tolv10/forms/frmStartUp.h"
#include "tolv10/forms/tolv_app.h"
#include "tolv10/tests/agm_testing.h"
#include "tolv10/tests/analysis_window.h"

namespace tolv10 {
namespace {

using plat::UiCall;
using plat::qt::fromQ;

// Every value a person sets on the form and its CEC dialog, by control name, except the
// generator choice and the All Year box (not stored) and the comment (compared apart).
std::map<std::string, std::string> controlsOf(QWidget& form, const std::string& prefix) {
  std::map<std::string, std::string> out;
  for (QWidget* w : form.findChildren<QWidget*>()) {
    const std::string name = fromQ(w->objectName());
    if (name.empty() || name.rfind("optRNG", 0) == 0 || name == "chkSeasonAll") continue;
    std::string value;
    if (auto* c = qobject_cast<plat::qt::CheckBox*>(w))
      value = std::to_string(c->value());
    else if (auto* o = qobject_cast<plat::qt::OptionButton*>(w))
      value = o->value() ? "true" : "false";
    else if (auto* d = qobject_cast<plat::qt::DropDown*>(w))
      value = fromQ(d->text());
    else if (auto* t = qobject_cast<plat::qt::TextBox*>(w))
      value = fromQ(t->text());
    else
      continue;
    std::string key = prefix + name;
    while (out.count(key)) key += "'";  // the region array shares one name
    out[key] = value;
  }
  return out;
}

struct RecallForm : testing::AnalysisWindow {
  std::string residue, agm, dmf, pe1;

  void SetUp() override {
    testing::AnalysisWindow::SetUp();
    if (HasFatalFailure()) return;
    // A residue file holding drinking water, its matching file, a water residue pair.
    const auto record = [](int c) {
      return " " + std::to_string(c) + " \"0101000000\",\"01\", .5  1  1  0 \"N\", \"\"\r\n";
    };
    residue = residueFile("diet.R10", state.support.g_MakeCode + "NH2", record(101) + record(550));
    dmf = work.write("match.DMFN", "");
    pe1 = work.write("w.PE1", "\"src.csv\"\r\n 1961 , 1990 \r\n");
    work.write("w.PE2", std::string(30 * 365 * 4, '\0'));  // every day of the thirty years
    agm = testing::writeScenarioSetForEveryGroup(work.folder());
  }
  void text(plat::qt::TextBox* box, const char* t) { box->setText(t); }
  std::map<std::string, std::string> controls() {
    std::map<std::string, std::string> all = controlsOf(f(), "");
    all.merge(controlsOf(*app.frmCEC, "frmCEC."));
    return all;
  }
  std::string comment() { return fromQ(f().txtComment->toPlainText()); }

  // Fills the form, checks and saves it; clears it and disturbs the boxes the clearing
  // leaves alone and the recall sets; recalls the file.
  void saveThenRecall(const std::function<void(frmDoRu&)>& fill, const std::vector<plat::qt::TextBox*>& disturbed) {
    f().cmdClearForm_Click();
    fill(f());
    int error = 0;
    f().CheckRunParameters(0, 0, CheckMode::Save, 0, error);
    ASSERT_EQ(error, 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
    before = controls();
    beforeComment = comment();
    const std::string path = work.folder() + "run.RP";
    ui.answerFile(path);
    int status = 1;
    f().SaveRunParameterFile(status);
    ASSERT_EQ(status, 0);
    f().cmdClearForm_Click();
    for (auto* b : disturbed) b->setText("99");
    f().optTeens->setValue(true);
    state.run = RunSettings();
    ui.clearCalls();
    ui.answerFile(path);
    f().RecallRunParameterFile(status);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    ASSERT_EQ(ui.calls().size(), 1u) << "the recall's own dialog only";
    EXPECT_EQ(ui.calls()[0].kind, UiCall::Kind::OpenFile);
    const std::map<std::string, std::string> after = controls();
    for (const auto& [name, value] : before) {
      const auto it = after.find(name);
      ASSERT_NE(it, after.end()) << name;
      EXPECT_EQ(it->second, value) << name;
    }
    EXPECT_EQ(comment(), beforeComment + "\n");
  }
  std::map<std::string, std::string> before;
  std::string beforeComment;
};

TEST_F(RecallForm, ADietaryRunWithWaterAndItsMatchingFile) {
  saveThenRecall([this](frmDoRu& d) {
    text(d.txtAnalysis, "dietary, with water");
    d.cmbType->setText(kAnalysisTypeTexts[1]);
    text(d.txtWeek1, "45");
    plat::qt::setControlText(d.txtResFile, residue);
    tickQuietly(d.chkDietary);
    text(d.txtPotency, "0.5");
    d.chkUseSecond->setValue(1);
    d.chkDMF->setValue(1);
    plat::qt::setControlText(d.txtDMF, dmf);
    d.chkDrinkingWaterShared->setValue(1);
    state.run.g_PE1File = pe1;
    state.run.g_PE2File = work.folder() + "w.PE2";
    d.chkAdvancedWater->setValue(1);
    d.optOther->setValue(true);
    text(d.txtOtherYear1, "0");
    text(d.txtOtherYear2, "2");
    d.optNursing->setValue(true);
    d.optMale->setValue(true);
    d.chkRaceWhite->setValue(0);
    d.chkRaceOther->setValue(0);
    d.chkRegion[0]->setValue(0);
    for (int i = 1; i <= 9; ++i) d.chkRegion[i]->setValue(i % 2);
    d.cmbSPD->setText("Disk");
    text(d.txtSPD, "out");
    text(d.txtMOEOral, "5");
    for (auto* b : {d.txtMOEDerm, d.txtMOEInhal}) text(b, "1");
    d.chkSelfCal->setValue(0);
    d.cmbMaxExpOral->setText("0.01");
    text(d.txtNSIMS, "250");
    text(d.txtSeed, "17");
    d.chkbw->setValue(0);
    d.txtComment->setPlainText("first line\nsecond, line");
    d.chkCEC->setValue(1);
    app.frmCEC->txtCECFlName->setText("crit.CEC");
    app.frmCEC->optPctlBounds->setValue(true);
    text(app.frmCEC->txtLowPctl, "95");
    text(app.frmCEC->txtHighPctl, "99.5");
    d.chkDataDump->setValue(1);
    text(d.txtDataDump, "dump.txt");
  }, {f().txtWeek1, f().txtResFile, f().txtDMF, f().txtOtherYear1, f().txtOtherYear2, app.frmCEC->txtLowPctl,
      app.frmCEC->txtHighPctl});
  // The period box of the type, the water dialog loaded and hidden, the working folder.
  EXPECT_TRUE(f().txtWeek1->isVisibleTo(&f()));
  EXPECT_FALSE(f().txtWeek2->isVisibleTo(&f()));
  EXPECT_FALSE(f().txtSlide->isVisibleTo(&f()));
  ASSERT_TRUE(app.frmAdvWater.isLoaded());
  EXPECT_FALSE(app.frmAdvWater->isVisible());
  EXPECT_EQ(app.frmAdvWater->chkPEWaterRes->value(), 1);
  EXPECT_EQ(plat::qt::controlText(app.frmAdvWater->txtPRZMFileName), work.folder() + "w");
  EXPECT_EQ(state.run.g_PE1File, pe1);
  EXPECT_TRUE(f().chkDrinkingWaterShared->isEnabled()) << "the matching-file box's water test ran";
  EXPECT_EQ(plat::qt::controlText(f().lbldefaultdir),
            "Default folder (directory) to read Tolvane files and write reports: " + work.folder() +
                "\nUse 'File | Set Up' from main menu to change default folder.");
  // What was compared held the settings made; the report file comes back as the bare name
  // its box takes.
  for (const char* on : {"chkDMF", "chkDrinkingWaterShared", "chkAdvancedWater", "chkCEC", "chkDataDump"})
    EXPECT_EQ(before.at(on), "1") << on;
  EXPECT_EQ(before.at("optNursing"), "true");
  EXPECT_EQ(before.at("cmbMaxExpOral"), "0.01");
  EXPECT_EQ(before.at("txtSPD"), "out.TXT");
}

TEST_F(RecallForm, AResidentialMaximumRun) {
  saveThenRecall([this](frmDoRu& d) {
    text(d.txtAnalysis, "residential");
    d.cmbType->setText(kAnalysisTypeTexts[8]);
    text(d.txtWeek1, "10");
    text(d.txtWeek2, "5");
    text(d.txtSlide, "4");
    d.chkMaxFile->setValue(1);
    text(d.txtMaxFileName, "peak.MAX");
    plat::qt::setControlText(d.txtAGM, agm);
    tickQuietly(d.chkNonDietary);
    text(d.txtApplicatorAge, "16");
    d.cmbMOE->setText("RfD");
    for (auto* b : {d.txtMOEOral, d.txtMOEDerm, d.txtMOEInhal}) text(b, "0.25");
    d.chkIncludeInhal->setValue(0);
    d.optFemale13_49->setValue(true);
    d.optPregnant->setValue(true);
    d.cmbSPD->setText("Printer");
    d.chkSavePlot->setValue(1);
    text(d.txtPlotFN, "week.PLT");
    d.chkSelfCal->setValue(1);
    d.chkCEC->setValue(1);
    app.frmCEC->txtCECFlName->setText("crit.CEC");
    app.frmCEC->optExpBounds->setValue(true);
    text(app.frmCEC->txtLowPctl, "0.5");
    text(app.frmCEC->txtHighPctl, "2");
    text(d.txtNSIMS, "250");
  }, {f().txtWeek1, f().txtWeek2, f().txtSlide, f().txtApplicatorAge, f().txtAGM, app.frmCEC->txtLowPctl,
      app.frmCEC->txtHighPctl});
  for (auto* b : {f().txtWeek1, f().txtWeek2, f().txtSlide}) EXPECT_TRUE(b->isVisibleTo(&f())) << fromQ(b->objectName());
  // The check list of the recalled form, its pathways read from the form's boxes.
  int error = 0, status = 0;
  ui.answerMessage(plat::Answer::Yes);  // the question on many iterations with a CEC report
  f().CheckRunParameters(0, 0, CheckMode::Check, 0, error);
  ASSERT_EQ(error, 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  f().WriteRunParameterReport(status);
  const std::string list = plat::testing::TempDir::readPath(suite / kRunParameterReportName);
  EXPECT_NE(list.find("\r\nMaximum 5-Day Exposure over 4 combined weeks: starting week 10 (of 52)\r\n"), std::string::npos);
  EXPECT_NE(list.find("\r\nExposure Pathways included in total exposure calcs: Oral Dermal\r\n"), std::string::npos);
  EXPECT_TRUE(f().fraPregnant->isVisibleTo(&f()));
  EXPECT_FALSE(app.frmAdvWater.isLoaded()) << "no water years, no water dialog";
}

TEST_F(RecallForm, AResidentialRunOfOneSeason) {
  saveThenRecall([this](frmDoRu& d) {
    text(d.txtAnalysis, "autumn");
    plat::qt::setControlText(d.txtAGM, agm);
    tickQuietly(d.chkNonDietary);
    text(d.txtApplicatorAge, "18");
    for (auto* b : {d.txtMOEOral, d.txtMOEDerm, d.txtMOEInhal}) text(b, "1");
    d.chkFall->setValue(1);
    d.optAdults50->setValue(true);
    d.optFemale->setValue(true);
  }, {f().txtApplicatorAge, f().txtAGM});
  EXPECT_EQ(f().chkSeasonAll->value(), 0);
  EXPECT_EQ(f().chkFall->value(), 1);
}

// Values no save writes: a type outside the list, a water file name too short for an
// extension, scales of 11000 and more, an age group outside the list.
TEST_F(RecallForm, OddValuesLeaveTheirControlsAsTheClearingSetThem) {
  f().cmdClearForm_Click();
  RunSettings& r = state.run;
  r.g_AnalysisType = 11;
  r.g_NPEYears = 1;
  r.g_PE1File = "a.P";
  r.g_MaxExpDermal = 20000;
  r.g_MaxExpOral = 11000;
  r.g_MaxExpInhal = 0.05f;
  r.g_AgeGroupCode = 0;
  r.g_ToxBasis = "X";
  RecalledItems items;
  state.RecallInProgress = 1;
  f().SetRecalledControls(r, items);
  state.RecallInProgress = 0;
  EXPECT_EQ(fromQ(f().cmbType->text()), kAnalysisTypeTexts[0]);
  for (auto* b : {f().txtWeek1, f().txtWeek2, f().txtSlide}) EXPECT_FALSE(b->isVisibleTo(&f()));
  EXPECT_EQ(fromQ(app.frmAdvWater->txtPRZMFileName->text()), "");
  EXPECT_EQ(fromQ(f().cmbMaxExpDermal->text()), "");
  EXPECT_EQ(fromQ(f().cmbMaxExpOral->text()), "");
  EXPECT_EQ(fromQ(f().cmbMaxExpInhal->text()), "0.1");
  EXPECT_TRUE(f().optInfants->value());
  EXPECT_EQ(fromQ(f().cmbMOE->text()), "NOEL");
  // Years without a water file: no dialog either.
  app.frmAdvWater.unload();
  r.g_PE1File.clear();
  state.RecallInProgress = 1;
  f().SetRecalledControls(r, items);
  state.RecallInProgress = 0;
  EXPECT_EQ(f().chkAdvancedWater->value(), 1);
  EXPECT_TRUE(ui.calls().empty());
}

}  // namespace
}  // namespace tolv10
