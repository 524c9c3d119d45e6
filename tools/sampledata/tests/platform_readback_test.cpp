// The generated files read back through the platform layer's readers, as the
// programs read them: record files with the record reader, intake files with binary
// reads at byte positions, the support list and crop-group file item by item.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/numforms.h"
#include "platform/core/records.h"
#include "platform/core/textio.h"
#include "tools/sampledata/tests/test_support.h"

namespace {

using namespace sdtest;

// Restores the trailing blanks that readMaster strips, so its fields can be compared with
// fixed-width record fields. s must not be longer than len, since the subtraction is unsigned.
std::string padded(const std::string& s, std::size_t len) { return s + std::string(len - s.size(), ' '); }

// The parameter is the database type. Type 0 has its own record sizes, and the tests and helpers
// treat any other type as the second layout.
class PlatformReadBack : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(BothDatabases, PlatformReadBack, ::testing::Values(2, 0),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

// Compares two decoders of the same bytes: plat::RecordFile against the string-based helpers of
// test_support. A difference means that one of them disagrees with the layout.
TEST_P(PlatformReadBack, RecordFilesReadFieldForField) {
  const int type = GetParam();
  const Generated& g = cachedDataset(type, 300, 77);
  ASSERT_TRUE(g.ok) << g.error;
  const SupportList list = readSupportList(g.dir.path());
  // The code width drives the other sizes. A master record is 52 bytes plus the code (60 or 62). A
  // mean record is 4 bytes, the code and its floats: 4 + 8 + 33 * 4 = 144, or 4 + 10 + 24 * 4 =
  // 110.
  const std::size_t codeWidth = type == 0 ? 8 : 10;
  const std::size_t masterLen = type == 0 ? 60 : 62;
  const std::size_t meanLen = type == 0 ? 144 : 110;

  // Commodity master.
  const auto master = readMaster(g.dir / list.files[1], type);
  plat::RecordFile file;
  ASSERT_TRUE(file.open(g.dir / list.files[1], masterLen));
  // Has to stop the test on a mismatch, because the loop below indexes master by record number up
  // to highest.
  ASSERT_EQ(file.count(), list.highest);
  plat::RecordBuffer rec(masterLen);
  for (long i = 1; i <= list.highest; ++i) {
    ASSERT_TRUE(file.read(i, rec));
    const MasterRecord& m = master[static_cast<std::size_t>(i)];
    EXPECT_EQ(rec.i16(0), m.index);
    // Of a record with index 0 only the index is compared.
    if (m.index == 0) continue;
    // With a 10-byte code the fields start at 2 (code), 12 (crop group), 15 (factor), 19 (name),
    // 58 and 60 (the two counts), which ends the record at 62.
    EXPECT_EQ(rec.str(2, codeWidth), padded(m.code, codeWidth));
    EXPECT_EQ(rec.str(2 + codeWidth, 3), padded(m.cropGroup, 3));
    EXPECT_EQ(rec.f32(5 + codeWidth), m.factor);
    EXPECT_EQ(rec.str(9 + codeWidth, 39), padded(m.name, 39));
    EXPECT_EQ(rec.i16(48 + codeWidth), m.ffCount);
    EXPECT_EQ(rec.i16(50 + codeWidth), m.ffFirst);
  }
  EXPECT_FALSE(file.read(list.highest + 1, rec)) << "a record past the end";

  // Food forms, display order, mean records and the household look-up file.
  const std::string forms = readFile(g.dir / list.files[2]);
  ASSERT_TRUE(file.open(g.dir / list.files[2], 6));
  ASSERT_EQ(file.count(), list.foodForms);
  plat::RecordBuffer form(6);
  for (long k = 1; k <= list.foodForms; ++k) {
    ASSERT_TRUE(file.read(k, form));
    // Record numbers start at 1 and string offsets at 0, so record 3 starts at byte 12 and its
    // float at byte 14.
    EXPECT_EQ(form.i16(0), le16(forms, (k - 1) * 6));
    EXPECT_EQ(form.f32(2), leF32(forms, (k - 1) * 6 + 2));
  }
  ASSERT_TRUE(file.open(g.dir / list.files[3], 4));
  // This file may hold more records than highest; its contents are not compared.
  EXPECT_GE(file.count(), list.highest);
  for (const auto& [name, records] : {std::pair{list.files[4], list.highest}, std::pair{list.files[5], list.foodForms}}) {
    const std::string raw = readFile(g.dir / name);
    ASSERT_TRUE(file.open(g.dir / name, meanLen));
    ASSERT_EQ(file.count(), records);
    plat::RecordBuffer mean(meanLen);
    for (long r = 1; r <= records; ++r) {
      ASSERT_TRUE(file.read(r, mean));
      const std::size_t off = static_cast<std::size_t>(r - 1) * meanLen;
      // The first two bytes of the record are not compared. The code is taken from the raw bytes
      // with its blanks, so it needs no padding here.
      EXPECT_EQ(mean.i16(2), le16(raw, off + 2));
      EXPECT_EQ(mean.str(4, codeWidth), raw.substr(off + 4, codeWidth));
      // For type 0 the last float starts at 12 + 4 * 32 = 140 and ends the record at 144.
      for (std::size_t c = 0; c < (type == 0 ? 33u : 24u); ++c)
        EXPECT_EQ(mean.f32(4 + codeWidth + 4 * c), leF32(raw, off + 4 + codeWidth + 4 * c));
    }
  }
  // Only type 0 has a seventh file name in the support list. Its record n must match the nth
  // person met in the daily-total files, counted across file borders.
  if (type == 0) {
    const IntakeWalk walk = walkIntake(g.summary.intakeFolder, list.dailyTotal, false, list.foodForms);
    ASSERT_TRUE(file.open(g.dir / list.files[6], 6));
    ASSERT_EQ(file.count(), static_cast<long>(walk.persons.size()));
    plat::RecordBuffer hh(6);
    for (long n = 1; n <= file.count(); ++n) {
      ASSERT_TRUE(file.read(n, hh));
      EXPECT_EQ(hh.i32(0), walk.persons[static_cast<std::size_t>(n - 1)].participantId);
      EXPECT_EQ(hh.i16(4), walk.persons[static_cast<std::size_t>(n - 1)].personNumber);
    }
  }
}

// The participant loop's reading: a running 1-based byte position, fixed offsets.
TEST_P(PlatformReadBack, IntakeFilesReadWithBinaryReads) {
  const int type = GetParam();
  const Generated& g = cachedDataset(type, 300, 77);
  ASSERT_TRUE(g.ok) << g.error;
  const SupportList list = readSupportList(g.dir.path());
  for (bool occasions : {false, true}) {
    const auto& names = occasions ? list.occasions : list.dailyTotal;
    const IntakeWalk walk = walkIntake(g.summary.intakeFolder, names, occasions, list.foodForms);
    ASSERT_EQ(walk.error, "");
    // Runs on from file to file, because walk.persons is one list over all files of the kind.
    std::size_t person = 0;
    // An eating-occasion entry has a two-byte clock after the combination (2 bytes) and the grams
    // (4 bytes).
    const std::size_t entry = occasions ? 8 : 6;
    for (const std::string& name : names) {
      plat::BinaryFile f;
      ASSERT_TRUE(f.open(g.summary.intakeFolder + name));
      std::size_t pos = 1;
      // Ends when fewer than 33 bytes, the header size, are left; the check after the loop catches
      // leftovers.
      while (f.has(pos, 33)) {
        int32_t id = 0;
        int16_t groups = 0;
        ASSERT_TRUE(f.i32(pos + 1, id) && f.i16(pos + 29, groups));
        pos += 33;
        for (int r = 0; r < groups; ++r) {
          int16_t flag = -1;
          ASSERT_TRUE(f.i16(pos, flag));
          pos += 2;
          // A group with flag 0 consists of the flag alone, so neither the position nor the person
          // index moves further.
          if (flag == 0) continue;
          ASSERT_LT(person, walk.persons.size());
          const PersonRecord& p = walk.persons[person++];
          int16_t age = 0, k1 = 0, k2 = 0;
          int32_t weight = 0;
          float bw = 0;
          // pos is at the 39-byte demographic record, followed by the 35-byte body record. Body
          // weight is therefore at pos + 42 and the entry counts of the two days at pos + 56 and
          // pos + 68.
          ASSERT_TRUE(f.i16(pos + 8, age) && f.i32(pos + 23, weight) && f.f32(pos + 39 + 3, bw) &&
                      f.i16(pos + 39 + 17, k1) && f.i16(pos + 39 + 29, k2));
          EXPECT_EQ(id, p.participantId);
          EXPECT_EQ(age, p.age);
          EXPECT_EQ(weight, p.sampleWeight);
          EXPECT_EQ(bw, p.bodyWeight);
          // The loops below run over the walked entries, so the counts must agree or pos would
          // leave the record borders. With counts 3 and 2 in a daily-total file, pos moves on by 5
          // * 6 = 30 bytes.
          ASSERT_EQ(static_cast<std::size_t>(k1), p.days[0].size());
          ASSERT_EQ(static_cast<std::size_t>(k2), p.days[1].size());
          pos += 74;
          for (int d = 0; d < 2; ++d)
            for (const FoodEntry& e : p.days[d]) {
              int16_t combination = 0;
              float grams = 0;
              ASSERT_TRUE(f.i16(pos, combination) && f.f32(pos + 2, grams));
              EXPECT_EQ(combination, e.combination);
              EXPECT_EQ(grams, e.grams);
              if (occasions) {
                int16_t clock = 0;
                ASSERT_TRUE(f.i16(pos + 6, clock));
                EXPECT_EQ(clock, e.clock);
              }
              pos += entry;
            }
        }
      }
      // Positions are 1-based, so a fully consumed file leaves pos one past its length.
      EXPECT_EQ(pos, f.length() + 1) << name << " ends after its last record group";
    }
    EXPECT_EQ(person, walk.persons.size());
  }
}

// The support list and the crop-group file read with the item reader in the order of
// the dietary editor's start-up.
TEST_P(PlatformReadBack, TextFilesReadItemByItem) {
  const int type = GetParam();
  const Generated& g = cachedDataset(type, 300, 77);
  ASSERT_TRUE(g.ok) << g.error;
  const SupportList expected = readSupportList(g.dir.path());
  plat::ItemReader in;
  ASSERT_TRUE(in.open(g.dir / sampledata::kSupportListName));
  // Takes the number after the first "=", or the whole line when there is none, and rounds it to
  // an integer. It uses EXPECT because a fatal ASSERT returns without a value, which a lambda
  // returning int does not allow.
  auto valueLine = [&]() {
    std::string line;
    EXPECT_TRUE(in.readLine(line));
    const std::size_t eq = line.find('=');
    return static_cast<int>(plat::roundHalfEven(plat::val(eq == std::string::npos ? line : line.substr(eq + 1))));
  };
  std::string text;
  // The first line is read only to reach the type line; its text is not compared.
  ASSERT_TRUE(in.readLine(text));
  EXPECT_EQ(valueLine(), type);
  ASSERT_TRUE(in.readLine(text));
  EXPECT_EQ(text, expected.version);
  ASSERT_TRUE(in.readLine(text));
  EXPECT_EQ(text, expected.surveyName);
  for (const std::string& name : expected.files) {
    ASSERT_TRUE(in.readText(text));
    EXPECT_EQ(text, name);
  }
  // File number 4 must lie within the listed range, both ends included.
  const int first = valueLine();
  const int last = valueLine();
  EXPECT_TRUE(first <= 4 && last >= 4);
  for (const auto* names : {&expected.dailyTotal, &expected.occasions}) {
    // Each list of names has a line of its own before it, which must be consumed first.
    ASSERT_TRUE(in.readLine(text));
    for (const std::string& name : *names) {
      ASSERT_TRUE(in.readText(text));
      EXPECT_EQ(text, name);
    }
  }
  EXPECT_EQ(valueLine(), expected.highest);
  EXPECT_EQ(valueLine(), expected.inUse);
  EXPECT_EQ(valueLine(), expected.foodForms);
  const int populations = valueLine();
  // Checked before the names are read, since a wrong count would put the following reads out of
  // step.
  ASSERT_EQ(populations, static_cast<int>(expected.populations.size()));
  for (const std::string& name : expected.populations) {
    ASSERT_TRUE(in.readText(text));
    EXPECT_EQ(text, name);
  }
  EXPECT_TRUE(in.atEof());

  plat::ItemReader cg;
  ASSERT_TRUE(cg.open(g.dir / expected.files[0]));
  // Three lists, each introduced by a text and an entry count, and each entry a number followed by
  // a text.
  for (int l = 0; l < 3; ++l) {
    int count = 0;
    ASSERT_TRUE(cg.readText(text) && cg.readInt(count));
    for (int e = 0; e < count; ++e) {
      int digit = -1;
      ASSERT_TRUE(cg.readInt(digit) && cg.readText(text));
      EXPECT_FALSE(text.empty());
    }
  }
  int groups = 0;
  ASSERT_TRUE(cg.readInt(groups));
  EXPECT_EQ(groups, type == 0 ? 38 : 82);
  for (int gi = 1; gi <= groups; ++gi) {
    // Ordinal and flag are read to keep the item order, but their values are not compared.
    int ordinal = 0, flag = -1;
    ASSERT_TRUE(cg.readInt(ordinal) && cg.readInt(flag) && cg.readText(text));
    EXPECT_NE(text.find(')'), std::string::npos);
  }
  EXPECT_TRUE(cg.atEof());
}

}  // namespace
