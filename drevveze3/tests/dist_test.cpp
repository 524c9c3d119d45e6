// Compute Dist of the older build: the RDF reader with the older profile's messages (and
// DrevVEZE40's beside them), the reader's edge cases, the checks of a list row, the
// tables and their report, and the list window's destinations with the editor window of
// the database.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/core/rdf_reader.h"
#include "drevveze3/core/profile.h"
#include "drevveze3/tests/grid_fixture.h"
#include "drevveze40/core/profile.h"
#include "drevveze40/core/rdl_dist.h"
#include "drevveze40/forms/frmPrintOption.h"
#include "drevveze40/forms/frmRDL.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/textio.h"
#include "platform/qt/flexgrid.h"
#include "testing/golden.h"
#include "testing/temp_dir.h"

namespace {

using drevveze40::DistOptions;
using drevveze40::DistOutcome;
using plat::Icon;
using Folder = plat::testing::TempFolder;

// Built on the first call and kept for the whole run, so the reference stays valid however long a
// caller holds it. The dist part is copied out of the profile made for database 0.
const DistOptions& olderOptions() {
  static const DistOptions o = drevveze3::drev3Profile(0).dist;
  return o;
}
// Used only to run the message cases a second time, under DrevVEZE40's wording.
const DistOptions& currentOptions() {
  static const DistOptions o = drevveze40::drev40Profile().dist;
  return o;
}

// The progress display as the reader drives it; cancel is asked for in the given pass
// (0: never).  Its clock moves two seconds a reading, so every data line is a check.
struct ScriptedProgress : rdf::Progress {
  int cancelInPass = 0;
  // The number the reader last reported through passStarted. It stays 0 until the first pass
  // begins.
  int pass = 0;
  double clock = 0;
  // Holds begin, end and the notes in the order they came. Passes and cancel checks are left out,
  // so a test can compare the whole list with a short literal.
  std::vector<std::string> events;
  void begin() override { events.push_back("begin"); }
  void passStarted(const std::string&, int p) override { pass = p; }
  // The test for 0 comes first because pass is also 0 before the first pass. Without it the
  // default would ask for a cancel at once.
  bool cancelRequested() override { return cancelInPass != 0 && pass == cancelInPass; }
  double now() override { return clock += 2; }
  void note(const std::string& t) override { events.push_back(t); }
  void end() override { events.push_back("end"); }
};

// Four header lines, then the data.
std::vector<std::string> withHeader(std::vector<std::string> data) {
  std::vector<std::string> lines{"' a", "' b", "' c", "' d"};
  lines.insert(lines.end(), data.begin(), data.end());
  return lines;
}

// One run of the reader over a single file, with a scripted Ui and progress of its own. The
// messages and events found afterwards therefore belong to that run alone.
struct Read {
  plat::ScriptedUi ui;
  ScriptedProgress progress;
  rdf::RdfReadResult r;
  void run(const Folder& f, const std::string& name, const DistOptions& options) {
    rdf::RdfReaderConfig config;
    config.grammar = rdf::drevGrammar();
    // Only the messages come from the options. The grammar is the same for both builds, so a
    // difference between two runs on the same file can only come from the wording table.
    config.messages = options.rdfMessages;
    r = rdf::ReadRDFFiles({name}, f.folder(), config, ui, progress);
  }
};

// ---- the reader's messages ------------------------------------------------------------

struct MessageCase {
  const char* id;
  std::vector<std::string> file;  // empty: no file (M1)
  std::string text;               // %F: the path as opened
  std::string olderTitle, currentTitle;
  // Empty means that the current build shows the same text as the older one. In the table only P2
  // fills it, because there the current message is shorter.
  std::string currentText = "";   // when it differs
  Icon icon = Icon::Information;
};

// Each case runs twice, each time in a fresh folder with a fresh Ui: once with the older messages
// and once with the current ones. Status, text, title and icon must all match, and exactly one
// message may appear.
TEST(OlderRdfReader, MessagesUnderBothProfiles) {
  const std::string scriber = "Scriber", reading = "Reading Residue File";
  const MessageCase cases[] = {
      {"M1", {}, "Error: Can't find the following RDF file(s): X.RDF   Can't continue.", "DREV Acute Module",
       "DREV Acute Module"},
      {"W1", {"caf\xE9 list", "' b", "' c", "' d", "1"},
       "The RDF file %F appears to have word-processing codes in it (codes that cannot be entered from the keyboard). "
       "This RDF file cannot be used. It needs to be saved as a text file using only characters from the keyboard.",
       "Problem reading RDF file", "Problem reading RDF file"},
      {"F1", {"' a", "' b", "1.5", "' d", "1"},
       "It appears that there are residue values located in the first four lines of RDF file %F. The first four lines "
       "are reserved for comments and keywords. You should review this rdf file and remove anything that looks like "
       "residue values from the first four lines (e.g., a single numeric value or two numeric values separated by a "
       "comma).",
       "Compute RDF distribution", "Compute RDF distribution"},
      {"N1", {"' a", "TOTALFREQ = 2", "NCHEMICALS = 2", "' d", "1,1"},
       "Error in file %F: keyword NCHEMICALS can't be used in same RDF file with keywords TOTALLOD or TOTALFREQ. "
       "Can't continue.",
       scriber, reading},
      {"N2", {"' a", "NCHEMICALS 2", "' c", "' d", "1,1"},
       "Error in file %F: keyword NCHEMICALS shown without '= x'  . Can't continue.", scriber, reading},
      {"N3", {"' a", "NCHEMICALS = 41", "' c", "' d", "1,1"},
       "Error in file %F: keyword NCHEMICALS shown with number as 41; Number of chemicals must be between 1 and 40. "
       "Can't continue.",
       scriber, reading},
      {"K1", {"' a", "CHEMICAL(1) = A.RDF", "' c", "' d", "1"},
       "Error in file %F: keyword CHEMICAL(X) used without keyword NCHEMICALS. Can't continue.", scriber, reading},
      {"K2", {"NCHEMICALS = 2", "Chemical(123) = a.rdf", "' c", "' d", "1,1"},
       "Error in file %F keyword shown as CHEMICAL(123) = A.RDF does not have proper index numbering (should be "
       "'CHEMICAL(i) = FILENAME.RDF'). Can't continue.",
       scriber, reading},
      {"K3", {"NCHEMICALS = 2", "CHEMICAL(1) = A.RDF", "CHEMICAL(3) = B.RDF", "' d", "1,1"},
       "Error in file %F keyword shown as CHEMICAL(3) = B.RDF index numbering is out of sequence. Can't continue.",
       scriber, reading},
      {"L1", {"' a", "TOTALLOD = 12", "' c", "' d", "1"}, "Error in RDF file %F: LODRES set to 0.", "Can't continue.",
       "Can't continue."},
      {"D1", withHeader({"1 2"}),
       "In RDF file %F there are comments or some other characters which are not set off with a (') or (DOC).",
       "RDF file error", "RDF file error"},
      {"D2", withHeader({"1", "abc"}),
       "Error in file %F at line  6. There is a non-numeric character where a residue value is expected.",
       "RDF file error", "RDF file error"},
      {"D3", withHeader({"x, 2"}),
       "Error in file %F at line  5. There is a non-numeric character where a frequency-residue pair is expected. "
       "Can't Continue.",
       "RDF file error", "RDF file error"},
      {"D4", withHeader({"0.4, 2"}),
       "Error in RDF file %F at line  5: At least one residue frequency value set to 0.", "Can't continue",
       "Can't continue"},
      {"D5", {"NCHEMICALS = 1", "CHEMICAL(1) = A.RDF", "' c", "' d", "1.5"},
       "Error in file %F at line 5. This file is designated as containing cumulative residue data but can't find "
       "chemical-specific residues on this line .",
       "Can't continue", "Can't continue"},
      {"T1", {"' a", "TOTALNZ = 3", "' c", "' d", "1", "2"},
       "Error in RDF file %F: the number of residues without frequencies (2) does not equal declared value (TOTALNZ = "
       "3)",
       "RDF file error", "RDF file error"},
      {"T2", {"' a", "TOTALFREQ = 2", "' c", "' d", "3, 1"},
       "Error in %F: the number of frequency-residue pairs (1) does not equal declared value (TOTALFREQ = 2)",
       "RDF file error", "RDF file error"},
      {"P2", {"NCHEMICALS = 1", "CHEMICAL(1) = A.RDF", "' c", "' d", "2,2", "abc,1"},
       "Error reading RDF file %F. Please contact Kestrow\\Quarlen and submit this RDF file.", "RDF file error",
       "RDF file error", "Error reading RDF file %F.", Icon::Critical},
  };
  for (const MessageCase& c : cases) {
    for (const bool older : {true, false}) {
      SCOPED_TRACE(std::string(c.id) + (older ? " older" : " current"));
      Folder f("drev3rdf");
      // An empty case writes nothing, so the reader is given a name that does not exist in the
      // folder.
      if (!c.file.empty()) f.writeLines("X.RDF", c.file);
      Read read;
      read.run(f, "X.RDF", older ? olderOptions() : currentOptions());
      const bool missing = c.file.empty();
      // Status 2 is kept for files that were not found. A file that was opened and then refused
      // gives 1.
      EXPECT_EQ(read.r.status, missing ? 2 : 1);
      EXPECT_EQ(read.progress.events.empty(), missing);  // no progress window for missing files
      ASSERT_EQ(read.ui.messages().size(), 1u);
      const plat::UiCall m = read.ui.messages()[0];
      std::string text = !older && !c.currentText.empty() ? c.currentText : c.text;
      // Replaces the first %F only, which is enough as no expected text has more than one. M1 has
      // none and is compared as it stands, with the bare file name.
      if (const auto p = text.find("%F"); p != std::string::npos) text.replace(p, 2, f.file("X.RDF"));
      EXPECT_EQ(m.text, text);
      EXPECT_EQ(m.title, older ? c.olderTitle : c.currentTitle);
      EXPECT_EQ(m.icon, c.icon);
    }
  }
}

// ---- the reader's edge cases under the older profile ----------------------------------

struct EdgeCase {
  const char* name;
  std::vector<std::string> file;
  int status;
  std::vector<float> values;                                  // status 0: in file order
  // Called with the counts of the one file read, and only when the read succeeded. Left null where
  // the values alone settle the case.
  std::function<void(const rdf::FileCounts&)> counts = nullptr;
  int cancelInPass = 0;
};

// The expected values are the expanded list, one entry for each observation. In
// FrequenciesHalvesToEven the frequency 2.5 rounds to 2 and 3.5 rounds to 4, so the pairs 2.5, 1
// and 3.5, 2 give two ones and four twos.
TEST(OlderRdfReader, EdgeCases) {
  const EdgeCase cases[] = {
      {"FreeTextOnLinesOneToFour", {"Apples, sampled 1998", "some notes", "", "more notes", "2.5"}, 0, {2.5f}},
      {"TotalNzWithThreeBlanksBeforeEquals", {"' a", "TOTALNZ   = 5", "' c", "' d", "1", "2"}, 0, {1, 2},
       [](const rdf::FileCounts& c) { EXPECT_EQ(c.singleValueCount, 2); }},
      {"TotalLodAndLodResOnOneLine", {"' a", "TOTALLOD 12 LODRES 0.01", "' c", "' d", "1"}, 0, {1},
       [](const rdf::FileCounts& c) {
         EXPECT_EQ(c.lodCount, 12);
         EXPECT_EQ(c.lodValue, 0.01f);
       }},
      {"TotalLodZeroAlone", {"' a", "TOTALLOD = 0", "' c", "' d", "1"}, 0, {1}},
      // The acute run refuses TOTALLOD in a cumulative file: so does the editor's reader.
      {"TotalLodAfterNChemicals",
       {"NCHEMICALS = 1", "CHEMICAL(1) = A.RDF", "TOTALLOD = 2 LODRES = .1", "TOTALFREQ = 0", "3, 3"}, 1, {}},
      {"PotencyAfterNChemicals", {"' a", "NCHEMICALS = 1", "CHEMICAL(1) = A.RDF", "' d", "POTENCY(1) = 2", "1.5, 1.5"},
       0, {1.5f}},
      {"FrequenciesHalvesToEven", withHeader({"2.5, 1", "3.5, 2"}), 0, {1, 1, 2, 2, 2, 2}},
      {"NegativeFrequency", withHeader({"-2, 1", "5"}), 1, {}},
      {"EmptyFile", {}, 0, {}},
      {"CommentsOnly", {"' a", "DOC b"}, 0, {}},
      {"CancelInTheFirstPass", withHeader({"1", "2"}), 1, {}, nullptr, 1},
      {"CancelInTheSecondPass", withHeader({"1", "2"}), 1, {}, nullptr, 2},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Folder f("drev3rdf");
    f.writeLines("X.RDF", c.file);
    Read read;
    read.progress.cancelInPass = c.cancelInPass;
    read.run(f, "X.RDF", olderOptions());
    EXPECT_EQ(read.r.status, c.status);
    // A cancelled read shares status 1 with a refused file. What tells them apart is that a cancel
    // shows no message.
    if (c.cancelInPass != 0) { EXPECT_TRUE(read.ui.messages().empty()); }
    // After a refusal or a cancel the values and counts are not looked at. The checks below hold
    // for successful reads only.
    if (c.status != 0) continue;
    EXPECT_TRUE(read.ui.messages().empty());
    EXPECT_EQ(read.r.values, c.values);
    if (c.counts) c.counts(read.r.files.at(0));
  }

  // A frequency beyond 16 bits is counted in full.
  Folder f("drev3rdf");
  // 40000 is more than 32767, the largest signed 16-bit number. The pair gives 40000 observations
  // and the single value one more, so both the list and the file's count must reach 40001.
  f.writeLines("BIG.RDF", withHeader({"40000, 3", "1"}));
  Read read;
  read.run(f, "BIG.RDF", olderOptions());
  ASSERT_EQ(read.r.status, 0);
  EXPECT_EQ(read.r.values.size(), 40001u);
  EXPECT_EQ(read.r.files.at(0).listedCount, 40001);
}

// ---- Compute Dist of a list row under the older profile -------------------------------

struct DistRun {
  // Rows and columns are used from 1: column 1 holds the distribution type, and columns 2 to 4
  // hold its parameters or, for type 6, the RDF file name in column 2.
  drevveze40::MemoryGrid grid{501, 6};
  plat::ScriptedUi ui;
  ScriptedProgress progress;
  DistOutcome out;
  // Puts cells[0] in column 1 and so on up to column 4, then computes that row. The folder matters
  // only to type 6, which looks there for its file; the other types can leave it empty.
  void compute(const std::vector<std::string>& cells, const std::string& folder = "", int row = 3) {
    for (int c = 1; c <= 4 && c <= static_cast<int>(cells.size()); ++c) grid.setCell(row, c, cells[c - 1]);
    out = drevveze40::ComputeDistribution(grid, row, folder, ui, progress, olderOptions());
  }
  // Refers into out, so a later compute on the same object changes what it shows.
  const dist::DistTable& table() const { return out.result.table; }
  std::string report() const { return drevveze40::distReportText(out.result, olderOptions()); }
};

// One row that must be refused. The col member is the column the outcome has to point at, and
// focus says whether it also asks for the grid to get the focus.
struct Refusal {
  std::vector<std::string> cells;
  std::string text, title;
  Icon icon;
  int col;
  bool focus;
};

// The table also fixes the order of the type checks. 0.4 and abc both count as type 0 and get the
// constant message, but 6.5 and -0.3 are out of bounds although rounding would give 6 and 0, so
// the range is tested on the number as typed.
TEST(OlderComputeDist, RowsRefusedWithTheirMessages) {
  const std::string kType = "Compute Distribution for specified function", kCell = "Distribution Calculation";
  const std::string constant = "Distribution type '0' generates a constant, not a distribution .";
  const std::string bounds = "Distribution type is out of bounds (0-6 only).";
  const Refusal cases[] = {
      {{"", "1", "2", ""}, "There is no distribution type entered in this row.", kType, Icon::Exclamation, 1, false},
      {{"0", "1", "2", ""}, constant, kType, Icon::Information, 1, false},
      {{"abc", "1", "2", ""}, constant, kType, Icon::Information, 1, false},
      {{"0.4", "1", "2", ""}, constant, kType, Icon::Information, 1, false},
      {{"7", "1", "2", ""}, bounds, kType, Icon::Exclamation, 1, false},
      {{"6.5", "1", "2", ""}, bounds, kType, Icon::Exclamation, 1, false},
      {{"-0.3", "1", "2", ""}, bounds, kType, Icon::Exclamation, 1, false},
      {{"-1", "1", "2", ""}, bounds, kType, Icon::Exclamation, 1, false},
      {{"1", "", "2", ""}, "Mandatory data entry field.", kCell, Icon::Information, 2, true},
      {{"4", "1", "x", ""}, "Non-numeric values not acceptable.", kCell, Icon::Information, 3, true},
      {{"5", "1", "2", "-1"}, "Negative values not acceptable.", kCell, Icon::Information, 4, true},
      {{"1", "4", "2", ""}, "Upper value must be >= lower value. Fix and try again.", "Uniform Distribution",
       Icon::Information, 3, false},
      {{"3", "1", "0.5", "3"}, "Middle value must be >= lower value. Fix and try again.", "Triangular Distribution",
       Icon::Information, 3, false},
      {{"3", "1", "2", "1.5"}, "Upper value must be >= middle value. Fix and try again.", "Triangular Distribution",
       Icon::Information, 4, false},
      {{"2", "1", "0", ""}, "Shape must be greater than 0. Fix and try again.", "Pareto Distribution",
       Icon::Information, 3, true},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE("type cell '" + c.cells[0] + "', " + c.text);
    DistRun run;
    run.compute(c.cells);
    // Every refusal stops at the first problem found: status 1 and a single message, even where a
    // row could be faulted twice.
    EXPECT_EQ(run.out.status, 1);
    ASSERT_EQ(run.ui.messages().size(), 1u);
    EXPECT_EQ(run.ui.messages()[0].text, c.text);
    EXPECT_EQ(run.ui.messages()[0].title, c.title);
    EXPECT_EQ(run.ui.messages()[0].icon, c.icon);
    EXPECT_EQ(run.out.col, c.col);
    EXPECT_EQ(run.out.focusGrid, c.focus);
  }
}

TEST(OlderComputeDist, TypesAndParameters) {
  // Halves to even: 2.5 is Pareto (location from column 2, shape from column 3).
  DistRun pareto;
  pareto.compute({"2.5", "2", "1", ""});
  ASSERT_EQ(pareto.out.status, 0);
  EXPECT_EQ(pareto.out.result.type, 2);
  // rows[k] is the value at the cumulative share k/100, so row 0 shows the location itself.
  EXPECT_EQ(pareto.table().rows[0], 2);
  // At share .5 a Pareto value is location / (1 - .5)^(1/shape), here 2 / .5 = 4. Swapping the two
  // parameters would give another number.
  EXPECT_EQ(pareto.table().rows[50], 4);

  // Equal bounds pass and tabulate the bound.
  DistRun uniform, triangular;
  uniform.compute({"1", "2", "2", ""});
  triangular.compute({"3", "1", "1", "1"});
  ASSERT_EQ(uniform.out.status, 0);
  ASSERT_EQ(triangular.out.status, 0);
  EXPECT_EQ(uniform.table().rows[70], 2);
  EXPECT_EQ(triangular.table().top, 1);

  // Normal with mean 0: 0 up to 0.50, the last value not floored.
  DistRun normal;
  normal.compute({"4", "0", "1", ""});
  ASSERT_EQ(normal.out.status, 0);
  // The lower half of this distribution is negative and is tabulated as 0, since a residue cannot
  // be below zero. Row 50 is the median, which is 0 anyway.
  for (int k = 0; k <= 50; ++k) EXPECT_EQ(normal.table().rows[k], 0) << k;
  EXPECT_GT(normal.table().rows[51], 0);
  // top is kept apart from the hundred rows and is taken very close to share 1: a standard normal
  // passes 5 only beyond about .9999997.
  EXPECT_GT(normal.table().top, 5);
}

TEST(OlderComputeDist, RdfRows) {
  Folder f("drev3dist");
  // Out of order on purpose. The table is right only if the values are sorted first.
  f.writeLines("APPLES.RDF", withHeader({"3", "1", "4", "2"}));
  // 197 zeros and three values make 200 observations, so the zeros cover .985 and each value adds
  // .005.
  f.writeLines("ZEROS.RDF", {"' a", "TOTALZ = 197", "' c", "' d", "5", "6", "7"});
  f.writeLines("ONLYZ.RDF", {"' a", "TOTALZ = 5", "' c", "' d"});
  // One zero and three observations at LODRES make four, so the zero share is .25. The file has no
  // data lines.
  f.writeLines("LODS.RDF", {"' a", "TOTALZ = 1", "TOTALLOD = 3 LODRES = .02", "' d"});
  f.writeLines("NOTHING.RDF", withHeader({}));

  // 5.5 is type 6; the name completed in the cell and looked for in the residue folder.
  DistRun apples;
  apples.compute({"5.5", " apples ", "", ""}, f.folder());
  ASSERT_EQ(apples.out.status, 0);
  // The name is trimmed, put in capitals and given its extension, and the result is written back
  // to the cell the person typed in.
  EXPECT_EQ(apples.grid.cell(3, 2), "APPLES.RDF");
  // Each of the four sorted values covers a quarter of the table. The whole-number division k / 25
  // + 1 gives 1 for rows 0 to 24, 2 from row 25 and 4 from row 75.
  for (int k = 0; k < 100; ++k) EXPECT_EQ(apples.table().rows[k], static_cast<float>(k / 25 + 1)) << k;
  EXPECT_EQ(apples.table().top, 4);
  EXPECT_EQ(apples.progress.events, (std::vector<std::string>{"begin", "Sorting", "end"}));

  DistRun zeros;  // 98.5 % zeros
  zeros.compute({"6", "zeros", "", ""}, f.folder());
  ASSERT_EQ(zeros.out.status, 0);
  // Row 98 still lies under the zero share of .985. The value 5 covers only .985 to .99, so it
  // falls between two rows and never shows in the table.
  for (int k = 0; k <= 98; ++k) EXPECT_EQ(zeros.table().rows[k], 0) << k;
  EXPECT_EQ(zeros.table().rows[99], 6);  // .985 + .005 reaches .99: the second value
  EXPECT_EQ(zeros.table().top, 7);

  DistRun onlyZeros;
  onlyZeros.compute({"6", "onlyz", "", ""}, f.folder());
  ASSERT_EQ(onlyZeros.out.status, 0);
  for (int k = 0; k < 100; ++k) EXPECT_EQ(onlyZeros.table().rows[k], 0) << k;
  EXPECT_EQ(onlyZeros.table().top, 0);

  DistRun lods;  // no values: LODRES above the zero share and on the last line
  lods.compute({"6", "lods", "", ""}, f.folder());
  ASSERT_EQ(lods.out.status, 0);
  // Row 24 is the last one below the zero share of .25. At row 25 the share is reached and the
  // next value takes over, the same rule as in the other tables.
  EXPECT_EQ(lods.table().rows[24], 0);
  for (int k = 25; k < 100; ++k) EXPECT_EQ(lods.table().rows[k], 0.02f) << k;
  EXPECT_EQ(lods.table().top, 0.02f);

  // No observation at all: nothing to tabulate.
  DistRun nothing;
  // The reader accepts a file of comments with status 0 and no message, as the edge cases show.
  // The one message here therefore comes from the step after the read.
  nothing.compute({"6", "nothing", "", ""}, f.folder());
  EXPECT_EQ(nothing.out.status, 1);
  ASSERT_EQ(nothing.ui.messages().size(), 1u);
  EXPECT_EQ(nothing.ui.messages()[0].title, "Compute RDF distribution");

  // An empty name cell becomes ".RDF" and is not found.
  DistRun empty;
  empty.compute({"6", "", "", ""}, f.folder());
  EXPECT_EQ(empty.out.status, 1);
  EXPECT_EQ(empty.grid.cell(3, 2), ".RDF");
  ASSERT_EQ(empty.ui.messages().size(), 1u);
  EXPECT_EQ(empty.ui.messages()[0].text, "Can't find RDF file " + f.folder() + ".RDF. Please check the path or filename.");
  EXPECT_EQ(empty.ui.messages()[0].title, "RDF file specification error");
  // The missing file is noticed before the reader starts, so not even a begin was recorded.
  EXPECT_TRUE(empty.progress.events.empty());
}

// The report of every type under the older profile, against golden files.
TEST(OlderComputeDist, ReportsMatchTheirGoldenFiles) {
  Folder f("drev3dist");
  // Seven observations in all: two zeros, one at LODRES, one of 3, two of 4 and one of 1000.5,
  // which lies above the 1000 ppm limit of the warning.
  f.writeLines("PLAIN.RDF", {"' a", "TOTALZ = 2", "TOTALLOD = 1  LODRES = 0.005", "' d", "3", "2, 4", "1000.5"});
  // In a cumulative file each line starts with the total, followed by one residue for each
  // chemical: 1.5 is 1 + .5 and 2.5 is 2 + .5.
  f.writeLines("CUMUL.RDF", {"' a", "NCHEMICALS = 2", "CHEMICAL(1) = A.RDF", "CHEMICAL(2) = B.RDF", "1.5,1,.5",
                             "2.5, 2, .5"});
  struct Golden {
    const char* file;
    std::vector<std::string> cells;
    // The report's heading names the row it was computed from, so changing a number here also
    // changes the text that the golden file must hold.
    int row;
  };
  const Golden cases[] = {
      {"dist_uniform.txt", {"1", ".5", "1000", ""}, 5},
      {"dist_pareto.txt", {"2", "2", "1.5", ""}, 6},
      {"dist_triangular.txt", {"3", "0", "1", "2"}, 7},
      {"dist_normal.txt", {"4", "10", "3", "15"}, 8},
      {"dist_lognormal.txt", {"5", "500", "300", ""}, 9},
      {"dist_rdf.txt", {"6", "plain", "", ""}, 12},
      {"dist_cumulative.txt", {"6", "cumul", "", ""}, 13},
  };
  for (const Golden& c : cases) {
    SCOPED_TRACE(c.file);
    DistRun run;
    run.compute(c.cells, f.folder(), c.row);
    ASSERT_EQ(run.out.status, 0);
    plat::testing::ExpectGoldenFile(run.report(), std::string(SUITE_SOURCE_DIR) + "/drevveze3/tests/data", c.file);
  }

  // The warning: any entry of types 2 to 5 above 1000 ppm, and the last value of every type.
  struct High {
    std::vector<std::string> cells;
    bool warned;
  };
  // The limit itself passes: 1000 gives no warning and 1000.1 does. A normal distribution with a
  // deviation of 0 has its mean at every share, which puts the last value exactly on either side
  // of the limit.
  const High high[] = {
      {{"1", "0", "1000", ""}, false},    {{"1", "0", "1000.1", ""}, true},
      {{"4", "1000", "0", ""}, false},    {{"4", "1000.1", "0", ""}, true},
      {{"2", "1000.1", "1", "1000.1"}, true},
  };
  for (const High& h : high) {
    DistRun run;
    run.compute(h.cells);
    ASSERT_EQ(run.out.status, 0);
    EXPECT_EQ(run.out.result.highValues, h.warned) << h.cells[0] << " " << h.cells[2];
  }
}

// ---- the list window ------------------------------------------------------------------

class OlderDistWindow : public drev3test::OlderGridWindow {
 protected:
  // The grid of a new file of the database and its list window (an empty list).
  void openList(int database) {
    open(database);
    // The list window is reached through the grid's own command, so the grid has to be open first.
    grid().cmdShowDist_Click();
    rdl = dynamic_cast<drevveze40::frmRDL*>(grid().rdlEditor());
    ASSERT_NE(rdl, nullptr);
    ASSERT_TRUE(rdl->isLoaded());
    // Makes the list count as empty, whatever the new file brought with it.
    s.model.RdlCount = 0;
  }
  void choose(int which) {  // 0 printer, 1 text file, 2 screen, -1 cancel
    // Only queues the answer; it runs when the option dialog opens. So choose must come before the
    // click on Compute Dist, and which is captured by value because choose has returned by then.
    modal.expectForm<drevveze40::frmPrintOption>([which](drevveze40::frmPrintOption& f) {
      // Checked each time the dialog opens: the screen is the default, whatever was chosen the
      // time before.
      EXPECT_TRUE(f.btnScreen->value());
      if (which < 0) return f.cmdCancelPrint_Click();
      (which == 0 ? f.btnPrinter : which == 1 ? f.btnTextFile : f.btnScreen)->setValue(true);
      f.cmdprint_Click();
    });
  }
  void setRow(int row, const std::vector<std::string>& cells) {
    // Columns without a given cell are blanked, so nothing from an earlier use of the row can get
    // into the calculation.
    for (int c = 1; c <= 4; ++c) rdl->grdExposLib->setTextMatrix(row, c, c <= static_cast<int>(cells.size()) ? cells[c - 1] : "");
    // The command computes the grid's current row, so filling the cells alone would not be enough.
    rdl->grdExposLib->setRow(row);
  }
  std::string distTmp() const { return Folder::readPath(suite->path() + "/dist.tmp"); }

  // Fetched again by openList for each database. The pointer is good only while the grid window it
  // came from is open.
  drevveze40::frmRDL* rdl = nullptr;
};

TEST_F(OlderDistWindow, DestinationsWithTheDatabasesEditorWindow) {
  for (int database : {0, 2}) {
    SCOPED_TRACE("database " + std::to_string(database));
    // Closes what the previous database left open before the next one starts. On the first pass
    // nothing has been opened yet.
    TearDown();
    openList(database);

    // The screen: the older heading's numbers.
    setRow(3, {"1", "0.5", "2"});
    choose(2);
    ui.clearCalls();
    rdl->cmdComputeDist_Click();
    const plat::UiCall* shown = ui.lastShownText();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title, "Calculated Residue Distribution");
    EXPECT_TRUE(shown->modal);
    // A search that may match only at position 0, so the report has to begin with this text. The
    // typed 0.5 appears as .5, without the leading zero.
    EXPECT_EQ(distTmp().rfind("Uniform Distribution computed from parameters in row 3 of the RDL\r\nLower bound = .5\r\n"
                              "Upper bound = 2\r\n",
                              0),
              0u);

    // The printer.
    choose(0);
    ui.clearCalls();
    rdl->cmdComputeDist_Click();
    ASSERT_NE(ui.lastMessage(), nullptr);
    EXPECT_EQ(ui.lastMessage()->text, "Distribution sent to printer.");
    EXPECT_EQ(ui.lastMessage()->title, "Progress report:");
    // A failed print says so, and nothing else.
    ui.setPrintResult(false);
    choose(0);
    // Cleared before the click so that the count below covers the messages of this one command.
    ui.clearCalls();
    rdl->cmdComputeDist_Click();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "The distribution could not be printed.");
    // A PDF that could not be saved has had the Ui's message with its reason: none more.
    ui.setPrintResult(plat::PrintOutcome::PdfNotSaved);
    choose(0);
    ui.clearCalls();
    rdl->cmdComputeDist_Click();
    EXPECT_TRUE(ui.messages().empty());
    // The text file part does not print, but the next database begins with a printout that has to
    // succeed.
    ui.setPrintResult(true);

    // A text file named through the editor window's save dialog (mode 3: *.TXT).
    choose(1);
    ui.clearCalls();
    ui.answerFile(suite->dir.file("table.txt"));
    rdl->cmdComputeDist_Click();
    ASSERT_NE(ui.lastMessage(), nullptr);
    EXPECT_EQ(ui.lastMessage()->title, "Distribution file saved.");
    EXPECT_EQ(ui.lastMessage()->text.rfind("Distribution report saved to file ", 0), 0u);
    // Takes the path from the message itself, so the file compared is the one the person was told
    // about.
    const std::string saved = ui.lastMessage()->text.substr(std::string("Distribution report saved to file ").size());
    EXPECT_EQ(Folder::readPath(saved), distTmp());
    EXPECT_TRUE(ui.allAnswersUsed());

    // Cancel in the file dialog ends the command; Cancel in the option dialog sends nothing.
    choose(1);
    ui.clearCalls();
    ui.answerFile(std::nullopt);
    rdl->cmdComputeDist_Click();
    EXPECT_TRUE(ui.messages().empty());
    choose(-1);
    ui.clearCalls();
    rdl->cmdComputeDist_Click();
    // No call of any kind: no message, no printout and no report shown.
    EXPECT_TRUE(ui.calls().empty());
    EXPECT_TRUE(rdl->isEnabled());

    EXPECT_TRUE(modal.problems().isEmpty()) << modal.problems().join(", ").toStdString();
    // A step left over would mean that an expected option dialog never opened.
    EXPECT_TRUE(modal.allStepsUsed());
    rdl = nullptr;
  }
}

// A good row first leaves a report in dist.tmp; then a row whose RDF file is refused must leave
// that report as it was.
TEST_F(OlderDistWindow, AFailedReadKeepsTheLastReport) {
  openList(0);
  setRow(3, {"1", "1", "2"});
  choose(2);
  rdl->cmdComputeDist_Click();
  const std::string before = distTmp();
  ASSERT_FALSE(before.empty());

  const std::string folder = s.model.ResidueFileFolder;
  // The unmarked blank between 1 and 2 on the fifth line gets the file refused, as in message case
  // D1. The folder is joined directly to the name, so it has to end with a separator.
  ASSERT_TRUE(plat::writeFileAtomic(folder + "BAD.RDF", "' a\r\n' b\r\n' c\r\n' d\r\n1 2\r\n"));
  setRow(4, {"6", "bad"});
  ui.clearCalls();
  // No choice is queued for this click, because a failed read ends the command before the option
  // dialog.
  rdl->cmdComputeDist_Click();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "RDF file error");
  EXPECT_EQ(distTmp(), before);
  // The list window must be usable again after a refusal, so that the person can correct the row.
  EXPECT_TRUE(rdl->isEnabled());
  EXPECT_EQ(s.model.RdlCount, 0);  // a type-6 row leaves the list's count alone
  EXPECT_TRUE(modal.allStepsUsed());
}

}  // namespace
