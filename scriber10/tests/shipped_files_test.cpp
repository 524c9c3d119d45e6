// The files the suite ships (tools/sampledata, as tools/assemble-suite.sh puts them into a
// suite folder) in the documenter: the distribution files that every shipped scenario's
// libraries name are collected and documented, and each shipped distribution file is
// documented on its own, without a message.
#include <gtest/gtest.h>

#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "scriber10/core/collect.h"
#include "scriber10/tests/scriber_fixture.h"
#include "testing/shipped_suite.h"

namespace scriber10 {
namespace {

using testing::RecordingProgress;

using plat::testing::firstMessage;

struct Documenter {
  plat::testing::TempDir reports{"scriber10"};
  ScriberState s;
  plat::ScriptedUi ui;
  RecordingProgress progress;
  explicit Documenter(const std::string& folder) {
    s.DefaultPath = plat::withSeparator(folder);
    s.ReportFileName = reports / "report.txt";
    s.ReportDestination = kToScreen;
  }
};

TEST(ShippedFiles, EveryScenariosDistributionFilesAreDocumented) {
  const plat::testing::ShippedSuite suite;
  ASSERT_TRUE(suite.ok) << suite.error;
  const std::vector<std::string> scenarios = suite.files({"AGX"});
  ASSERT_EQ(scenarios.size(), 13u);
  int documented = 0;
  for (const std::string& path : scenarios)
    for (const char* kind : {"CDF", "RDF"}) {
      SCOPED_TRACE(path + " " + kind);
      Documenter r(plat::folderPart(path));
      r.s.SourceFileName = path;
      r.s.FileTypeCode = std::string(kind) == "CDF" ? kCdfInAgx : kRdfInAgx;
      r.s.DistributionKind = kind;
      ASSERT_EQ(collectDocFiles(r.s, r.ui), 0) << firstMessage(r.ui);
      EXPECT_EQ(firstMessage(r.ui), "");
      if (r.s.DocFileCount == 0) continue;  // libraries without a file record of the kind
      EXPECT_EQ(DocumentDistributionFiles(r.s, RunMode::Report, r.ui, r.progress).status, 0);
      EXPECT_EQ(firstMessage(r.ui), "");
      EXPECT_NE(r.ui.lastShownText(), nullptr);
      ++documented;
    }
  // The scenario set's libraries name a file of each kind, but for the time contact library
  // of TRIM and DECK (no CDF file); the sample scenario's subsets name none.
  EXPECT_EQ(documented, 22);
}

TEST(ShippedFiles, EachDistributionFileIsDocumentedOnItsOwn) {
  const plat::testing::ShippedSuite suite;
  ASSERT_TRUE(suite.ok) << suite.error;
  const std::vector<std::string> files = suite.files({"CDF", "RDF"});
  ASSERT_EQ(files.size(), 4u);  // beside the masters and in the scenario working folder
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    Documenter r(plat::folderPart(path));
    r.s.FileTypeCode = plat::upper(plat::extensionOf(path)) == ".CDF" ? kSingleCdf : kSingleRdf;
    r.s.designateSingle(path);
    EXPECT_EQ(DocumentDistributionFiles(r.s, RunMode::Report, r.ui, r.progress).status, 0);
    EXPECT_EQ(firstMessage(r.ui), "");
    EXPECT_NE(r.ui.lastShownText(), nullptr);
  }
}

}  // namespace
}  // namespace scriber10
