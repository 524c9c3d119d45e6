/*
 * Turns a short list of commodities into a survey folder on disk, so tests run the program's own
 * loader against figures they can work out by hand. The suite is filled first, then written as
 * text files and fixed-length record files, then loaded into a fresh state. Record numbers tie the
 * binary files together: commodity files are addressed by commodity index, food-form files by one
 * running number that starts at 1. The residue-file builders only return text, which a test writes
 * and opens itself.
 */
#include "longrun40/tests/fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "longrun40/core/support.h"
#include "platform/core/numforms.h"
#include "platform/core/records.h"
#include "platform/core/textio.h"

namespace longrun40::test {

// Survey type 0 gets 8-digit codes and its own version string; other types get 10-digit codes and
// keep the default version. The food forms take records 1 to 3 (commodity 2) and 4 to 5 (commodity
// 4).
TinySuite TinySuite::Default(int surveyType) {
  TinySuite s;
  s.surveyType = surveyType;
  if (surveyType == 0) s.racFF = "VEZE";
  const bool wide = surveyType != 0;
  s.commodities = {
      {1, wide ? "0101000000" : "01010000", "1", "Beet, root", {}},
      {2, wide ? "0102000000" : "01020000", "1A", "Carrot", {101, 110, 120}},
      {3, wide ? "0801000000" : "08010000", "8", "Tomato", {}},
      {4, wide ? "0802000000" : "08020000", "8", "Pepper", {301, 302}},
      {5, wide ? "9500000000" : "95000000", "O", "Other", {}},
  };
  return s;
}

int TinySuite::highestIndex() const {
  int h = 0;
  for (const auto& c : commodities) h = std::max(h, c.index);
  return h;
}

int TinySuite::foodFormCount() const {
  int n = 0;
  for (const auto& c : commodities) n += static_cast<int>(c.ffCodes.size());
  return n;
}

// Counts the food forms of the commodities listed before n, so it must walk the list in the same
// order as write. For commodity 4 and j = 1: 1 + 0 + 3 + 0 = 4, plus 1 gives record 5. An index
// not in the list gives 0; j is not checked against the commodity's count.
int TinySuite::foodFormRecord(int n, int j) const {
  int r = 1;
  for (const auto& c : commodities) {
    if (c.index == n) return r + j;
    r += static_cast<int>(c.ffCodes.size());
  }
  return 0;
}

void TinySuite::write(const std::string& folder) const {
  const bool type0 = surveyType == 0;
  const int codeWidth = type0 ? 8 : 10;
  const int masterLen = type0 ? 60 : 62;
  const int columns = type0 ? 33 : 24;
  // Index, food-form code, commodity code, then 4-byte means: 4 + 10 + 4 * 24 = 110 bytes, or 4 +
  // 8 + 4 * 33 = 144 for type 0. The column count follows the survey type, not an overridden
  // subpopulations.
  const int meanLen = 4 + codeWidth + 4 * columns;
  auto path = [&](const char* name) { return folder + "/" + name; };

  // The daily total and eating occasion files, and extra.dat for type 0, are only named here;
  // write does not create them.
  std::string support = "DREV support list\r\nDatabase type = " + std::to_string(surveyType) + "\r\n" + racFF +
                        "\r\nTest survey\r\n"
                        "\"cropgrp.txt\",\"commod.dat\",\"foodform.dat\",\"order.dat\",\"meancom.dat\",\"meanff.dat\"";
  if (type0) support += ",\"extra.dat\"";
  support += "\r\nFirst file = 1\r\nLast file = 2\r\nDaily total files\r\n\"a1.dat\",\"a2.dat\"\r\nEating occasion files\r\n"
             "\"b1.dat\",\"b2.dat\"\r\n";
  support += "Highest commodity index = " + std::to_string(highestIndex()) + "\r\n";
  support += "Commodity order records = " + std::to_string(highestIndex()) + "\r\n";
  support += "RAC/FF combinations = " + std::to_string(foodFormCount()) + "\r\n";
  support += "Subpopulations = " + std::to_string(subpopulationCount()) + "\r\n";
  for (int p = 1; p <= subpopulationCount(); ++p)
    support += "\"Population " + std::to_string(p) + "\"" + (p % 4 == 0 ? "\r\n" : ",");
  // A row left unfinished ends in a comma, which becomes the line break. With 33 names the last
  // row holds one; with 24 the loop has already ended the line.
  if (subpopulationCount() % 4 != 0) support.back() = '\r', support += "\n";
  plat::writeFileAtomic(path("DrevSupport.txt"), support);

  if (writeSetup)
    plat::writeFileAtomic(path("SetupDREVNH.txt"), folder + "/res/\r\n 60 \r\nA\r\n" + companyName +
                                                       "\r\n" + folder + "/\r\n\r\nY\r\n\r\n\r\nN\r\n");
  std::filesystem::create_directories(folder + "/res");

  plat::writeFileAtomic(path("cropgrp.txt"),
                        "\"First digit\", 3\r\n 0 ,\"Uncooked\"\r\n 1 ,\"Cooked\"\r\n 3 ,\"Dried\"\r\n"
                        "\"Second digit\", 2\r\n 0 ,\"N/S\"\r\n 1 ,\"Fresh\"\r\n"
                        "\"Third digit\", 2\r\n 0 ,\"N/S\"\r\n 1 ,\"Frozen\"\r\n"
                        " 4 \r\n 1 , 1 ,\"1) Root and tuber vegetables\"\r\n 2 , 0 ,\"1A) Root vegetables\"\r\n"
                        " 3 , 1 ,\"8) Fruiting vegetables\"\r\n 4 , 1 ,\"O) Other\"\r\n");

  plat::RecordWriter master(masterLen), order(4), ff(6), meanCom(meanLen), meanFF(meanLen);
  // Number of the next food-form record. The master record must take it before the inner loop
  // moves it on: commodity 2 stores 3 forms from record 1, commodity 4 stores 2 from record 4.
  int first = 1;
  for (const auto& c : commodities) {
    plat::RecordBuffer m(masterLen);
    m.setI16(0, static_cast<int16_t>(c.index));
    m.setStr(2, codeWidth, c.code);
    m.setStr(2 + codeWidth, 3, c.cropGroup);
    m.setF32(5 + codeWidth, 1.0f);
    m.setStr(9 + codeWidth, 39, c.name);
    m.setI16(masterLen - 4, static_cast<int16_t>(c.ffCodes.size()));
    m.setI16(masterLen - 2, static_cast<int16_t>(c.ffCodes.empty() ? 0 : first));
    master.put(c.index, m);
    plat::RecordBuffer o(4);
    o.setI16(0, static_cast<int16_t>(c.index));
    o.setI16(2, static_cast<int16_t>(c.index));
    order.put(c.index, o);

    plat::RecordBuffer mean(meanLen);
    mean.setI16(0, static_cast<int16_t>(c.index));
    mean.setStr(4, codeWidth, c.code);
    // Columns count from 1, so with 10-digit codes column 1 starts at byte 14 and column 24 at
    // byte 106.
    for (int k = 1; k <= columns; ++k) mean.setF32(4 + codeWidth + 4 * (k - 1), CommodityMean(c.index, k));
    meanCom.put(c.index, mean);

    for (int code : c.ffCodes) {
      plat::RecordBuffer f(6);
      f.setI16(0, static_cast<int16_t>(code));
      f.setF32(2, 1.0f);
      ff.put(first, f);
      plat::RecordBuffer fm(meanLen);
      fm.setI16(0, static_cast<int16_t>(c.index));
      fm.setI16(2, static_cast<int16_t>(code));
      fm.setStr(4, codeWidth, c.code);
      for (int k = 1; k <= columns; ++k) fm.setF32(4 + codeWidth + 4 * (k - 1), FoodFormMean(first, k));
      meanFF.put(first, fm);
      ++first;
    }
  }
  master.saveTo(path("commod.dat"));
  order.saveTo(path("order.dat"));
  ff.saveTo(path("foodform.dat"));
  meanCom.saveTo(path("meancom.dat"));
  meanFF.saveTo(path("meanff.dat"));
}

bool LoadTiny(const TinySuite& suite, const TempDir& dir, ChronicState& s, plat::ScriptedUi& ui) {
  suite.write(dir.path());
  // The reset comes before the folder is set, as it would wipe it; nothing from an earlier load
  // survives.
  s = ChronicState{};
  s.ProgramFolder = dir.path();
  return LoadChronicState(s, ui);
}

std::string R10Commodity(int index, const std::string& code, float ppm, float f1, float f2,
                         const std::vector<std::pair<int, float>>& foodForms, const std::string& name) {
  std::string line = plat::printForm(index) + "\"" + code + "\",\"1\"," + plat::printForm(ppm) + plat::printForm(f1) +
                     plat::printForm(f2) + plat::printForm(static_cast<int>(foodForms.size())) + "\"" + name +
                     "\", \"\"\r\n";
  // Each food-form line repeats the commodity's two adjustment factors; only code and residue
  // differ.
  for (const auto& [c, r] : foodForms)
    line += "    " + plat::printForm(c) + "\"Cooked Fresh N/S\"," + plat::printForm(r) + plat::printForm(f1) +
            plat::printForm(f2) + "\"\"\r\n";
  return line;
}

std::string R10File(const std::string& tag, const std::string& records, const std::string& chemical,
                    const std::string& comment, const std::string* list) {
  std::string text = "\"" + chemical + "\"\r\n .005 \r\n" + tag + ", .01 \r\nNOEL,          5  10  0 \r\n09-26-2014/15:45:27\r\n";
  if (list)
    text += *list;
  else if (tag.find("MC") != std::string::npos)
    text += " 0 \r\n";
  if (!comment.empty()) text += "-1  \"" + comment + "\"\r\n";
  return text + " 999  1 \r\n" + records;
}

void ExpectGolden(const std::string& name, const std::string& actual) {
  const std::string path = std::string(SUITE_SOURCE_DIR) + "/longrun40/tests/data/" + name;
  // Only the variable's presence counts, so even UPDATE_GOLDEN=0 rewrites the file, and nothing is
  // compared in that run.
  if (std::getenv("UPDATE_GOLDEN")) {
    plat::writeFileAtomic(path, actual);
    return;
  }
  std::string expected;
  // A failed read leaves this function only; the calling test goes on.
  ASSERT_TRUE(plat::readWholeFile(path, expected)) << name;
  EXPECT_EQ(actual, expected) << name;
}

}  // namespace longrun40::test
