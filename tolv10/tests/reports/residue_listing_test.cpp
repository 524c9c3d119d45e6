// The dietary residue file listing (dietres.tmp) from summaries as the residue-file summary
// reader hands them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "testing/golden.h"
#include "testing/temp_dir.h"
#include "tolv10/core/reports/residue_listing.h"
#include "tolv10/tests/report_fixture.h"

namespace {

using tolv10::ResidueFileSummary;
using tolv10::ResidueSummaryCommodity;
using tolv10::ResidueSummaryFoodForm;

// Pointers and ratios start at index 1 behind a placeholder, so both vectors hold one element more
// than there are pairs. foodForms has to agree with the number of entries the summary supplies for
// this commodity.
ResidueSummaryCommodity Commodity(std::string code, std::string name, float residue, std::string comment,
                                  std::vector<int> pointers = {}, int foodForms = 0) {
  ResidueSummaryCommodity c;
  c.ComCode = std::move(code);
  c.ComCropGroupCode = "01";
  c.ComName = std::move(name);
  c.ComResidue = residue;
  c.ComAdjFactor1 = 1;
  c.ComAdjFactor2 = 0.5f;
  c.ComRdlPointer = {0};
  c.ComRdlRatio = {0};
  for (const int p : pointers) {
    c.ComRdlPointer.push_back(p);
    // Pointer 12 gives 1/13, about 0.077, so the ratios differ from column to column. Without the
    // test for 0 an empty pointer would get 1/1 = 1 instead of 0.
    c.ComRdlRatio.push_back(p == 0 ? 0.0f : 1.0f / static_cast<float>(p + 1));
  }
  c.ComNFF = foodForms;
  c.ComComment = std::move(comment);
  return c;
}

ResidueSummaryFoodForm FoodForm(int code, std::string text, float residue, std::string comment,
                                std::vector<int> pointers = {}) {
  ResidueSummaryFoodForm f;
  f.FFCode = code;
  f.FFText = std::move(text);
  f.FFResidue = residue;
  f.FFAdjFactor1 = 2.25f;
  f.FFAdjFactor2 = 1;
  f.FFRdlPointer = {0};
  f.FFRdlRatio = {0};
  for (const int p : pointers) {
    f.FFRdlPointer.push_back(p);
    f.FFRdlRatio.push_back(p == 0 ? 0.0f : 0.25f);
  }
  f.FFComment = std::move(comment);
  return f;
}

// The commodities of every listing: one without food forms, a 34-character name, and one
// with two food forms (a one-digit code without text, a three-digit code, a residue of four
// integer digits).
ResidueFileSummary Summary(int pairs) {
  std::vector<int> p;
  // The second pair is left empty on purpose: three pairs give 12, 0, 32. That puts a gap between
  // filled columns as soon as there are three.
  for (int k = 1; k <= pairs; ++k) p.push_back(k == 2 ? 0 : 10 * k + 2);
  ResidueFileSummary s;
  s.ChemicalName = "Permethrin";
  // Has to equal the number of pairs given to each row below, since the rows carry their pointers
  // without a column count of their own.
  s.PointerColumns = pairs;
  s.commodities = {Commodity("0101000000", "Apples, raw", 1.5f, "Field1", p),
                   Commodity("0102000000", "Apple juice concentrate, frozen xy", 0, "Market basket", p),
                   Commodity("0103000000", "Apricots", 0.2f, "none", p, 2)};
  // Food forms are counted from 1, hence the empty first element, while the commodities start at
  // 0. The two entries belong to Apricots, the one commodity with a food form count of 2.
  s.foodForms = {{},
                 FoodForm(5, "", 0.25f, "cooked sample", p),
                 FoodForm(123, "Juice", 1234.5f, "  ", p)};
  return s;
}

// A distribution list of every kind of entry.
void AddList(ResidueFileSummary& s) {
  // Six entries have a type other than 0 (1, 3, 4, 5, 6 and 8), yet the highest index is 8. Entry
  // 2 has type 0 and entry 7 is never filled, so the count cannot serve as the upper bound of a
  // loop.
  s.RdlCount = 6;
  s.RdlHighestIndex = 8;
  // The four tables must have their size before entry() runs, because it writes by index without
  // extending them.
  s.RdlType.assign(501, 0);
  s.RdlParam.assign(501, {0, 0, 0, 0});
  s.RdlRdfFile.assign(501, "");
  s.RdlComment.assign(501, "");
  const auto entry = [&](int i, int type, std::array<float, 4> p, std::string file, std::string comment) {
    s.RdlType[static_cast<std::size_t>(i)] = type;
    s.RdlParam[static_cast<std::size_t>(i)] = p;
    s.RdlRdfFile[static_cast<std::size_t>(i)] = std::move(file);
    s.RdlComment[static_cast<std::size_t>(i)] = std::move(comment);
  };
  entry(1, -1, {0, 0.5f, 0, 0}, "", "constant");
  entry(2, 0, {0, 9, 9, 9}, "", "not in use");
  entry(3, 1, {0, 0.1f, 2, 0}, "", "");
  entry(4, 5, {0, 1.5f, 0.25f, 100}, "", "lognormal");
  entry(5, 6, {0, 0, 0, 0}, "C:\\data\\RES.RDF", "from the lab");
  entry(6, 7, {0, 12, 0, 0}, "", "library");
  entry(8, 9, {0, 1, 1, 1}, "", "");
}

// One run with its own folder and recorded UI calls. The test fills summary, and status if needed,
// before run(), since the reader callback hands out both.
struct Listing {
  plat::testing::TempFolder dir{"tolv10res"};
  plat::ScriptedUi ui;
  std::string name;
  ResidueFileSummary summary;
  int status = 0;

  Listing() {
    name = dir.write("SPRING.R10", "x");
    tolv10::testing::SetFileTime(name, 2005, 3, 1, 10, 0);
  }
  void run(const std::string& sources) {
    plat::FixedClock clock(tolv10::testing::kReportClock);
    tolv10::WriteResidueFileListing(
        name, sources,
        [this](std::string& file, ResidueFileSummary& s) {
          // The reader must be given the file name unchanged and a summary without list entries;
          // the prepared summary then replaces it. A status of 0 lets the listing go ahead, 1
          // refuses the file.
          EXPECT_EQ(file, name);
          EXPECT_EQ(s.RdlHighestIndex, 0);
          s = summary;
          return status;
        },
        dir.path(), ui);
  }
  // The temporary folder's path changes with the run, so it is replaced by a fixed mark before the
  // text is compared with a stored file.
  std::string listing() const { return plat::replaceAll(dir.read(tolv10::kResidueListingFileName), dir.path(), "<dir>"); }
};

TEST(ResidueListing, GoldenLayouts) {
  const struct {
    const char* golden;
    int pairs;
    bool list;
    const char* sources;
  } cases[] = {
      {"plain.txt", 0, false, "Y"},           {"single_index.txt", 1, true, "Y"},
      {"single_index_n0.txt", 0, true, "y"}, {"pairs2.txt", 2, true, "Y"},
      {"pairs3.txt", 3, true, "Y"},           {"pairs4.txt", 4, true, "N"},
      {"pairs5.txt", 5, true, "Y"},           {"pairs6.txt", 6, true, "Y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    // A new Listing for each row keeps the recorded UI calls apart, which the check for exactly
    // one call below depends on.
    Listing l;
    l.summary = Summary(c.pairs);
    if (c.list) AddList(l.summary);
    l.run(c.sources);
    plat::testing::ExpectGoldenFile(l.listing(), TOLV10_TEST_DATA "/residue_listing", c.golden);
    // ASSERT rather than EXPECT, because the next line takes element 0 and must not be reached
    // when nothing was recorded.
    ASSERT_EQ(l.ui.calls().size(), 1u);
    const plat::UiCall& shown = l.ui.calls()[0];
    EXPECT_EQ(shown.kind, plat::UiCall::Kind::ShowText);
    EXPECT_EQ(shown.text, l.dir.file(tolv10::kResidueListingFileName));
    EXPECT_EQ(shown.title, "Dietary Residue File Summary");
    EXPECT_FALSE(shown.modal);
  }
}

// A refused file, or a listing that cannot be written, shows no viewer and leaves the
// earlier listing as it was.
TEST(ResidueListing, NothingShownWhenRefusedOrUnwritable) {
  {
    Listing l;
    // Stands in for the result of a previous run, so that a listing opened too early, before the
    // reader's status is known, would show up as lost text.
    l.dir.write(tolv10::kResidueListingFileName, "earlier");
    l.summary = Summary(0);
    l.status = 1;
    l.run("Y");
    EXPECT_TRUE(l.ui.calls().empty());
    EXPECT_EQ(l.dir.read(tolv10::kResidueListingFileName), "earlier");
  }
  {
    Listing l;
    l.summary = Summary(0);
    // Called directly because run() passes the existing folder. The reader succeeds here, so the
    // failure comes from the output folder "missing", which was never created.
    tolv10::WriteResidueFileListing(
        l.name, "Y",
        [&](std::string&, ResidueFileSummary& s) {
          s = l.summary;
          return 0;
        },
        l.dir.file("missing"), l.ui);
    ASSERT_EQ(l.ui.calls().size(), 1u);
    EXPECT_EQ(l.ui.calls()[0].kind, plat::UiCall::Kind::Message);
    // The message names the full path of the listing and then the reason, the absent folder, on a
    // line of its own.
    EXPECT_EQ(l.ui.calls()[0].text,
              "File " + l.dir.file("missing/dietres.tmp") +
                  " could not be written. The residue file listing cannot be shown.\r\nThe folder " +
                  l.dir.file("missing") + " does not exist.");
  }
}

}  // namespace
