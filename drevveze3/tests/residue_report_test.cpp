// The residue file report of the older build (drev.tmp): the agency (RGA) and NH column
// tables as golden files, the older date line, and the water check of the agency report.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>

#include "drevveze3/tests/older_suite.h"
#include "drevveze40/core/report_residue.h"
#include "drevveze40/core/residuefile.h"
#include "drevveze40/core/startup.h"
#include "drevveze40/tests/example_residue_file.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "testing/generated_suite.h"
#include "testing/golden.h"

namespace {

using drevveze40::DrevState;
using drevveze40::ResidueFileModel;

class OlderResidueReport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (int d : {0, 1}) {
      suites_[static_cast<std::size_t>(d)] =
          std::make_unique<plat::testing::GeneratedSuite>(drev3test::olderSuite(d, 10), "drev3report");
    }
  }
  static void TearDownTestSuite() {
    for (auto& s : suites_) s.reset();
  }

  // The state of the database with a small file: commodity a (food forms in use, one of
  // them with a residue), b (no food forms in use, a factor of 100) and the list rows.
  void load(int database) {
    s = DrevState{};
    ASSERT_TRUE(drev3test::startOlder(*suites_[static_cast<std::size_t>(database)], s, ui));
    ASSERT_TRUE(drevveze40::InitResidueData(s, ui));
    ResidueFileModel& m = s.model;
    drevtest::fillExampleHeader(m);
    m.ResidueFileName = database == 0 ? "C:\\RES\\EXAMPLE.R98" : "C:\\RES\\EXAMPLE.R1D";
    m.SaveStamp = "03-14-2011/16:05:09";
    a = firstWith(2, 1);
    b = firstWith(1, a + 1);
    const int f = m.ComFFFirst[a];
    m.ComResidue[a] = 1.5f;
    m.ComNFF[a] = m.ComFFCount[a];
    m.FFResidue[f] = 0.25f;
    m.FFComment[f] = "fresh1";      // 6 characters: no full-comment line
    m.FFComment[f + 1] = "frozen7";  // 7 characters: a full-comment line
    m.ComResidue[b] = 0.5f;
    m.ComAdjFactor1[b] = 100;
    m.ComComment[b] = "potato field study";
    drevtest::fillExamplePointers(m, b, f);
    drevtest::fillExampleList(m);
    s.setup.SetupPrintComments = "Y";
    ui.clearCalls();
  }

  int firstWith(int minForms, int from) const {
    const ResidueFileModel& m = s.model;
    for (int n = from; n <= m.MaxCommodityIndex; ++n)
      if (m.ComFFCount[n] >= minForms && n != 531 && n != 534 && n != 535 && n != 532) return n;
    return 0;
  }

  std::string report(int order) {
    std::string text;
    EXPECT_TRUE(drevveze40::buildResidueReport(s, order, text));
    return text;
  }

  static std::string dataFolder() { return std::string(SUITE_SOURCE_DIR) + "/drevveze3/tests/data"; }

  static std::array<std::unique_ptr<plat::testing::GeneratedSuite>, 2> suites_;
  DrevState s;
  plat::ScriptedUi ui;
  int a = 0, b = 0;
};

std::array<std::unique_ptr<plat::testing::GeneratedSuite>, 2> OlderResidueReport::suites_;

TEST_F(OlderResidueReport, LayoutsOfBothWindowsMatchTheirGoldenFiles) {
  for (int database : {0, 1}) {
    const std::string window = database == 0 ? "rga" : "nh";
    SCOPED_TRACE(window);
    load(database);
    // Without a list; a list without pointers; pointer layouts 1, 3 and 5.
    ResidueFileModel& m = s.model;
    std::string withList;
    for (int k : {0, 1, 3, 5}) {
      m.PointerColumns = k;
      withList += report(drevveze40::kPrintIncludedCode) + "=====\r\n";
    }
    plat::testing::ExpectGoldenFile(withList, dataFolder(), "report_" + window + "_layouts.txt");
    for (int i = 1; i <= drevveze40::kRdlRows; ++i) m.RdlType[i] = 0;
    m.RdlCount = 0;
    plat::testing::ExpectGoldenFile(report(drevveze40::kPrintIncludedAlpha), dataFolder(),
                                    "report_" + window + "_nolist.txt");
  }
}

TEST_F(OlderResidueReport, DateLineAndEveryOrderPosition) {
  load(1);
  s.model.QStar = 0;
  s.model.ChemicalName = "Examplafen~^~Client";
  auto lines = plat::splitLines(report(drevveze40::kPrintAllCode));
  EXPECT_EQ(s.model.ChemicalName, "Examplafen");
  EXPECT_EQ(lines[2], "RfD(Acute): .01 mg/kg bw/day  NOEL(Acute):  10 mg/kg bw/day");
  EXPECT_EQ(lines[3], "Date created/last modified: 03-14-2011/16:05:09/0" + std::string(10, ' ') + "Program ver. 3.04");
  EXPECT_EQ(lines[3].find("Program ver."), 59u);  // column 60
  EXPECT_EQ(lines[5], std::string(80, '-'));

  // A position of the order list without a commodity is printed as an empty entry.
  const std::size_t before = lines.size();
  int k = 1;
  while (s.model.CodeOrder[k] == a || s.model.CodeOrder[k] == b) ++k;
  s.model.CodeOrder[k] = 0;
  lines = plat::splitLines(report(drevveze40::kPrintAllCode));
  EXPECT_EQ(lines.size(), before);
  const std::string emptyEntry = std::string(49, ' ') + "  0.000000";
  EXPECT_NE(std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(emptyEntry, 0) == 0; }),
            lines.end());
  EXPECT_EQ(s.model.ComResidue[0], 0);
}

// The six orders: crop-group orders walk the flagged groups only (a commodity of two of
// them is listed twice); included orders skip a commodity without residue or food forms in
// use, and list one with food forms in use with every one of them.
TEST_F(OlderResidueReport, OrdersListTheCommoditiesTheyShould) {
  load(1);
  ResidueFileModel& m = s.model;
  m.PointerColumns = 0;
  const int g1 = 3, g2 = 5, g3 = 7;
  for (int g = 1; g <= m.CropGroupCount; ++g) m.CropGroupFlag[g] = g == g1 || g == g2 ? 1 : 0;
  const int c = b + 1, d = b + 2, e = b + 3, f = b + 4;
  m.ComResidue[a] = 0;  // food forms in use only
  m.ComCropGroups[a] = {1, g2, 0, 0};
  m.ComCropGroups[b] = {1, g3, 0, 0};
  m.ComCropGroups[c] = {2, g1, g2, 0};
  m.ComCropGroups[d] = {1, g3, 0, 0};
  m.ComCropGroups[e] = {1, g1, 0, 0};
  m.ComCropGroups[f] = {1, g1, 0, 0};
  m.ComResidue[c] = 1;
  m.ComResidue[d] = 1;
  m.ComResidue[f] = -1;
  struct Case {
    int commodity;
    std::array<int, 6> listed;  // orders 1 to 6
  };
  const Case cases[] = {
      {a, {1, 1, 1, 1, 1, 1}}, {b, {1, 1, 1, 1, 0, 0}}, {c, {1, 1, 1, 1, 2, 2}},
      {d, {1, 1, 1, 1, 0, 0}}, {e, {1, 1, 0, 0, 1, 0}}, {f, {1, 1, 0, 0, 1, 0}},
  };
  for (int order = 1; order <= 6; ++order) {
    const auto lines = plat::splitLines(report(order));
    for (const Case& k : cases) {
      const std::string& code = m.ComCode[k.commodity];
      const auto n =
          std::count_if(lines.begin(), lines.end(), [&code](const std::string& l) { return l.rfind(code, 0) == 0; });
      EXPECT_EQ(n, k.listed[static_cast<std::size_t>(order - 1)]) << "order " << order << ", commodity " << k.commodity;
    }
    // The food forms in use of a follow its line.
    const auto at =
        std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(m.ComCode[a], 0) == 0; });
    ASSERT_NE(at, lines.end());
    int forms = 0;
    for (auto l = at + 1; l != lines.end() && !l->empty() && l->front() == ' '; ++l)
      forms += l->find_first_not_of(' ') == 19 && std::isdigit(static_cast<unsigned char>((*l)[19])) ? 1 : 0;
    EXPECT_EQ(forms, m.ComNFF[a]) << "order " << order;
  }
}

TEST_F(OlderResidueReport, AgencyReportRunsTheWaterCheckFirst) {
  load(0);
  const std::string earlier = "earlier report\r\n";
  ASSERT_TRUE(plat::writeFileAtomic(s.programFile(drevveze40::kResidueReportFile), earlier));
  s.model.ComResidue[532] = 1;
  s.model.ComResidue[549] = 1;
  EXPECT_FALSE(drevveze40::writeResidueReport(s, ui, drevveze40::kPrintAllCode));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.lastMessage()->title, "Warning!");
  std::string kept;
  ASSERT_TRUE(plat::readWholeFile(s.programFile(drevveze40::kResidueReportFile), kept));
  EXPECT_EQ(kept, earlier);
  // Without the conflict the report replaces it.
  s.model.ComResidue[549] = 0;
  const auto written = drevveze40::writeResidueReport(s, ui, drevveze40::kPrintAllCode);
  ASSERT_TRUE(written);
  ASSERT_TRUE(plat::readWholeFile(written->path, kept));
  EXPECT_EQ(kept, written->text);
  // The NH report has no water check of its own.
  load(1);
  s.model.ComResidue[532] = 1;
  s.model.ComResidue[549] = 1;
  EXPECT_TRUE(drevveze40::writeResidueReport(s, ui, drevveze40::kPrintAllCode));
  EXPECT_TRUE(ui.messages().empty());
  plat::deleteFile(s.programFile(drevveze40::kResidueReportFile));
}

}  // namespace
