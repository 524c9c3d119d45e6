// Whole runs over two files of the generated scenario set whose chemical line names a
// chemical with a comma in its name ("2,4-D"): the critical-exposure file's header and a
// single individual's exposure report print the name whole, as the scenario editor saves it.
// (Files named without a comma keep every byte: the runs' golden files.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/textio.h"
#include "tolv10/core/driver/cec_output.h"
#include "tolv10/core/reports/individual_report.h"
#include "tolv10/tests/agm_testing.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

class ChemicalName : public testing::GeneratedRun<> {
 protected:
  // FOGGER (inhalation) and PETS (dermal with hand-to-mouth transfer) in a list of their own,
  // each naming the chemical on its chemical line.
  void twoFilesNaming(const std::string& chemical) {
    residential();
    for (const char* name : {"FOGGER.AGX", "PETS.AGX"}) {
      std::string text;
      ASSERT_TRUE(plat::readWholeFile(scenarioSet.folder + name, text));
      const std::size_t at = text.find("\r\nSample chemical\r\n");
      ASSERT_NE(at, std::string::npos) << name;
      text.replace(at + 2, 15, chemical);
      ASSERT_TRUE(plat::writeFileAtomic(scenarioSet.folder + name, text));
    }
    ASSERT_TRUE(plat::writeFileAtomic(scenarioSet.folder + "pair.agm",
                                      testing::agmText({{"FOGGER.AGX", "", "0", "1", "0", "0"},
                                                        {"PETS.AGX", "", "0", "0", "1", "1"}})));
    w.txtAGM = scenarioSet.folder + "pair.agm";
  }
};

// The critical-exposure run of the two files.
TEST_F(ChemicalName, TheCecHeaderNamesTheChemicalWhole) {
  twoFilesNaming("2,4-D");
  criticalExposureRun();
  ASSERT_EQ(run(), 0) << lastMessage();
  const std::vector<std::string> lines = plat::splitLines(suite.read(kCecRecordFileName));
  ASSERT_GT(lines.size(), 9u);
  EXPECT_EQ(lines[8], " 1 " + scenarioSet.folder + "FOGGER.AGX, 2,4-D: Indoor fogger \\ Inhalation");
  EXPECT_EQ(lines[9], " 2 " + scenarioSet.folder + "PETS.AGX, 2,4-D: Pet treatment \\ Dermal + HTM");
  const std::string report = suite.read("work/cec.txt");
  EXPECT_NE(report.find("2,4-D: Indoor fogger \\ Inhalation  (Potency Factor:"), std::string::npos) << report;
}

// A single individual's run of the two files and its report, as the single-individual window
// runs and writes it.
TEST_F(ChemicalName, TheIndividualReportNamesTheChemicalWhole) {
  twoFilesNaming("2,4-D");
  ASSERT_EQ(run(1, 1), 0) << lastMessage();
  IndividualReportInputs in = IndividualReportInputsOf(state);
  int status = 0;
  WriteIndividualExposureReport(status, state.g_ProgramFolder, in, ui);
  ASSERT_EQ(status, 0) << lastMessage();
  const std::string report = suite.read(kIndividualReportFileName);
  const std::string named = "\r\nChemical Name = 2,4-D\r\nTreatment Type = ";
  const std::size_t first = report.find(named);
  ASSERT_NE(first, std::string::npos) << report;
  EXPECT_NE(report.find(named, first + 1), std::string::npos) << report;
}

}  // namespace
}  // namespace tolv10
