// The run driver's reading of the pass file: its failures and the values it derives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "testing/temp_dir.h"
#include "tolv10/core/driver/run_pass_file.h"

namespace {

using plat::Icon;
using tolv10::DriverRunValues;
using tolv10::PassFileData;
using tolv10::RunSettings;

// Baseline that the tests copy and then change one aspect at a time. Several expected values
// depend on it: dietary on with non-dietary off, inhalation and oral at 2 with dermal at 5, and
// only region slots 1 and 3 switched on.
RunSettings settings() {
  RunSettings r;
  r.g_AnalysisName = "driver";
  r.g_IncludeDietary = "Y";
  r.g_IncludeNonDietary = "N";
  r.g_WorkFolder = "/work/";
  r.g_AnalysisType = 8;
  r.g_FirstPeriod = 1;
  r.g_CombinedWeeks = 2;
  r.g_WriteMaxFile = 1;
  r.g_MaxFileName = "top.MAX";
  r.g_NCommentLines = 4;
  // Comment lines are filled from slot 1, so slot 0 keeps its default.
  for (int k = 1; k <= 4; ++k) r.g_CommentLines[static_cast<std::size_t>(k)] = "line " + std::to_string(k);
  r.g_ToxBasis = "N";
  r.g_NoelInhal = r.g_NoelOral = 2;
  r.g_NoelDermal = 5;
  r.g_IncludeInhal = r.g_IncludeOral = 1;
  r.g_CecBoundsMode = 2;
  r.g_CecLowPercentile = 95;
  r.g_CecHighPercentile = 99.9f;
  r.g_Regions = {0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
  return r;
}

// Each test gets a fresh fixture, but within one test `ui`, `data` and `values` carry over from
// one read to the next. Recorded messages therefore have to be cleared before they are counted
// again.
struct Read : ::testing::Test {
  plat::testing::TempFolder dir{"runpass"};
  plat::ScriptedUi ui;
  PassFileData data;
  DriverRunValues values;
  tolv10::UncarriedSettings uncarried;  // handed over with the file
  // Writes the text to the temporary folder and reads it back from there, returning 0 on success
  // and 1 on failure. `populationSize` tells the reader to expect the short variant instead of the
  // full one.
  int read(const std::string& text, bool populationSize = false) {
    return tolv10::ReadRunPassFile(dir.write("doru2.tmp", text), populationSize, uncarried, "-VEZE", ui, data, values);
  }
  std::string full(const RunSettings& r, int cec = 1) { return tolv10::PassFileText(r, tolv10::RunInputs{}, 0, cec); }
};

TEST_F(Read, ADamagedPassFileStopsWithItsMessage) {
  // `from` is replaced by `to` in an otherwise good full file. An empty `text` means that only the
  // fragment "cannot be read" is looked for and the title goes unchecked; the icon is compared in
  // every case.
  struct Case {
    std::string name, from, to;
    bool populationSize;
    std::string text, title;
    Icon icon;
  };
  const std::string f1 = "File 'doru2.tmp' passed to the computational subroutine has been corrupted. Can't continue.";
  // The search strings are anchored so that they hit one place: "TEST" takes its line end along so
  // that it does not match "TEST2", and the CEC mode 2 is found by the 95 on the line after it.
  const std::vector<Case> cases = {
      {"HeaderFull", "TOLVANE PASS", "TOLVANE PAS", false, f1, "Tolvane-VEZE Computational Module", Icon::Critical},
      {"HeaderShort", "TOLVANE PASS", "", true, f1, "Tolvane-VEZE Computational Module", Icon::Critical},
      {"Test", "TEST\r\n", "TEXT\r\n", false,
       "Error reading passfile at TEST. This is a program error. Please inform Halvern Software.",
       "Tolvane-VEZE Analysis", Icon::Critical},
      {"Test2", "TEST2", "TEST3", false,
       "Error reading doru.tmp at TEST2. This is a software error. Please inform Halvern Software.",
       "Tolvane-VEZE Analysis", Icon::Critical},
      {"CecMode", "\r\n 2 \r\n 95 ", "\r\n 3 \r\n 95 ", false, "Error @ 11", "", Icon::None},
      {"Truncated", "TEST2", "", false, "", "", Icon::Critical},
  };
  for (const Case& c : cases) {
    ui.clearCalls();
    RunSettings r = settings();
    std::string text = full(r);
    text = plat::replaceAll(text, c.from, c.to);
    if (c.name == "Truncated") text = text.substr(0, text.find("\"line 3\""));
    EXPECT_EQ(read(text, c.populationSize), 1) << c.name;
    // An assertion rather than an expectation, because the next line indexes the first message.
    ASSERT_EQ(ui.messages().size(), 1u) << c.name;
    const plat::UiCall m = ui.messages()[0];
    if (!c.text.empty()) {
      EXPECT_EQ(m.text, c.text) << c.name;
      EXPECT_EQ(m.title, c.title) << c.name;
    } else {
      EXPECT_NE(m.text.find("cannot be read"), std::string::npos) << m.text;
    }
    EXPECT_EQ(m.icon, c.icon) << c.name;
  }
  // MODIFIED AGM missing.
  ui.clearCalls();
  RunSettings r = settings();
  r.g_NRouteRows = 1;
  EXPECT_EQ(read(plat::replaceAll(full(r), "MODIFIED AGM", "MODIFIED")), 1);
  EXPECT_EQ(ui.lastMessage()->text,
            "Error reading modified AGM file from pass file. This is a programmer's problem, not a user problem. "
            "Please notify programmer. ");
  EXPECT_EQ(ui.lastMessage()->title, "Reading Pass File");
  // No pass file at all: the message names it.
  ui.clearCalls();
  // Calls the reader directly, since `read` would create the file first. The "none" subfolder is
  // not created here, so opening fails.
  const std::string missing = dir / "none/doru2.tmp";
  EXPECT_EQ(tolv10::ReadRunPassFile(missing, false, uncarried, "-VEZE", ui, data, values), 1);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "The pass file " + missing + " cannot be opened. Can't continue.");
  EXPECT_EQ(ui.messages()[0].title, "Tolvane-VEZE Computational Module");
}

TEST_F(Read, TheRunValuesFollowFromTheSettings) {
  RunSettings r = settings();
  r.g_NPEYears = 2;
  r.g_PE1File = "/w/a.PE1";
  r.g_PE2File = "/w/a.PE2";
  r.g_IncludeOral = 0;  // set again: dietary and water without non-dietary exposure
  r.g_DmfFile = "/m/x.DMFN";
  ASSERT_EQ(read(full(r)), 0) << (ui.lastMessage() ? ui.lastMessage()->text : "");
  EXPECT_EQ(data.run.g_CommentLines[2], "line 2");
  EXPECT_EQ(data.run.g_CommentLines[3], "");
  EXPECT_EQ(data.run.g_IncludeOral, 1);
  // Inhalation is on in the settings and oral was switched back on by the reader, which makes two.
  EXPECT_EQ(values.IncludedRouteCount, 2);
  EXPECT_EQ(values.HighestCategory, 6);
  EXPECT_EQ(values.DmfInUse, 1);
  // Inhalation and oral share the value 2, so category 0 gets it too; the dermal 5 does not
  // prevent this, as that route is not included.
  EXPECT_FLOAT_EQ(values.NoelByCategory[0], 2.0f);
  EXPECT_FLOAT_EQ(values.NoelByCategory[1], 2.0f);
  EXPECT_FLOAT_EQ(values.NoelByCategory[6], 2.0f);
  EXPECT_EQ(values.CecBoundsMode, 2);
  // The bounds are percentiles counted from the top: 100 - 95 = 5 and 100 - 99.9 = 0.1. The
  // tolerance absorbs the float rounding of 99.9.
  EXPECT_NEAR(values.CecLow, 5, 1e-5);
  EXPECT_NEAR(values.CecHigh, 0.1, 1e-5);
  EXPECT_NEAR(values.regions.RegionCumulativeShare[1], 0.2373, 1e-4);
  EXPECT_EQ(values.MaxFilePath, "/work/top.MAX");
  // Oral 3 now differs from inhalation 2, so there is no common value and category 0 must fall to
  // 0. As `values` still holds the 2 from the first read, this also shows that the reader resets
  // it.
  r.g_NoelOral = 3;
  r.g_NIterations = 40;
  r.g_Seed = 9;
  r.g_MaxExpOral = 0.5f;
  r.g_MaxExpDermal = 10;
  r.g_MaxExpInhal = 1000;
  ASSERT_EQ(read(full(r)), 0);
  EXPECT_EQ(values.NoelByCategory[0], 0.0f);
  // The run's working values start from the file's.
  EXPECT_EQ(values.NIterations, 40);
  EXPECT_EQ(values.Seed, 9);
  EXPECT_EQ(values.MaxExpOral, 0.5f);
  EXPECT_EQ(values.MaxExpDermal, 10.0f);
  EXPECT_EQ(values.MaxExpInhal, 1000.0f);
}

TEST_F(Read, AMaxFileNameWithAFolderIsKept) {
  // A drive colon, a backslash or a leading slash each mark the name as having its own folder, so
  // "/work/" is not put in front as it is for plain "top.MAX".
  for (const std::string name : {"c:top.MAX", "sub\\top.MAX", "/abs/top.MAX"}) {
    RunSettings r = settings();
    r.g_MaxFileName = name;
    ASSERT_EQ(read(full(r, 0)), 0);
    EXPECT_EQ(values.MaxFilePath, name);
    EXPECT_EQ(values.CecPass, 0);
  }
}

// The settings the file does not carry come with it; the statistical-weights flag is the
// full variant's own, the short one takes it from the hand-over.
TEST_F(Read, TheUncarriedSettingsComeWithTheFile) {
  RunSettings r = settings();
  r.g_UseStatWeights = 1;
  uncarried = tolv10::UncarriedSettingsOf(r);
  uncarried.g_ResidueFileName = "as entered.R10";
  uncarried.g_DrinkingWaterFromDmf = 1;
  uncarried.g_RngType = 2;
  // Set opposite to the 1 in `r`, so the result shows which source won: 1 from the full file, 0
  // from the hand-over with the short one.
  uncarried.g_UseStatWeights = 0;
  for (const bool populationSize : {false, true}) {
    SCOPED_TRACE(populationSize);
    ASSERT_EQ(read(populationSize ? tolv10::ShortPassFileText(r) : full(r), populationSize), 0);
    EXPECT_EQ(data.run.g_ResidueFileName, "as entered.R10");
    EXPECT_EQ(data.run.g_DrinkingWaterFromDmf, 1);
    EXPECT_EQ(data.run.g_RngType, 2);
    EXPECT_EQ(data.run.g_UseStatWeights, populationSize ? 0 : 1);
  }
}

TEST_F(Read, PopulationSizeModeReadsThePopulationOnly) {
  RunSettings r = settings();
  ASSERT_EQ(read(tolv10::ShortPassFileText(r), true), 0);
  EXPECT_EQ(data.run.g_NIterations, 1);
  EXPECT_EQ(values.NIterations, 1);
  // The baseline has 8 here, so the 1 is set by the reader in this mode and not taken from the
  // settings. The region flag below, in contrast, does come through from them.
  EXPECT_EQ(data.run.g_AnalysisType, 1);
  EXPECT_EQ(data.run.g_IncludeNonDietary, "N");
  EXPECT_EQ(data.run.g_Seasons[0], 1);
  EXPECT_EQ(data.run.g_Regions[3], 1);
}

}  // namespace
