#pragma once
// Engine runs with CEC reports on a small folder: food-form codes and digit texts of
// real shape, commodity labels in the residue file, a fixed survey whose persons cover
// the report's cases, golden-file comparison.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>

#include "peakrun40/core/cec_steps.h"
#include "peakrun40/core/engine_steps.h"
#include "peakrun40/tests/engine_test_support.h"
#include "platform/core/clock.h"
#include "platform/core/textio.h"

namespace peakrun40::testing {

inline std::string cecGoldenPath(const std::string& name) { return std::string(PEAKRUN40_TEST_DATA) + "/" + name; }

// Compares with a golden file; UPDATE_GOLDEN=1 rewrites it instead.
inline void expectCecGolden(const std::string& name, const std::string& actual) {
  if (std::getenv("UPDATE_GOLDEN")) {
    ASSERT_TRUE(plat::writeFileAtomic(cecGoldenPath(name), actual)) << name;
    return;
  }
  std::string expected;
  ASSERT_TRUE(plat::readWholeFile(cecGoldenPath(name), expected)) << "missing golden file " << name;
  EXPECT_EQ(actual, expected) << name;
}

// The CEC section of the pass file.
struct CecSettings {
  int maxRecords = 100;
  float minContribution = 1;
  std::string fileName = "run.cec";
  int basis = 1;
  float low = 0, high = 0;
  int excel = 0, suppress = 1;
};

class CecFolder : public EngineFolder {
 public:
  // Food-form codes of the combinations 1..12 (three digits, as the CEC split needs).
  static constexpr int kCodes[13] = {0, 110, 120, 110, 220, 310, 100, 200, 100, 200, 100, 100, 100};

  explicit CecFolder(int databaseType = 2) : EngineFolder(databaseType) {
    Bytes ff;
    for (int k = 1; k <= kFoodForms; ++k) ff.i16(kCodes[k]).f32(1);
    dir.write("foodform.dat", ff.b);
    dir.write("cropgrp.txt",
              "\"First digit\", 3\r\n1, \"Raw\"\r\n2, \"Cooked\"\r\n3, \"Dried\"\r\n"
              "\"Second digit\", 3\r\n0, \"plain\"\r\n1, \"Fresh\"\r\n2, \"Frozen\"\r\n"
              "\"Third digit\", 1\r\n0, \"whole\"\r\n");
    state.ProgramVersionText = "4.0.2";
    state.RacFFVersion = "RACFF-07";
    state.SurveyName = "NHANES 2003-2008";
    state.Res.CommodityNameByIndex.assign(kMaxCommodity + 1, "");
    state.Res.CommodityNameByIndex[1] = "Apples";
    state.Res.CommodityNameByIndex[2] = "Beans, dry";
    state.Res.CommodityNameByIndex[3] = "Corn";
    state.SpecMinPerc = 0.05f;
  }

  // The residue file and pass file of spec with the CEC section; commodity labels 01..03.
  void writeCecRun(const RunSpec& spec, const CecSettings& c) {
    RunSpec plain = spec;
    plain.cec = false;
    writeRun(plain);
    std::string residue = dir.read(residueName);
    for (int i = 1; i <= 3; ++i) {
      const std::string from = plat::printForm(static_cast<long long>(i)) + "\"X\"";
      const size_t at = residue.find("\r\n" + from);
      if (at != std::string::npos) residue.replace(at + 2, from.size(), plat::printForm(static_cast<long long>(i)) + "\"0" + std::to_string(i) + "010000\"");
    }
    dir.write(residueName, residue);
    std::string pass = dir.read("drevpass.tmp");
    ASSERT_EQ(pass.substr(pass.size() - 5), " 0 \r\n");
    pass.resize(pass.size() - 5);
    pass += " 1 " + num(c.maxRecords) + num(c.minContribution) + "\"" + c.fileName + "\"\r\n" + num(c.basis) +
            "\r\n" + num(c.low) + num(c.high) + "\r\n" + num(c.excel) + num(c.suppress) +
            num(static_cast<int>(state.CumulativeCec)) + "\r\n";
    dir.write("drevpass.tmp", pass);
    state.SaveCecChecked = 1;
  }

  // The short pass file of "Redo Last CEC".
  void writeRedo(const CecSettings& c) {
    dir.write("drevpass.tmp", "ACUTE PASS FILE\r\n" + num(c.maxRecords) + num(c.minContribution) + "\"" + c.fileName +
                                  "\"\r\n" + num(c.basis) + "\r\n" + num(c.low) + num(c.high) + "\r\n" + num(c.excel) +
                                  num(c.suppress) + "\r\n");
  }

  int16_t runCec() { return run(); }
  int16_t redo() {
    int16_t failed = 0;
    ComputeAcuteExposure(state, ui, 1, failed);
    return failed;
  }

  // A work file with the folder's path replaced, for golden files.
  std::string work(const std::string& name) {
    std::string s = dir.read(name);
    for (size_t at = s.find(dir.path()); at != std::string::npos; at = s.find(dir.path()))
      s.replace(at, dir.path().size(), "<folder>");
    return s;
  }
};

// The survey of the CEC tests: an adult with a mixed day, a child, a person with 45
// food lines on one day, an infant (age in months), an older woman.
inline std::vector<Header> cecSurvey() {
  auto person = [](int16_t age, char sex, float bw, int32_t weight, std::vector<Food> d1, std::vector<Food> d2) {
    Person p;
    p.age = age;
    p.sex = sex;
    p.bodyWeight = bw;
    p.weight = weight;
    p.day1 = std::move(d1);
    p.day2 = std::move(d2);
    return p;
  };
  std::vector<Food> many;
  for (int i = 0; i < 45; ++i) many.push_back({3, 10.0f});
  std::vector<Header> headers(5);
  headers[0].persons = {person(30, '1', 70, 1000, {{1, 100}, {3, 50}}, {{5, 200}})};
  headers[1].persons = {person(8, '2', 25, 2000, {{2, 150}}, {{1, 80}, {4, 30}})};
  headers[2].persons = {person(45, '2', 60, 1500, many, {})};
  headers[3].persons = {person(-6, '1', 8, 800, {{3, 20}}, {{3, 20}, {1, 5}})};
  headers[4].persons = {person(70, '2', 65, 123456, {{5, 300}, {2, 20}}, {{1, 60}})};
  for (int h = 0; h < 5; ++h) headers[h].id = 5001 + h;
  return headers;
}

// All persons, adults from 13 (a name with a comma), and toddlers (nobody).
inline RunSpec cecSpec() {
  RunSpec spec;
  spec.factor2 = true;
  spec.selected = {1};
  RunSpec::Custom adults, toddlers;
  adults.name = "Adults, 13 and over";
  adults.options = {std::vector<int>{}, {1}, {1}, {1}, {1, 1}, {1}, {0, 0, 13, 0, 120}};
  toddlers.name = "Toddlers";
  toddlers.options = {std::vector<int>{}, {1}, {1}, {1}, {1, 1}, {1}, {0, 0, 1, 0, 2}};
  spec.customs = {adults, toddlers};
  spec.residues = {{1, 2.0f, {}, 1.0f, 0.5f}, {2, 1.0f, {}, 1, 1, {{110, 0.5f, {}, 1, 1}, {220, 1.0f, {}, 1.5f, 2}}},
                   {3, 1.5f}};
  return spec;
}

}  // namespace peakrun40::testing
