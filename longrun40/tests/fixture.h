#pragma once
// Small hand-made suite folders for the chronic program's tests: a support list, a
// set-up file, crop groups, a commodity master, food forms and the two mean files,
// with mean values given by a formula so that tests can compute exposures by hand.
#include <map>
#include <string>
#include <vector>

#include "longrun40/core/chronic_state.h"
#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"

namespace longrun40::test {

using TempDir = plat::testing::TempFolder;

struct TinyCommodity {
  int index = 0;
  std::string code;          // all digits
  std::string cropGroup;     // up to 3 characters
  std::string name;
  std::vector<int> ffCodes;  // its food forms, consecutive food-form records
};

struct TinySuite {
  int surveyType = 2;
  std::string racFF = "05-10-c";
  int subpopulations = 0;    // 0: 24 for type 2, 33 for type 0
  std::vector<TinyCommodity> commodities;
  bool writeSetup = true;
  std::string companyName = "Test Company";

  // Mean consumption (g/kg bw/day) of column k for commodity index n / food-form record r.
  static float CommodityMean(int n, int k) { return 0.5f * n + 0.01f * k; }
  static float FoodFormMean(int r, int k) { return 0.25f * r + 0.001f * k; }

  // The default fixture: five commodities, two of them with food forms.
  static TinySuite Default(int surveyType = 2);

  // Writes every file into folder.
  void write(const std::string& folder) const;
  // Food-form record of the j-th food form (0-based) of commodity index n.
  int foodFormRecord(int n, int j) const;
  int subpopulationCount() const { return subpopulations ? subpopulations : (surveyType == 0 ? 33 : 24); }
  int highestIndex() const;
  int foodFormCount() const;
};

// A state loaded from a TinySuite written into dir (ProgramFolder = dir).
bool LoadTiny(const TinySuite& suite, const TempDir& dir, ChronicState& s, plat::ScriptedUi& ui);

// One R10 commodity line and its food-form lines, plain layout.
std::string R10Commodity(int index, const std::string& code, float ppm, float f1, float f2,
                         const std::vector<std::pair<int, float>>& foodForms = {}, const std::string& name = "Food");
// An R10 file around the given record lines.  A tag holding "MC" gets the list count
// line " 0 " unless list gives the list lines.
std::string R10File(const std::string& tag, const std::string& records, const std::string& chemical = "Examplafen",
                    const std::string& comment = "", const std::string* list = nullptr);

// Compares actual with the golden file longrun40/tests/data/<name>; with UPDATE_GOLDEN=1
// in the environment it rewrites the golden file instead.
void ExpectGolden(const std::string& name, const std::string& actual);

}  // namespace longrun40::test
