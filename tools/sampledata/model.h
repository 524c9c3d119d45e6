#pragma once
// In-memory form of the generated data, shared by the builders and the file writers.
#include <cstdint>
#include <string>
#include <vector>

namespace sampledata {

// Small deterministic generator (splitmix64): the same seed gives the same data on
// every machine and library.  Only integer steps and exact double arithmetic.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // [0, 1)
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  // [lo, hi)
  double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  // 0 .. n-1
  int below(int n) { return n <= 1 ? 0 : static_cast<int>(uniform() * n); }
  // lo .. hi inclusive
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool chance(double p) { return uniform() < p; }

 private:
  uint64_t state_;
};

// A fixed hash for seed-independent variety in the reference tables.
inline uint32_t mixHash(uint32_t a, uint32_t b = 0) {
  uint64_t z = (static_cast<uint64_t>(a) << 32 | b) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

// Commodity indices with a fixed meaning in the programs.
constexpr int kDirectWaterAll = 532;
constexpr int kIndirectWaterAll = 533;
constexpr int kDirectWaterFirstSource = 549;    // 549..552 tap, bottled, other, source n/s
constexpr int kIndirectWaterFirstSource = 553;  // 553..556 the same for indirect water
constexpr int kSpecialCommodities[3] = {531, 534, 535};
constexpr int kMaxCommodityIndex = 600;

enum class Kind { Fruit, Vegetable, Root, Legume, Grain, Nut, Oilseed, Herb, Meat, Poultry,
                  Milk, Egg, Fish, Sugar, Beverage, Misc, Water, Special };

struct Commodity {
  int index = 0;              // 0 = record not in use
  std::string code;           // digits only, 8..10 characters (8 for the older survey)
  std::string cropGroup;      // crop-group code text (at most 3 characters)
  float factor = 1.0f;        // default adjustment factor 1
  std::string name;           // at most 39 characters
  int ffCount = 0;
  int ffFirst = 0;
  Kind kind = Kind::Misc;
  double popularity = 0.0;    // relative chance to be eaten on a day
  double portion = 0.0;       // typical grams per eating occasion for an adult
};

struct FoodForm {
  int code = 0;               // 100..999
  float factor = 1.0f;
  int commodity = 0;          // owning commodity index
};

struct CropGroup {
  std::string code;
  int flag = 0;               // 1 = selected by "All crop groups"
  std::string name;           // starts with code + ")"
};

struct DigitList {
  std::string title;
  std::vector<std::pair<int, std::string>> entries;
};

struct Population {
  std::string name;
  int attribute = 0;          // index into the demographic codes (0 = everybody)
  int value = 0;
};

struct Reference {
  int databaseType = 2;
  bool olderBuild = false;    // the older editor's tables (see Options::olderBuild)
  std::string version;        // reference-table version text
  std::string surveyName;
  std::vector<Commodity> commodities;   // 0..kMaxCommodityIndex, entry i has index i or 0
  std::vector<FoodForm> foodForms;      // 1..n (entry 0 unused)
  std::vector<int> codeOrder;           // 1..kMaxCommodityIndex (0 beyond the in-use count)
  std::vector<int> alphaOrder;
  std::vector<DigitList> digitLists;    // 3 lists
  std::vector<CropGroup> cropGroups;    // 1..n in file order (entry 0 unused)
  std::vector<Population> populations;  // 1..n in support-list order (entry 0 unused)
  std::vector<int> meanColumn;          // population p -> column of the mean records
  int commodityCount = 0;               // in-use master records
  int foodFormCount() const { return static_cast<int>(foodForms.size()) - 1; }
};

struct FoodEntry {
  int16_t combination = 0;
  float grams = 0.0f;
  int16_t clock = 0;          // hhmm (eating-occasion files only)
};

struct Person {
  bool present = true;        // presence flag of the record group
  int16_t personNumber = 1;
  int16_t age = 30;           // years above 0, else minus months
  char sex = '1';
  char race = '2';
  char hispanic = ' ';
  char pregnancy = ' ';
  char nursing = ' ';
  int32_t sampleWeight = 0;
  float bodyWeight = 70.0f;
  int16_t month = 0;          // survey day 1 (older survey)
  int16_t dayOfMonth = 0;
  int16_t waterCode[2] = {1, 1};
  float measuredHeight = 0.0f; // cm, 0 = not measured (written only into the aggregate files)
  std::vector<FoodEntry> dailyTotals[2];
  std::vector<FoodEntry> occasions[2];
};

struct Household {
  int32_t id = 0;             // household number or SEQN
  char region = ' ';
  int file = 1;               // intake file number
  std::vector<Person> persons;
};

struct Survey {
  std::vector<Household> households;
  int presentPersons = 0;
};

// Where a person's records lie in an intake data file (1-based byte positions).
struct IntakePlacement {
  int32_t householdId = 0;
  int file = 0;
  int32_t headerPosition = 0;     // the household's IntakeRecordH
  int32_t recordAPosition = 0;    // the person's IntakeRecordA
};

// The bytes of intake data file `file`: the households whose Household::file is `file`, in
// survey order.  With placements, one entry per present person is appended.
std::string intakeFile(const Survey& survey, int file, bool occasions,
                       std::vector<IntakePlacement>* placements = nullptr);

// Builders.
Reference buildReference(int databaseType, bool olderBuild = false);
Survey buildSurvey(const Reference& ref, int participants, uint32_t seed, int fileCount);

// Demographic codes 0..14 of a person (index 0 unused) as the acute engine derives them.
std::vector<int> demographicCodes(const Reference& ref, const Household& h, const Person& p);

// Mean consumption (g/kg bw/day) per standard population: result[p][k] for population
// p (1-based, support-list order) and combination k (1..FoodFormCount), and per
// commodity index.
struct MeanTables {
  std::vector<std::vector<double>> byCombination;
  std::vector<std::vector<double>> byCommodity;
};
MeanTables computeMeans(const Reference& ref, const Survey& survey);

}  // namespace sampledata
