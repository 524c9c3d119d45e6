// The older build's profiles: what each consumption database selects, the format tags as
// the writer puts them in a file and as the dietary readers take them back, and the
// commodity loop bound the start-up derives from the support list.
#include <gtest/gtest.h>

#include <string>

#include "common/core/dietary/format_tag.h"
#include "common/core/r10.h"
#include "drevveze3/core/profile.h"
#include "drevveze3/tests/older_suite.h"
#include "drevveze40/core/residuefile.h"
#include "drevveze40/core/startup.h"
#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"

namespace {

using drevveze40::CommodityLoopBound;
using drevveze40::EditorKind;

// A small model: commodity 1 with a residue, optionally a distribution-list row.
std::string tagWrittenBy(const drevveze40::Profile& p, bool withList) {
  drevveze40::ResidueFileModel m;
  m.MaxCommodityIndex = 3;
  m.FoodFormCount = 1;
  m.sizeTables();
  m.ChemicalName = "Chem";
  m.ComResidue[1] = 1.5f;
  if (withList) {
    m.RdlType[1] = -1;
    m.RdlParam[1][1] = 2;
  }
  const std::string text = drevveze40::residueFileText(m, "05-10-c", p, "01-02-2003/04:05:06");
  r10::Walk w;
  w.openText(text);
  r10::Header h;
  EXPECT_TRUE(w.readOpening(h));
  return h.tag;
}

TEST(OlderProfiles, WhatEachDatabaseSelects) {
  struct Case {
    int database;
    int recordLength, codeWidth;
    const char *extension, *openFilter, *plainTag, *listTag;
    const dietary::CropGroupScheme* scheme;
    EditorKind editor;
    CommodityLoopBound bound;
  };
  const Case cases[] = {
      {0, 60, 8, ".R98", "Residue files (*.R98)|*.R98;*.r98", "VEZE1", "VEZEMC1", &dietary::RgaCropGroupScheme(),
       EditorKind::RGA, CommodityLoopBound::CommodityCount},
      {1, 62, 10, ".R1D", "Residue files (*.R1D)|*.R1D;*.r1d", "VEZE3", "VUDOVA3",
       &dietary::OlderNhCropGroupScheme(), EditorKind::NH, CommodityLoopBound::MaxCommodityIndex},
      {2, 62, 10, ".R2D", "Residue files (*.R2D)|*.R2D;*.r2d", "VEZE3", "VUDOVA3",
       &dietary::OlderNhCropGroupScheme(), EditorKind::NH, CommodityLoopBound::MaxCommodityIndex},
      {3, 62, 10, "", "", "VEZE3", "VUDOVA3", &dietary::OlderNhCropGroupScheme(), EditorKind::NH,
       CommodityLoopBound::MaxCommodityIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("database " + std::to_string(c.database));
    const drevveze40::Profile p = drevveze3::drev3Profile(c.database);
    EXPECT_EQ(p.ConsumptionDatabase, c.database);
    EXPECT_EQ(p.commodityRecordLength, c.recordLength);
    EXPECT_EQ(p.commodityCodeWidth, c.codeWidth);
    EXPECT_EQ(p.residueExtension, c.extension);
    EXPECT_EQ(p.openFilter, c.openFilter);
    EXPECT_EQ(p.cropGroups, c.scheme);
    EXPECT_EQ(p.editorKind, c.editor);
    EXPECT_EQ(p.editor, &drevveze3::drev3EditorProfile(c.editor));
    EXPECT_EQ(p.commodityLoopBound, c.bound);
    EXPECT_EQ(p.setupFileName, "setup98.fil");
    EXPECT_FALSE(p.supportListHasVersionLine);
    // The tags carry no reference-table version, in the profile and in the written file.
    EXPECT_EQ(p.tagFor("05-10-c", false), c.plainTag);
    EXPECT_EQ(p.tagFor("05-10-c", true), c.listTag);
    EXPECT_EQ(tagWrittenBy(p, false), c.plainTag);
    EXPECT_EQ(tagWrittenBy(p, true), c.listTag);
  }
  // The editor window and dialog of each scheme have a box for every group.
  EXPECT_EQ(drevveze3::drev3EditorProfile(EditorKind::RGA).dialogRows, 38);
  EXPECT_EQ(drevveze3::drev3EditorProfile(EditorKind::NH).dialogRows, 72);
  EXPECT_EQ(drevveze40::boxExclusionsOf(drevveze3::drev3EditorProfile(EditorKind::NH), 41),
            (std::vector<int>{37, 42, 43}));
  EXPECT_TRUE(drevveze40::boxExclusionsOf(drevveze3::drev3EditorProfile(EditorKind::RGA), 23).empty());
  // DrevVEZE40's own values stay.
  const drevveze40::Profile current = drevveze40::drev40Profile();
  EXPECT_EQ(current.tagFor("05-10-c", true), "05-10-cMCNH2");
  EXPECT_EQ(current.commodityRecordLength, 62);
}

// The analysis programs read the R98 tags the older editor writes (database 0); the
// one-day database's files are refused there, whatever their tag.
TEST(OlderProfiles, WrittenR98TagsAreAcceptedByTheAnalysisPrograms) {
  const drevveze40::Profile p = drevveze3::drev3Profile(0);
  for (bool withList : {false, true}) {
    std::string tag = tagWrittenBy(p, withList);
    plat::ScriptedUi ui;
    EXPECT_TRUE(dietary::AcceptResidueFileTag(0, "", tag, ui)) << tag;
    EXPECT_TRUE(ui.calls().empty());
  }
  std::string tag = tagWrittenBy(drevveze3::drev3Profile(1), false);
  plat::ScriptedUi ui;
  EXPECT_FALSE(dietary::AcceptResidueFileTag(1, "", tag, ui));
}

// CommodityScanCount from a hand-made support list whose CommodityCount lies below
// MaxCommodityIndex: CommodityCount for database 0, MaxCommodityIndex otherwise; the
// start-up switches to the profile of the database the list names.
TEST(OlderProfiles, CommodityScanCountFromTheSupportList) {
  for (int database : {0, 1, 2}) {
    SCOPED_TRACE("database " + std::to_string(database));
    plat::testing::TempFolder dir;
    std::string list = "DREV support list\r\nDatabase = " + std::to_string(database) +
                       "\r\nTest survey\r\n\"cg.txt\",\"master.dat\",\"ff.dat\",\"order.dat\",\"s5.dat\",\"s6.dat\"\r\n";
    if (database == 0) list += "\"hh.dat\"\r\n";
    list += "First = 1\r\nLast = 1\r\nDaily totals\r\n\"d1\"\r\nEating occasions\r\n\"e1\"\r\n"
            "MaxCommodityIndex = 600\r\nCommodityCount = 560\r\nFoodFormCount = 900\r\nPopulations = 1\r\n\"All\"\r\n";
    dir.write("DrevSupport.txt", list);
    for (const char* f : {"cg.txt", "master.dat", "ff.dat", "order.dat", "s5.dat", "s6.dat"}) dir.write(f, "");
    ASSERT_TRUE(plat::setCurrentFolder(dir.path()));
    drevveze40::DrevState s;
    drev3test::olderState(s);
    plat::ScriptedUi ui;
    ASSERT_EQ(drevveze40::ReadSupportList(s, ui), drevveze40::StartupOutcome::Ready);
    EXPECT_EQ(s.support.SupportFiles[7], database == 0 ? "hh.dat" : "");
    EXPECT_EQ(s.profile.ConsumptionDatabase, database);
    EXPECT_EQ(s.CommodityScanCount, database == 0 ? 560 : 600);
  }
}

}  // namespace
