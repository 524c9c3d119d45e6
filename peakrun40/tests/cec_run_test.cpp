// CEC runs from the pass file to the report: the work files and the report in both of
// its forms against golden files, the sizing stops, and "Redo Last CEC".
#include "peakrun40/tests/cec_test_support.h"
#include "testing/stray_bytes.h"

namespace peakrun40 {
namespace {

using namespace testing;

const plat::ClockReading kClock{2024, 5, 6, 7, 8, 9, 0};

// Runs spec in both report forms; the work files of the text form and the comma-delimited
// report against golden files named prefix_<file>; then the test's own checks.
template <typename Folder>
void expectGoldenRuns(const RunSpec& spec, CecSettings c, const std::string& prefix,
                      std::initializer_list<const char*> files, const std::function<void(Folder&)>& check) {
  plat::FixedClock clock(kClock);
  for (int excel : {0, 1}) {
    SCOPED_TRACE(excel ? "comma-delimited" : "text");
    Folder f;
    f.writeIntake(cecSurvey());
    c.excel = excel;
    f.writeCecRun(spec, c);
    ASSERT_EQ(f.runCec(), 0) << (f.ui.lastMessage() ? f.ui.lastMessage()->text : "");
    if (excel == 0) {
      for (const char* name : files) expectCecGolden(prefix + "_" + name, f.work(name));
    } else {
      expectCecGolden(prefix + "_csv_cec4.tmp", f.work("cec4.tmp"));
    }
    check(f);
  }
}

// A deterministic run, bounds by exposure amounts; a population without records; a
// population name with a comma.
TEST(CecRun, AmountsGoldenFiles) {
  CecSettings c;
  c.low = 0.001f;
  expectGoldenRuns<CecFolder>(cecSpec(), c, "cec_amounts", {"cec1.tmp", "cec2.tmp", "expos.tmp", "cec3.tmp", "cec4.tmp"},
                              [](CecFolder& f) {
    EXPECT_EQ(f.dir.read("run.cec"), f.dir.read("cec4.tmp"));
    EXPECT_NE(f.ui.lastMessage()->text.find("CEC file saved as file run.cec\r\n"), std::string::npos);
    EXPECT_EQ(f.state.RepeatCecVisible, 1);
    const std::string report4 = f.dir.read("cec4.tmp");
    const std::string rule(80, '=');
    EXPECT_NE(report4.find(rule + "\r\nCustom demographics 2: Toddlers\r\nNo CEC records for this population\r\n"
                                  "\r\n\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(report4.find(rule + "\r\nCustom demographics 1: Adults, 13 and over\r\nLow exposure amount"),
              std::string::npos);
  });
}

// A Monte Carlo run with percentile bounds: repeated exposures (NX above 1), the record
// with 45 food lines, a population without records.
RunSpec monteCarloSpec() {
  RunSpec spec = cecSpec();
  spec.monteCarlo = true;
  spec.iterations = 20;
  spec.seed = 7;
  spec.rdl = {{1, 6, 0, 0, 0, {0.5f, 1.0f, 1.5f, 2.0f}, 0, 0, 0}, {2, 5, 1.0f, 0.5f, 0}};
  spec.residues = {{1, 2.0f, {{1, 1.0f}}, 1.0f, 0.5f},
                   {2, 1.0f, {{2, 1.0f}}, 1, 1, {{110, 0.5f, {{2, 1.0f}}, 1, 1}, {220, 1.0f, {{1, 1.0f}}, 1.5f, 2}}},
                   {3, 1.5f}};
  return spec;
}

CecSettings percentileSettings() {
  CecSettings c;
  c.basis = 0;
  c.low = 50;
  c.high = 100;
  c.maxRecords = 30;
  return c;
}

TEST(CecRun, PercentilesGoldenFiles) {
  expectGoldenRuns<CecFolder>(monteCarloSpec(), percentileSettings(), "cec_percentiles",
                              {"cec1.tmp", "cec2.tmp", "expos.tmp", "cec3.tmp", "cec4.tmp"}, [](CecFolder& f) {
    const std::string records = f.dir.read("cec1.tmp");
    // Repeats of one exposure value are one record.
    EXPECT_TRUE(std::regex_search(records, std::regex(",   (?: [2-9]|[1-9][0-9])\r\n"))) << "no record with NX above 1";
    // The day with 45 food entries keeps more than 40 food lines.
    EXPECT_TRUE(std::regex_search(records, std::regex("45Y,   60,   4[1-9],"))) << "no record with over 40 food lines";
  });
}

// A cumulative run over two chemicals: every food line is split, and the chemical parts
// add up to the food line's contribution.
struct CumulativeFolder : CecFolder {
  CumulativeFolder() {
    dir.write("a.rdf", "NCHEMICALS=2\r\nCHEMICAL(1)=Chem A, technical\r\nCHEMICAL(2)=Chem B\r\n1.0, 0.6, 0.4\r\n"
                       "2.0, 2.0, 0\r\n' a comment line\r\n0.5, 0.1, 0.4\r\n");
    dir.write("b.rdf", "NCHEMICALS=1\r\nCHEMICAL(1)=Chem B\r\n0.8, 0.8\r\n1.6 1.6 ' blank-separated\r\n");
    // The open residue file's list and its RDF files as the launch left them read.
    state.CumulativeCec = 1;
    DistributionList& list = state.Res.List;
    list.reset();
    list.HighestIndex = 2;
    list.RdlType[1] = list.RdlType[2] = 6;
    list.RdlRdfFile[1] = "a.rdf";
    list.RdlRdfFile[2] = "b.rdf";
    RdfStatistics& rdf = state.Rdf;
    rdf.reset(2);
    rdf.RdfValueCount = {0, 3, 2};
    rdf.RdfHeaderLineCount = {0, 3, 2};
    rdf.RdfChemicalCount = {0, 2, 1};
    rdf.RdfChemicalPosition[1][1] = 1;
    rdf.RdfChemicalPosition[1][2] = 2;
    rdf.RdfChemicalPosition[2][2] = 1;
    rdf.CumulativeChemicalCount = 2;
    rdf.CumulativeChemicalNames[1] = "Chem A, technical";
    rdf.CumulativeChemicalNames[2] = "Chem B";
    state.RdfsRead = 1;
    state.CumulativeRdfs = 1;
  }
  static RunSpec spec() {
    RunSpec s = cecSpec();
    s.monteCarlo = true;
    s.iterations = 6;
    s.seed = 11;
    s.rdl = {{1, 6, 0, 0, 0, {1.0f, 2.0f, 0.5f}}, {2, 6, 0, 0, 0, {0.8f, 1.6f}}};
    s.residues = {{1, 2.0f, {{1, 1.0f}}, 1.0f, 0.5f},
                  {2, 1.0f, {{2, 1.0f}}, 1, 1, {{110, 0.5f, {{2, 1.0f}}, 1, 1}, {220, 1.0f, {{2, 1.0f}}, 1.5f, 2}}},
                  {3, 1.5f, {{2, 1.0f}}}};
    return s;
  }
};

TEST(CecRun, CumulativeTwoChemicalsGoldenFiles) {
  CecSettings c;
  c.low = 0.001f;
  expectGoldenRuns<CumulativeFolder>(CumulativeFolder::spec(), c, "cec_cumulative",
                                     {"cec1.tmp", "cec2.tmp", "expos.tmp", "cec3.tmp", "cumul.tmp", "cec4.tmp"},
                                     [](CumulativeFolder& f) {
    EXPECT_EQ(f.dir.read("cec3b.tmp"), f.dir.read("cec3.tmp"));
    // cumul.tmp holds the rows of the last RDF read: b.rdf, Chem B in slot 2.
    const std::string rows = f.dir.read("cumul.tmp");
    ASSERT_EQ(rows.size(), 2u * 160u);
    float slot[2];
    std::memcpy(slot, rows.data() + 160 + 0, 8);
    EXPECT_EQ(slot[0], 0.0f);
    EXPECT_EQ(slot[1], 1.6f);

    // Every food line of cec3.tmp is split; its chemical parts add up to it.
    const std::vector<std::string> lines = plat::splitLines(f.dir.read("cec3.tmp"));
    int split = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      std::istringstream items(lines[i]);
      std::vector<double> v;
      for (double x; items >> x;) v.push_back(x);
      if (v.size() != 10 || v[8] >= 0) continue;
      ++split;
      double parts = 0;
      for (int k = 1; k <= -v[8]; ++k) {
        std::istringstream chem(lines[i + k]);
        double number = 0, residue = 0, part = 0;
        chem >> number >> residue >> part;
        parts += part;
      }
      EXPECT_NEAR(parts, v[6], 1e-5 * v[6]) << lines[i];
    }
    EXPECT_GT(split, 0);
    const std::string report4 = f.dir.read("cec4.tmp");
    EXPECT_NE(report4.find("Chem A, technica"), std::string::npos);
  });
}

// A work file of the cumulative steps that cannot be written (a folder stands at its
// name) stops the run with a message naming the file and why.
TEST(CecRun, ACumulativeWorkFileThatCannotBeWrittenSaysWhy) {
  plat::FixedClock clock(kClock);
  for (const char* name : {"cumul.tmp", "cec3.tmp"}) {
    SCOPED_TRACE(name);
    CumulativeFolder f;
    f.writeIntake(cecSurvey());
    CecSettings c;
    c.low = 0.001f;
    f.writeCecRun(CumulativeFolder::spec(), c);
    std::filesystem::create_directory(f.dir.file(name));
    EXPECT_NE(f.runCec(), 0);
    ASSERT_NE(f.ui.lastMessage(), nullptr);
    const std::string text = f.ui.lastMessage()->text;
    EXPECT_NE(text.find("the CEC work file " + std::string(name)), std::string::npos) << text;
    EXPECT_NE(text.find(". Can't continue.\r\n" + f.dir.file(name) + " is a folder."), std::string::npos) << text;
  }
}

// Redo Last CEC reports the run that left the work files: its commodity names, chemicals
// and RDF files stay its own after the window has opened another residue file.
TEST(CecRedo, ReportsTheRunAfterAnotherResidueFileIsOpened) {
  plat::FixedClock clock(kClock);
  CumulativeFolder f;
  f.writeIntake(cecSurvey());
  CecSettings c;
  c.low = 0.001f;
  f.writeCecRun(CumulativeFolder::spec(), c);
  ASSERT_EQ(f.runCec(), 0) << (f.ui.lastMessage() ? f.ui.lastMessage()->text : "");
  f.writeRedo(c);
  ASSERT_EQ(f.redo(), 0);
  const std::string redone = f.dir.read("cec4.tmp");
  ASSERT_NE(redone.find("Chem A, technica"), std::string::npos);

  // Another residue file opened: no RDF files read, another list and other names.
  f.state.Res = ResidueHeader();
  f.state.Res.List.reset();
  f.state.Rdf.reset(0);
  f.state.RdfsRead = 0;
  f.state.CumulativeRdfs = 0;
  f.writeRedo(c);
  ASSERT_EQ(f.redo(), 0);
  EXPECT_EQ(f.dir.read("cec4.tmp"), redone);
}

// Held residues keep the value row they were drawn from: the person with 45 entries of
// one food form gets one draw per iteration, and every one of its food lines is split.
TEST(CecRun, CumulativeRunWithHeldResiduesSplitsEveryFoodLine) {
  plat::FixedClock clock(kClock);
  CumulativeFolder f;
  f.state.HoldResidueConstant = 1;
  f.writeIntake(cecSurvey());
  CecSettings c;
  c.low = 0.001f;
  f.writeCecRun(CumulativeFolder::spec(), c);
  ASSERT_EQ(f.runCec(), 0) << (f.ui.lastMessage() ? f.ui.lastMessage()->text : "");
  // The food lines of a record of that day: one residue and one value row throughout.
  const std::vector<std::string> lines = plat::splitLines(f.dir.read("cec1.tmp"));
  int records = 0;
  for (size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i].find("45Y,") == std::string::npos) continue;
    ++records;
    size_t k = i + 2;
    for (; k < lines.size() && !lines[k].empty(); ++k) EXPECT_EQ(lines[k], lines[i + 2]);
    EXPECT_EQ(k - (i + 2), 45u);
  }
  EXPECT_GT(records, 0);
}

// A cumulative CEC run with held residues writes the same work files, record file and
// reports whatever threads the engine is given (its passes keep the order of the records).
TEST(CecRun, CumulativeRunIsTheSameForAnyNumberOfThreads) {
  plat::FixedClock clock(kClock);
  CecSettings c;
  c.low = 0.001f;
  const char* const files[] = {"acute.tmp", "plot.tmp", "cec1.tmp", "cec2.tmp", "expos.tmp", "cec3.tmp", "cumul.tmp",
                               "cec4.tmp"};
  std::vector<std::string> first;
  for (int threads : {1, 2, 8}) {
    SCOPED_TRACE(threads);
    CumulativeFolder f;
    f.state.HoldResidueConstant = 1;
    f.writeIntake(cecSurvey());
    f.writeCecRun(CumulativeFolder::spec(), c);
    ASSERT_EQ(f.run({nullptr, nullptr, nullptr, threads}), 0) << (f.ui.lastMessage() ? f.ui.lastMessage()->text : "");
    std::vector<std::string> contents;
    for (const char* name : files) contents.push_back(f.work(name));
    if (first.empty())
      first = contents;
    else
      EXPECT_EQ(contents, first);
  }
}

// Records whose food lines all fall below the minimum contribution carry no food line to
// split: the chemical disaggregation of the interval says so.
TEST(CecRun, CumulativeIntervalWithoutReportedFoodsHasNoChemicalShares) {
  plat::FixedClock clock(kClock);
  CumulativeFolder f;
  f.writeIntake(cecSurvey());
  CecSettings c;
  c.low = 0.001f;
  c.minContribution = 100.5f;
  f.writeCecRun(CumulativeFolder::spec(), c);
  ASSERT_EQ(f.runCec(), 0) << (f.ui.lastMessage() ? f.ui.lastMessage()->text : "");
  const std::string report = f.dir.read("cec4.tmp");
  EXPECT_NE(report.find("Chemical Disaggregation: No exposure.\r\n\r\n\r\nNumber of printed records"), std::string::npos)
      << report;
  EXPECT_EQ(report.find("Chemical Disaggregation: Percent of total exposure"), std::string::npos);
}

// A food line whose residue no cumulative RDF supplied ends the run with its message.
TEST(CecRun, UnsplitFoodLineTakesTheFailureExit) {
  CumulativeFolder f;
  f.state.Res.List.RdlRdfFile[2] = "missing.rdf";
  f.writeIntake(cecSurvey());
  CecSettings c;
  c.low = 0.001f;
  f.writeCecRun(CumulativeFolder::spec(), c);
  EXPECT_EQ(f.runCec(), 1);
  ASSERT_NE(f.ui.lastMessage(), nullptr);
  EXPECT_EQ(f.ui.lastMessage()->text,
            "Error in RDF file assignment. Please provide this file to Quarlen Sciences for diagnosis");
  EXPECT_EQ(f.ui.lastMessage()->title, "Acute error");
  EXPECT_EQ(f.state.RepeatCecVisible, 0);
}

// The checks of the record writer and of the chemical split end the run with their
// messages: a food line not counted in NF (a residue drawn as 0 with a minimum
// contribution of 0), a food-form code outside 100 to 999 in a cumulative run.
TEST(CecRun, DataChecksTakeTheFailureExit) {
  {
    CecFolder f;
    std::vector<Header> survey = cecSurvey();
    f.writeIntake(survey);
    RunSpec spec = monteCarloSpec();
    spec.rdl[0] = {1, 6, 0, 0, 0, {1.0f}, 0, 9};  // mostly zeros
    CecSettings c;
    c.minContribution = 0;
    c.low = 0.001f;
    f.writeCecRun(spec, c);
    EXPECT_EQ(f.runCec(), 1);
    ASSERT_NE(f.ui.lastMessage(), nullptr);
    EXPECT_EQ(f.ui.lastMessage()->title, "Internal error check");
    EXPECT_EQ(f.ui.lastMessage()->text,
              "Fatal error. Please notifiy Halvern Software and send the current residue file");
  }
  {
    CumulativeFolder f;
    Bytes ff;
    for (int k = 1; k <= EngineFolder::kFoodForms; ++k) ff.i16(k == 1 ? 11 : CecFolder::kCodes[k]).f32(1);
    f.dir.write("foodform.dat", ff.b);
    f.writeIntake(cecSurvey());
    RunSpec spec = CumulativeFolder::spec();
    spec.residues[0].foodForms = {{11, 2.0f, {{1, 1.0f}}, 1, 1}};
    CecSettings c;
    c.low = 0.001f;
    f.writeCecRun(spec, c);
    EXPECT_EQ(f.runCec(), 1);
    ASSERT_NE(f.ui.lastMessage(), nullptr);
    EXPECT_EQ(f.ui.lastMessage()->title, "Acute error");
    EXPECT_EQ(f.ui.lastMessage()->text,
              "Error in RAC assignment. Please provide this file to Quarlen Sciences for diagnosis");
  }
}

// The older survey shows household and sample-person numbers from its look-up file; where
// the file does not give them the report shows 0-00 after one warning and goes on.
TEST(CecRun, HouseholdNumbersOfTheOlderSurvey) {
  struct Case {
    const char* name;
    int records;            // records in hhlook.dat
    std::string listed;     // the support list's name of the file
    const char* firstLabel;
    std::string warning;    // "" = none
  };
  const std::string ending = ", so the CEC report shows household and sample person numbers it can't look up as 0-00.";
  // The report lists participant 5 first.
  const Case cases[] = {
      {"every participant", 5, "hhlook.dat", "12341-01", ""},
      {"an empty file", 0, "hhlook.dat", "    0-00",
       "The household look-up file hhlook.dat holds no record for participant 5" + ending},
      {"no file named", 5, "", "    0-00", "DrevSupport.txt names no household look-up file" + ending},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CecFolder f(0);
    Bytes households;
    for (int i = 1; i <= c.records; ++i) households.i32(12340 + i).i16(i == 3 ? 12 : i);
    f.dir.write("hhlook.dat", households.b);
    f.state.SupportDataFile[7] = c.listed;
    f.writeIntake(cecSurvey());
    CecSettings settings;
    settings.low = 0.001f;
    f.writeCecRun(cecSpec(), settings);
    ASSERT_EQ(f.runCec(), 0) << (f.ui.lastMessage() ? f.ui.lastMessage()->text : "");
    const std::string report4 = f.dir.read("cec4.tmp");
    EXPECT_NE(report4.find("  PID   HH-SPNUM  Day Sex"), std::string::npos);
    EXPECT_NE(report4.find("     1  " + std::string(c.firstLabel) + "   1"), std::string::npos) << report4;
    if (c.records == 5 && !c.listed.empty()) {
      EXPECT_NE(report4.find("     3  12343-12   1"), std::string::npos);
    }
    std::vector<std::string> warnings;
    for (const auto& m : f.ui.messages())
      if (m.title == "CEC report") warnings.push_back(m.text);
    EXPECT_EQ(warnings, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
  }
}

// A household look-up file giving one household and sample person twice (a record copied
// over a later one, as a file edited by hand would be) would have the report show one of the
// two record groups under another's numbers, and one with stray bytes before its first record
// or after its last (not a whole number of records) every label read shifted: the CEC run
// stops before its first report and "Redo Last CEC" before it writes one, naming the file and
// the household, the sample person and both records, or the file's length and the record
// length.  Nothing is written.
TEST(CecRun, ADamagedHouseholdLookUpFileStopsTheRunAndItsRedo) {
  Bytes sound, twice;
  for (int i = 1; i <= 5; ++i) sound.i32(12340 + i).i16(i);
  for (int i = 1; i <= 5; ++i) twice.i32(12340 + (i == 4 ? 2 : i)).i16(i == 4 ? 2 : i);
  struct Case {
    std::string name, bytes, refusal;
  };
  std::vector<Case> cases = {
      {"a household given twice", twice.b,
       "File hhlook.dat gives household 12342, sample person 2 twice: at record 2 and again at record 4. A "
       "participant stands once in the household look-up file: the CEC report would show one of the two record "
       "groups under another's household and sample person numbers. Restore the shipped household look-up file. "
       "Can't continue."}};
  for (const plat::testing::StrayBytes& stray : plat::testing::kStrayBytes) {
    const std::string damaged = plat::testing::WithStrayBytes(sound.b, stray);
    cases.push_back({stray.name, damaged,
                     "The household look-up file hhlook.dat is damaged: it is " + std::to_string(damaged.size()) +
                         " bytes long, not a whole number of records of 6 bytes. Can't continue."});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CecFolder f(0);
    f.dir.write("hhlook.dat", sound.b);
    f.writeIntake(cecSurvey());
    CecSettings settings;
    settings.low = 0.001f;
    f.writeCecRun(cecSpec(), settings);
    ASSERT_EQ(f.runCec(), 0) << (f.ui.lastMessage() ? f.ui.lastMessage()->text : "");
    const std::string report = f.dir.read("cec4.tmp");
    f.dir.write("hhlook.dat", c.bytes);

    f.writeRedo(settings);
    f.ui.clearCalls();
    f.redo();
    ASSERT_EQ(f.ui.messages().size(), 1u);
    EXPECT_EQ(f.ui.messages()[0].text, c.refusal);
    EXPECT_EQ(f.ui.messages()[0].title, "CEC report");
    EXPECT_EQ(f.dir.read("cec4.tmp"), report);

    f.dir.remove("cec4.tmp");
    f.dir.remove("acute.tmp");
    f.writeCecRun(cecSpec(), settings);
    f.ui.clearCalls();
    const plat::testing::FolderContents before = plat::testing::ReadFolderContents(f.dir.path());
    EXPECT_EQ(f.runCec(), 1);
    ASSERT_EQ(f.ui.messages().size(), 1u);
    EXPECT_EQ(f.ui.messages()[0].text, c.refusal);
    EXPECT_EQ(f.ui.messages()[0].title, "CEC report");
    EXPECT_FALSE(f.dir.exists("acute.tmp"));
    EXPECT_FALSE(f.dir.exists("cec4.tmp"));
    EXPECT_EQ(plat::testing::ChangedFiles(before, plat::testing::ReadFolderContents(f.dir.path())), "");

    // A run without the CEC report does not read the file.
    RunSpec plain = cecSpec();
    f.writeRun(plain);
    f.ui.clearCalls();
    EXPECT_EQ(f.runCec(), 0) << (f.ui.lastMessage() ? f.ui.lastMessage()->text : "");
    EXPECT_TRUE(f.dir.exists("acute.tmp"));
  }
}

// The header of cec1.tmp follows the run's settings.
TEST(CecRun, RecordFileHeader) {
  plat::FixedClock clock(kClock);
  struct Case {
    bool monteCarlo, eatingOccasion, builtin;
    int16_t limit;
    std::string reportName;
    std::vector<std::string> present, absent;
  } cases[] = {
      {true, false, false, 250, "",
       {"MC Iterations = 1000  Seed = 9  RNG = Mersenne Twister\r\n", "CEC records generated for first 250 iterations.\r\n",
        "Daily totals for food and foodform consumption used.\r\n"},
       {"Acute report = "}},
      {true, true, true, 5000, "c:\\res\\run.ac10",
       {"RNG = Builtin\r\n", "Food and foodform consumption evaluated by eating occasion.\r\n",
        "Acute report = c:\\res\\run.ac10\r\n"},
       {"CEC records generated"}},
      {false, false, false, 5000, "", {"Exposures divided by body weight\r\n\r\nSubpopulations:\r\n9999\r\n"}, {"MC Iterations", "CEC records generated"}},
  };
  for (const Case& c : cases) {
    CecFolder f;
    AcuteEngineRun run(f.state, f.ui, {});
    AcuteRunSettings& s = run.settings();
    s.MonteCarlo = c.monteCarlo;
    s.Iterations = c.monteCarlo ? 1000 : 1;
    s.Seed = 9;
    s.UseMersenneTwister = !c.builtin;
    s.ByEatingOccasion = c.eatingOccasion;
    s.DivideByBodyWeight = 1;
    s.AcuteReportFile = c.reportName;
    s.CecMinContribution = 5;
    run.CecIterationLimit = c.limit;
    auto steps = MakeAcuteCecSteps();
    steps->WriteCecFileHeader(run);
    steps->EndComputingPass(run);
    const std::string header = f.dir.read("cec1.tmp");
    EXPECT_EQ(header.rfind(" 0 \r\n\r\nDREV-VEZE Acute Critical Exposure Contribution Analysis (Ver. 4.0.2, RACFF-07)\r\n"
                           "NHANES 2003-2008\r\n",
                           0),
              0u);
    EXPECT_NE(header.find("Minimum exposure contribution = 5%\r\n"), std::string::npos);
    EXPECT_NE(header.find("9999\r\n\r\nTotal Number of CEC records =  0 \r\n"), std::string::npos);
    for (const std::string& t : c.present) EXPECT_NE(header.find(t), std::string::npos) << t;
    for (const std::string& t : c.absent) EXPECT_EQ(header.find(t), std::string::npos) << t;
  }
}

// The two stops after the sizing pass leave the run with failed 0 and no report.
TEST(CecRun, SizingStops) {
  {
    // Every person-day in the amount window: 12 person-days x 530 sizing iterations give
    // an estimate of 60,000 records for 5000 iterations (10 person-days give 50,000, which
    // is not over the limit).
    CecFolder f;
    std::vector<Header> survey = cecSurvey();
    survey.push_back(survey[0]);
    survey.back().id = 5011;
    f.writeIntake(survey);
    RunSpec spec = monteCarloSpec();
    spec.iterations = 5000;
    CecSettings c;
    c.low = 0;
    f.writeCecRun(spec, c);
    EXPECT_EQ(f.runCec(), 0);
    ASSERT_EQ(f.ui.messages().size(), 1u);
    EXPECT_EQ(f.ui.messages()[0].title, "Too many CEC records");
    EXPECT_EQ(f.ui.messages()[0].text.rfind("Based on the preliminary exposure analysis", 0), 0u);
    EXPECT_FALSE(f.dir.exists("cec1.tmp"));
  }
  {
    // Percentiles 0 to 100 over 5 persons (10 person-days an iteration): a limit of 4000
    // records for 5000 iterations; Cancel ends the run.
    CecFolder f;
    f.writeIntake(cecSurvey());
    RunSpec spec = monteCarloSpec();
    spec.iterations = 5000;
    CecSettings c = percentileSettings();
    c.low = 0;
    c.suppress = 0;
    f.writeCecRun(spec, c);
    f.ui.answerMessage(plat::Answer::Cancel);
    EXPECT_EQ(f.runCec(), 0);
    ASSERT_EQ(f.ui.messages().size(), 1u);
    EXPECT_EQ(f.ui.messages()[0].title, "CEC file generator");
    EXPECT_EQ(f.ui.messages()[0].text, "CEC records will be generated only for the first 4000 iterations in the MCA");
    EXPECT_EQ(f.ui.messages()[0].buttons, plat::Buttons::OKCancel);
    EXPECT_FALSE(f.dir.exists("cec1.tmp"));
    EXPECT_EQ(f.state.RunCompleted, 0);
  }
}

// Redo with narrower percentiles rewrites the report and the user's copy from the work
// files; it is refused when expos.tmp is gone or the work files belong to another run.
TEST(CecRedo, NarrowedBoundsRewriteTheReport) {
  plat::FixedClock clock(kClock);
  CecFolder f;
  f.writeIntake(cecSurvey());
  f.writeCecRun(monteCarloSpec(), percentileSettings());
  ASSERT_EQ(f.runCec(), 0);
  const std::string first = f.dir.read("cec4.tmp");
  const std::string records = f.dir.read("cec2.tmp");

  CecSettings c = percentileSettings();
  c.low = 75;
  c.high = 99;
  c.fileName = f.dir.file("redo.cec");
  f.writeRedo(c);
  f.ui.clearCalls();
  EXPECT_EQ(f.redo(), 0);
  ASSERT_NE(f.ui.lastMessage(), nullptr);
  EXPECT_EQ(f.ui.lastMessage()->title, "CEC Regeneration");
  EXPECT_EQ(f.ui.lastMessage()->text, "CEC Regenerated and saved as " + c.fileName);
  const std::string redone = f.dir.read("cec4.tmp");
  EXPECT_NE(redone, first);
  EXPECT_EQ(f.dir.read("redo.cec"), redone);
  EXPECT_EQ(f.dir.read("cec2.tmp"), records);  // the records of the run stay
  EXPECT_NE(redone.find("Low percentile for CEC records: 75"), std::string::npos);
  EXPECT_NE(redone.find("High percentile for CEC records: 99"), std::string::npos);
  expectCecGolden("cec_redo_cec4.tmp", f.work("cec4.tmp"));

  // Bounds reaching below the collection window warn for that population.
  c.low = 10;
  f.writeRedo(c);
  f.ui.clearCalls();
  EXPECT_EQ(f.redo(), 0);
  bool warned = false;
  for (const auto& m : f.ui.messages()) warned = warned || m.title.rfind("CEC analysis for ", 0) == 0;
  EXPECT_TRUE(warned);

  // expos.tmp deleted.
  std::filesystem::rename(f.dir.file("expos.tmp"), f.dir.file("expos.keep"));
  f.writeRedo(c);
  f.ui.clearCalls();
  EXPECT_EQ(f.redo(), 0);
  ASSERT_EQ(f.ui.messages().size(), 1u);
  EXPECT_EQ(f.ui.messages()[0].title, "Repeat CEC");
  EXPECT_EQ(f.ui.messages()[0].text, "Can't repeat CEC analysis; file 'expos.tmp' has been deleted since last run.");
  std::filesystem::rename(f.dir.file("expos.keep"), f.dir.file("expos.tmp"));

  // A later run without CEC: the work files are no longer the last run's.
  RunSpec plain = cecSpec();
  f.writeRun(plain);
  ASSERT_EQ(f.runCec(), 0);
  EXPECT_EQ(f.state.RepeatCecVisible, 0);
  const std::string before = f.dir.read("cec4.tmp");
  f.writeRedo(c);
  f.ui.clearCalls();
  EXPECT_EQ(f.redo(), 0);
  ASSERT_EQ(f.ui.messages().size(), 1u);
  EXPECT_EQ(f.ui.messages()[0].title, "Repeat CEC");
  EXPECT_NE(f.ui.messages()[0].text.find("do not belong to the last CEC analysis"), std::string::npos);
  EXPECT_EQ(f.dir.read("cec4.tmp"), before);
}

// A copy to the user's name that cannot be made is reported, and no "saved as" follows.
TEST(CecRun, FailedCopyIsReported) {
  CecFolder f;
  f.writeIntake(cecSurvey());
  CecSettings c;
  c.low = 0.001f;
  c.fileName = f.dir.file("no such folder/run.cec");
  f.writeCecRun(cecSpec(), c);
  ASSERT_EQ(f.runCec(), 0);
  const auto messages = f.ui.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "The CEC report could not be saved as " + c.fileName +
                                  ". It stays in the file cec4.tmp.\r\nThe folder " + f.dir.file("no such folder") +
                                  " does not exist.");
  EXPECT_EQ(messages[1].text.find("CEC file saved as"), std::string::npos);
  EXPECT_TRUE(f.dir.exists("cec4.tmp"));
}

}  // namespace
}  // namespace peakrun40
