// The synthetic survey: households or participants, their demographics and body
// weights, two survey days of foods with eating-occasion clock times, drinking water,
// and the mean consumption of every standard population computed from it.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "tools/sampledata/model.h"

namespace sampledata {
namespace {

// Draws a random survey from the reference tables and a seed, then averages it. buildSurvey makes
// household after household; addDemographics fills in a person first, because addDay sizes
// portions and decides on water from the weight, age and water codes it set. Every draw comes from
// one Rng passed along by reference, so adding, removing or moving a draw changes whatever is
// drawn after it. computeMeans reads the finished survey, places persons in populations through
// demographicCodes and works from the daily totals, not the eating occasions.
float roundTenth(double g) { return static_cast<float>(std::floor(g * 10.0 + 0.5) / 10.0); }

// Median body weight (kg) by raw age (negative = months) and sex.
double medianBodyWeight(int age, char sex) {
  // Ages of 0 and below count months: a newborn gets 3.5 kg, an infant of 11 months (-11) 3.5 +
  // 6.05 = 9.55 kg. So child[0] is a filler that keeps index and age equal.
  if (age <= 0) return 3.5 + 0.55 * (-age);
  static const double child[] = {0, 11, 12.5, 14.5, 16.5, 18.5, 21, 23, 26, 29, 33, 37, 41};
  if (age <= 12) return child[age];
  const bool male = sex == '1';
  if (age <= 19) {
    static const double boys[] = {48, 54, 60, 64, 67, 69, 71};
    static const double girls[] = {47, 51, 54, 56, 57, 58, 59};
    return male ? boys[age - 13] : girls[age - 13];
  }
  if (age < 60) return male ? 86 : 74;
  if (age < 70) return male ? 85 : 73;
  return male ? 80 : 68;
}

// Hours are not wrapped at 24: 570 minutes give 930, and 1559 give 2559, so an occasion past
// midnight still follows the rest of its day.
int clockOf(int minutes) { return (minutes / 60) * 100 + minutes % 60; }

// Picks food-form combinations in proportion to how often they are eaten.
class FoodPicker {
 public:
  explicit FoodPicker(const Reference& ref) {
    const int n = ref.foodFormCount();
    cumulative_.assign(n + 1, 0.0);
    double total = 0.0;
    for (int k = 1; k <= n; ++k) {
      const FoodForm& f = ref.foodForms[k];
      const Commodity& c = ref.commodities[f.commodity];
      double w = 0.0;
      // Water forms keep weight 0 because addDay adds drinking water itself. Their running total
      // equals the one before, so upper_bound in pick steps past them.
      if (c.kind != Kind::Water) {
        static const double formShare[] = {1.0, 0.5, 0.3, 0.2, 0.15, 0.1};
        // With a popularity of 4 the first form of a commodity weighs 4, the third 1.2, and the
        // sixth and later ones 0.4.
        w = c.popularity * formShare[std::min(k - c.ffFirst, 5)];
      }
      total += w;
      cumulative_[k] = total;
    }
  }
  int pick(Rng& rng) const {
    const double u = rng.uniform() * cumulative_.back();
    // Finds the first running total above u. Weights 4, 0 and 2 give totals 4, 4 and 6, so u = 4.5
    // picks form 3. The min keeps the index inside the table should u reach the full total.
    const auto it = std::upper_bound(cumulative_.begin() + 1, cumulative_.end(), u);
    return static_cast<int>(std::min<std::ptrdiff_t>(it - cumulative_.begin(),
                                                     static_cast<std::ptrdiff_t>(cumulative_.size()) - 1));
  }

 private:
  std::vector<double> cumulative_;
};

struct Piece {
  int occasion;
  int combination;
  double grams;
};

void addDemographics(const Reference& ref, Rng& rng, Person& p) {
  p.sex = rng.chance(0.5) ? '1' : '2';
  // Age bands with their shares (a national survey over-samples children); band 0
  // holds infants, whose age is written as minus the months.
  struct Band {
    double upTo;
    int lo, hi;
  };
  // upTo is a running share, so the limits must rise: u = 0.35 passes four of them and lands in
  // ages 13 to 19, a band of 0.46 - 0.31 = 15 percent.
  static const Band bands[] = {{0.04, 0, 11},   {0.10, 1, 2},    {0.17, 3, 5},   {0.31, 6, 12},
                               {0.46, 13, 19}, {0.76, 20, 49}, {0.89, 50, 64}, {1.0, 65, 85}};
  const double u = rng.uniform();
  std::size_t band = 0;
  while (band + 1 < std::size(bands) && u >= bands[band].upTo) ++band;
  const int years = rng.between(bands[band].lo, bands[band].hi);
  p.age = static_cast<int16_t>(band == 0 ? -years : years);
  if (ref.databaseType == 0) {
    p.hispanic = rng.chance(0.11) ? static_cast<char>('1' + rng.below(4)) : '5';
    const double r = rng.uniform();
    p.race = r < 0.75 ? '1' : (r < 0.89 ? '2' : static_cast<char>('3' + rng.below(3)));
  } else {
    const double r = rng.uniform();
    p.race = r < 0.27 ? '1' : (r < 0.67 ? '2' : (r < 0.91 ? '3' : '4'));
  }
  if (p.sex == '2' && p.age >= 12 && p.age <= 55) {
    // One draw serves both tests, so the second branch gets the 3 percent between 0.05 and 0.08.
    // At age 14 that branch is closed and a draw of 0.06 ends at '4'.
    const double r = rng.uniform();
    if (p.age >= 14 && p.age <= 45 && r < 0.05) {
      p.pregnancy = '1';
    } else if (p.age >= 15 && p.age <= 45 && r < 0.08) {
      p.pregnancy = rng.chance(0.5) ? '2' : '3';
    } else {
      p.pregnancy = '4';
    }
  }
  if (p.age <= 3) {
    const double share = p.age <= 0 ? 0.45 : (p.age == 1 ? 0.15 : (p.age == 2 ? 0.04 : 0.01));
    p.nursing = rng.chance(share) ? '1' : '2';
  }
  const double spread = 0.8 + 0.5 * (rng.uniform() + rng.uniform() + rng.uniform()) / 3.0;
  p.bodyWeight = roundTenth(medianBodyWeight(p.age, p.sex) * spread);
  // Sample weights of a national survey: most persons stand for some thousands of
  // people, a few for up to 120,000 (the large survey adds up to about 360 million).
  const double w = rng.uniform();
  // Squaring w crowds the large weights towards their lower end: w = 0.5 gives 12000 + 27000 =
  // 39000, not 66000.
  p.sampleWeight = rng.chance(0.85) ? static_cast<int32_t>(1500.0 + 10500.0 * w)
                                    : static_cast<int32_t>(12000.0 + 108000.0 * w * w);
  if (ref.databaseType == 0) {
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    p.month = static_cast<int16_t>(rng.between(1, 12));
    p.dayOfMonth = static_cast<int16_t>(rng.between(1, monthDays[p.month - 1]));
  }
  for (int d = 0; d < 2; ++d) {
    // With 998, 999 or -1 addDay leaves out the water of that day; with 1 it may draw some.
    if (rng.chance(0.03))
      p.waterCode[d] = static_cast<int16_t>(ref.databaseType == 0 ? (rng.chance(0.5) ? 998 : 999) : -1);
    else
      p.waterCode[d] = 1;
  }
}

int pickSource(Rng& rng, const double* shares) {
  const double u = rng.uniform();
  double acc = 0.0;
  for (int s = 0; s < 3; ++s) {
    acc += shares[s];
    if (u < acc) return s;
  }
  return 3;
}

void addDay(const Reference& ref, const FoodPicker& picker, Rng& rng, Person& p, int day) {
  std::vector<FoodEntry>& eo = p.occasions[day];
  std::vector<FoodEntry>& dt = p.dailyTotals[day];
  // Both lists of the day stay empty, yet computeMeans still counts the person and still divides
  // by two days.
  if (rng.chance(0.02)) return;  // a day without food

  // Grows with body weight up to 75 kg: 15 kg gives 0.25 + 0.75 * 0.2 = 0.4. Water uses the
  // square, so that child drinks 0.16 of an adult amount.
  const double scale = 0.25 + 0.75 * std::min(static_cast<double>(p.bodyWeight), 75.0) / 75.0;

  // Eating occasions (minutes after midnight; a late one may pass midnight).
  std::vector<int> times = {rng.between(390, 570), rng.between(690, 810), rng.between(1050, 1200)};
  const int extra = rng.between(0, 3);
  for (int i = 0; i < extra; ++i) times.push_back(rng.between(600, 1380));
  if (rng.chance(0.05)) times.push_back(rng.between(1440, 1559));
  // Once sorted, a higher occasion index means a later time, which the output loop below relies
  // on.
  std::sort(times.begin(), times.end());
  const int occasions = static_cast<int>(times.size());

  std::vector<Piece> pieces;
  // Drinking water: the all-sources entry and the source entry of each drink.
  if (p.waterCode[day] >= 0 && p.waterCode[day] < 998) {
    if (rng.chance(0.88)) {
      const double total = rng.uniform(100.0, 2500.0) * scale * scale;
      const int drinks = rng.between(1, 3);
      static const double shares[] = {0.65, 0.30, 0.03};
      for (int i = 0; i < drinks; ++i) {
        const int occasion = rng.below(occasions);
        // Each drink is stored twice with the same grams, under all sources and under its own
        // source, so both add up alike. The floor of 0.1 keeps small shares from rounding to 0.
        const double g = std::max(0.1, static_cast<double>(roundTenth(total / drinks)));
        const int source = kDirectWaterFirstSource + pickSource(rng, shares);
        pieces.push_back({occasion, ref.commodities[kDirectWaterAll].ffFirst, g});
        pieces.push_back({occasion, ref.commodities[source].ffFirst, g});
      }
    }
    if (rng.chance(0.9)) {
      const double total = rng.uniform(50.0, 1000.0) * scale * scale;
      const int uses = rng.between(1, 2);
      static const double shares[] = {0.85, 0.08, 0.04};
      const Commodity& indirect = ref.commodities[kIndirectWaterAll];
      for (int i = 0; i < uses; ++i) {
        const int occasion = rng.below(occasions);
        const double g = std::max(0.1, static_cast<double>(roundTenth(total / uses)));
        const int form = indirect.ffFirst + rng.below(indirect.ffCount);
        const int source = kIndirectWaterFirstSource + pickSource(rng, shares);
        pieces.push_back({occasion, form, g});
        pieces.push_back({occasion, ref.commodities[source].ffFirst, g});
      }
    }
  }
  std::vector<int> waterCombinations;
  for (const Piece& w : pieces)
    if (std::find(waterCombinations.begin(), waterCombinations.end(), w.combination) == waterCombinations.end())
      waterCombinations.push_back(w.combination);
  const int waterCount = static_cast<int>(waterCombinations.size());

  // Foods: 5 to 40 daily-total entries with the water.
  const int lo = std::max(1, 5 - waterCount);
  // Infants and toddlers eat fewer foods.
  const int hi = (p.age <= 0 ? 15 : (p.age <= 3 ? 30 : 40)) - waterCount;
  // The mean of two draws favours middling counts. For an adult with 3 water combinations lo is 2
  // and hi 37; draws averaging 0.5 give 2 + 18 = 20 foods.
  const int foods = std::min(hi, lo + static_cast<int>((hi - lo + 1) * (rng.uniform() + rng.uniform()) / 2.0));
  std::vector<int> chosen;
  // Repeated picks are dropped, so the attempts are capped: a short reference list yields fewer
  // foods instead of looping forever.
  for (int attempt = 0; static_cast<int>(chosen.size()) < foods && attempt < foods * 20; ++attempt) {
    const int k = picker.pick(rng);
    if (std::find(chosen.begin(), chosen.end(), k) == chosen.end()) chosen.push_back(k);
  }
  for (int k : chosen) {
    const Commodity& c = ref.commodities[ref.foodForms[k].commodity];
    const double grams = std::max(0.1, static_cast<double>(roundTenth(c.portion * scale * rng.uniform(0.3, 1.8))));
    if (occasions >= 2 && rng.chance(0.2)) {
      const int first = rng.below(occasions);
      int second = rng.below(occasions - 1);
      // Stepping over first gives each other occasion the same chance: with 4 occasions and first
      // = 1, the draws 0, 1, 2 become 0, 2, 3.
      if (second >= first) ++second;
      const double part = std::max(0.1, static_cast<double>(roundTenth(grams * rng.uniform(0.3, 0.7))));
      pieces.push_back({first, k, part});
      pieces.push_back({second, k, std::max(0.1, static_cast<double>(roundTenth(grams - part)))});
    } else {
      pieces.push_back({rng.below(occasions), k, grams});
    }
  }

  // Eating-occasion entries in clock order; daily totals in order of first appearance.
  for (int o = 0; o < occasions; ++o) {
    // Pieces of one occasion keep the order they were added in, water first. Equal combinations
    // stay separate entries here and merge in the daily totals.
    for (const Piece& piece : pieces) {
      if (piece.occasion != o) continue;
      FoodEntry e;
      e.combination = static_cast<int16_t>(piece.combination);
      e.grams = static_cast<float>(piece.grams);
      e.clock = static_cast<int16_t>(clockOf(times[o]));
      eo.push_back(e);
    }
  }
  // Runs parallel to dt and adds in double; narrowing to float once at the end keeps rounding from
  // building up.
  std::vector<double> sums;
  for (const FoodEntry& e : eo) {
    std::size_t j = 0;
    while (j < dt.size() && dt[j].combination != e.combination) ++j;
    if (j == dt.size()) {
      dt.push_back(FoodEntry{e.combination, 0.0f, 0});
      sums.push_back(0.0);
    }
    sums[j] += e.grams;
  }
  for (std::size_t j = 0; j < dt.size(); ++j) dt[j].grams = static_cast<float>(sums[j]);
}

int digitValue(char c) { return (c >= '0' && c <= '9') ? c - '0' : 0; }

}  // namespace

Survey buildSurvey(const Reference& ref, int participants, uint32_t seed, int fileCount) {
  Survey survey;
  // The type goes into the low bits freed by the shift, so one seed gives each database its own
  // stream: seed 77 with type 2 starts from 19712 xor 3 = 19715.
  Rng rng((static_cast<uint64_t>(seed) << 8) ^ static_cast<uint64_t>(ref.databaseType + 1));
  const FoodPicker picker(ref);
  int32_t nextId = ref.databaseType == 0 ? 10001 : 31127;
  // Counts present persons. Type 0 also stores absent ones, with demographics but no foods, and
  // cuts its last household short when the number is reached.
  while (survey.presentPersons < participants) {
    Household h;
    h.id = nextId;
    nextId += 1 + (rng.chance(0.08) ? rng.between(1, 3) : 0);
    if (ref.databaseType == 0) {
      const double r = rng.uniform();
      h.region = r < 0.19 ? '1' : (r < 0.43 ? '2' : (r < 0.78 ? '3' : '4'));
      const double s = rng.uniform();
      const int size = s < 0.25 ? 1 : (s < 0.55 ? 2 : (s < 0.73 ? 3 : (s < 0.88 ? 4 : (s < 0.96 ? 5 : 6))));
      for (int m = 1; m <= size && survey.presentPersons < participants; ++m) {
        Person p;
        p.personNumber = static_cast<int16_t>(m);
        p.present = rng.chance(0.8);
        addDemographics(ref, rng, p);
        if (p.present) ++survey.presentPersons;
        h.persons.push_back(std::move(p));
      }
    } else {
      Person p;
      addDemographics(ref, rng, p);
      ++survey.presentPersons;
      h.persons.push_back(std::move(p));
    }
    for (Person& p : h.persons) {
      if (!p.present) continue;
      addDay(ref, picker, rng, p, 0);
      addDay(ref, picker, rng, p, 1);
    }
    survey.households.push_back(std::move(h));
  }
  const std::size_t n = survey.households.size();
  // Cuts the households into consecutive blocks of nearly equal size: 10 households in 3 files
  // give 4, 3 and 3. An empty survey skips the loop, so n = 0 divides nothing.
  for (std::size_t i = 0; i < n; ++i)
    survey.households[i].file = 1 + static_cast<int>(i * static_cast<std::size_t>(fileCount) / n);
  return survey;
}

std::vector<int> demographicCodes(const Reference& ref, const Household& h, const Person& p) {
  // The index is the attribute number a Population names, and computeMeans compares the slot with
  // its value. Slots that do not apply stay 0.
  std::vector<int> code(15, 0);
  const int age = p.age;
  const int sex = digitValue(p.sex);
  code[5] = sex;
  if (ref.databaseType == 0) {
    const int m = p.month;
    const int d = p.dayOfMonth;
    if ((m == 3 && d >= 21) || m == 4 || m == 5 || (m == 6 && d <= 20)) code[1] = 1;
    else if ((m == 6 && d >= 21) || m == 7 || m == 8 || (m == 9 && d <= 20)) code[1] = 2;
    else if ((m == 9 && d >= 21) || m == 10 || m == 11 || (m == 12 && d <= 20)) code[1] = 3;
    else code[1] = 4;
    code[2] = digitValue(h.region);
    code[11] = code[2];
  }
  code[3] = age <= 0 ? -age : 0;
  code[4] = age > 0 ? age : 0;
  if (digitValue(p.pregnancy) <= 4) code[6] = digitValue(p.pregnancy);
  // Has to come after the pregnancy digit, which the nursing state replaces for ages up to 3.
  if (age <= 3) code[6] = p.nursing == '1' ? 5 : 6;
  if (ref.databaseType == 0) {
    if (p.hispanic >= '1' && p.hispanic <= '4') code[7] = 1;
    else code[7] = p.race == '1' ? 2 : (p.race == '2' ? 3 : 4);
  } else {
    const int r = digitValue(p.race);
    if (r >= 1 && r <= 4) code[7] = r;
  }
  // The order of the tests matters: females above 12 leave before the age tests, a girl of 12
  // still gets 6, and the last branch is left for males above 12.
  if (age <= 0) {
    code[8] = p.nursing == '1' ? 1 : 2;
  } else if (p.sex == '2' && age > 12) {
    if (p.pregnancy == '1') code[8] = 3;
    else if (p.pregnancy == '2' || p.pregnancy == '3') code[8] = 4;
    else code[8] = age < 20 ? 8 : 10;
  } else if (age < 7) {
    code[8] = 5;
  } else if (age < 13) {
    code[8] = 6;
  } else if (p.sex == '1') {
    code[8] = age < 20 ? 7 : 9;
  }
  code[9] = static_cast<int>(std::nearbyint(p.bodyWeight));  // halves to even
  // A woman of 50 gets 3 here but 0 in slot 14, whose range ends at 49.
  if (sex == 2 && age >= 13 && age <= 50) code[12] = 3;
  else if (age <= 0) code[12] = 2;
  else if (age >= 55) code[12] = 1;
  if (age >= 1 && age <= 2) code[13] = 1;
  else if (age >= 3 && age <= 5) code[13] = 2;
  else if (age >= 6 && age <= 12) code[13] = 3;
  else if (age >= 13 && age <= 19) code[13] = 4;
  else if (age >= 20 && age <= 49) code[13] = 5;
  else if (age >= 50) code[13] = 6;
  code[14] = (sex == 2 && age >= 13 && age <= 49) ? 1 : 0;
  return code;
}

// Gives sample-weighted means in grams per kg of body weight and day. A person of 70 kg with 140 g
// over both days counts 1; with weight 5000, beside a non-eater of weight 15000, the mean is 5000
// / 20000 = 0.25.
MeanTables computeMeans(const Reference& ref, const Survey& survey) {
  const int pops = static_cast<int>(ref.populations.size()) - 1;
  const int forms = ref.foodFormCount();
  const int commodities = static_cast<int>(ref.commodities.size()) - 1;
  std::vector<double> weightSum(pops + 1, 0.0);
  MeanTables sums;
  sums.byCombination.assign(pops + 1, std::vector<double>(forms + 1, 0.0));
  sums.byCommodity.assign(pops + 1, std::vector<double>(commodities + 1, 0.0));
  // Scratch space for one person. Just the forms listed in eaten are cleared afterwards, so a form
  // left out of that list would carry its grams into the next person.
  std::vector<double> grams(forms + 1, 0.0);
  std::vector<char> seen(forms + 1, 0);
  std::vector<int> eaten;
  for (const Household& h : survey.households) {
    for (const Person& p : h.persons) {
      if (!p.present) continue;
      eaten.clear();
      for (int d = 0; d < 2; ++d) {
        for (const FoodEntry& e : p.dailyTotals[d]) {
          if (!seen[e.combination]) {
            seen[e.combination] = 1;
            eaten.push_back(e.combination);
          }
          grams[e.combination] += e.grams;
        }
      }
      const std::vector<int> code = demographicCodes(ref, h, p);
      const double w = p.sampleWeight;
      const double perKgDay = 1.0 / (2.0 * static_cast<double>(p.bodyWeight));
      for (int q = 1; q <= pops; ++q) {
        const Population& pop = ref.populations[q];
        if (pop.attribute != 0 && code[pop.attribute] != pop.value) continue;
        weightSum[q] += w;
        for (int k : eaten) {
          const double v = w * grams[k] * perKgDay;
          sums.byCombination[q][k] += v;
          sums.byCommodity[q][ref.foodForms[k].commodity] += v;
        }
      }
      for (int k : eaten) {
        grams[k] = 0.0;
        seen[k] = 0;
      }
    }
  }
  for (int q = 1; q <= pops; ++q) {
    // A population without members keeps its zeros instead of dividing 0 by 0.
    if (weightSum[q] <= 0.0) continue;
    for (double& v : sums.byCombination[q]) v /= weightSum[q];
    for (double& v : sums.byCommodity[q]) v /= weightSum[q];
  }
  return sums;
}

}  // namespace sampledata
