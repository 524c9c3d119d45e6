// The RDL listing RDL.tmp: its lines, printing and deleting it.
#include <gtest/gtest.h>

#include <filesystem>

#include "drevveze40/core/rdl_check.h"
#include "drevveze40/core/rdl_listing.h"
#include "drevveze40/tests/rdl_testing.h"
#include "platform/core/scripted_ui.h"

using namespace drevveze40;

// Runs the distribution listing twice over: once as plain text compared character by character,
// and once through a scripted user interface that records print jobs and messages. The models are
// filled by hand, and a row counts as in use when its RdlType is not 0. The printing test reuses
// one temporary RDL.tmp path for all outcomes, so each printing attempt must remove its file
// whether it succeeds or fails.
TEST(RdlListing, OneLinePerRowInUse) {
  ResidueFileModel m;
  m.RdlType[1] = 1;
  m.RdlParam[1] = {0, 0.5f, 2, 0};
  m.RdlType[2] = 4;
  m.RdlParam[2] = {0, 1, 0.25f, 0};
  m.RdlComment[2] = "normal";
  m.RdlType[7] = common::kRdlConstant;
  m.RdlParam[7] = {0, 2.5f, 0, 0};
  m.RdlComment[7] = "constant";
  m.RdlType[9] = common::kRdlRdfValues;
  // The name is too long for the parameter columns, so the row spreads over two lines and the
  // comment moves to the second, still starting at column 52.
  m.RdlRdfFile[9] = "/data/residues/long-folder-name/APPLES.RDF";
  m.RdlComment[9] = "apples";
  EXPECT_EQ(rdlListingText(m),
            "RDL indices and parameters for Monte Carlo Analysis:\r\n"
            "Index Dist Parameter #1        Param #2  Param #3  Comment\r\n"
            "  #   Code \r\n"
            "----- ---- ------------        --------  --------  -------\r\n"
            " 1     1    .5                  2                  \r\n"
            " 2     4    1                   .25       0        normal\r\n"
            " 7     0    2.5                                    constant\r\n"
            " 9     6   /data/residues/long-folder-name/APPLES.RDF\r\n"
            "                                                   apples\r\n"
            "\r\n");
  // Columns: the index from 2, the code at 8, parameters at 12, 32 and 42, the comment at 52.
  const std::string line2 = " 2     4    1                   .25       0        normal";
  // find counts from 0, so offset 7 is column 8. The number patterns begin with the blank kept
  // ahead of the digits: " 1 " at offset 11 puts the digit itself in column 13.
  EXPECT_EQ(line2.find('4'), 7u);
  EXPECT_EQ(line2.find(" 1 "), 11u);
  EXPECT_EQ(line2.find(" .25 "), 31u);
  EXPECT_EQ(line2.find(" 0 "), 41u);
  EXPECT_EQ(line2.find("normal"), 51u);
}

TEST(RdlListing, PrintedThenDeleted) {
  plat::testing::TempFolder f;
  ResidueFileModel m;
  m.RdlType[3] = 1;
  m.RdlParam[3] = {0, 1, 2, 0};
  plat::ScriptedUi ui;
  ASSERT_TRUE(printRdlListing(m, f.file("RDL.tmp"), ui));
  ASSERT_EQ(ui.calls().size(), 2u);
  const plat::PrintJob& job = ui.calls()[0].printJob;
  EXPECT_EQ(job.fontName, "Courier New");
  EXPECT_EQ(job.fontSize, 8);
  // Four heading lines, the single row and the closing empty line make six, so the row is at index
  // 4.
  ASSERT_EQ(job.lines.size(), 6u);
  EXPECT_EQ(job.lines[4], " 3     1    1                   2                  ");
  EXPECT_FALSE(std::filesystem::exists(f.file("RDL.tmp")));
  EXPECT_EQ(ui.calls()[1].text, "Distribution sent to printer.");
  EXPECT_EQ(ui.calls()[1].title, "Progress report:");

  plat::ScriptedUi failing;
  failing.setPrintResult(false);
  EXPECT_FALSE(printRdlListing(m, f.file("RDL.tmp"), failing));
  EXPECT_EQ(failing.lastMessage()->text, "The residue distribution list could not be printed.");
  EXPECT_FALSE(std::filesystem::exists(f.file("RDL.tmp")));
  // A PDF that could not be saved has had the Ui's message with its reason: none more.
  plat::ScriptedUi notSaved;
  notSaved.setPrintResult(plat::PrintOutcome::PdfNotSaved);
  EXPECT_FALSE(printRdlListing(m, f.file("RDL.tmp"), notSaved));
  EXPECT_TRUE(notSaved.messages().empty());

  plat::ScriptedUi empty;
  // A list with no rows yields one message and no print job, hence a single recorded call.
  EXPECT_FALSE(printRdlListing(ResidueFileModel{}, f.file("RDL.tmp"), empty));
  ASSERT_EQ(empty.calls().size(), 1u);
  EXPECT_EQ(empty.calls()[0].text, "There are no distributions to print in the current RDL.");
  EXPECT_EQ(empty.calls()[0].title, "Print RDL");
}
