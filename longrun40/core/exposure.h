#pragma once
// Mean consumption files and the chronic exposure per subpopulation.
#include <string>
#include <vector>

#include "longrun40/core/chronic_state.h"
#include "platform/core/records.h"
#include "platform/core/ui.h"

namespace longrun40 {

// One record of a mean consumption file (144 bytes for survey type 0, else 110):
// Integer (not used), Integer food-form code, code (8 or 10 characters), then one
// Single per column (33 or 24), grams per kg body weight per day.
struct MeanConsumptionRecord {
  bool usable = false;       // the code field reads as a number
  std::string code;          // normalised: trimmed, a 9-character code completed with "0"
  int foodFormCode = 0;
  std::vector<float> means;  // means[k], k = 1..columns (element 0 unused)
};

class MeanConsumptionFile {
 public:
  bool open(const std::string& path, int surveyType);
  int columns() const { return columns_; }
  std::size_t recordLength() const { return file_.recordLength(); }
  // Whole records of the file; lengthFault() is not empty when the file is not a whole
  // number of records (platform/core/records.h).
  long count() const { return file_.count(); }
  std::string lengthFault() const { return file_.lengthFault(); }
  // Reads record n; a record past the end of the file reads as unusable.
  void read(long n, MeanConsumptionRecord& rec) const;

 private:
  plat::RecordFile file_;
  int columns_ = 24;
  std::size_t codeWidth_ = 10;
  mutable plat::RecordBuffer buf_;
};

// The first of columns 1..columns of rec that holds no consumption of 0 or more (not a
// number, infinite or negative); 0 when every one is sound.
int FirstDamagedMean(const MeanConsumptionRecord& rec, int columns);

// Normalises a code field: false when it does not read as a number (a blank or
// zero-filled field), else code = the trimmed field with a 9-character code given "0".
bool NormaliseMeanCode(const std::string& field, std::string& code);

// Fills SubpopulationExposure (entry k = mean-file column k) from the open residue file.
// ErrorFlag becomes 1 (after the message) when a mean file cannot be read, is not a whole
// number of records or holds fewer records than the residue file's rows read from it
// (a damaged file), when a record it uses holds a consumption that is not a number, is
// infinite or negative (the message names the file as the disk spells it, the record, the
// column and the value), on a mismatch between a mean record and the residue file, and
// when a subpopulation's exposure, or its percent of the dose or of the NOEL or its cancer
// risk, is beyond the range of single precision (naming the subpopulation and the
// residue-file row or the endpoint); otherwise it is left as it was.  Rows without a usable mean
// record are kept in MeanSkips and listed in one message after the computation.
void ComputeChronicExposure(ChronicState& s, plat::Ui& ui, int& ErrorFlag);

// One line describing a row that added nothing (message and report footnote).
std::string DescribeMeanSkip(const ChronicState& s, const MeanSkip& skip);

// The consumption of column k that the computation used for a residue record i
// (food-form line f, or 0 for the commodity level): 0 for a row whose mean record was
// not used.
float UsedConsumption(const ChronicState& s, int i, int f, int column);

}  // namespace longrun40
