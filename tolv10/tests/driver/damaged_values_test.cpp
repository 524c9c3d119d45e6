// Whole runs over inputs holding a value their quantity cannot take: a water day that is no
// residue of 0 or more, a negative value in a distribution file, a library giving a record
// number twice.  Each stops the run with its one message (the file as the disk spells it,
// the record or line, the value), a failed status and nothing else shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/core/r10.h"
#include "platform/core/textio.h"
#include "tolv10/tests/generated_run.h"

namespace tolv10 {
namespace {

class DamagedValues : public testing::GeneratedRun<> {
 protected:
  // Puts value into record `record` of the water series.
  void damageWater(long record, float value) {
    std::string bytes = suite.read("w.PE2");
    std::memcpy(bytes.data() + (record - 1) * 4, &value, 4);
    suite.write("w.PE2", bytes);
  }
  // A Monte Carlo residue file whose every commodity with food forms draws from the RDF file
  // `rdf` (list row 1, type 6).
  void writeRdfResidueFile(const std::string& rdf) {
    r10::ListRow row;
    row.index = 1;
    row.type = 6;
    row.rdfFile = rdf;
    writeListResidueFile("rdf.R10", "From an RDF", {row}, [](int) { return 1; });
  }
  static int lineOf(const std::string& text, std::size_t pos) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n'));
  }
};

// A day of the .PE2 that is not a number, infinite or negative (the conversion refuses
// negative amounts, so the file was damaged since): refused by the check, and by the run
// when the damage comes after a sound check.  The message names the record and its day.
TEST_F(DamagedValues, AWaterDayThatIsNoResidueStopsTheCheckAndTheRun) {
  struct Case {
    float value;
    const char* what;
  };
  const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), "a value that is not a number"},
                        {std::numeric_limits<float>::infinity(), "an infinite value"},
                        {-1.0f, "the negative value -1"}};
  writeResidueFile(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Record 365 + 24: 24 January of the second year.
    const std::string expected = "File " + suite.file("w.PE2") + " holds " + c.what +
                                 " at record 389 (1/24/2002), where only water residues of 0 or more can stand. "
                                 "Convert the PRZM-EXAMS series again or choose another water residue file. Can't "
                                 "continue.";
    writeWaterSeries(0.5f);
    damageWater(389, c.value);
    ui.clearCalls();
    EXPECT_EQ(check(), 1);
    EXPECT_EQ(testing::messageTexts(ui), std::vector<std::string>{expected});

    writeWaterSeries(0.5f);
    ui.clearCalls();
    ASSERT_EQ(check(), 0) << lastMessage();
    damageWater(389, c.value);
    EXPECT_EQ(analyse(), 1);
    // The run's notice of the water it uses, then the refusal.
    const std::vector<std::string> shown = testing::messageTexts(ui);
    ASSERT_EQ(shown.size(), 2u) << lastMessage();
    EXPECT_EQ(shown[0].rfind("PRZM-EXAMS residue data will be used", 0), 0u) << shown[0];
    EXPECT_EQ(shown[1], expected);
  }
  // Records past the days of the .PE1's years are no day of the series.
  writeWaterSeries(0.5f);
  suite.write("w.PE2", suite.read("w.PE2") + std::string("\xff\xff\xff\xff", 4));
  ui.clearCalls();
  EXPECT_EQ(run(), 0) << lastMessage();
}

// A negative residue in the RDF file of the residue file's distribution list, and a
// negative contact amount in a CDF file of the scenario set: refused by the check naming
// the file and the line, before any value is stored.
TEST_F(DamagedValues, ANegativeValueInADistributionFileStopsTheCheck) {
  const std::string tail =
      ", where only residues and contact values of 0 or more can stand. Correct the file and run the analysis "
      "again. Can't continue.";
  suite.write("neg.rdf", "' residues\r\n'\r\n'\r\n'\r\n.5\r\n2, .25\r\n1.5\r\n");
  writeRdfResidueFile(suite.file("neg.rdf"));
  ASSERT_EQ(check(), 0) << lastMessage();
  suite.write("neg.rdf", "' residues\r\n'\r\n'\r\n'\r\n.5\r\n2, -.25\r\n1.5\r\n");
  ui.clearCalls();
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(testing::messageTexts(ui),
            std::vector<std::string>{"File " + suite.file("neg.rdf") + " holds the negative value -.25 at line 6" + tail});

  w.chkDietary = 0;
  residential();
  ui.clearCalls();
  ASSERT_EQ(check(), 0) << lastMessage();
  const std::string cdf = scenarioSet.folder + sampledata::kScenarioContactFile;
  std::string text;
  ASSERT_TRUE(plat::readWholeFile(cdf, text));
  const int line = lineOf(text, text.size());
  ASSERT_TRUE(plat::writeFileAtomic(cdf, text + "-3E-02\r\n"));
  ui.clearCalls();
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(testing::messageTexts(ui),
            std::vector<std::string>{"File " + cdf + " holds the negative value -.03 at line" + plat::strForm(line) + tail});
}

// An RDF file of the residue file's distribution list giving TOTALZ twice with two values:
// the loading would take the later count of zeros.  Refused by the check naming the file, both
// lines and both values.
TEST_F(DamagedValues, AKeywordGivenTwiceInADistributionFileStopsTheCheck) {
  suite.write("twice.rdf", "' residues\r\nTOTALZ = 3\r\n'\r\n'\r\n.5\r\n2, .25\r\n1.5\r\n");
  writeRdfResidueFile(suite.file("twice.rdf"));
  ASSERT_EQ(check(), 0) << lastMessage();
  suite.write("twice.rdf", "' residues\r\nTOTALZ = 3\r\n'\r\nTOTALZ = 30\r\n.5\r\n2, .25\r\n1.5\r\n");
  ui.clearCalls();
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(testing::messageTexts(ui),
            std::vector<std::string>{"File " + suite.file("twice.rdf") +
                                     " gives TOTALZ twice, on line 2 (3) and on line 4 (30). A distribution file gives "
                                     "each keyword once. Correct the file and run the analysis again. Can't continue."});
}

// A residue library of the scenario set giving its first record number a second time: the
// later record would take the earlier's place in every figure.  Refused by the check.
TEST_F(DamagedValues, ALibraryGivingARecordNumberTwiceStopsTheCheck) {
  residential();
  ASSERT_EQ(check(), 0) << lastMessage();
  const std::string library = scenarioSet.folder + sampledata::kScenarioResidueLibrary;
  std::string text;
  ASSERT_TRUE(plat::readWholeFile(library, text));
  const std::size_t first = text.find("RESIDUESUBSET\r\n") + 15;
  ASSERT_GT(first, 15u);
  const std::string number = text.substr(first, text.find(',', first) - first);
  const std::string again = number + ",0,99,\"again\",\"g\",\"s\",0\r\n";
  ASSERT_TRUE(plat::writeFileAtomic(library, text + again));
  ui.clearCalls();
  EXPECT_NE(check(), 0);
  EXPECT_EQ(testing::messageTexts(ui),
            std::vector<std::string>{"Residue file " + library + " is invalid: it gives record " + number + " on lines " +
                                     std::to_string(lineOf(text, first)) + " and " +
                                     std::to_string(lineOf(text, text.size())) +
                                     ". Each record number may stand only once.  Residue library was not completely "
                                     "loaded."});
}

}  // namespace
}  // namespace tolv10
