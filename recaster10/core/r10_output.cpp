/*
 * Settles the final state of a converted model and lays it out as R10 text. prepareForWriting must
 * run first: it fixes the counts, codes and texts in the model, which convertedResidueFile then
 * only reads. Commodities with a residue of 0 are left out of the file.
 */
#include "recaster10/core/r10_output.h"

#include "common/core/foodform_text.h"
#include "common/core/r10_model.h"
#include "platform/core/numforms.h"
#include "platform/core/text.h"

namespace recaster10 {

std::string writtenCode(const std::string& stored) {
  // Trimming comes first so that blanks do not count towards the 9. A second call changes nothing,
  // as a padded code has 10 characters.
  std::string code = plat::trim(stored);
  if (code.size() == 9) code = "0" + code;
  return code;
}

std::string foodFormText(const ConverterModel& m, int code) {
  std::string digits = plat::bareForm(code);
  return common::GetFoodFormText(digits, m.FFDigitText[0], m.FFDigitText[1], m.FFDigitText[2]);
}

namespace {

bool hasFoodFormResidue(const ConverterModel& m, int i) {
  for (int r = m.firstFoodForm(i); r <= m.lastFoodForm(i); ++r)
    if (m.FFResidue[r] != 0) return true;
  return false;
}

// Searches down and stops at the running maximum: with highest 2 and pointers in columns 1 and 4
// it returns 4, with highest 4 it looks only at column 5.
int highestPointerColumn(const PointerSlots& pointers, int highest) {
  for (int j = kPointerSlots; j > highest; --j)
    if (pointers[j] != 0) return j;
  return highest;
}

}  // namespace

void prepareForWriting(ConverterModel& m) {
  // Counts used rows, not the highest index: types in rows 3 and 7 give 2.
  m.RdlCount = 0;
  for (int i = 1; i <= kListRows; ++i)
    if (m.RdlType[i] != 0) ++m.RdlCount;

  // Must precede the column search and the quote pass, which both go by the new ComNFF.
  for (int i = 1; i <= m.MaxCommodityIndex; ++i)
    m.ComNFF[i] = m.ComFFCount[i] != 0 && m.ComResidue[i] > 0 && hasFoodFormResidue(m, i) ? m.ComFFCount[i] : 0;

  if (m.RdlCount > 0) {
    int highest = 0;
    for (int i = 1; i <= m.MaxCommodityIndex; ++i) {
      if (m.ComResidue[i] > 0) highest = highestPointerColumn(m.ComRdlPointer[i], highest);
      if (m.ComNFF[i] > 0)
        for (int r = m.firstFoodForm(i); r <= m.lastFoodForm(i); ++r)
          highest = highestPointerColumn(m.FFRdlPointer[r], highest);
    }
    m.PointerColumns = highest;
  }

  r10::quotesToApostrophes(m.ChemicalName);
  r10::quotesToApostrophes(m.FileComment);
  for (int i = 1; i <= m.MaxCommodityIndex; ++i) {
    if (m.ComResidue[i] == 0) continue;
    r10::quotesToApostrophes(m.ComComment[i]);
    m.ComCode[i] = writtenCode(m.ComCode[i]);
    if (m.ComNFF[i] > 0)
      for (int r = m.firstFoodForm(i); r <= m.lastFoodForm(i); ++r) r10::quotesToApostrophes(m.FFComment[r]);
  }
}

r10::Writer convertedResidueFile(const ConverterModel& m, const std::string& stamp) {
  r10::Writer w;
  w.opening(r10::headerOf(m, m.RdlCount > 0 ? kTagWithList : kTagWithoutList, stamp));
  if (m.RdlCount > 0) r10::writeList(w, m);
  if (!m.FileComment.empty()) w.fileComment(m.FileComment, 1);
  w.pointerLine(m.PointerColumns);
  // Without a list the pointer line still gives the column count, but the records carry no pairs.
  const int pairs = m.RdlCount > 0 ? m.PointerColumns : 0;
  for (int i = 1; i <= m.MaxCommodityIndex; ++i) {
    if (m.ComResidue[i] == 0) continue;
    w.commodity(r10::commodityLineOf(m, i), pairs);
    if (m.ComNFF[i] <= 0) continue;
    for (int r = m.firstFoodForm(i); r <= m.lastFoodForm(i); ++r)
      w.foodForm(r10::foodFormLineOf(m, r, foodFormText(m, m.FFCode[r])), pairs);
  }
  return w;
}

}  // namespace recaster10
