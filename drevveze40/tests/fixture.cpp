/*
 * Builds on disk the small, consistent data set that the editor tests load. The support list names
 * the other files and gives the counts, and the commodity and food-form tables supply the records,
 * so the two must agree. The options vary the set or leave out a file that the list still names. A
 * test writes the suite first and then loads the state, which makes that folder current and runs
 * the real start-up on it.
 */
#include <filesystem>
#include "drevveze40/tests/fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "drevveze40/core/startup.h"
#include "platform/core/paths.h"
#include "platform/core/records.h"
#include "platform/core/textio.h"

namespace drevtest {

namespace fs = std::filesystem;

// Binary mode keeps CR LF pairs as they are, so tests can compare exact bytes. A file that cannot
// be opened gives an empty string, not an error.
std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::string testData(const std::string& name) { return std::string(SUITE_SOURCE_DIR) + "/common/tests/data/" + name; }

namespace {

struct Commodity {
  int index;
  const char* code;
  const char* cropGroup;
  float factor;
  const char* name;
  // A run of food-form records, numbered from 1: commodity 549 has count 2 and first 3, so it owns
  // records 3 and 4. A commodity without forms has 0, 0.
  int ffCount, ffFirst;
};

const Commodity kCommodities[] = {
    {1, "11000000", "1AB", 1.0f, "Potato", 1, 1},
    {531, "95000000", "O", 1.0f, "Special commodity", 1, 2},
    {532, "86010000", "86", 1.0f, "WATER, DIRECT, ALL SOURCES", 0, 0},
    {549, "86011000", "86A", 1.0f, "Example commodity", 2, 3},
    {550, "86012000", "86A", 1.0f, "Second commodity", 1, 5},
    {560, "1234567", "24E", 1.1f, "Seven code", 1, 6},
};
// Element 0 is a filler, so that the subscript equals the record number.
const int kFoodFormCodes[] = {0, 11, 5, 11, 120, 11, 5};

}  // namespace

void writeProgram(const std::string& path) {
  ASSERT_TRUE(plat::writeFileAtomic(path, "#!/bin/sh\n"));
  std::filesystem::permissions(path, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
}

// A failed ASSERT returns from this function only; the calling test runs on unless it checks for
// the failure.
void writeTinySuite(const std::string& folder, const TinyOptions& o) {
  plat::PrintWriter sup;
  // The highest index, 560, and both counts of 6 repeat what the tables above hold; a new
  // commodity or food form must change them too.
  sup.line("DREV support list")
      .line("Database type = 2")
      .line("05-10-c")
      .line("NHANES 2005-2010 test survey")
      .line("cropgrp.txt, commod.dat, foodform.dat")
      .line("order.dat, mean1.dat, mean2.dat")
      .line("First = 1")
      .line("Last = 2")
      .line("Daily total files")
      .line("acut1.1, acut2.1")
      .line("Eating occasion files")
      .line("eo1.1, eo2.1")
      .line("Highest commodity index = 560")
      .line("Commodities = 6")
      .line("RAC/FF combinations =    6")
      .line("Populations = 2")
      .line("\"US Population\", \"All infants\"");
  ASSERT_TRUE(sup.saveTo(folder + "/DrevSupport.txt"));

  plat::PrintWriter cg;
  cg.line("\"Cooking\", 2").line("0, \"Cooked\"").line("1, \"Cooked\"");
  cg.line("\"Form\", 3").line("0, \"Any\"").line("1, \"Fresh\"").line("2, \"Frozen\"");
  cg.line("\"Source\", 2").line("0, \"N/S\"").line("1, \"N/S\"");
  // The count must come before the group lines and equal their number.
  cg.num(o.cropGroupCount).endl();
  for (int g = 1; g <= o.cropGroupCount; ++g)
    cg.num(g).text(",").num(g % 2).text(",").quoted("G" + std::to_string(g) + ") group " + std::to_string(g)).endl();
  ASSERT_TRUE(cg.saveTo(folder + "/cropgrp.txt"));

  plat::RecordWriter master(62);
  auto put = [&master](long record, const Commodity& c) {
    // The fields fill the 62 bytes without gaps: the name starts at 19 and takes 39, so the form
    // count follows at 58.
    plat::RecordBuffer rec(62);
    rec.setI16(0, static_cast<int16_t>(c.index));
    rec.setStr(2, 10, c.code);
    rec.setStr(12, 3, c.cropGroup);
    rec.setF32(15, c.factor);
    rec.setStr(19, 39, c.name);
    rec.setI16(58, static_cast<int16_t>(c.ffCount));
    rec.setI16(60, static_cast<int16_t>(c.ffFirst));
    master.put(record, rec);
  };
  if (o.masterLastRecordFirst) {
    // The record of the highest index first, the others after it.
    long next = 1;
    put(next++, kCommodities[5]);
    for (int i = 0; i < 5; ++i) put(next++, kCommodities[i]);
  } else {
    // Here the record number is the commodity index, so the records between 1 and 560 are sparse.
    for (const auto& c : kCommodities) put(c.index, c);
  }
  if (!o.skipSupportFile2) {
    ASSERT_TRUE(master.saveTo(folder + "/commod.dat"));
  }

  plat::RecordWriter ff(6);
  plat::RecordBuffer frec(6);
  for (int r = 1; r <= 6; ++r) {
    frec.clear();
    frec.setI16(0, static_cast<int16_t>(kFoodFormCodes[r]));
    // Record 4 is the second food form of commodity 549.
    frec.setF32(2, r == 4 ? o.foodFormFactor4 : 1.0f);
    ff.put(r, frec);
  }
  ASSERT_TRUE(ff.saveTo(folder + "/foodform.dat"));

  plat::RecordWriter order(4);
  plat::RecordBuffer orec(4);
  const int codeOrder[] = {1, 531, 532, 549, 550, 560};
  const int alphaOrder[] = {549, 1, 550, 560, 531, 532};
  for (int k = 1; k <= 560; ++k) {
    // The buffer is reused: without clearing, records 7 to 560 would repeat the sixth pair.
    orec.clear();
    if (k <= 6) {
      orec.setI16(0, static_cast<int16_t>(codeOrder[k - 1]));
      orec.setI16(2, static_cast<int16_t>(alphaOrder[k - 1]));
    }
    order.put(k, orec);
  }
  if (!o.skipSupportFile4) {
    ASSERT_TRUE(order.saveTo(folder + "/order.dat"));
  }
  ASSERT_TRUE(plat::writeFileAtomic(folder + "/mean1.dat", "x"));
  ASSERT_TRUE(plat::writeFileAtomic(folder + "/mean2.dat", "x"));

  if (o.writeSetup) {
    ASSERT_TRUE(plat::writeFileAtomic(folder + "/SetupDREVNH.txt",
                                      "\r\n 60 \r\nA\r\nTest company\r\n\r\n\r\nY\r\n\r\n\r\nN\r\n"));
  }
}

void loadTinyState(drevveze40::DrevState& s, const std::string& folder, plat::ScriptedUi& ui) {
  // Start-up gets no folder argument, so the current folder must be set first.
  ASSERT_TRUE(plat::setCurrentFolder(folder));
  ASSERT_EQ(drevveze40::RunStartup(s, ui, "4.02"), drevveze40::StartupOutcome::Ready);
}

}  // namespace drevtest
