#pragma once
// Fixtures of the acute window's tests: temporary suite folders (generated sample data
// or hand-made), a start-up state read from them, residue files written as text.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/core/r10.h"
#include "peakrun40/core/acute_run_state.h"
#include "peakrun40/core/acute_startup.h"
#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "tools/sampledata/sampledata.h"
#include "testing/generated_suite.h"

namespace acutewin {

using Folder = plat::testing::TempFolder;

// A suite folder with generated sample data (small survey, fixed seed).
struct SuiteFolder : plat::testing::GeneratedSuite {
  explicit SuiteFolder(int databaseType = 2) : GeneratedSuite(plat::testing::suiteOptions(databaseType)) {}
  std::string residues() const { return summary.residueFolder; }
};

// A state after a clean start-up in the folder.
inline bool StartState(peakrun40::AcuteRunState& s, const std::string& folder, plat::ScriptedUi& ui) {
  s.ProgramFolder = folder;
  return peakrun40::LoadAcuteStartUpState(s, ui) && peakrun40::ReadDietarySetupValues(s);
}

// Joins lines with CR LF, each line ended.
inline std::string crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// A residue file written with the suite's R10 writer.
struct ResidueFileSpec {
  std::string chemical = "Examplafen";
  std::string tag = "05-10-cNH2";
  float rfdAcute = 0.5f, noelAcute = 10;
  std::string stamp = "09-26-2014/15:45:27";
  std::vector<r10::ListRow> rows;  // written when the tag holds "MC"
  std::string fileComment;
  int pointerColumns = 0;
  struct Commodity {
    r10::CommodityLine line;
    std::vector<r10::FoodFormLine> foodForms;
  };
  std::vector<Commodity> commodities;

  // Adds a commodity (index, residue) with food forms (code, residue) and optional pointers.
  Commodity& add(int index, float residue, const std::string& code = "01010000") {
    Commodity c;
    c.line.index = index;
    c.line.code = code;
    c.line.cropGroupCode = "1A";
    c.line.residue = residue;
    c.line.adjFactor1 = 1;
    c.line.adjFactor2 = 1;
    c.line.name = "Commodity " + std::to_string(index);
    commodities.push_back(c);
    return commodities.back();
  }
  static r10::ListRow row(int index, int type, std::array<float, 3> p = {0, 0, 0}, std::string rdf = "",
                          std::string comment = "") {
    r10::ListRow r;
    r.index = index;
    r.type = type;
    r.param = p;
    r.rdfFile = std::move(rdf);
    r.hasComment = !comment.empty();
    r.comment = std::move(comment);
    return r;
  }
  std::string text() const {
    r10::Writer w;
    r10::Header h;
    h.chemicalName = chemical;
    h.tag = tag;
    h.rfdAcute = rfdAcute;
    h.noelAcute = noelAcute;
    h.saveStamp = stamp;
    w.opening(h);
    const bool list = tag.find("MC") != std::string::npos;
    if (list) {
      w.listCount(static_cast<int>(rows.size()));
      for (const auto& r : rows) w.listRow(r);
    }
    if (!fileComment.empty()) w.fileComment(fileComment);
    w.pointerLine(pointerColumns);
    for (const auto& c : commodities) {
      r10::CommodityLine line = c.line;
      line.foodFormLines = static_cast<int>(c.foodForms.size());
      w.commodity(line, list ? pointerColumns : 0);
      for (const auto& f : c.foodForms) w.foodForm(f, list ? pointerColumns : 0);
    }
    return w.contents();
  }
};

inline r10::FoodFormLine foodForm(int code, float residue, const std::string& text = "Raw") {
  r10::FoodFormLine f;
  f.code = code;
  f.text = text;
  f.residue = residue;
  f.adjFactor1 = 1;
  f.adjFactor2 = 1;
  return f;
}

// A state as start-up leaves it for the NHANES tables (no folder needed).
inline void TablesOnly(peakrun40::AcuteRunState& s, int databaseType = 2) {
  s.ConsumptionDatabase = static_cast<int16_t>(databaseType);
  s.RacFFVersion = databaseType == 2 ? "05-10-c" : "94-98-a";
  s.MaxCommodityIndex = 600;
  s.FoodFormCount = 1411;
  s.ProgramVersion = "4.02";
  s.ResidueFileExtension = databaseType == 2 ? "R10" : "R98";
  s.BatchFileExtension = databaseType == 2 ? "B10" : "B98";
}

// Compares with a golden file of tests/data (ACUTE_UPDATE_GOLDEN=1 rewrites it).
inline void ExpectGolden(const std::string& name, const std::string& text) {
  const std::string path = std::string(PEAKRUN40_TEST_DATA) + "/" + name;
  if (std::getenv("ACUTE_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << text;
  EXPECT_EQ(text, Folder::readPath(path)) << "golden file " << name;
}

}  // namespace acutewin
