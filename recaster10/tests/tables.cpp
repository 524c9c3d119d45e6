/*
 * Writes a small, self-consistent set of reference tables into a folder, so that tests can run a
 * converter on known data. The support list comes first and names the others; the crop-group text
 * and two fixed-length record files follow. The master's food-form counts and first record numbers
 * point into the food-form file, so both tables have to change together. Options bend single
 * values to produce faulty or unusual input.
 */
#include "recaster10/tests/tables.h"

#include <gtest/gtest.h>

#include "platform/core/records.h"
#include "platform/core/textio.h"

namespace rctest {

namespace {

struct MasterRecord {
  int index;
  const char* code;
  int ffCount, ffFirst;
};

// ffFirst is a record number in foodform.dat and ffCount the length of the run: commodity 2 has 2
// from 4, which are records 4 and 5 with codes 5 and 42.
const MasterRecord kMaster[] = {
    {1, "1001000000", 3, 1}, {0, "9999999999", 9, 99}, {2, "200100000", 2, 4}, {3, "3001000000", 3, 6},
    {4, "4001000000", 0, 0}, {5, "5001000000", 2, 9},  {20, "2000100000", 4, 11}, {7, "7001000000", 0, 0},
};
// Element 0 only fills the place, so that a subscript equals its record number.
const int kFoodFormCodes[] = {0, 11, 13, 14, 5, 42, 100, 200, 300, 110, 120, 111, 112, 113, 114};

}  // namespace

std::string testData(const std::string& name) { return std::string(RECASTER10_TEST_DATA) + "/" + name; }

void writeTables(const std::string& folder, const TableOptions& o) {
  plat::PrintWriter sup;
  sup.line("DREV-VEZE support file list")
      .line("Database type = 2")
      .line("05-10-c")
      .line("NHANES 2005-2010 test survey");
  const std::vector<std::string> names =
      o.referenceNames.empty() ? std::vector<std::string>{"cropgrp.txt", "racmast.dat", "foodform.dat"} : o.referenceNames;
  for (const std::string& n : names) sup.line(n);
  sup.line("racorder.dat,meanrac.dat,meanff.dat")
      .line("First intake data file number = 1")
      .line("Last intake data file number = 4")
      .line("Intake data files, daily totals:");
  for (int f = 1; f <= 4; ++f) sup.line("acutdt." + std::to_string(f));
  sup.line("Intake data files, eating occasions:");
  for (int f = 1; f <= 4; ++f) sup.line("acuteo." + std::to_string(f));
  sup.line(o.highestLine.empty() ? "Highest commodity index = 20" : o.highestLine)
      .line("Commodity records in use = 6")
      .line(o.foodFormLine.empty() ? "RAC/FF combinations =   14" : o.foodFormLine)
      .line("Number of subpopulations = 1")
      .line("\"US Population\"");
  // A failed ASSERT leaves this function at once, so the later files are not written; it also
  // requires the function to return void.
  ASSERT_TRUE(sup.saveTo(folder + "/DrevSupport.txt"));

  plat::PrintWriter cg;
  cg.line("\"First digit\",3").line("0,\"Uncooked\"").line("1,\"Cooked\"").line("2,\"Baked\"");
  cg.line("\"Second digit\",3").line("0,\"Any\"").line("1,\"Fresh\"").line(o.digitAboveNine ? "12,\"Frozen\"" : "4,\"Frozen\"");
  cg.line("\"Third digit\",4").line("0,\"N/S\"").line("1,\"Home\"").line("2,\"Store\"").line("5,\"Imported\"");
  cg.line("2").line("1,0,\"1) Root and tuber\"").line("2,1,\"2) Leaves of root\"");
  ASSERT_TRUE(cg.saveTo(folder + "/cropgrp.txt"));

  plat::RecordWriter master(62);
  long r = 1;
  for (const MasterRecord& c : kMaster) {
    // The record number r does not advance here, so the record after the skipped one moves up and
    // no gap is left.
    if (o.masterWithoutHighest && c.index == 20) continue;
    plat::RecordBuffer rec(62);
    int index = c.index;
    // Only the stored index becomes 21; the name still says "Commodity 5".
    if (o.masterIndexAboveHighest && index == 5) index = 21;
    rec.setI16(0, static_cast<int16_t>(index));
    rec.setStr(2, 10, c.code);
    rec.setStr(12, 3, "1A");
    rec.setF32(15, c.index == 2 ? 1.5f : 1.0f);
    rec.setStr(19, 39, "Commodity " + std::to_string(c.index));
    rec.setI16(58, static_cast<int16_t>(c.ffCount));
    rec.setI16(60, static_cast<int16_t>(c.ffFirst));
    master.put(r++, rec);
  }
  ASSERT_TRUE(master.saveTo(folder + "/racmast.dat"));

  plat::RecordWriter ff(6);
  plat::RecordBuffer frec(6);
  // The 14 records match the count in the support list's default RAC/FF line.
  for (int i = 1; i <= 14; ++i) {
    frec.clear();
    frec.setI16(0, static_cast<int16_t>(kFoodFormCodes[i]));
    frec.setF32(2, i == 3 ? 0.5f : i == 13 ? 2.0f : i == 6 ? o.foodFormFactor6 : 1.0f);
    ff.put(i, frec);
  }
  ASSERT_TRUE(ff.saveTo(folder + "/foodform.dat"));
}

}  // namespace rctest
