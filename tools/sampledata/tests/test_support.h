#pragma once
// Readers the tests use to look at generated data as the programs do, written from
// the file layouts and independent of the generator's code.
#include <cstdint>
#include <string>
#include <vector>

#include "testing/temp_dir.h"
#include "tools/sampledata/sampledata.h"

namespace sdtest {

using TempFolder = plat::testing::TempDir;

std::string readFile(const std::string& path);
std::vector<std::string> filesBelow(const std::string& folder);  // relative names, sorted

int16_t le16(const std::string& b, std::size_t off);
int32_t le32(const std::string& b, std::size_t off);
float leF32(const std::string& b, std::size_t off);

// Items of a text file by the suite's input rules: blanks and line ends before an item
// are skipped; a quoted text runs to the next quote; otherwise an item runs to the
// next comma or line end; the blanks and one comma or line end after it are taken.
class Items {
 public:
  explicit Items(std::string text) : t_(std::move(text)) {}
  std::string item();
  int number() { return std::stoi(item()); }
  std::string line();                 // whole line without its line end
  std::size_t lineNumber() const;     // 1-based line of the next character
  bool atEnd() const;

 private:
  std::string t_;
  std::size_t pos_ = 0;
};

// Value of a "label = number" line (the number after the first "=", 0 when none).
int valueOfLine(const std::string& line);

// The support list as the dietary programs read it.
struct SupportList {
  int databaseType = -1;
  std::string version;
  std::string surveyName;
  std::vector<std::string> files;          // 6, or 7 for database type 0
  int first = 0, last = 0;
  std::vector<std::string> dailyTotal;     // index 0 = file number first
  std::vector<std::string> occasions;
  int highest = 0, inUse = 0, foodForms = 0;
  std::vector<std::string> populations;
};
SupportList readSupportList(const std::string& folder);

struct MasterRecord {
  int index = 0;
  std::string code;        // trimmed
  std::string cropGroup;   // trimmed
  float factor = 0;
  std::string name;        // trailing blanks removed
  int ffCount = 0, ffFirst = 0;
};
std::vector<MasterRecord> readMaster(const std::string& path, int databaseType);  // [0] unused

struct FoodEntry {
  int combination = 0;
  float grams = 0;
  int clock = -1;          // eating-occasion files only
};
struct PersonRecord {
  int fileNumber = 0;
  int32_t participantId = 0;
  char region = ' ';
  int personNumber = 0;
  int age = 0;
  char sex = ' ', race = ' ', hispanic = ' ', pregnancy = ' ', nursing = ' ';
  int32_t sampleWeight = 0;
  float bodyWeight = 0;
  int month = 0, dayOfMonth = 0;
  int waterCode[2] = {0, 0};
  std::vector<FoodEntry> days[2];
};
struct IntakeWalk {
  std::string error;       // empty when every file read cleanly
  int headers = 0;
  int absentGroups = 0;    // record groups with presence flag 0
  std::vector<PersonRecord> persons;   // presence flag 1, in reading order
};
// Reads every intake file of one list, file number first to last, byte by byte.
IntakeWalk walkIntake(const std::string& folder, const std::vector<std::string>& files,
                      bool occasions, int foodFormCount);

// Generates into a temporary folder once per (type, participants, seed) for a test.
struct Generated {
  TempFolder dir;
  sampledata::Summary summary;
  std::string error;
  bool ok = false;
};
void generateInto(Generated& g, int databaseType, int participants, uint32_t seed);
// The same, made once per (type, participants, seed) for the whole test run.
const Generated& cachedDataset(int databaseType, int participants, uint32_t seed);

}  // namespace sdtest
