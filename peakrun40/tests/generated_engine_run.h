#pragma once
// A whole engine run over a generated survey (120 participants, NHANES): the sample data
// generator writes the suite's reference and intake files into the engine's folder, the
// run's residue file gives a residue of 0.5 ppm to every food but drinking water, and
// personsOf walks an intake file as the engine reads it, so that a test can damage one
// value of a chosen person and name it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "peakrun40/tests/engine_test_support.h"
#include "platform/core/records.h"
#include "tools/sampledata/sampledata.h"

namespace peakrun40::testing {

inline int16_t I16At(const std::string& b, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
inline int32_t I32At(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return static_cast<int32_t>(v);
}
inline float F32At(const std::string& b, size_t at) {
  const uint32_t v = static_cast<uint32_t>(I32At(b, at));
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}

// Where a person of an intake file stands: its header's id, its sample person number, its
// record A and the first food entry of each survey day.
struct PersonAt {
  int32_t id = 0;
  int16_t samplePerson = 0;
  size_t recordA = 0;
  size_t day1 = 0, day2 = 0;
  int k1 = 0, k2 = 0;
  std::string file;  // the intake file, where the caller says
};

// The persons of an intake file in file order (entries of entrySize bytes); headers, when
// given, counts the header records with an id.
inline std::vector<PersonAt> personsOf(const std::string& b, size_t entrySize, int* headers = nullptr) {
  std::vector<PersonAt> out;
  size_t at = 0;
  while (b.size() - at >= 33) {
    const int32_t id = I32At(b, at + 1);
    const int groups = I16At(b, at + 29);
    at += 33;
    if (id == 0) continue;
    if (headers) ++*headers;
    for (int g = 0; g < groups; ++g) {
      const int flag = I16At(b, at);
      at += 2;
      if (flag == 0) continue;
      PersonAt p;
      p.id = id;
      p.samplePerson = I16At(b, at + 5);
      p.recordA = at;
      p.k1 = I16At(b, at + 39 + 17);
      p.k2 = I16At(b, at + 39 + 29);
      p.day1 = at + 74;
      p.day2 = p.day1 + p.k1 * entrySize;
      at = p.day2 + p.k2 * entrySize;
      out.push_back(p);
    }
  }
  return out;
}

class GeneratedEngineRun : public ::testing::Test {
 protected:
  // The generated survey, written afresh.
  void generate() {
    sampledata::Options o;
    o.participants = 120;
    o.seed = 2718;
    o.intakeSubfolder = "consumption";
    std::string error;
    ASSERT_TRUE(sampledata::generate(o, f.dir.path(), &error, &sum)) << error;
  }
  void SetUp() override {
    generate();
    FillStateFromSample(f.state, sum);
    spec.selected = {1};
    plat::RecordFile master;
    ASSERT_TRUE(master.open(f.dir.file(sum.supportFiles[1]), 62));
    plat::RecordBuffer rec(62);
    for (int c = 1; c <= sum.maxCommodityIndex; ++c) {
      master.read(c, rec);
      if (rec.i16(0) == 0 || (c >= 531 && c <= 556)) continue;
      spec.residues.push_back({c, 0.5f});
    }
  }
  // The bytes of intake file n (0: the first of the list) of the run's kind.
  std::string intakeFile(size_t n, bool eatingOccasion = false) const {
    return TempFolder::readPath(sum.intakeFolder + (eatingOccasion ? sum.eatingOccasionFiles : sum.dailyTotalFiles)[n]);
  }

  EngineFolder f{2, false};
  sampledata::Summary sum;
  RunSpec spec;
};

}  // namespace peakrun40::testing
