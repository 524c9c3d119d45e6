// The set-up file SetupDREVNH.txt and the checks of the set-up frame's OK.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "drevveze40/core/setup.h"
#include "drevveze40/tests/fixture.h"
#include "platform/core/textio.h"
#include "platform/core/text.h"

namespace {

using drevveze40::SetupBox;
using drevveze40::SetupBoxes;
using SetupValues = dietary::OlderSetupValues;  // the state's set-up values

// The values are positional: residue folder, consumption folder, lines per page, page breaks,
// print comments, percentile order, company name. Reordering the fields of SetupBoxes would
// silently shift them. Empty folders count as good, so the "all good" row passes without a path on
// disk.
SetupBoxes goodBoxes() { return {"", "", "60", "Y", "N", "A", "Acme"}; }

TEST(SetupCheck, Table) {
  plat::testing::TempFolder dir;
  std::filesystem::create_directories(dir.file("res"));
  struct Case {
    const char* what;
    std::function<void(SetupBoxes&)> edit;
    SetupBox refused;  // None: accepted
    const char* title;
    std::string text;
  };
  // The folder rows capture this string by reference, so it has to be declared before the table
  // and outlive it.
  const std::string res = dir.file("res");
  // Each row spoils one box of an otherwise good set, so a refusal can only come from that box.
  // The range applies after rounding, with halves going to the even number: 49.5 becomes 50 and
  // 70.5 becomes 70, both accepted. Rounding halves up would turn 70.5 into 71 and refuse it;
  // cutting the fraction off would turn 49.5 into 49.
  const Case cases[] = {
      {"all good", [](SetupBoxes&) {}, SetupBox::None, "", ""},
      {"50 accepted", [](SetupBoxes& b) { b.txtNLines = "50"; }, SetupBox::None, "", ""},
      {"70 accepted", [](SetupBoxes& b) { b.txtNLines = "70"; }, SetupBox::None, "", ""},
      {"49.5 rounds to 50", [](SetupBoxes& b) { b.txtNLines = "49.5"; }, SetupBox::None, "", ""},
      {"70.5 rounds to 70", [](SetupBoxes& b) { b.txtNLines = "70.5"; }, SetupBox::None, "", ""},
      {"49 refused", [](SetupBoxes& b) { b.txtNLines = "49"; }, SetupBox::NLines, "Warning",
       "Lines per page for reports must be between 50 and 70."},
      {"71 refused", [](SetupBoxes& b) { b.txtNLines = "71"; }, SetupBox::NLines, "Warning",
       "Lines per page for reports must be between 50 and 70."},
      {"no number", [](SetupBoxes& b) { b.txtNLines = "sixty"; }, SetupBox::NLines, "Warning",
       "Lines per page for reports must be between 50 and 70."},
      {"missing residue folder", [&](SetupBoxes& b) { b.txtresfiles = "  " + res + "/nope  "; },
       SetupBox::ResidueFolder, "Warning", res + "/nope is not a valid path for residue files. "},
      {"missing consumption folder", [&](SetupBoxes& b) { b.txtConsumptionFiles = res + "/x"; },
       SetupBox::ConsumptionFolder, "Warning", res + "/x is not a valid path for food consumption files. "},
      {"print comments", [](SetupBoxes& b) { b.txtSourceYN = ""; }, SetupBox::SourceYN, "Setup Warning",
       "Print Comments...  must be either Y(es) or N(o)."},
      {"percentile order", [](SetupBoxes& b) { b.txtPercOrder = "x"; }, SetupBox::PercOrder, "Setup Warning",
       "Percentile order must be either D(escending) or A(scending)."},
      {"page breaks", [](SetupBoxes& b) { b.txtPgBrk = ""; }, SetupBox::PgBrk, "Setup Warning",
       "Include page numbers and page breaks... must be either Y(es) or N(o)."},
      {"comma in the company name", [](SetupBoxes& b) { b.txtCompanyName = "Acme, Inc."; }, SetupBox::CompanyName,
       "Setup Warning", "The company name must not hold a comma or a double quote."},
      {"quote in a folder", [](SetupBoxes& b) { b.txtresfiles = "/tmp/a\"b"; }, SetupBox::ResidueFolder, "Warning",
       "The residue file path must not hold a comma or a double quote."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh boxes for each row, so that one row's edit does not carry over into the next.
    SetupBoxes b = goodBoxes();
    c.edit(b);
    SetupValues current;
    current.SetupLinesPerPage = 55;
    current.SetupCompanyName = "Old";
    // The 55 and "Old" differ from the 60 and "Acme" in the boxes, so a value stored before a
    // later box is refused would show up here.
    SetupValues out = current;
    const auto refusal = drevveze40::checkSetupBoxes(b, current, dir.path(), out);
    if (c.refused == SetupBox::None) {
      EXPECT_FALSE(refusal.has_value());
    } else {
      // This must be an ASSERT, since the lines below dereference the optional. A failure leaves
      // the test at once, and the remaining rows do not run.
      ASSERT_TRUE(refusal.has_value());
      EXPECT_EQ(refusal->focus, c.refused);
      EXPECT_EQ(refusal->title, c.title);
      EXPECT_EQ(refusal->text, c.text);
      // Nothing is stored on a refusal.
      EXPECT_EQ(out.SetupLinesPerPage, 55);
      EXPECT_EQ(out.SetupCompanyName, "Old");
    }
  }
}

TEST(SetupCheck, StoredValues) {
  plat::testing::TempFolder dir;
  std::filesystem::create_directories(dir.file("res"));
  SetupBoxes b{"  " + dir.file("res") + "  ", "", "49.5", "y", "n", "d", "  Acme Labs "};
  SetupValues current;
  // No box holds this line. It can reach the result only by being carried over from the current
  // values, because here the output starts out empty.
  current.SetupLine6 = "reserved six";
  SetupValues out;
  ASSERT_FALSE(drevveze40::checkSetupBoxes(b, current, dir.path(), out).has_value());
  EXPECT_EQ(out.SetupResidueFolder, dir.file("res") + "/");  // trimmed, separator appended
  EXPECT_EQ(out.SetupConsumptionFolder, "");
  EXPECT_EQ(out.SetupLinesPerPage, 50);
  // The letters were typed in lower case and are stored in upper case.
  EXPECT_EQ(out.SetupPageBreaks, "Y");
  EXPECT_EQ(out.SetupPrintComments, "N");
  EXPECT_EQ(out.SetupPercentileOrder, "D");
  EXPECT_EQ(out.SetupCompanyName, "Acme Labs");
  EXPECT_EQ(out.SetupLine6, "reserved six");
}

TEST(SetupFile, LetterBoxes) {
  // The filter keeps the case as typed; turning it into a capital happens in checkSetupBoxes.
  EXPECT_EQ(plat::filterLetterBox("y", 'Y', 'N'), "y");
  EXPECT_EQ(plat::filterLetterBox("N", 'Y', 'N'), "N");
  EXPECT_EQ(plat::filterLetterBox("x", 'Y', 'N'), "");
  // Two letters give an empty box, not the first letter, even though both are allowed singly.
  EXPECT_EQ(plat::filterLetterBox("YN", 'Y', 'N'), "");
  EXPECT_EQ(plat::filterLetterBox("a", 'A', 'D'), "a");
}

}  // namespace
