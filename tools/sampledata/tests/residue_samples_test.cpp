// The sample residue files of a generated suite folder: written through the editor's own
// writer (which reads each file back before it keeps it), with the database's extension
// and tags, the RDF files the list names, the acute report specification, and a user's
// file kept on a second run.
#include <gtest/gtest.h>

#include <string>

#include "common/core/r10.h"
#include "tolv10/core/runsetup/input_checks.h"
#include "tools/sampledata/residue_samples.h"
#include "tools/sampledata/tests/test_support.h"

namespace {

using namespace sdtest;

TEST(SampleResidueFiles, EachDatabaseGetsBothFilesWithItsTags) {
  struct Case {
    bool olderBuild;
    int database;
    const char* extension;
    const char* plainTag;  // the tag's end (the current build puts the table version before it)
    const char* listTag;
  };
  const Case cases[] = {{false, 2, ".R10", "NH2", "MCNH2"},
                        {true, 0, ".R98", "VEZE1", "VEZEMC1"},
                        {true, 1, ".R1D", "VEZE3", "VUDOVA3"},
                        {true, 2, ".R2D", "VEZE3", "VUDOVA3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.olderBuild ? "older build, database " : "database ") + std::to_string(c.database));
    Generated g;
    sampledata::Options o;
    o.databaseType = c.database;
    o.participants = 20;
    o.olderBuild = c.olderBuild;
    ASSERT_TRUE(sampledata::generate(o, g.dir.path(), &g.error, &g.summary)) << g.error;
    sampledata::ResidueSamples written;
    std::string error;
    ASSERT_TRUE(sampledata::writeSampleResidueFiles(g.dir.path(), c.olderBuild, &error, &written)) << error;
    EXPECT_EQ(written.pointEstimate, g.summary.residueFolder + "sample" + c.extension);
    EXPECT_EQ(written.monteCarlo, g.summary.residueFolder + "samplemc" + c.extension);

    Items point(readFile(written.pointEstimate));
    EXPECT_EQ(point.item(), "Sample chemical (point estimates)");
    point.item();
    const std::string plainTag = point.item();
    EXPECT_TRUE(plainTag.ends_with(c.plainTag)) << plainTag;
    EXPECT_EQ(plainTag.find("MC"), std::string::npos) << plainTag;
    Items mc(readFile(written.monteCarlo));
    mc.item();
    mc.item();
    const std::string listTag = mc.item();
    EXPECT_TRUE(listTag.ends_with(c.listTag)) << listTag;
    const std::string mcText = readFile(written.monteCarlo);
    for (const char* rdf : {"SAMPLE1.RDF", "SAMPLE2.RDF"})
      EXPECT_NE(mcText.find(std::string("\"") + rdf + "\""), std::string::npos) << rdf;
    ASSERT_EQ(written.rdfFiles.size(), 2u);
    for (const std::string& rdf : written.rdfFiles) EXPECT_NE(readFile(rdf).find("TOTALNZ = "), std::string::npos);
    if (c.olderBuild) {
      EXPECT_TRUE(written.reportSpec.empty());
    } else {
      EXPECT_EQ(readFile(written.reportSpec), " 1             1             1 \r\n 0 \r\n 1             3             6 \r\n");
    }

    // A second run keeps what is there (a user may have edited it).
    const std::string edited = readFile(written.pointEstimate) + "\r\n";
    g.dir.write(written.pointEstimate.substr(g.dir.path().size() + 1), edited);
    ASSERT_TRUE(sampledata::writeSampleResidueFiles(g.dir.path(), c.olderBuild, &error)) << error;
    EXPECT_EQ(readFile(written.pointEstimate), edited);
  }
}

// The aggregate program's residue file dialog opens in its working folder, and the RDF
// files a list names without a folder are looked for there: the samples lie there too, and
// pass the program's format-code check.
TEST(SampleResidueFiles, TheAggregateWorkingFolderHoldsThemWithTheirRdfFiles) {
  Generated g;
  sampledata::Options o;
  o.participants = 20;
  o.aggregate = true;
  ASSERT_TRUE(sampledata::generate(o, g.dir.path(), &g.error, &g.summary)) << g.error;
  sampledata::ResidueSamples written;
  std::string error;
  ASSERT_TRUE(sampledata::writeSampleResidueFiles(g.dir.path(), false, &error, &written)) << error;
  ASSERT_TRUE(sampledata::copySampleResidueFiles(written, g.summary.aggregate.workFolder, &error)) << error;
  const std::string work = g.summary.aggregate.workFolder;
  for (const char* name : {"sample.R10", "samplemc.R10"}) {
    SCOPED_TRACE(name);
    const tolv10::ResidueFormatCheck check = tolv10::CheckResidueFormatCode(work + name, g.summary.aggregate.makeCode);
    EXPECT_TRUE(check.passed) << check.tag;
  }
  r10::Walk w;
  ASSERT_TRUE(w.open(work + "samplemc.R10"));
  r10::Header h;
  int rows = 0;
  ASSERT_TRUE(w.readOpening(h) && w.readEndpoints(h) && w.readListCount(rows));
  int rdfRows = 0;
  for (int i = 0; i < rows; ++i) {
    r10::ListRow row;
    ASSERT_TRUE(w.readListRow(row));
    if (row.type != 6) continue;
    ++rdfRows;
    EXPECT_NE(readFile(work + row.rdfFile).find("TOTALNZ = "), std::string::npos) << row.rdfFile;
  }
  EXPECT_EQ(rdfRows, 2);

  // A file the user left there is kept.
  g.dir.write(work.substr(g.dir.path().size() + 1) + "sample.R10", "edited");
  ASSERT_TRUE(sampledata::copySampleResidueFiles(written, work, &error)) << error;
  EXPECT_EQ(readFile(work + "sample.R10"), "edited");
}

}  // namespace
