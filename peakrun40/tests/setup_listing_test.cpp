// The residue file listing (layouts A, B, C) and the RDF summary.
#include <gtest/gtest.h>

#include "peakrun40/core/acute_listing.h"
#include "peakrun40/core/acute_residue.h"
#include "peakrun40/tests/window_test_support.h"
#include "platform/core/clock.h"

namespace {

using acutewin::Folder;
using acutewin::foodForm;
using acutewin::ResidueFileSpec;
using peakrun40::AcuteRunState;
using plat::ScriptedUi;

// A file of every kind of record: commodities with and without food forms, a 7-digit
// code, long names and comments, zero pointers.
ResidueFileSpec listingFile(const std::string& tag, int pointerColumns) {
  ResidueFileSpec spec;
  spec.tag = tag;
  spec.pointerColumns = pointerColumns;
  // The numbers 1, 2, 5 and 7 leave gaps on purpose. The pointer pairs below refer to 1, 2 and 5
  // only, so row 7 is defined but used by no commodity or food form.
  spec.rows = {ResidueFileSpec::row(1, -1, {0.25f, 0, 0}, "", "constant"),
               ResidueFileSpec::row(2, 5, {0.5f, 0.2f, 5}),
               ResidueFileSpec::row(5, 6, {}, "C:\\RDF\\APPLE.RDF", "field trials"),
               ResidueFileSpec::row(7, 7, {3, 0, 0})};
  auto& apple = spec.add(11, 0.25f, "1010000");
  apple.line.name = "Apple, fresh, with peel and other long words";
  apple.line.comment = "sixsix";
  apple.line.pairs[0] = {1, 0.5f};
  apple.line.pairs[1] = {2, 0.5f};
  auto& pear = spec.add(12, 1, "0102000012");
  pear.line.comment = "seven c";
  pear.foodForms = {foodForm(21, 0.3f, "Raw"), foodForm(22, 1250.5f, "Cooked; boiled"), foodForm(23, 0)};
  pear.foodForms[1].adjFactor1 = 100;
  // Fills all five pairs, as many as the widest layout tested has columns. The {0, 0} sits between
  // used pairs, so a zero pointer cannot be treated as the end of the list, and pointer 2 occurs
  // twice with different factors, 0.125 and 0.3.
  pear.foodForms[0].pairs = {r10::PointerPair{5, 1}, {0, 0}, {2, 0.125f}, {1, 0.2f}, {2, 0.3f}};
  pear.foodForms[1].comment = "a long food-form comment";
  pear.foodForms[1].pairs[0] = {2, 1};
  auto& grape = spec.add(13, 0.001f, "01030000");
  grape.foodForms = {foodForm(11, 2)};
  spec.add(14, 12.5f).line.comment = "seven c";
  // Sets only the second pair; the first keeps its default, so the used pointer is not in the
  // first column.
  grape.foodForms[0].pairs[1] = {5, 0.75f};
  return spec;
}

// Writes the spec to a file, reads it back into s.Res and returns the listing text, so a golden
// mismatch can come from the reader as well as from the listing. The checks are EXPECT because the
// ASSERT macros need a function that returns void.
std::string listing(const ResidueFileSpec& spec, const std::string& printComments, int divide,
                    const peakrun40::ListingBoxes& boxes) {
  Folder d;
  AcuteRunState s;
  acutewin::TablesOnly(s);
  s.SetupPrintComments = printComments;
  s.DivideByBodyWeight = static_cast<int16_t>(divide);
  // A fixed name, not the path of the file really read below. The scratch folder's path must not
  // reach the text that is compared with the golden files.
  s.g_ResFl = "C:\\RES\\EXAMPLE.R10";
  ScriptedUi ui;
  peakrun40::ReadResidueFile(s, d.write("x.R10", spec.text()), ui, s.Res);
  EXPECT_TRUE(ui.messages().empty());
  return peakrun40::ResidueListingText(s, boxes);
}

TEST(AcuteResidueListing, MatchesGoldenFilesOfItsThreeLayouts) {
  // The listing has an "Analysis Date" line, so the time is pinned for as long as this object
  // lives. It must stay in scope around the whole loop.
  plat::FixedClock clock({2024, 3, 5, 10, 20, 30});
  struct Case {
    const char* golden;
    const char* tag;
    int pointerColumns;
    const char* printComments;
    int divide;
    peakrun40::ListingBoxes boxes;
  };
  // The tag separates layout A from the other two, and the pointer column count separates B (0 or
  // 1) from C (3 or 5). The boxes also vary: padded " .5 ", "0", blank and the non-numeric "abc".
  const Case cases[] = {
      {"listing_layout_a.AC1", "05-10-cNH2", 0, "Y", 1, {"10", " .5 ", "Run comment  "}},
      {"listing_layout_b0.AC1", "05-10-cMCNH2", 0, "Y", 1, {"0", "0.5", ""}},
      {"listing_layout_b1.AC1", "05-10-cMCNH2", 1, "Y", 0, {"10", "0.5", ""}},
      {"listing_layout_c3.AC1", "05-10-cMCNH2", 3, "Y", 0, {"", "0.5", ""}},
      {"listing_layout_c5.AC1", "05-10-cMCNH2", 5, "N", 1, {"abc", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    acutewin::ExpectGolden(c.golden, listing(listingFile(c.tag, c.pointerColumns), c.printComments, c.divide, c.boxes));
  }
}

TEST(AcuteResidueListing, EndpointLinesFollowTheBoxes) {
  struct Case {
    int divide;
    peakrun40::ListingBoxes boxes;
    std::string lines;  // between the date line and the rule
  };
  // The first box is the NOEL and the second the aRfD. A box that is blank or "0" drops out of the
  // line, and with both blank no line is printed. Divide 1 gives mg/kg bw/day, 0 gives mg/day.
  // Spaces count: the aRfD box " 1" keeps its leading space, hence two after the equals sign.
  const Case cases[] = {
      {1, {"10", "0.5", ""}, "Reference dose: aRfD = 0.5 mg/kg bw/day  NOEL = 10 mg/kg bw/day\r\n"},
      {1, {"0", " 0.5", ""}, "Reference dose (aRfD) = 0.5 mg/kg bw/day\r\n"},
      {1, {"10", "", ""}, "Reference dose (NOEL) = 10 mg/kg bw/day\r\n"},
      {0, {"0", "0.5", ""}, "Reference dose (aRfD)0.5 mg/day\r\n"},
      {0, {" 10", " 1", ""}, "Reference dose: aRfD =  1 mg/day  NOEL = 10 mg/day\r\n"},
      {1, {"", "", ""}, ""},
  };
  for (const Case& c : cases) {
    ResidueFileSpec spec;
    spec.add(1, 1);
    const std::string text = listing(spec, "N", c.divide, c.boxes);
    // Starts just past the line break that ends the date line; the 2 is the length of "\r\n". The
    // end is the first "-----" in the whole text, so no such run of dashes may appear above the
    // date line.
    const size_t from = text.find("\r\n", text.find("Analysis Date")) + 2;
    EXPECT_EQ(text.substr(from, text.find("-----") - from), c.lines);
  }
}

TEST(AcuteResidueListing, RefusedFileOnTheNewReadingIsNotListed) {
  Folder d;
  AcuteRunState s;
  acutewin::TablesOnly(s);
  ResidueFileSpec spec;
  spec.add(1, 1);
  // Here the real path is needed: ListAcuteResidueFile gets no residue file name and has to find
  // it through the state.
  s.g_ResFl = d.write("x.R10", spec.text());
  ScriptedUi ui;
  int status = 0;
  peakrun40::ReadAcuteResidueHeader(s, ui, status);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(peakrun40::ListAcuteResidueFile(s, ui, d / "acuteres.tmp", {}));
  EXPECT_TRUE(d.exists("acuteres.tmp"));
  // Removes the first listing, so that the later check for a missing file shows that the refused
  // run wrote nothing.
  d.remove("acuteres.tmp");
  d.write("x.R10", ResidueFileSpec().text());  // no commodity any more
  EXPECT_FALSE(peakrun40::ListAcuteResidueFile(s, ui, d / "acuteres.tmp", {}));
  EXPECT_FALSE(d.exists("acuteres.tmp"));
  EXPECT_EQ(ui.messages().back().title, "Empty Residue File");
}

TEST(AcuteRdfSummary, ShortNamesAndColumns) {
  // The name starts after the last backslash, colon or slash. A missing extension is accepted, and
  // a dot inside a folder name does not disturb the result.
  EXPECT_EQ(peakrun40::RdfShortName("c:\\data\\apples.rdf"), "apples.rdf");
  EXPECT_EQ(peakrun40::RdfShortName("d:apples.rdf"), "apples.rdf");
  EXPECT_EQ(peakrun40::RdfShortName("apples.rdf"), "apples.rdf");
  EXPECT_EQ(peakrun40::RdfShortName("c:\\data\\apples"), "apples");
  EXPECT_EQ(peakrun40::RdfShortName("/home/j.smith/apples.rdf"), "apples.rdf");
  EXPECT_EQ(peakrun40::RdfShortName("/data/pears.rdf"), "pears.rdf");

  AcuteRunState s;
  s.g_ResFl = "C:\\RES\\A.R10";
  s.Res.List.reset();
  // Only 1, 2 and 5 get a type, so the summary has to pass over the gaps at 3 and 4. Entry 2 has a
  // type but no RDF file.
  s.Res.List.HighestIndex = 5;
  s.Res.List.RdlType[1] = 6;
  // The 17 counts the short name alone; with its folder the string has 22 characters.
  s.Res.List.RdlRdfFile[1] = "c:\\d\\seventeen_chars.r";  // 17 characters: stays on the line
  s.Res.List.RdlType[2] = 4;
  s.Res.List.RdlType[5] = 6;
  s.Res.List.RdlRdfFile[5] = "eighteen_chars.rdf";  // 18: TOTALFREQ goes to a new line
  // Takes the highest index, not the number of RDFs, and must come before the counts are stored by
  // index.
  s.Rdf.reset(5);
  s.Rdf.RdfPairCount[1] = 2;
  s.Rdf.RdfNoFreqCount[1] = 3;
  s.Rdf.RdfLodCount[1] = 4;
  s.Rdf.RdfLodResidue[1] = 0.01f;
  s.Rdf.RdfZeroCount[1] = 10;
  s.Rdf.RdfNoFreqCount[5] = 7;
  s.CumulativeRdfs = 1;
  s.Rdf.RdfChemicalCount[1] = 2;
  s.Rdf.RdfChemicalCount[5] = 1;
  s.Rdf.CumulativeChemicalCount = 2;
  s.Rdf.CumulativeChemicalNames[1] = "Alpha";
  s.Rdf.CumulativeChemicalNames[2] = "Beta";
  // First index is the distribution, second the chemical's place in CumulativeChemicalNames. Entry
  // 1 holds Alpha and Beta, entry 5 only Beta, which must agree with the chemical counts 2 and 1
  // set above.
  s.Rdf.RdfHasChemical[1][1] = s.Rdf.RdfHasChemical[1][2] = s.Rdf.RdfHasChemical[5][2] = 1;
  acutewin::ExpectGolden("rdf_summary_cumulative.AC3", peakrun40::RdfSummaryText(s));
}

}  // namespace
