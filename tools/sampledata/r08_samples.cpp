#include "tools/sampledata/r08_samples.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/core/r10.h"
#include "common/core/random_draws.h"

namespace sampledata {
namespace {

constexpr int kCommodities = 12;

// The commodities of the sample: the first ones with three or more food forms that are
// neither water nor one of the special commodities.
std::vector<int> chosenCommodities(const Reference& ref) {
  std::vector<int> out;
  for (const Commodity& c : ref.commodities) {
    if (c.index == 0 || c.ffCount < 3 || c.kind == Kind::Water || c.kind == Kind::Special) continue;
    out.push_back(c.index);
    if (static_cast<int>(out.size()) == kCommodities) break;
  }
  return out;
}

// A food-form code that the commodity does not have today.
int foreignCode(const std::vector<int>& codes) {
  int code = 999;
  while (std::find(codes.begin(), codes.end(), code) != codes.end()) --code;
  return code;
}

}  // namespace

std::string r08SampleFile(const Reference& ref, bool withList) {
  const int pairs = withList ? 1 : 0;
  r10::Writer w;
  r10::Header h;
  h.chemicalName = withList ? "Sample chemical (R08, Monte Carlo)~^~Sample client"
                            : "Sample chemical (R08, point estimates)~^~Sample client";
  h.rfdChronic = 0.005f;
  h.tag = withList ? "03-08-dMCNH2" : "03-08-dNH2";
  h.rfdAcute = 0.01f;
  h.noelChronic = 0.5f;
  h.noelAcute = 1;
  h.saveStamp = "03-14-2008/10:11:12";
  w.opening(h);
  if (withList) {
    const std::array<r10::ListRow, 3> rows = {{{1, common::kRdlLognormal, {0.05f, 0.04f, 0}, "", true, "Lognormal"},
                                               {2, common::kRdlUniform, {0, 0.06f, 0}, "", false, ""},
                                               {3, common::kRdlConstant, {0.02f, 0, 0}, "", true, "Constant"}}};
    w.listCount(static_cast<int>(rows.size()));
    for (const r10::ListRow& row : rows) w.listRow(row);
  }
  w.fileComment("Sample residue file of the earlier layout");
  w.pointerLine(1);

  const std::vector<int> chosen = chosenCommodities(ref);
  for (std::size_t j = 0; j < chosen.size(); ++j) {
    const Commodity& c = ref.commodities[static_cast<std::size_t>(chosen[j])];
    std::vector<int> codes;
    for (int r = c.ffFirst; r < c.ffFirst + c.ffCount; ++r) codes.push_back(ref.foodForms[static_cast<std::size_t>(r)].code);
    // The lines of the earlier tables: every third commodity lacks its last food form and
    // has a code the current tables do not give it; the next one begins with such a code
    // and lacks its first food form; the others are as today.
    std::vector<int> lines = codes;
    if (j % 3 == 0) {
      lines.back() = foreignCode(codes);
    } else if (j % 3 == 1) {
      lines.front() = foreignCode(codes);
    }
    const float residue = j == 2 ? 0.0f : 0.01f * static_cast<float>(j + 1);
    const int pointer = static_cast<int>(j % 3) + 1;

    r10::CommodityLine line;
    line.index = c.index;
    line.code = c.code;
    line.cropGroupCode = c.cropGroup;
    line.residue = residue;
    line.pairs[0] = {pointer, 1};
    line.adjFactor1 = c.factor;
    line.adjFactor2 = 1;
    line.foodFormLines = static_cast<int>(lines.size());
    line.name = c.name;
    line.comment = j % 4 == 0 ? "Field trials" : "";
    w.commodity(line, pairs);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      r10::FoodFormLine f;
      f.code = lines[k];
      f.text = "Earlier food form";
      // A residue on the first line (also for the commodity without one of its own).
      f.residue = k == 0 ? 0.02f * static_cast<float>(j + 1) : 0;
      f.pairs[0] = {pointer, 1};
      f.adjFactor1 = 1;
      f.adjFactor2 = 1;
      w.foodForm(f, pairs);
    }
  }
  return w.contents();
}

}  // namespace sampledata
