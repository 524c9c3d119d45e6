#pragma once
// A small acute-program folder for engine tests: reference files, intake files, a
// residue file, RDF values and the pass file, with an AcuteRunState filled as the window
// fills it.  Commodities and combinations:
//   1  "01010000"  combinations 1-2 (food forms 11, 120)
//   2  "01020000"  combinations 3-4 (food forms 11, 12)
//   3  "01030000"  combination 5   (food form 11)
//   532 direct water   combinations 6-7 (100, 200)
//   533 indirect water combinations 8-9 (100, 200)
//   549, 550, 553      combinations 10, 11, 12 (food form 100)
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/core/r10.h"
#include "peakrun40/core/engine.h"
#include "peakrun40/core/engine_run.h"
#include "platform/core/numforms.h"
#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"
#include "tools/sampledata/sampledata.h"

namespace peakrun40::testing {

using plat::testing::TempFolder;

// Little-endian byte builder.
struct Bytes {
  // The bytes so far. The methods append to it and return the builder, so a record is written as
  // one chain in field order.
  std::string b;
  // Keeps the low 16 bits, low byte first: 532 is 0x0214 and is written as 14 02.
  Bytes& i16(int v) { b.push_back(char(v & 0xFF)); b.push_back(char((v >> 8) & 0xFF)); return *this; }
  // The cast to unsigned keeps the shifts free of sign, so -1 comes out as four bytes of FF.
  Bytes& i32(int32_t v) { for (int i = 0; i < 4; ++i) b.push_back(char((uint32_t(v) >> (8 * i)) & 0xFF)); return *this; }
  // Copies the bit pattern and does not convert the number, so NaN and infinity reach the file as
  // they are. 1.0 is 0x3F800000 and is written as 00 00 80 3F.
  Bytes& f32(float f) { uint32_t u; std::memcpy(&u, &f, 4); return i32(int32_t(u)); }
  Bytes& ch(char c) { b.push_back(c); return *this; }
  Bytes& pad(size_t n, char c = ' ') { b.append(n, c); return *this; }
  // Always n bytes: longer text is cut and shorter text is filled with blanks, which keeps the
  // fields behind it at their offsets.
  Bytes& str(const std::string& s, size_t n) { std::string t = s.substr(0, n); t.resize(n, ' '); b += t; return *this; }
};

struct Food {
  int16_t comb;
  float grams;
  // Written to eating-occasion files only; a daily-total file drops it.
  int16_t time = 0;
};

struct Person {
  // When false, the person still counts as a record group of the header, but only a zero flag is
  // written and the other fields are ignored.
  bool present = true;
  int16_t spn = 1;
  // Years, or months when negative.
  int16_t age = 30;
  char sex = '1', race = '2', hispanic = ' ', pregLact = '4', nursing = '2';
  int32_t weight = 1000;
  float bodyWeight = 70;
  int16_t month = 5, day = 1;
  int16_t water1 = 0, water2 = 0;
  std::vector<Food> day1, day2;
};

struct Header {
  int32_t id = 1;
  char region = '1';
  std::vector<Person> persons;
};

// count households of one person each, their ids from firstId, every person as p.
inline std::vector<Header> HouseholdsOf(int count, int32_t firstId, const Person& p) {
  std::vector<Header> out(static_cast<size_t>(count));
  for (int h = 0; h < count; ++h) {
    // Ids run on without gaps: three households from 100 get 100, 101 and 102. Households joined
    // from several calls need ranges that do not overlap, as a participant may stand only once in
    // the intake data.
    out[static_cast<size_t>(h)].id = firstId + h;
    out[static_cast<size_t>(h)].persons = {p};
  }
  return out;
}

// A header takes 33 bytes, an absent person 2, and a present one 2 + 39 + 35 bytes plus 6 or 8 per
// food entry. Tests patch bytes at fixed offsets within these records, so a change of any field
// width here moves them.
inline std::string IntakeFileBytes(const std::vector<Header>& headers, bool eatingOccasion) {
  Bytes out;
  for (const Header& h : headers) {
    out.ch('H').i32(h.id).i16(0).i16(0).ch(h.region).ch(' ').i16(0).i32(0).i16(0).pad(4).i16(0).i16(0).i16(0);
    // The count takes in absent persons too, because each has a flag that a reader must step over.
    out.i16(static_cast<int>(h.persons.size())).i16(0);
    for (const Person& p : h.persons) {
      if (!p.present) {
        out.i16(0);
        continue;
      }
      out.i16(1);
      out.ch('A').i32(0).i16(p.spn).ch(' ').i16(p.age).ch(p.sex).ch(p.race).ch(p.hispanic).ch(' ');
      out.ch(p.pregLact).ch(p.nursing).pad(3).i32(0).i32(p.weight).i32(0).i16(0).i16(0).i32(0);
      out.ch('B').i16(0).f32(p.bodyWeight).i32(0).i16(p.month).i16(p.day).pad(2);
      out.i16(static_cast<int>(p.day1.size())).i16(p.water1).pad(2).i16(0).i16(0).pad(2);
      out.i16(static_cast<int>(p.day2.size())).i16(p.water2).pad(2);
      // Day 2 follows day 1 with no mark between them; only the two counts in the B record tell
      // where it begins.
      for (const auto* d : {&p.day1, &p.day2})
        for (const Food& f : *d) {
          out.i16(f.comb).f32(f.grams);
          if (eatingOccasion) out.i16(f.time);
        }
    }
  }
  return out.b;
}

// The support-list values of the state, as the window fills them from DrevSupport.txt,
// for a data set written by the sample-data generator.
inline void FillStateFromSample(AcuteRunState& st, const sampledata::Summary& sum) {
  // Slot 0 stays empty: the engine's list counts from 1 while the generator's vector counts from
  // 0, so supportFiles[1], the commodity master, lands in slot 2.
  st.SupportDataFile = {};
  for (size_t i = 0; i < sum.supportFiles.size(); ++i) st.SupportDataFile[i + 1] = sum.supportFiles[i];
  st.SupportListFirst = static_cast<int16_t>(sum.firstIntakeFile);
  st.SupportListLast = static_cast<int16_t>(sum.lastIntakeFile);
  // Both lists are indexed by the intake file number itself. With files 4 to 6 they get 7 slots,
  // of which 0 to 3 stay empty.
  st.SupportListA.assign(sum.lastIntakeFile + 1, "");
  st.SupportListB.assign(sum.lastIntakeFile + 1, "");
  for (int n = sum.firstIntakeFile; n <= sum.lastIntakeFile; ++n) {
    st.SupportListA[n] = sum.dailyTotalFiles[n - sum.firstIntakeFile];
    st.SupportListB[n] = sum.eatingOccasionFiles[n - sum.firstIntakeFile];
  }
  st.MaxCommodityIndex = sum.maxCommodityIndex;
  st.FoodFormCount = sum.foodFormCount;
  st.StandardPopulationCount = static_cast<int16_t>(sum.populationNames.size());
  // Names fill slots 1 to the count; slot 0 and the last seven stay empty.
  st.StandardPopulationNames.assign(st.StandardPopulationCount + 8, "");
  for (size_t i = 0; i < sum.populationNames.size(); ++i) st.StandardPopulationNames[i + 1] = sum.populationNames[i];
}

// One line of the residue distribution list in the pass file.
struct RdlLine {
  int index;
  int type;
  float p1 = 0, p2 = 0, p3 = 0;                    // types other than 6
  std::vector<float> stored;                       // type 6: values of the value file
  // How many values lie at the detection limit and how many are zero. They are given as counts and
  // are not part of stored.
  int32_t lod = 0, zeros = 0;
  float lodResidue = 0;
};

// Commodity or food-form residue line of the residue file.
struct ResidueLine {
  int commodity;
  float residue;
  // Holds at most r10::kMaxPointerPairs pairs, the size of the array they are copied into.
  std::vector<std::pair<int, float>> pointers;  // MC files: pointer, ratio per column
  float f1 = 1, f2 = 1;
  // Food-form lines (code, residue, pointers, f1, f2); empty: the commodity line alone.
  struct FF {
    int code;
    float residue;
    std::vector<std::pair<int, float>> pointers;
    float f1 = 1, f2 = 1;
  };
  std::vector<FF> foodForms;
};

struct RunSpec {
  int runKind = 0;
  bool bodyWeight = true, factor2 = false, monteCarlo = false, eatingOccasion = false;
  // Both reach the pass file only when monteCarlo is set.
  int iterations = 1, seed = 25;
  float arfd = 0.01f, noel = 1.0f;
  bool pad = false;
  // Populations beyond the end of the list get 0.
  std::vector<float> pads;              // per standard population when pad
  std::vector<int> selected;            // standard populations selected (1-based)
  std::string comment = "test run";
  int pointerColumns = 1;
  std::vector<RdlLine> rdl;
  std::vector<ResidueLine> residues;
  bool cec = false;
  bool saveReport = false;  // report saved as saved.ac10
  bool savePlot = false;    // plot saved as saved.plt
  // Custom populations: name, 6 option rows, aPAD.
  struct Custom {
    std::string name;
    // Rows 1 to 6 are used and row 0 is not. Rows hold 5 options, except row 5 with 3; a shorter
    // row is filled up with zeros.
    std::array<std::vector<int>, 7> options;
    float pad = 0;
  };
  std::vector<Custom> customs;
};

// The folder, state and scripted window of one test. Files can be rewritten and run() called
// again, but the state and the recorded window messages carry over from one run to the next.
class EngineFolder {
 public:
  TempFolder dir;
  AcuteRunState state;
  plat::ScriptedUi ui;
  std::string residueName = "test.r10";
  static constexpr int kMaxCommodity = 560;
  static constexpr int kFoodForms = 12;

  // Type 0 is CSFII, with 33 standard populations; any other type gets the 24 of NHANES. With
  // referenceFiles false the caller has to supply the tables and the setup file.
  explicit EngineFolder(int databaseType = 2, bool referenceFiles = true) {
    state.ConsumptionDatabase = static_cast<int16_t>(databaseType);
    state.ProgramFolder = dir.path();
    state.SupportDataFile = {"", "cropgrp.txt", "commod.dat", "foodform.dat", "", "", "", "hhlook.dat"};
    // One intake file, number 4, so the lists need 5 slots. writeIntake uses the same two names.
    state.SupportListFirst = 4;
    state.SupportListLast = 4;
    state.SupportListA.assign(5, "");
    state.SupportListB.assign(5, "");
    state.SupportListA[4] = "intake4.dat";
    state.SupportListB[4] = "intakeo4.dat";
    state.MaxCommodityIndex = kMaxCommodity;
    state.FoodFormCount = kFoodForms;
    state.StandardPopulationCount = databaseType == 0 ? 33 : 24;
    state.StandardPopulationNames.assign(state.StandardPopulationCount + 8, "");
    for (int i = 1; i <= state.StandardPopulationCount; ++i)
      state.StandardPopulationNames[i] = "Population" + plat::strForm(i);
    state.PADValues.assign(41, 0.0f);
    state.FirstPadPopulation = 1;
    state.MersenneTwisterSelected = 1;
    // The report specification window's defaults.
    state.SpecUsers = state.SpecPerCapita = state.SpecHeaderAll = 1;
    state.SpecSumPerc = {1, 3, 6};
    if (referenceFiles) writeReference();
  }

  void writeReference() {
    struct Com { int index; const char* code; int first, count; std::vector<int> ff; };
    const std::vector<Com> coms = {{1, "01010000", 1, 2, {11, 120}}, {2, "01020000", 3, 2, {11, 12}},
                                   {3, "01030000", 5, 1, {11}},      {532, "86010000", 6, 2, {100, 200}},
                                   {533, "86020000", 8, 2, {100, 200}}, {549, "86011000", 10, 1, {100}},
                                   {550, "86012000", 11, 1, {100}},  {553, "86021000", 12, 1, {100}}};
    const bool csfii = state.ConsumptionDatabase == 0;
    // The record is 2 + code + 3 + 4 + 39 + 2 + 2 bytes: 62 with a code of 10 characters, 60 with
    // the 8 of CSFII.
    const size_t len = csfii ? 60 : 62, code = csfii ? 8 : 10;
    // Records without a commodity stay all zero, and an index of 0 marks them as unused.
    std::string master(len * kMaxCommodity, '\0');
    std::string ff(6 * kFoodForms, '\0');
    for (const Com& c : coms) {
      Bytes r;
      r.i16(c.index).str(c.code, code).str("1A", 3).f32(1).str("Commodity " + std::to_string(c.index), 39);
      r.i16(c.count).i16(c.first);
      // The place of a record follows from its index: commodity 532 starts at byte 62 * 531 =
      // 32922 in the NHANES layout.
      master.replace(len * (c.index - 1), len, r.b);
      for (int k = 0; k < c.count; ++k) {
        Bytes f;
        f.i16(c.ff[k]).f32(1);
        // Combinations count from 1 through the whole file. Commodity 532 has first = 6 and two
        // forms, which go to bytes 30 and 36.
        ff.replace(6 * (c.first + k - 1), 6, f.b);
      }
    }
    dir.write("commod.dat", master);
    dir.write("foodform.dat", ff);
    dir.write("cropgrp.txt", "crop groups\r\n");
    dir.write("hhlook.dat", "");
    dir.write("setupDREVNH.txt", "/res/\r\n60\r\nA\r\nCompany\r\n" + dir.path() + "/\r\nN\r\nY\r\nN\r\nN\r\n");
  }

  void writeIntake(const std::vector<Header>& headers, bool eatingOccasion = false) {
    // The flag has to agree with eatingOccasion of the run, which decides which of the two files
    // is wanted.
    dir.write(eatingOccasion ? "intakeo4.dat" : "intake4.dat", IntakeFileBytes(headers, eatingOccasion));
  }

  // Callers string several numbers together without a separator, so the spacing comes from the
  // print form itself.
  static std::string num(float v) { return plat::printForm(v); }
  static std::string num(int v) { return plat::printForm(static_cast<long long>(v)); }

  // The residue file of spec (with its acute RfD and NOEL).
  static std::string residueText(const RunSpec& spec, float arfd, float noel) {
    // The distribution list decides the layout, not spec.monteCarlo: with an empty list the file
    // has no list and no pointer pairs, even for a Monte Carlo run.
    const bool mc = !spec.rdl.empty();
    r10::Writer w;
    r10::Header h;
    h.chemicalName = "Testafen";
    h.rfdChronic = 0.005f;
    h.tag = mc ? "05-10-cMCNH2" : "05-10-cNH2";
    h.rfdAcute = arfd;
    h.noelChronic = 5;
    h.noelAcute = noel;
    h.saveStamp = "09-26-2014/15:45:27";
    w.opening(h);
    if (mc) {
      w.listCount(static_cast<int>(spec.rdl.size()));
      for (const RdlLine& l : spec.rdl) {
        r10::ListRow row;
        row.index = l.index;
        row.type = l.type;
        row.param = {l.p1, l.p2, l.p3};
        row.rdfFile = "values.rdf";
        w.listRow(row);
      }
    }
    w.pointerLine(spec.pointerColumns);
    const int pairs = mc ? spec.pointerColumns : 0;
    auto setPairs = [&](std::array<r10::PointerPair, r10::kMaxPointerPairs>& out,
                        const std::vector<std::pair<int, float>>& p) {
      for (size_t j = 0; j < p.size(); ++j) out[j] = {p[j].first, p[j].second};
    };
    for (const ResidueLine& c : spec.residues) {
      r10::CommodityLine line;
      line.index = c.commodity;
      line.code = "X";
      line.cropGroupCode = "1A";
      line.residue = c.residue;
      setPairs(line.pairs, c.pointers);
      line.adjFactor1 = c.f1;
      line.adjFactor2 = c.f2;
      // The count must equal the number of food-form lines written after this line, since it tells
      // a reader how many to take.
      line.foodFormLines = static_cast<int>(c.foodForms.size());
      line.name = "Name";
      w.commodity(line, pairs);
      for (const auto& f : c.foodForms) {
        r10::FoodFormLine ff;
        ff.code = f.code;
        ff.text = "Text";
        ff.residue = f.residue;
        setPairs(ff.pairs, f.pointers);
        ff.adjFactor1 = f.f1;
        ff.adjFactor2 = f.f2;
        w.foodForm(ff, pairs);
      }
    }
    return w.contents();
  }

  // Lines 1 to 16 and the custom populations of the pass file.
  std::string passHead(const RunSpec& spec, int batchCount) const {
    // A batchCount of 0 means a single run, whose residue file is named by full path. The lines
    // are read in order, so an optional line may appear only when the flag before it is 1.
    std::string p = "ACUTE PASS FILE\r\n 4 \r\n" + num(batchCount) + "             \"" +
                    (batchCount ? std::string("batch.b10") : dir.file(residueName)) + "\"\r\n\"" + dir.path() + "/\"\r\n";
    p += num(spec.bodyWeight ? 1 : 0) + num(spec.factor2 ? 1 : 0) + num(spec.monteCarlo ? 1 : 0) +
         num(spec.eatingOccasion ? 1 : 0) + "\r\n";
    if (spec.monteCarlo) p += num(spec.iterations) + "  " + num(spec.seed) + "\r\n";
    p += num(spec.arfd) + num(spec.noel) + "  " + num(spec.pad ? 1 : 0) + "\r\n";
    if (spec.pad) {
      for (int i = 1; i <= state.StandardPopulationCount; ++i)
        p += num(i - 1 < static_cast<int>(spec.pads.size()) ? spec.pads[i - 1] : 0.0f);
      p += "\r\n";
    }
    p += num(spec.runKind) + "\r\n" + num(spec.savePlot ? 1 : 0) + "\r\n";
    // Left out for a batch, where each entry brings its own output name.
    if (spec.savePlot && !batchCount) p += "\"" + dir.file("saved.plt") + "\"\r\n";
    p += num(spec.saveReport ? 1 : 0) + "\r\n";
    if (spec.saveReport && !batchCount) p += "\"" + dir.file("saved.ac10") + "\"\r\n";
    p += "\"" + spec.comment + "\"\r\n";
    for (int i = 1; i <= state.StandardPopulationCount; ++i) {
      bool sel = false;
      for (int s : spec.selected) sel = sel || s == i;
      p += num(sel ? 1 : 0);
    }
    p += "\r\n" + num(static_cast<int>(spec.customs.size())) + "\r\n";
    for (const auto& c : spec.customs) {
      p += c.name + "\r\n";
      // Width of each option row, indexed by attribute; slot 0 is unused because attributes count
      // from 1.
      static const int kOptions[7] = {0, 5, 5, 5, 5, 3, 5};
      for (int a = 1; a <= 6; ++a) {
        for (int o = 0; o < kOptions[a]; ++o) p += num(o < static_cast<int>(c.options[a].size()) ? c.options[a][o] : 0);
        p += "\r\n";
      }
      p += num(c.pad) + "\r\n";
    }
    return p;
  }

  // A batch of non-Monte-Carlo entries with their own acute RfD and NOEL.
  void writeBatch(const RunSpec& spec, const std::vector<std::pair<float, float>>& doses) {
    // doses must not be empty, as a count of 0 would make the head describe a single run.
    std::string p = passHead(spec, static_cast<int>(doses.size()));
    state.Batch.BatchResidueFiles.assign(doses.size() + 1, "");
    for (size_t i = 1; i <= doses.size(); ++i) {
      const std::string name = "b" + std::to_string(i) + ".r10";
      // Each entry has its own doses in its residue file, while the head of the pass file keeps
      // those of spec.
      dir.write(name, residueText(spec, doses[i - 1].first, doses[i - 1].second));
      state.Batch.BatchResidueFiles[i] = name;
      p += "\"" + dir.file(name) + "\"\r\n\"out" + std::to_string(i) + "\"\r\n" + num(static_cast<int>(i)) + "  0 \r\n";
    }
    dir.write("drevpass.tmp", p);
    state.DwlocMode = static_cast<int16_t>(spec.runKind);
  }

  // Writes the residue file, the RDF value file and the pass file of spec.
  void writeRun(const RunSpec& spec) {
    dir.write(residueName, residueText(spec, spec.arfd, spec.noel));

    // RDF values.
    Bytes values;
    // Records are floats counted from 1, not byte offsets. Two type 6 lines storing 3 and 2 values
    // start at records 1 and 4.
    int32_t record = 1;
    std::map<int, int32_t> first;
    for (const RdlLine& l : spec.rdl) {
      if (l.type != 6) continue;
      first[l.index] = record;
      for (float v : l.stored) values.f32(v);
      record += static_cast<int32_t>(l.stored.size());
    }
    dir.write("rdfacute.tmp", values.b);

    std::string p = passHead(spec, 0);
    if (!spec.monteCarlo) {
      p += " 0 \r\n";
    } else {
      int highest = 0;
      for (const RdlLine& l : spec.rdl) highest = std::max(highest, l.index);
      p += num(static_cast<int>(spec.rdl.size())) + "\r\n";
      if (!spec.rdl.empty()) {
        p += num(highest) + "\r\n";
        for (const RdlLine& l : spec.rdl) {
          p += num(l.index) + num(l.type);
          if (l.type == 6) {
            const int32_t stored = static_cast<int32_t>(l.stored.size());
            const int32_t f = first[l.index];
            // The last three counts are running totals, not separate ones: 3 stored values, 2 at
            // the detection limit and 5 zeros are written as 3, 5 and 10. With nothing stored, the
            // first value and the last field are 0.
            p += num(l.zeros) + num(l.lod) + num(l.lodResidue) + num(stored) + num(stored + l.lod) +
                 num(stored + l.lod + l.zeros) + num(f) + num(stored ? l.stored[0] : 0.0f) + num(stored ? f : 0);
          } else {
            p += num(l.p1) + num(l.p2) + num(l.p3);
          }
          p += "\r\n";
        }
      }
    }
    p += spec.cec ? " 1  100  1 \"cec.cec\"\r\n 0 \r\n 95  100 \r\n 0  1  0 \r\n" : " 0 \r\n";
    dir.write("drevpass.tmp", p);
    state.DwlocMode = static_cast<int16_t>(spec.runKind);
    state.g_ResFl = dir.file(residueName);
  }

  int16_t run(const AcuteEngineServices& services = {}) {
    // Comes back as 0 when the run went through; a refused run sets it to 1 and leaves its message
    // in ui.
    int16_t failed = 0;
    ComputeAcuteExposure(state, ui, 0, failed, services);
    return failed;
  }
};

// Keeps copies of the totals and bins of the computing pass.
class CapturingReport : public AcuteReportSteps {
 public:
  PopulationTotals totals;
  ExposureBins bins;
  PopulationTables pops;
  EngineResidueTables res;
  AcuteRunSettings settings;
  int calls = 0;
  StepStatus WritePopulationReports(AcuteEngineRun& run, int mode) override {
    // Calls with another mode are let through without being counted, so they cannot overwrite the
    // copies.
    if (mode != 0) return StepStatus::Ok;
    ++calls;
    // Whole copies, so a test can read them after the engine has returned. A second call with mode
    // 0 replaces them, which calls makes visible.
    totals = run.Totals;
    bins = run.Bins;
    pops = run.Pops;
    res = run.Res;
    settings = run.settings();
    return StepStatus::Ok;
  }
  // Reports success without writing a plot file.
  StepStatus WriteAcutePlotFile(AcuteEngineRun&) override { return StepStatus::Ok; }
};

}  // namespace peakrun40::testing
