// The reference tables: crop groups, food-form digit texts, commodities and their food
// forms, display orders and the standard populations.  They do not depend on the seed.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "common/core/dietary/crop_groups.h"
#include "platform/core/text.h"
#include "tools/sampledata/model.h"

namespace sampledata {
namespace {

// Builds the fixed tables that the survey and the file writers draw on, from a list of base foods
// and a few rules for each kind of food. buildReference fills the crop groups, digit texts and
// populations, then has planCommodities spread the base foods and their variants over the indices
// that have no fixed meaning. Food forms are numbered after the commodities exist, and the two
// display orders are sorted last, from the finished codes and names. Variety comes from mixHash on
// positions and indices, so the same database type and build give the same tables. Most lists keep
// entry 0 as an unused placeholder because their numbers start at 1.
struct BaseItem {
  const char* name;
  const char* cropGroup;  // code of the 05-10 tables
  Kind kind;
  double popularity;      // 0.1 (rare) .. 10 (staple)
  double portion;         // grams per occasion, adult
  bool allVariants;       // a staple: gets every variant of its kind
};

// clang-format off
const BaseItem kBaseItems[] = {
  {"Beet, garden", "1AB", Kind::Root, 0.6, 60, false},
  {"Carrot", "1AB", Kind::Root, 5, 40, true},
  {"Radish", "1AB", Kind::Root, 0.6, 15, false},
  {"Turnip", "1AB", Kind::Root, 0.3, 50, false},
  {"Parsnip", "1AB", Kind::Root, 0.2, 50, false},
  {"Rutabaga", "1AB", Kind::Root, 0.1, 50, false},
  {"Horseradish", "1AB", Kind::Root, 0.2, 5, false},
  {"Celeriac", "1AB", Kind::Root, 0.1, 40, false},
  {"Sugar beet", "1A", Kind::Root, 1.5, 10, false},
  {"Ginger", "1C", Kind::Root, 0.5, 2, false},
  {"Potato", "1C", Kind::Root, 8, 120, true},
  {"Sweet potato", "1C", Kind::Root, 1.2, 100, false},
  {"Cassava", "1C", Kind::Root, 0.3, 80, false},
  {"Taro", "1C", Kind::Root, 0.1, 80, false},
  {"Yam", "1C", Kind::Root, 0.2, 80, false},
  {"Jerusalem artichoke", "1C", Kind::Root, 0.05, 60, false},
  {"Beet greens", "2", Kind::Vegetable, 0.1, 40, false},
  {"Turnip greens", "2", Kind::Vegetable, 0.3, 60, false},
  {"Radish tops", "2", Kind::Vegetable, 0.05, 20, false},
  {"Onion, dry bulb", "3A", Kind::Vegetable, 6, 25, true},
  {"Garlic", "3A", Kind::Vegetable, 4, 3, false},
  {"Shallot", "3A", Kind::Vegetable, 0.2, 10, false},
  {"Onion, green", "3B", Kind::Vegetable, 1, 10, false},
  {"Leek", "3B", Kind::Vegetable, 0.2, 30, false},
  {"Chive", "3B", Kind::Vegetable, 0.3, 2, false},
  {"Lettuce, head", "4A", Kind::Vegetable, 3, 40, false},
  {"Lettuce, leaf", "4A", Kind::Vegetable, 3, 30, false},
  {"Spinach", "4A", Kind::Vegetable, 1.5, 50, false},
  {"Endive", "4A", Kind::Vegetable, 0.1, 20, false},
  {"Arugula", "4A", Kind::Vegetable, 0.2, 15, false},
  {"Parsley", "4A", Kind::Vegetable, 0.8, 3, false},
  {"Celery", "4B", Kind::Vegetable, 3, 20, false},
  {"Swiss chard", "4B", Kind::Vegetable, 0.1, 50, false},
  {"Fennel", "4B", Kind::Vegetable, 0.1, 30, false},
  {"Broccoli", "5", Kind::Vegetable, 2, 70, false},
  {"Brussels sprouts", "5", Kind::Vegetable, 0.3, 60, false},
  {"Cabbage", "5", Kind::Vegetable, 1.5, 50, false},
  {"Cauliflower", "5", Kind::Vegetable, 0.6, 60, false},
  {"Collards", "5", Kind::Vegetable, 0.3, 80, false},
  {"Kale", "5", Kind::Vegetable, 0.3, 50, false},
  {"Kohlrabi", "5", Kind::Vegetable, 0.05, 50, false},
  {"Mustard greens", "5", Kind::Vegetable, 0.2, 60, false},
  {"Bok choy", "5", Kind::Vegetable, 0.2, 50, false},
  {"Bean, snap", "6A", Kind::Legume, 2, 60, false},
  {"Pea, edible-podded", "6A", Kind::Legume, 0.3, 40, false},
  {"Bean, lima", "6B", Kind::Legume, 0.4, 60, false},
  {"Pea, green", "6B", Kind::Legume, 1.5, 50, false},
  {"Bean, kidney", "6C", Kind::Legume, 1, 60, false},
  {"Bean, pinto", "6C", Kind::Legume, 1.2, 70, false},
  {"Bean, black", "6C", Kind::Legume, 0.8, 70, false},
  {"Bean, navy", "6C", Kind::Legume, 0.6, 70, false},
  {"Chickpea", "6C", Kind::Legume, 0.6, 40, false},
  {"Lentil", "6C", Kind::Legume, 0.4, 60, false},
  {"Pea, dry", "6C", Kind::Legume, 0.3, 50, false},
  {"Bean, mung", "6AB", Kind::Legume, 0.2, 30, false},
  {"Soybean", "6", Kind::Legume, 4, 15, true},
  {"Cowpea", "6AB", Kind::Legume, 0.2, 50, false},
  {"Tomato", "8A", Kind::Vegetable, 8, 50, true},
  {"Tomatillo", "8A", Kind::Vegetable, 0.1, 20, false},
  {"Pepper, bell", "8B", Kind::Vegetable, 2, 25, false},
  {"Eggplant", "8B", Kind::Vegetable, 0.3, 60, false},
  {"Pepper, nonbell", "8C", Kind::Vegetable, 1.5, 5, false},
  {"Okra", "8BC", Kind::Vegetable, 0.2, 50, false},
  {"Pimento", "8BC", Kind::Vegetable, 0.2, 5, false},
  {"Cantaloupe", "9A", Kind::Fruit, 1, 120, false},
  {"Honeydew melon", "9A", Kind::Fruit, 0.4, 120, false},
  {"Watermelon", "9A", Kind::Fruit, 1.5, 200, false},
  {"Cucumber", "9B", Kind::Vegetable, 2.5, 30, false},
  {"Squash, summer", "9B", Kind::Vegetable, 0.8, 70, false},
  {"Squash, winter", "9B", Kind::Vegetable, 0.4, 80, false},
  {"Pumpkin", "9B", Kind::Vegetable, 0.3, 40, false},
  {"Orange", "10A", Kind::Fruit, 6, 150, true},
  {"Tangerine", "10A", Kind::Fruit, 1, 80, false},
  {"Lemon", "10B", Kind::Fruit, 2, 10, false},
  {"Lime", "10B", Kind::Fruit, 1, 8, false},
  {"Grapefruit", "10C", Kind::Fruit, 0.6, 120, false},
  {"Pummelo", "10C", Kind::Fruit, 0.05, 100, false},
  {"Kumquat", "10", Kind::Fruit, 0.05, 30, false},
  {"Apple", "11", Kind::Fruit, 7, 130, true},
  {"Pear", "11", Kind::Fruit, 1.2, 120, false},
  {"Quince", "11", Kind::Fruit, 0.05, 50, false},
  {"Cherry, sweet", "12A", Kind::Fruit, 0.6, 70, false},
  {"Cherry, tart", "12A", Kind::Fruit, 0.3, 30, false},
  {"Peach", "12B", Kind::Fruit, 1.2, 120, false},
  {"Nectarine", "12B", Kind::Fruit, 0.4, 120, false},
  {"Apricot", "12B", Kind::Fruit, 0.4, 40, false},
  {"Plum", "12C", Kind::Fruit, 0.6, 60, false},
  {"Blackberry", "13A", Kind::Fruit, 0.3, 50, false},
  {"Raspberry", "13A", Kind::Fruit, 0.5, 50, false},
  {"Boysenberry", "13A", Kind::Fruit, 0.05, 40, false},
  {"Blueberry", "13B", Kind::Fruit, 1, 50, false},
  {"Currant", "13B", Kind::Fruit, 0.1, 20, false},
  {"Elderberry", "13C", Kind::Fruit, 0.05, 20, false},
  {"Huckleberry", "13C", Kind::Fruit, 0.05, 30, false},
  {"Gooseberry", "13D", Kind::Fruit, 0.05, 30, false},
  {"Juneberry", "13E", Kind::Fruit, 0.03, 30, false},
  {"Grape", "13F", Kind::Fruit, 4, 100, true},
  {"Kiwifruit", "13F", Kind::Fruit, 0.4, 70, false},
  {"Strawberry", "13G", Kind::Fruit, 2, 80, false},
  {"Cranberry", "13H", Kind::Fruit, 1, 40, false},
  {"Lingonberry", "13H", Kind::Fruit, 0.03, 20, false},
  {"Almond", "14", Kind::Nut, 1.5, 20, false},
  {"Walnut", "14", Kind::Nut, 0.8, 15, false},
  {"Pecan", "14", Kind::Nut, 0.6, 15, false},
  {"Cashew", "14", Kind::Nut, 0.5, 20, false},
  {"Macadamia nut", "14", Kind::Nut, 0.1, 15, false},
  {"Pistachio", "14", Kind::Nut, 0.3, 20, false},
  {"Hazelnut", "14", Kind::Nut, 0.3, 10, false},
  {"Chestnut", "14", Kind::Nut, 0.05, 30, false},
  {"Brazil nut", "14", Kind::Nut, 0.05, 10, false},
  {"Pine nut", "14", Kind::Nut, 0.05, 5, false},
  {"Wheat", "15", Kind::Grain, 10, 60, true},
  {"Corn, field", "15", Kind::Grain, 6, 30, true},
  {"Corn, sweet", "15", Kind::Vegetable, 2, 70, false},
  {"Rice, white", "15", Kind::Grain, 5, 100, true},
  {"Rice, brown", "15", Kind::Grain, 0.8, 100, false},
  {"Oat", "15", Kind::Grain, 2, 40, false},
  {"Barley", "15", Kind::Grain, 1.5, 10, false},
  {"Rye", "15", Kind::Grain, 0.5, 25, false},
  {"Sorghum", "15", Kind::Grain, 0.2, 20, false},
  {"Millet", "15", Kind::Grain, 0.05, 20, false},
  {"Buckwheat", "15", Kind::Grain, 0.1, 20, false},
  {"Triticale", "15", Kind::Grain, 0.03, 20, false},
  {"Alfalfa", "18", Kind::Legume, 0.1, 10, false},
  {"Basil", "19A", Kind::Herb, 0.8, 1, false},
  {"Dill", "19A", Kind::Herb, 0.3, 0.5, false},
  {"Mint", "19A", Kind::Herb, 0.4, 0.5, false},
  {"Oregano", "19A", Kind::Herb, 1, 0.3, false},
  {"Rosemary", "19A", Kind::Herb, 0.3, 0.3, false},
  {"Thyme", "19A", Kind::Herb, 0.4, 0.2, false},
  {"Pepper, black", "19B", Kind::Herb, 4, 0.2, false},
  {"Cinnamon", "19B", Kind::Herb, 1.5, 0.5, false},
  {"Nutmeg", "19B", Kind::Herb, 0.3, 0.1, false},
  {"Mustard seed", "19B", Kind::Herb, 1, 2, false},
  {"Cumin", "19B", Kind::Herb, 0.4, 0.3, false},
  {"Paprika", "19B", Kind::Herb, 0.8, 0.3, false},
  {"Celery seed", "19B", Kind::Herb, 0.1, 0.1, false},
  {"Vanilla", "19", Kind::Herb, 1, 0.3, false},
  {"Canola", "20A", Kind::Oilseed, 4, 5, false},
  {"Sunflower", "20B", Kind::Oilseed, 0.8, 5, false},
  {"Safflower", "20B", Kind::Oilseed, 0.3, 5, false},
  {"Cottonseed", "20C", Kind::Oilseed, 0.8, 4, false},
  {"Flaxseed", "20", Kind::Oilseed, 0.1, 5, false},
  {"Sesame", "20", Kind::Oilseed, 0.4, 3, false},
  {"Mushroom", "21", Kind::Vegetable, 1.5, 30, false},
  {"Truffle", "21", Kind::Vegetable, 0.01, 2, false},
  {"Asparagus", "22A", Kind::Vegetable, 0.5, 60, false},
  {"Bamboo shoots", "22A", Kind::Vegetable, 0.1, 30, false},
  {"Rhubarb", "22B", Kind::Vegetable, 0.05, 50, false},
  {"Artichoke, globe", "22", Kind::Vegetable, 0.1, 60, false},
  {"Cardoon", "22B", Kind::Vegetable, 0.01, 40, false},
  {"Olive", "23A", Kind::Fruit, 1.5, 10, false},
  {"Acerola", "23A", Kind::Fruit, 0.02, 20, false},
  {"Carambola", "23A", Kind::Fruit, 0.03, 60, false},
  {"Fig", "23B", Kind::Fruit, 0.2, 40, false},
  {"Guava", "23B", Kind::Fruit, 0.1, 60, false},
  {"Date", "23C", Kind::Fruit, 0.2, 25, false},
  {"Litchi", "24A", Kind::Fruit, 0.05, 50, false},
  {"Passionfruit", "24A", Kind::Fruit, 0.05, 30, false},
  {"Avocado", "24B", Kind::Fruit, 1, 50, false},
  {"Banana", "24B", Kind::Fruit, 6, 120, true},
  {"Mango", "24B", Kind::Fruit, 0.6, 100, false},
  {"Papaya", "24B", Kind::Fruit, 0.2, 100, false},
  {"Plantain", "24B", Kind::Fruit, 0.2, 90, false},
  {"Pineapple", "24C", Kind::Fruit, 1.2, 100, false},
  {"Cactus pear", "24D", Kind::Fruit, 0.02, 60, false},
  {"Coconut", "24E", Kind::Fruit, 0.8, 10, false},
  {"Beef", "31", Kind::Meat, 7, 90, true},
  {"Pork", "32", Kind::Meat, 5, 70, true},
  {"Chicken", "33", Kind::Poultry, 7, 90, true},
  {"Turkey", "33", Kind::Poultry, 1.5, 70, false},
  {"Duck", "33", Kind::Poultry, 0.05, 80, false},
  {"Sheep", "34", Kind::Meat, 0.2, 80, false},
  {"Goat", "34", Kind::Meat, 0.05, 80, false},
  {"Rabbit", "35", Kind::Meat, 0.02, 80, false},
  {"Venison", "35", Kind::Meat, 0.05, 80, false},
  {"Milk", "36", Kind::Milk, 10, 150, true},
  {"Egg", "38", Kind::Egg, 6, 50, true},
  {"Fish, freshwater finfish", "39", Kind::Fish, 0.5, 90, false},
  {"Fish, saltwater finfish", "39", Kind::Fish, 1, 90, false},
  {"Tuna", "39", Kind::Fish, 1.2, 60, false},
  {"Salmon", "39", Kind::Fish, 0.6, 90, false},
  {"Cod", "39", Kind::Fish, 0.3, 90, false},
  {"Catfish", "39", Kind::Fish, 0.3, 90, false},
  {"Trout", "39", Kind::Fish, 0.1, 90, false},
  {"Sardine", "39", Kind::Fish, 0.1, 40, false},
  {"Shrimp", "40", Kind::Fish, 0.8, 60, false},
  {"Crab", "40", Kind::Fish, 0.2, 60, false},
  {"Clam", "40", Kind::Fish, 0.1, 40, false},
  {"Oyster", "40", Kind::Fish, 0.05, 40, false},
  {"Lobster", "40", Kind::Fish, 0.05, 80, false},
  {"Scallop", "40", Kind::Fish, 0.05, 50, false},
  {"Sugarcane", "50", Kind::Sugar, 8, 12, true},
  {"Honey", "50", Kind::Sugar, 1, 10, false},
  {"Maple", "50", Kind::Sugar, 0.5, 15, false},
  {"Sorghum syrup", "50", Kind::Sugar, 0.02, 10, false},
  {"Coffee", "60", Kind::Beverage, 5, 8, true},
  {"Tea", "60", Kind::Beverage, 3, 3, false},
  {"Cocoa bean", "60", Kind::Beverage, 3, 5, false},
  {"Hops", "70", Kind::Beverage, 0.8, 0.5, false},
  {"Chicory", "70", Kind::Beverage, 0.05, 2, false},
  {"Carob", "70", Kind::Beverage, 0.05, 5, false},
  {"Yeast", "80", Kind::Misc, 2, 1, false},
  {"Vinegar", "80", Kind::Misc, 1.5, 5, false},
  {"Gelatin", "80", Kind::Misc, 0.8, 3, false},
  {"Peppermint, oil", "O", Kind::Misc, 0.5, 0.05, false},
  {"Spearmint, oil", "O", Kind::Misc, 0.3, 0.05, false},
  {"Spices, mixed", "95", Kind::Herb, 0.5, 0.5, false},
};
// clang-format on

struct VariantSet {
  Kind kind;
  std::vector<const char*> names;  // first = most common
};

// The place of a name in its list is the variant number, which planCommodities uses for popularity
// and portion and which goes into the commodity code. Reordering a list therefore changes codes
// and amounts as well as names. An empty name stands for the plain food. The static list is built
// on the first call and then shared.
const std::vector<VariantSet>& variantSets() {
  static const std::vector<VariantSet> sets = {
      {Kind::Fruit, {"fruit", "juice", "dried", "juice-concentrate", "puree", "peel"}},
      {Kind::Vegetable, {"fresh", "juice", "dried", "paste", "puree"}},
      {Kind::Root, {"root", "peeled", "dried", "flour"}},
      {Kind::Legume, {"seed", "succulent", "flour", "sprouts"}},
      {Kind::Grain, {"grain", "flour", "bran", "germ", "starch", "oil"}},
      {Kind::Nut, {"nutmeat", "butter", "oil"}},
      {Kind::Oilseed, {"oil", "seed", "meal"}},
      {Kind::Herb, {"fresh", "dried", "oil"}},
      {Kind::Meat, {"meat", "fat", "liver", "kidney", "meat byproducts", "meat-dried"}},
      {Kind::Poultry, {"meat", "skin", "liver", "fat", "meat byproducts"}},
      {Kind::Milk, {"fat", "nonfat solids", "water", "sugar (lactose)"}},
      {Kind::Egg, {"whole", "white", "yolk"}},
      {Kind::Fish, {"", "canned", "smoked"}},
      {Kind::Sugar, {"", "syrup", "molasses"}},
      {Kind::Beverage, {"", "instant", "extract"}},
      {Kind::Misc, {""}},
  };
  return sets;
}

// Returns a reference into static data, so callers may hold it as long as they like. The result
// has at least one entry for every kind, which lets planCommodities take variant 0 without a test.
const std::vector<const char*>& variantsOf(Kind kind) {
  for (const VariantSet& s : variantSets())
    if (s.kind == kind) return s.names;
  // Serves the kinds that variantSets does not list, Water and Special, with one empty variant.
  static const std::vector<const char*> none = {""};
  return none;
}

// Food-form codes a commodity of a kind may have, most common first.
std::vector<int> formCodesOf(Kind kind) {
  // buildReference takes a leading part of the list, at most four codes, so the order decides
  // which forms a commodity gets. A fruit with two forms, for example, gets 110 and 130. The three
  // digits of a code are explained by the lists in addDigitLists.
  switch (kind) {
    case Kind::Fruit: return {110, 130, 120, 210, 230, 113};
    case Kind::Vegetable: return {110, 210, 220, 230, 410, 510};
    case Kind::Root: return {210, 110, 510, 220, 410, 310};
    case Kind::Legume: return {210, 230, 220, 410, 140};
    case Kind::Grain: return {210, 310, 110, 510};
    case Kind::Nut: return {110, 310, 140};
    case Kind::Oilseed: return {110, 210, 310};
    case Kind::Herb: return {110, 140, 210};
    case Kind::Meat: return {210, 310, 510, 250, 410};
    case Kind::Poultry: return {210, 310, 510, 410};
    case Kind::Milk: return {110, 210, 310};
    case Kind::Egg: return {210, 510, 310, 110};
    case Kind::Fish: return {210, 230, 310, 510, 110};
    case Kind::Sugar: return {110, 210, 310};
    case Kind::Beverage: return {210, 110, 240};
    case Kind::Misc: return {110, 210};
    case Kind::Water: return {100};
    case Kind::Special: return {900};
  }
  return {110};
}

// Reads single digits of the form code: a last digit of 3 gives 0.5, a first digit of 4 gives 0.8,
// so 410 yields 0.8 and 210 yields 1. The last digit is tested first and would win for a code with
// both.
float formFactor(int code) {
  if (code % 10 == 3) return 0.5f;        // peeled
  if (code / 100 == 4) return 0.8f;       // boiled
  return 1.0f;
}

// The crop-group number part of a code ("13F" -> 13, "O" -> 95).
int cropGroupNumber(std::string_view code) {
  // Reading stops at the first character that is not a digit, so "6AB" gives 6. The flag any tells
  // a code without leading digits, or an empty one, from a code whose number is 0.
  int n = 0;
  bool any = false;
  for (char c : code) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    n = n * 10 + (c - '0');
    any = true;
  }
  return any ? n : 95;
}

// Code of the older survey's crop-group scheme for a code of the 05-10 tables.
std::string olderCropGroup(const std::string& code) {
  // Splits the code into its number and the letters after it; the number chooses the older group,
  // and only group 13 also looks at the letters. So "13B" stays as it is, "13F" becomes "13",
  // "8BC" becomes "8" and "24B" falls to "O".
  const int n = cropGroupNumber(code);
  std::size_t digits = 0;
  while (digits < code.size() && std::isdigit(static_cast<unsigned char>(code[digits]))) ++digits;
  const std::string letters = code.substr(digits);
  switch (n) {
    case 1: case 2: case 6: case 9: case 19: return code;
    case 3: return "3";
    case 4: return code;
    case 5: return "5";
    case 8: return "8";
    case 10: return "10";
    case 11: return "11";
    case 12: return "12";
    case 13: return (letters == "A" || letters == "B") ? code : "13";
    case 14: return "14";
    case 15: return "15";
    case 20: return "20";
    case 22: return "4B";
    case 31: case 32: case 34: case 35: return "M";
    case 33: case 38: return "P";
    case 36: return "D";
    case 39: case 40: return "F";
    default: return "O";
  }
}

// Pads to two digits but does not cut, so a number above 99 would make the commodity code longer
// than its field. The callers stay within that: group numbers reach 95 and variant numbers 5.
std::string twoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}
// The remainder keeps the part three digits wide in the commodity code. Base item numbers must
// stay below 1000 to remain distinct, since 1001 would give the same text as 1.
std::string threeDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", n % 1000);
  return buf;
}

// Starts the list afresh with the placeholder entry, so it can also fill the scratch tables of
// addOlderBuildCropGroups. Only the database type chooses the scheme here: 0 takes the first list
// and every other type the second.
void addCropGroups(Reference& ref) {
  ref.cropGroups.assign(1, CropGroup{});
  auto add = [&](const char* code, const char* text) {
    CropGroup g;
    g.code = code;
    // Parents and single groups are what "All crop groups" selects; subgroups (digits
    // followed by letters) are not.
    const bool subgroup = std::isdigit(static_cast<unsigned char>(g.code.front())) &&
                          !std::isdigit(static_cast<unsigned char>(g.code.back()));
    // For example "13A" begins with a digit and ends with a letter, so it gets 0, while "13" gets
    // 1. "M" also gets 1, because it does not begin with a digit.
    g.flag = subgroup ? 0 : 1;
    // The separator must stay two characters long: addOlderBuildCropGroups cuts the code's length
    // plus 2 from this name to recover the bare text.
    g.name = g.code + ") " + text;
    ref.cropGroups.push_back(g);
  };
  if (ref.databaseType == 0) {
    const char* groups[][2] = {
        {"O", "Other commodities"}, {"M", "Meat"}, {"P", "Poultry and eggs"},
        {"F", "Fish and shellfish"}, {"D", "Dairy"}, {"1", "Root and tuber vegetables"},
        {"1A", "Root vegetables"}, {"1B", "Root vegetables except sugar beet"},
        {"1C", "Tuberous and corm vegetables"}, {"1D", "Tuberous and corm vegetables except potato"},
        {"2", "Leaves of root and tuber vegetables"}, {"3", "Bulb vegetables"},
        {"4", "Leafy vegetables except Brassica"}, {"4A", "Leafy greens"}, {"4B", "Leaf petioles"},
        {"5", "Brassica vegetables"}, {"5A", "Head and stem Brassica"}, {"5B", "Leafy Brassica greens"},
        {"6", "Legume vegetables"}, {"6A", "Edible-podded legumes"},
        {"6B", "Succulent shelled peas and beans"}, {"6C", "Dried shelled peas and beans"},
        {"8", "Fruiting vegetables"}, {"9", "Cucurbit vegetables"}, {"9A", "Melons"},
        {"9B", "Squash and cucumbers"}, {"10", "Citrus fruits"}, {"11", "Pome fruits"},
        {"12", "Stone fruits"}, {"13", "Berries"}, {"13A", "Caneberries"}, {"13B", "Bushberries"},
        {"14", "Tree nuts"}, {"15", "Cereal grains"}, {"19", "Herbs and spices"}, {"19A", "Herbs"},
        {"19B", "Spices"}, {"20", "Oilseeds"}};
    for (const auto& g : groups) add(g[0], g[1]);
    return;
  }
  const char* groups[][2] = {
      {"95", "Not in a crop group"}, {"1", "Root and tuber vegetables"}, {"1A", "Root vegetables"},
      {"1B", "Root vegetables except sugar beet"}, {"1C", "Tuberous and corm vegetables"},
      {"2", "Leaves of root and tuber vegetables"}, {"3", "Bulb vegetables"}, {"3A", "Onion, bulb"},
      {"3B", "Onion, green"}, {"4", "Leafy vegetables except Brassica"}, {"4A", "Leafy greens"},
      {"4B", "Leaf petioles"}, {"5", "Brassica vegetables"}, {"6", "Legume vegetables"},
      {"6A", "Edible-podded legumes"}, {"6B", "Succulent shelled peas and beans"},
      {"6C", "Dried shelled peas and beans"}, {"8", "Fruiting vegetables"}, {"8A", "Tomatoes"},
      {"8B", "Peppers and eggplant"}, {"8C", "Nonbell peppers"}, {"9", "Cucurbit vegetables"},
      {"9A", "Melons"}, {"9B", "Squash and cucumbers"}, {"10", "Citrus fruits"}, {"10A", "Oranges"},
      {"10B", "Lemons and limes"}, {"10C", "Grapefruit"}, {"11", "Pome fruits"},
      {"12", "Stone fruits"}, {"12A", "Cherries"}, {"12B", "Peaches"}, {"12C", "Plums"},
      {"13", "Berries and small fruits"}, {"13A", "Caneberries"}, {"13B", "Bushberries"},
      {"13C", "Large shrub and tree berries"}, {"13D", "Small fruit, vine climbing"},
      {"13E", "Small fruit, vine climbing, except grape"}, {"13F", "Grapes and kiwifruit"},
      {"13G", "Low growing berries"}, {"13H", "Low growing berries except strawberry"},
      {"14", "Tree nuts"}, {"15", "Cereal grains"}, {"18", "Nongrass animal feeds"},
      {"19", "Herbs and spices"}, {"19A", "Herbs"}, {"19B", "Spices"}, {"20", "Oilseeds"},
      {"20A", "Rapeseed"}, {"20B", "Sunflower"}, {"20C", "Cottonseed"}, {"21", "Edible fungi"},
      {"22", "Stalk, stem and leaf petiole vegetables"}, {"22A", "Stalk and stem vegetables"},
      {"22B", "Leaf petiole vegetables"}, {"23", "Tropical fruits, edible peel"},
      {"23A", "Small fruits, edible peel"}, {"23B", "Medium to large fruits, edible peel"},
      {"23C", "Palm fruits, edible peel"}, {"24", "Tropical fruits, inedible peel"},
      {"24A", "Small fruits, inedible peel"}, {"24B", "Medium to large fruits, smooth peel"},
      {"24C", "Medium to large fruits, rough peel"}, {"24D", "Cactus fruits"},
      {"24E", "Palm fruits, inedible peel"}, {"31", "Beef"}, {"32", "Pork"}, {"33", "Poultry"},
      {"34", "Sheep and goat"}, {"35", "Other meats"}, {"36", "Milk"}, {"38", "Eggs"},
      {"39", "Fish"}, {"40", "Shellfish"}, {"50", "Sugars and sweeteners"},
      {"60", "Coffee, tea and cocoa"}, {"70", "Other beverage crops"}, {"80", "Miscellaneous"},
      {"86", "Water"}, {"86A", "Water, direct"}, {"86B", "Water, indirect"}};
  for (const auto& g : groups) add(g[0], g[1]);
}

// The older editor's schemes: the groups in box order, each name a code prefix ended by
// ")" (the RGA dialog shows a name from its sixth character on: the prefix is padded to
// five characters) and the text of the group.
void addOlderBuildCropGroups(Reference& ref) {
  // Two scratch tables are filled with the ordinary schemes only to borrow their group texts. The
  // labels and their order come from the dietary library's scheme, which holds no texts used here.
  Reference current, csfii;
  current.databaseType = 2;
  csfii.databaseType = 0;
  addCropGroups(current);
  addCropGroups(csfii);
  // Searches the type 2 table before the type 0 table, so a code in both takes the newer wording:
  // "13" gives "Berries and small fruits", not "Berries". "M" is found only in the second table.
  // The test for an empty name passes over the placeholder entry, whose empty code would otherwise
  // match an empty label. A code in neither table gets the general text.
  auto textOf = [&](std::string_view code) -> std::string {
    for (const Reference* r : {&current, &csfii})
      for (const CropGroup& g : r->cropGroups)
        if (!g.name.empty() && g.code == code) return g.name.substr(g.code.size() + 2);
    return "Other commodities";
  };
  const bool rga = ref.databaseType == 0;
  const dietary::CropGroupScheme& scheme =
      rga ? dietary::RgaCropGroupScheme() : dietary::OlderNhCropGroupScheme();
  ref.cropGroups.assign(1, CropGroup{});
  for (std::string_view code : scheme.codeLabels) {
    CropGroup g;
    g.code = std::string(code);
    const bool subgroup = std::isdigit(static_cast<unsigned char>(g.code.front())) &&
                          !std::isdigit(static_cast<unsigned char>(g.code.back()));
    g.flag = subgroup ? 0 : 1;
    std::string prefix = g.code + ")";
    // Fills with blanks so that the text starts at the sixth character: "1A)" gains two blanks and
    // "M)" three. resize would also cut a longer prefix, so a code of more than four characters
    // would lose its bracket.
    if (rga) prefix.resize(5, ' ');
    else prefix += " ";
    g.name = prefix + textOf(code);
    ref.cropGroups.push_back(g);
  }
}

// Crop-group codes of the older editor's commodities, taken in turn: every box label of
// the scheme (so that every group has members) and the codes that name no group or
// differ by letter case ("1a", "18", "22" and an empty code).
std::vector<std::string> olderBuildCropGroupCodes(int databaseType) {
  // The choice of scheme must stay the same as in addOlderBuildCropGroups; otherwise commodities
  // would carry labels from a scheme whose groups are not in the table.
  const dietary::CropGroupScheme& scheme =
      databaseType == 0 ? dietary::RgaCropGroupScheme() : dietary::OlderNhCropGroupScheme();
  // The labels come first and the edge cases after them. buildReference walks this list in a
  // circle, so its length sets how often each code returns.
  std::vector<std::string> codes(scheme.codeLabels.begin(), scheme.codeLabels.end());
  for (const char* edge : {"1a", "18", "22", ""}) codes.emplace_back(edge);
  return codes;
}

// One list for each digit of a food-form code, from left to right. Code 230 reads as "Cooked",
// "Canned" and "N/S". A new code in formCodesOf needs its digits present here, as the present ones
// are.
void addDigitLists(Reference& ref) {
  ref.digitLists = {
      {"Food form digit 1: cooking",
       {{1, "Uncooked"}, {2, "Cooked"}, {3, "Baked"}, {4, "Boiled"}, {5, "Fried"}, {9, "Cook N/S"}}},
      {"Food form digit 2: form",
       {{0, "N/S"}, {1, "Fresh"}, {2, "Frozen"}, {3, "Canned"}, {4, "Dried"}, {5, "Cured"}}},
      {"Food form digit 3: processing", {{0, "N/S"}, {1, "Juice"}, {2, "Puree"}, {3, "Peeled"}}},
  };
}

// The place in each list is the population number used elsewhere, so moving an entry renumbers it
// and also calls for a change in meanColumn. Attribute and value form a test on a person's
// demographic codes: {"Midwest region", 2, 2} means that code 2 has the value 2. Attribute 0 takes
// everybody.
void addPopulations(Reference& ref) {
  ref.populations.assign(1, Population{});
  if (ref.databaseType == 0) {
    const Population pops[] = {
        {"U.S. Population (total)", 0, 0}, {"U.S. Population (spring season)", 1, 1},
        {"U.S. Population (summer season)", 1, 2}, {"U.S. Population (autumn season)", 1, 3},
        {"U.S. Population (winter season)", 1, 4}, {"Northeast region", 2, 1},
        {"Midwest region", 2, 2}, {"Southern region", 2, 3}, {"Western region", 2, 4},
        {"Hispanics", 7, 1}, {"Non-hispanic whites", 7, 2}, {"Non-hispanic blacks", 7, 3},
        {"Non-hisp/non-white/non-black", 7, 4}, {"All infants (< 1 year)", 12, 2},
        {"Nursing infants", 8, 1}, {"Non-nursing infants", 8, 2}, {"Children 1-6 yrs", 8, 5},
        {"Children 7-12 yrs", 8, 6}, {"Females 13+ (preg/not nursing)", 8, 3},
        {"Females 13+ (nursing)", 8, 4}, {"Females 13-19 (not preg or nursing)", 8, 8},
        {"Females 20+ (not preg or nursing)", 8, 10}, {"Females 13-50 yrs", 12, 3},
        {"Males 13-19 yrs", 8, 7}, {"Males 20+ yrs", 8, 9}, {"Seniors 55+", 12, 1},
        {"Children 1-2 yrs", 13, 1}, {"Children 3-5 yrs", 13, 2}, {"Children 6-12 yrs", 13, 3},
        {"Youth 13-19 yrs", 13, 4}, {"Adults 20-49 yrs", 13, 5}, {"Adults 50+ yrs", 13, 6},
        {"Female 13-49 yrs", 14, 1}};
    for (const Population& p : pops) ref.populations.push_back(p);
    // Columns of the mean-consumption records in the survey's own order.
    const int columns[34] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 25, 14, 15,
                             18, 19, 21, 23, 26, 16, 17, 20, 22, 24, 27, 28, 29, 30, 31, 32, 33};
    // Element p is the column of population p, with element 0 as filler for the unused entry.
    // Population 14, all infants, goes to column 25, for example. The 34 elements match 33
    // populations plus the placeholder, and columns 1 to 33 each occur once, so adding a
    // population means extending this array and both counts of 34.
    ref.meanColumn.assign(columns, columns + 34);
    return;
  }
  const Population pops[] = {
      {"Total U.S. Population", 0, 0}, {"Hispanic", 7, 1}, {"Non-Hispanic White", 7, 2},
      {"Non-Hispanic Black", 7, 3}, {"Non-Hispanic Other", 7, 4}, {"Nursing Infants", 8, 1},
      {"Non-Nursing Infants", 8, 2}, {"Females 13+ (preg/not nursing)", 8, 3},
      {"Children 1-6 yrs", 8, 5}, {"Children 7-12 yrs", 8, 6}, {"Males 13-19 yrs", 8, 7},
      {"Females 13-19 (not preg or nursing)", 8, 8}, {"Males 20+ yrs", 8, 9},
      {"Females 20+ (not preg or nursing)", 8, 10}, {"Seniors 55+", 12, 1},
      {"All Infants (< 1 yr)", 12, 2}, {"Females 13-50 yrs", 12, 3}, {"Children 1-2 yrs", 13, 1},
      {"Children 3-5 yrs", 13, 2}, {"Children 6-12 yrs", 13, 3}, {"Youth 13-19 yrs", 13, 4},
      {"Adults 20-49 yrs", 13, 5}, {"Adults 50+ yrs", 13, 6}, {"Female 13-49 yrs", 14, 1}};
  for (const Population& p : pops) ref.populations.push_back(p);
  // For the other survey types the columns follow the list, so each population maps to its own
  // number and the size adjusts itself when the list grows.
  ref.meanColumn.resize(ref.populations.size());
  for (std::size_t p = 0; p < ref.meanColumn.size(); ++p) ref.meanColumn[p] = static_cast<int>(p);
}

// An ordinary commodity before it has an index. planCommodities fills it, and buildReference turns
// the group, base and variant into a code suited to the database type. The crop group stays in the
// newer scheme until then, because the code number is taken from it even where the older group is
// stored.
struct Planned {
  std::string name;
  std::string cropGroup;     // 05-10 code
  Kind kind;
  double popularity;
  double portion;
  int base;                  // 1-based base item number (for the code)
  int variant;               // 0-based
};

// Ordinary commodities: every base item once, staples with all their variants, then
// further variants in passes until the table is full.
std::vector<Planned> planCommodities(std::size_t wanted) {
  // For each base item, chosen holds the variant numbers taken so far, and total counts them over
  // all items. Each stage tests total against wanted, so the result is not longer than asked; it
  // is shorter if the variants run out first.
  const std::size_t baseCount = sizeof kBaseItems / sizeof kBaseItems[0];
  std::vector<std::vector<int>> chosen(baseCount);
  std::size_t total = 0;
  // This first stage gives staples their whole variant list and other items variant 0 only. It
  // runs in table order, so with a small wanted count the items at the end of the table would be
  // left out.
  for (std::size_t b = 0; b < baseCount && total < wanted; ++b) {
    const auto& vars = variantsOf(kBaseItems[b].kind);
    const int n = kBaseItems[b].allVariants ? static_cast<int>(vars.size()) : 1;
    for (int v = 0; v < n && total < wanted; ++v, ++total) chosen[b].push_back(v);
  }
  // Further passes visit the base items in a fixed shuffled order.
  std::vector<std::size_t> order(baseCount);
  for (std::size_t b = 0; b < baseCount; ++b) order[b] = b;
  // Sorting by a hash of the position gives a mixed order that does not depend on the survey seed.
  // Without it the last, partial pass would favour the items at the top of the table, where the
  // root vegetables stand.
  std::sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
    return mixHash(static_cast<uint32_t>(a), 7) < mixHash(static_cast<uint32_t>(b), 7);
  });
  // Each pass adds at most one variant to an item. The longest variant list has six names and
  // every visited item normally starts with one, so five passes exhaust the lists; the limit on
  // pass ends the loop when wanted cannot be reached.
  for (int pass = 1; total < wanted && pass < 8; ++pass) {
    for (std::size_t b : order) {
      if (total >= wanted) break;
      const auto& vars = variantsOf(kBaseItems[b].kind);
      // Variants are taken in order without holes, so the count chosen so far is also the number
      // of the next one. Staples received their full list in the first stage and are passed over.
      const int next = static_cast<int>(chosen[b].size());
      if (next < static_cast<int>(vars.size()) && !kBaseItems[b].allVariants) {
        chosen[b].push_back(next);
        ++total;
      }
    }
  }
  // The output follows the base table, not the order of choice, so all variants of one food end up
  // next to each other and receive neighbouring places among the ordinary indices.
  std::vector<Planned> out;
  for (std::size_t b = 0; b < baseCount; ++b) {
    const BaseItem& item = kBaseItems[b];
    const auto& vars = variantsOf(item.kind);
    for (int v : chosen[b]) {
      Planned p;
      p.name = item.name;
      // A plain food gets no comma: variant 0 of tuna is "Tuna" and variant 1 is "Tuna, canned".
      if (vars[v][0] != '\0') p.name += std::string(", ") + vars[v];
      // Keeps to the limit of 39 characters that Commodity::name states.
      if (p.name.size() > 39) p.name.resize(39);
      p.cropGroup = item.cropGroup;
      p.kind = item.kind;
      static const double variantShare[] = {1.0, 0.35, 0.2, 0.12, 0.08, 0.05};
      // The hash gives a factor from 0.5 up to 1.499, so foods with equal table values still
      // differ. Apple juice is variant 1 of an item with popularity 7: 7 times 0.35 is 2.45, which
      // the factor moves to somewhere between about 1.2 and 3.7.
      const double hashFactor = 0.5 + (mixHash(static_cast<uint32_t>(b), static_cast<uint32_t>(v)) % 1000) / 1000.0;
      p.popularity = item.popularity * variantShare[std::min(v, 5)] * hashFactor;
      // Every variant after the first has 0.4 of the listed portion, so apple fruit counts 130 g
      // and apple juice 52 g.
      p.portion = item.portion * (v == 0 ? 1.0 : 0.4);
      p.base = static_cast<int>(b) + 1;
      p.variant = v;
      out.push_back(p);
    }
  }
  return out;
}

// Covers 531 to 535 and 549 to 556, 13 indices in all. It must agree with the water and special
// branches in buildReference: the number of planned commodities is counted with this test, while
// the branches decide which indices draw from the plan.
bool isFixedIndex(int i) {
  return i == 531 || i == 534 || i == 535 || i == kDirectWaterAll || i == kIndirectWaterAll ||
         (i >= kDirectWaterFirstSource && i <= kIndirectWaterFirstSource + 3);
}

// Indices left without a commodity (their master records carry index 0).
bool isGapIndex(int i) {
  // None of these six may be a fixed index, since the gap test comes first in the filling loop and
  // would leave that water or special commodity out.
  return i == 17 || i == 123 || i == 250 || i == 377 || i == 480 || i == 590;
}

}  // namespace

// The steps build on each other: the commodities need the count of ordinary indices, the food
// forms need the kind of each commodity, and the display orders need the final codes and names.
// The survey seed plays no part, so surveys with different seeds share the same tables.
Reference buildReference(int databaseType, bool olderBuild) {
  Reference ref;
  ref.databaseType = databaseType;
  ref.olderBuild = olderBuild;
  // Type 0 is tested before the build, so its version and survey name are the same in both builds;
  // the older build changes these texts only for types 1 and 2.
  if (databaseType == 0) {
    ref.version = "94-98-a";
    ref.surveyName = "CSFII 1994-96, 1998";
  } else if (olderBuild) {
    ref.version = "03-08-d";
    ref.surveyName = databaseType == 1 ? "NHANES 1999-2006 (1-day)" : "NHANES 2003-2006 (2-day)";
  } else {
    ref.version = "05-10-c";
    ref.surveyName = "NHANES 2005-2010";
  }
  if (olderBuild)
    addOlderBuildCropGroups(ref);
  else
    addCropGroups(ref);
  addDigitLists(ref);
  addPopulations(ref);

  // The older editor's tables use every index (CommodityCount = MaxCommodityIndex).
  auto gap = [&](int i) { return !olderBuild && isGapIndex(i); };
  // Every entry starts with index 0, which means not in use. The loop below skips the gaps, and
  // they simply keep this state.
  ref.commodities.assign(kMaxCommodityIndex + 1, Commodity{});
  int ordinary = 0;
  for (int i = 1; i <= kMaxCommodityIndex; ++i)
    if (!isFixedIndex(i) && !gap(i)) ++ordinary;
  // The plan is made for the exact number of free indices: 600 less the 13 fixed ones and the 6
  // gaps is 581, or 587 in the older build, which has no gaps.
  const std::vector<Planned> plan = planCommodities(static_cast<std::size_t>(ordinary));
  const std::vector<std::string> olderCodes = olderBuild ? olderBuildCropGroupCodes(databaseType) : std::vector<std::string>{};

  const bool older = databaseType == 0;
  // Position in the plan. It moves only in the ordinary branch, so fixed and gap indices use up no
  // planned commodity.
  std::size_t next = 0;
  for (int i = 1; i <= kMaxCommodityIndex; ++i) {
    Commodity& c = ref.commodities[i];
    if (gap(i)) continue;
    c.index = i;
    if (i == kDirectWaterAll || i == kIndirectWaterAll ||
        (i >= kDirectWaterFirstSource && i <= kIndirectWaterFirstSource + 3)) {
      static const char* sources[] = {"tap", "bottled", "other", "source-NS"};
      const bool direct = i == kDirectWaterAll || (i >= kDirectWaterFirstSource && i < kIndirectWaterFirstSource);
      // The direct and indirect sources lie in two runs of four, so the remainder gives the same
      // source number in both: 549 and 553 give 1 (tap), 552 and 556 give 4. The two entries for
      // all sources lie below 549 and get 0.
      const int source = i >= kDirectWaterFirstSource ? (i - kDirectWaterFirstSource) % 4 + 1 : 0;
      // Has eight digits for every database type; index 550, direct bottled water, becomes
      // 86012000. Popularity and portion are not set for water and stay 0.
      c.code = std::string(direct ? "8601" : "8602") + (source ? std::to_string(source) : "0") + "000";
      c.name = std::string("Water, ") + (direct ? "direct, " : "indirect, ") +
               (source ? sources[source - 1] : "all sources");
      c.cropGroup = older ? "O" : (direct ? "86A" : "86B");
      c.kind = Kind::Water;
    } else if (i == 531 || i == 534 || i == 535) {
      const int k = i == 531 ? 1 : (i == 534 ? 2 : 3);
      static const char* names[] = {"Salt, table", "Baking soda", "Food additives, N/S"};
      // Eight digits for type 0 and ten otherwise. The three digits after 95 are 000, a base
      // number that ordinary commodities do not use because theirs start at 1, so codes of foods
      // in group 95 cannot collide with these.
      c.code = older ? "950000" + std::to_string(k) + "0" : "950000" + std::to_string(k) + "000";
      c.name = names[k - 1];
      c.cropGroup = older ? "O" : "95";
      c.kind = Kind::Special;
      c.popularity = 0.3;
      c.portion = 1.0;
    } else {
      // The at call throws if the variants ran out before every ordinary index was served, instead
      // of reading past the plan.
      const Planned& p = plan.at(next++);
      const int group = cropGroupNumber(p.cropGroup);
      if (older) {
        // Two digits of group, three of base item, two of variant and a closing zero make eight.
        // Carrot, base item 2 in group 1, becomes 01002000.
        c.code = twoDigits(group) + threeDigits(p.base) + twoDigits(p.variant) + "0";
      } else {
        // The same parts with three closing zeros make ten digits. Carrot gives 0100200000 and,
        // once its leading zero is dropped below, 100200000; groups from 10 up keep all ten.
        c.code = twoDigits(group) + threeDigits(p.base) + twoDigits(p.variant) + "000";
        // Codes of the 05-10 tables are stored without their leading zero.
        if (c.code[0] == '0') c.code.erase(0, 1);
      }
      // Some codes of the 8-character field have 7 characters (the editor pads them).
      if (olderBuild && older && c.code[0] == '0') c.code.erase(0, 1);
      c.name = p.name;
      c.cropGroup = older ? olderCropGroup(p.cropGroup) : p.cropGroup;
      // Replaces the group derived from the food by the next code in turn, so here the crop group
      // says nothing about the food itself. The 1 is subtracted because next has already moved on,
      // which gives the first ordinary commodity the first code.
      if (olderBuild) c.cropGroup = olderCodes[(next - 1) % olderCodes.size()];
      c.kind = p.kind;
      c.popularity = p.popularity;
      c.portion = p.portion;
      // Recognised by name, so the word must survive the cut to 39 characters and stay in the
      // variant's name.
      if (p.name.find("concentrate") != std::string::npos) c.factor = 3.0f;
    }
  }

  // Food forms: consecutive records per commodity, in index order.
  ref.foodForms.assign(1, FoodForm{});
  // Walks in index order and appends, so the forms of one commodity lie together and ffFirst with
  // ffCount describes them completely. Gaps keep a count of 0.
  for (int i = 1; i <= kMaxCommodityIndex; ++i) {
    Commodity& c = ref.commodities[i];
    if (c.index == 0) continue;
    std::vector<int> codes = formCodesOf(c.kind);
    int n = 1;
    // Indirect water from all sources is the one water entry with three forms; the others keep the
    // single code 100.
    if (i == kIndirectWaterAll) {
      codes = {100, 200, 400};
      n = 3;
    } else if (c.kind != Kind::Water && c.kind != Kind::Special) {
      const int maxForms = std::min<int>(4, static_cast<int>(codes.size()));
      // The hash of the index picks from 1 to maxForms, which is four at most and less for kinds
      // with shorter lists: a Misc commodity gets one or two. This bound also keeps the codes[k]
      // access below inside the list.
      n = 1 + static_cast<int>(mixHash(static_cast<uint32_t>(i), 3) % static_cast<uint32_t>(maxForms));
    }
    // Taken before the forms are added, so it is the number of the first one. The placeholder at
    // entry 0 makes the very first form number 1.
    c.ffFirst = static_cast<int>(ref.foodForms.size());
    c.ffCount = n;
    for (int k = 0; k < n; ++k) {
      FoodForm f;
      f.code = codes[k];
      f.factor = formFactor(f.code);
      f.commodity = i;
      ref.foodForms.push_back(f);
    }
    ++ref.commodityCount;
  }

  // Display orders: in-use commodities by code value and by name.
  std::vector<int> inUse;
  for (int i = 1; i <= kMaxCommodityIndex; ++i)
    if (ref.commodities[i].index != 0) inUse.push_back(i);
  std::vector<int> byCode = inUse;
  // Codes differ in length, so they are compared as numbers. As text, a ten-digit code of group 10
  // would come before 201700000 of group 2; as numbers group 2 comes first. The eight-digit water
  // codes thus lead the list wherever the foods have nine or ten digits.
  std::stable_sort(byCode.begin(), byCode.end(), [&](int a, int b) {
    return std::stoull(ref.commodities[a].code) < std::stoull(ref.commodities[b].code);
  });
  std::vector<int> byName = inUse;
  // Ignores upper and lower case. Because the sort is stable, equal names would stay in index
  // order and the result is the same on each run.
  std::stable_sort(byName.begin(), byName.end(), [&](int a, int b) {
    return plat::lower(ref.commodities[a].name) < plat::lower(ref.commodities[b].name);
  });
  // Both arrays have room for every index and start at 0, so the places after the last commodity
  // in use remain 0, which marks the end of the list.
  ref.codeOrder.assign(kMaxCommodityIndex + 1, 0);
  ref.alphaOrder.assign(kMaxCommodityIndex + 1, 0);
  // Sorted positions count from 0 and display places from 1, hence the shift; place 0 stays
  // unused. All three lists hold the same commodities, so one bound serves them.
  for (std::size_t k = 0; k < inUse.size(); ++k) {
    ref.codeOrder[k + 1] = byCode[k];
    ref.alphaOrder[k + 1] = byName[k];
  }
  return ref;
}

}  // namespace sampledata
