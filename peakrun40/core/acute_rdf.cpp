/*
 * Reads the RDF files named in the distribution list, gathers their statistics in s.Rdf and writes
 * their residue values, one file after the other, into a single value file. SetUpRdfs drives the
 * work: a first pass counts every file, a second pass writes the values, and for a cumulative run
 * the chemicals are indexed and the rows checked in a third. Entries and record numbers count from
 * 1, and the record numbers run on from file to file. Status 0 means success, 1 a refusal, and 2 a
 * cancel during the first two passes.
 */
#include "peakrun40/core/acute_rdf.h"

#include <algorithm>
#include <optional>
#include <cstring>
#include <string_view>

#include "common/core/rdf_grammar.h"
#include "common/core/rdf_messages.h"
#include "platform/core/text.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/replacing_file.h"
#include "platform/core/textio.h"

namespace peakrun40 {
namespace {

using plat::Icon;
const char* const kCrLf = "\r\n";

std::string strN(long long n) { return plat::strForm(n); }

// The acute program's wording of the refusals of the grammar.
rdf::Message acuteMessage(const rdf::FaultInfo& f) {
  // Wording from the shared run rules comes first; the switch sees only the faults those rules
  // leave open.
  if (std::optional<rdf::Message> m = rdf::runRuleMessage(f)) return *m;
  const std::string& p = f.path;
  const std::string n = strN(f.line);
  using rdf::Fault;
  switch (f.fault) {
    // ReadAcuteRdfFiles turns a cancel into status 2 before any message is asked for.
    case Fault::None:
    case Fault::Cancelled:
      return {"", "", Icon::None, false};
    case Fault::CannotOpen:
      return {"Error: Can't open RDF file " + p + ". Can't continue.", "Problem reading RDF file"};
    case Fault::WordProcessingCodes:
      return {"The RDF file " + p +
                  " appears to have word-processing codes in it (codes that cannot be entered from the keyboard). "
                  "This RDF file cannot be used. It needs to be saved as a text file using only characters from the "
                  "keyboard.",
              "Problem reading RDF file"};
    case Fault::NChemicalsWithLodOrFreq:
      return {"RDF file " + p + " .  You cannot use keywords TOTALLOAD and or TOTALFREQ with NCHEMICALS in the same "
                                "rdf file.",
              "RDF file error"};
    case Fault::NChemicalsCount:
      return {"In RDF file " + p + " .  The number of chemicals (NCHEMICALS) must be in range 1-40.", "RDF file error"};
    case Fault::ChemicalNumberRange:
      return {"In RDF file " + p + " .  Chemical number must be in range 1-40.", "RDF file error"};
    case Fault::ChemicalNoClosingParen:
      return {"In RDF file " + p + " .  In keyword 'CHEMICAL' there is no closing parenthesis.", "RDF file error"};
    case Fault::ValuesInFirstFourLines:
      return {"It appears that there are residue values located in the first four lines of RDF file " + p +
                  ". The first four lines are reserved for comments and keywords. You should review this rdf file and "
                  "remove anything that looks like residue values from the first four lines (e.g., a single numeric "
                  "value or two numeric values separated by a comma).",
              "Compute RDF distribution"};
    case Fault::LodResZero:
      return {"Error in RDF file " + p + ": LODRES set to 0.", "Can't continue.", Icon::None};
    case Fault::BlankNotSetOff:
      return {"In RDF file " + p + " there are comments or some other characters which are not set off with a (') or "
                                   "(DOC).",
              "RDF file error"};
    case Fault::FrequencyZero:
      return {"Error in RDF file " + p + " at line " + n + ": At least one residue frequency value set to 0.",
              "Can't continue", Icon::None};
    case Fault::FrequencyNegative:
      return {"Error in RDF file " + p + " at line " + n + ": At least one residue frequency value is negative.",
              "Can't continue", Icon::None};
    case Fault::PairNotNumeric:
      return {"Error in file " + p + " at line " + n +
                  ". There is a non-numeric character where a frequency-residue pair is expected. Can't Continue.",
              "RDF file error"};
    case Fault::ValueNotNumeric:
      return {"Error in file " + p + " at line " + n +
                  ". There is a non-numeric character where a residue value is expected.",
              "RDF file error"};
    case Fault::CumulativeNoComponents:
      return {"Error in file " + p + " at line " + n + ". There are no cumulative residue components on this line.",
              "RDF file error"};
    // count is what was found and declared what the keyword promised, for example 48 values
    // against a TOTALNZ of 50.
    case Fault::TotalNZMismatch:
      return {"Error in RDF file " + p + ": the number of residues without frequencies (" + plat::bareForm(static_cast<long long>(f.count)) +
                  ") does not equal declared value (TOTALNZ =" + strN(f.declared) + ")",
              "Can't continue", Icon::None};
    case Fault::TotalFreqMismatch:
      return {"Error in " + p + ": the number of frequency-residue pairs (" + plat::bareForm(static_cast<long long>(f.count)) +
                  ") does not equal declared value (TOTALFREQ =" + strN(f.declared) + ")",
              "Can't continue", Icon::None};
    case Fault::KeywordValueTooLarge:
      return {"Error in RDF file " + p + ": the value of keyword line " + f.upperLine + " is too large. Can't continue.",
              "RDF file error"};
    // Here declared carries the reading limit, not a value stated in the file.
    case Fault::TooManyValues:
      return {"Error in RDF file " + p + " at line " + n +
                  ": with the frequencies counted, this file holds more residue values than can be read (at most " +
                  plat::bareForm(static_cast<long long>(f.declared)) + ").",
              "RDF file error"};
    // A fault without wording of its own still gets a message with path and line.
    default:
      return {"Error reading RDF file " + p + " at line " + n + ". Can't continue.", "RDF file error"};
  }
}

// The grammar's progress hooks on the window's progress form.
class GrammarProgress : public rdf::Progress {
 public:
  explicit GrammarProgress(AcuteRdfProgress& p) : p_(p) {}
  void passStarted(const std::string& path, int pass) override {
    // Kept so that atLine can add its line number beneath the same heading; passStarted therefore
    // has to come first in each pass.
    passText_ = "Reading " + path + kCrLf + (pass == 1 ? "First pass" : pass == 2 ? "Second pass" : "third pass");
    p_.setText(passText_);
    p_.yield();
  }
  void atLine(const std::string& path, int pass, int64_t line) override {
    p_.setText(passText_ + kCrLf + "At line" + strN(line));
    p_.yield();
  }
  bool cancelRequested() override { return p_.cancelRequested(); }
  double now() override { return plat::timerSeconds(); }

 private:
  AcuteRdfProgress& p_;
  std::string passText_;
};

// Writes the values as 4-byte little-endian singles, remembering the entry's first.  The
// file is put in place whole when it is closed; failure() says why it could not be.
class ValueFile : public rdf::ValueSink {
 public:
  // The constructor cannot report a failed open, so ok() must be asked before values are added.
  explicit ValueFile(const std::string& path) { out_.open(path); }
  bool ok() const { return out_.isOpen(); }
  const std::string& failure() const { return out_.failure(); }
  // Must be called before the values of each entry; otherwise firstValue and firstRecord keep
  // describing the entry before.
  void startEntry() { first_ = true; }
  // A value with frequency 3 is stored three times, so a record number is a plain position in the
  // file.
  void add(float value, int32_t copies) override {
    if (first_) {
      firstValue = value;
      // With 120 records already stored the new entry begins at record 121. The cast fits because
      // ReadAcuteRdfFiles has limited the total to the 32-bit range.
      firstRecord = static_cast<int32_t>(records + 1);
      first_ = false;
    }
    char bytes[4];
    std::memcpy(bytes, &value, 4);  // the platform is little-endian, as the file is
    for (int32_t i = 0; i < copies; ++i) {
      buffer_.append(bytes, 4);
      // Tested inside the loop so that a large frequency cannot swell the buffer: it is written
      // out at 65536 bytes, which is 16384 values.
      if (buffer_.size() >= (1u << 16)) flush();
    }
    records += copies;
  }
  bool close() {
    // The rest of the buffer has to go out before the commit, or the last values would be missing.
    flush();
    return out_.commit();
  }
  // Counts values, not bytes, over all entries so far.
  int64_t records = 0;
  float firstValue = 0;
  int32_t firstRecord = 0;

 private:
  void flush() {
    out_.write(buffer_);
    buffer_.clear();
  }
  plat::ReplacingFile out_;
  std::string buffer_;
  bool first_ = true;
};

// Each pass skips entries by this same test, so the counts of the first pass match the files of
// the second.
bool takesPart(const DistributionList& list, int i) { return list.RdlType[i] != 0 && !list.RdlRdfFile[i].empty(); }

// Reading the files (presence check, first and second pass).
int ReadAcuteRdfFiles(AcuteRunState& s, ValueFile& values, plat::Ui& ui, AcuteRdfProgress& progress) {
  const DistributionList& list = s.Res.List;
  const int highest = list.HighestIndex;
  // One element more than the highest index, so that the list's own numbering from 1 can be used;
  // element 0 stays empty.
  std::vector<std::string> paths(static_cast<size_t>(highest) + 1);
  std::string missing;
  for (int i = 1; i <= highest; ++i) {
    if (!takesPart(list, i)) continue;
    paths[i] = rdf::completeRdfName(list.RdlRdfFile[i], s.WorkingFolder);
    // Missing names are collected rather than refused one by one, so that one message lists them
    // all.
    if (!plat::fileExists(paths[i], s.ProgramFolder)) missing += list.RdlRdfFile[i] + "  ";
  }
  if (!missing.empty()) {
    ui.msg("Error: Can't find the following RDF file(s) listed in file " + s.g_ResFl + ": " + missing +
               ". Can't continue.",
           "DREV-VEZE Acute Module", plat::Buttons::OK, Icon::Critical);
    progress.end();
    return 1;
  }
  progress.show(s.DwlocMode == 1 ? "DWLOC Analysis Progress Report" : "Acute Analysis Progress Report");
  progress.clearCancel();
  const rdf::GrammarOptions grammar = rdf::acuteGrammar();
  GrammarProgress hooks(progress);
  rdf::Scanner scanner(grammar, hooks);
  std::vector<rdf::FileCounts> counts(static_cast<size_t>(highest) + 1);
  // Closes the progress form on both ways out; a cancel gives 2 without a message, any other fault
  // shows its message and gives 1.
  auto refuse = [&](const rdf::FaultInfo& f) {
    if (f.fault == rdf::Fault::Cancelled) {
      progress.end();
      return 2;
    }
    rdf::showFault(ui, acuteMessage, f);
    progress.end();
    return 1;
  };
  // Record numbers of the value file are 32-bit: the files together, frequencies
  // counted, must fit before anything is written.
  int64_t records = 0;
  for (int i = 1; i <= highest; ++i) {
    if (!takesPart(list, i)) continue;
    if (rdf::FaultInfo f = scanner.firstPass(paths[i], counts[i])) return refuse(f);
    records += counts[i].valueTotal;
    // The sum is 64-bit so that it can pass the limit without wrapping: two files of 1,500,000,000
    // values each fit alone, but together exceed 2,147,483,647.
    if (records > INT32_MAX) {
      ui.msg("The RDF files listed in residue file " + s.g_ResFl +
                 " hold more residue values, with the frequencies counted, than can be read (at most " +
                 plat::bareForm(static_cast<long long>(INT32_MAX)) + "); the limit is passed in RDF file " + paths[i] +
                 ". Can't continue.",
             "RDF file error", plat::Buttons::OK, Icon::Information);
      progress.end();
      return 1;
    }
  }
  RdfStatistics& r = s.Rdf;
  // Starts only after every file has passed the count, so a fault found in the first pass of a
  // later file stops the run before any value is written.
  for (int i = 1; i <= highest; ++i) {
    if (!takesPart(list, i)) continue;
    rdf::FileCounts& c = counts[i];
    values.startEntry();
    // Taken before the pass adds records: after a first file of 120 values the second starts at
    // 121.
    const int64_t start = values.records + 1;
    if (rdf::FaultInfo f = scanner.secondPass(paths[i], c, start, values)) return refuse(f);
    r.RdfZeroCount[i] = c.zeroCount;
    r.RdfNoFreqCount[i] = c.singleValueCount;
    r.RdfLodCount[i] = c.lodCount;
    r.RdfLodResidue[i] = c.lodValue;
    r.RdfPairCount[i] = c.pairCount;
    r.RdfStartRecord[i] = static_cast<int32_t>(start);
    r.RdfValueCount[i] = c.listedCount;
    r.RdfValueLodCount[i] = c.countWithLod;
    r.RdfTotalCount[i] = c.sampleSize;
    // An entry without listed values adds nothing, so values still holds the first value of an
    // earlier entry; zeros are stored instead.
    r.RdfFirstValue[i] = c.listedCount > 0 ? values.firstValue : 0.0f;
    r.RdfFirstValueRecord[i] = c.listedCount > 0 ? values.firstRecord : 0;
    r.RdfHeaderLineCount[i] = c.headerLines;
    r.RdfChemicalCount[i] = static_cast<int16_t>(c.chemicalCount);
    // Names count from 1, and the bound keeps the copy within the fixed number of chemical places.
    for (size_t k = 1; k < c.chemicalNames.size() && k <= kMaxRdfChemicals; ++k) r.RdfChemicalNames[i][k] = c.chemicalNames[k];
  }
  progress.end();
  return 0;
}

// The chemical index of a cumulative run; false (after its message) when the files name
// more than 40 different chemicals.
bool BuildCumulativeChemicalIndex(AcuteRunState& s, plat::Ui& ui) {
  // Merges the chemicals of all files into one list, beginning with those of entry 1 in their
  // order. If file 1 names A and B and file 2 names B and C, the list becomes A, B, C; for file 2,
  // B then has position 1 and C position 2, and A gets no mark.
  RdfStatistics& r = s.Rdf;
  const DistributionList& list = s.Res.List;
  r.CumulativeChemicalCount = r.RdfChemicalCount[1];
  for (int j = 1; j <= r.CumulativeChemicalCount; ++j) {
    r.CumulativeChemicalNames[j] = r.RdfChemicalNames[1][j];
    r.RdfChemicalPosition[1][j] = static_cast<int16_t>(j);
    r.RdfHasChemical[1][j] = 1;
  }
  for (int i = 2; i <= list.HighestIndex; ++i) {
    if (list.RdlType[i] == 0) continue;
    for (int k = 1; k <= r.RdfChemicalCount[i]; ++k) {
      const std::string& name = r.RdfChemicalNames[i][k];
      int m = 0;
      // The comparison ignores case, and the spelling met first is the one kept.
      for (int j = 1; j <= r.CumulativeChemicalCount && m == 0; ++j)
        if (plat::equalsTextNoCase(r.CumulativeChemicalNames[j], name)) m = j;
      if (m == 0) {
        // Tested before the count grows, so a chemical beyond the limit is refused without
        // touching the arrays.
        if (r.CumulativeChemicalCount >= kMaxRdfChemicals) {
          ui.msg("The RDF files of residue file " + s.g_ResFl +
                     " name more than 40 different chemicals; a cumulative analysis takes at most 40. Can't continue.",
                 "RDF file error", plat::Buttons::OK, Icon::Information);
          return false;
        }
        m = ++r.CumulativeChemicalCount;
        r.CumulativeChemicalNames[m] = r.RdfChemicalNames[i][k];
      }
      // The first index is the entry, the second the place in the merged list; the value is the
      // chemical's place in that entry's own file.
      r.RdfChemicalPosition[i][m] = static_cast<int16_t>(k);
      r.RdfHasChemical[i][m] = 1;
    }
  }
  return true;
}

// The third pass: every row's total equals the sum of its chemical residues (within
// 0.01 per cent), over the entries of this list only.
int CheckCumulativeRdfRows(AcuteRunState& s, plat::Ui& ui, AcuteRdfProgress& progress) {
  const DistributionList& list = s.Res.List;
  const RdfStatistics& r = s.Rdf;
  const rdf::GrammarOptions grammar = rdf::acuteGrammar();
  GrammarProgress hooks(progress);
  rdf::Scanner scanner(grammar, hooks);
  for (int k = 1; k <= list.HighestIndex; ++k) {
    if (!takesPart(list, k)) continue;
    // The row pass gets a fresh set of counts holding just the three figures kept from the earlier
    // passes.
    rdf::FileCounts rows;
    rows.headerLines = r.RdfHeaderLineCount[k];
    rows.chemicalCount = r.RdfChemicalCount[k];
    rows.singleValueCount = r.RdfNoFreqCount[k];
    const std::string path = rdf::completeRdfName(list.RdlRdfFile[k], s.WorkingFolder);
    rdf::FaultInfo f = scanner.rowPass(path, rows);
    // A file that cannot be opened at this point is passed over without a message, while any other
    // fault ends the check.
    if (f.fault == rdf::Fault::CannotOpen) continue;
    if (f) {
      rdf::showFault(ui, acuteMessage, f);
      return 1;
    }
  }
  return 0;
}

}  // namespace

// Rebuilds s.Rdf and the value file from the current distribution list.
int SetUpRdfs(AcuteRunState& s, const std::string& batchValueFile, plat::Ui& ui, AcuteRdfProgress& progress) {
  const DistributionList& list = s.Res.List;
  const int highest = list.HighestIndex;
  // Must precede the reading, which stores its results by entry up to the highest index.
  s.Rdf.reset(highest);
  // The batch name counts only in batch mode and when it is not empty; in all other cases the
  // standard name is used.
  const std::string name = s.BatchMode != 0 && !batchValueFile.empty() ? batchValueFile : kRdfValueFileName;
  const std::string path = plat::resolveForCreate(name, s.ProgramFolder);
  // Removes the values of an earlier run before the new file is begun.
  plat::deleteFile(path);
  ValueFile values(path);
  if (!values.ok()) {
    plat::setWriteFailure(values.failure());
    ui.msg(plat::withWriteFailure("Can't create the RDF value file " + path + ". Can't continue."),
           "DREV-VEZE Acute Module", plat::Buttons::OK, Icon::Critical);
    return 1;
  }
  // Stays -1 unless the standard value file is completely written, so a failed run leaves no valid
  // time behind.
  s.RdfValueFileStamp = -1;
  const int status = ReadAcuteRdfFiles(s, values, ui, progress);
  // Closed before the status is looked at; a refusal or cancel from the reading then takes
  // precedence over a write failure.
  const bool written = values.close();
  if (status != 0) return status;
  if (!written) {
    plat::setWriteFailure(values.failure());
    ui.msg(plat::withWriteFailure("Can't write the RDF value file " + path + ". Can't continue."),
           "DREV-VEZE Acute Module", plat::Buttons::OK, Icon::Critical);
    return 1;
  }
  // Only the standard file is stamped; a batch value file under another name leaves -1.
  if (name == kRdfValueFileName) s.RdfValueFileStamp = plat::fileModifiedTime(path);
  // One entry in use without chemicals makes the whole run non-cumulative: chemical counts of 3, 3
  // and 0 give CumulativeRdfs 0.
  bool cumulative = s.Res.AllResiduesFromRdfs != 0 && highest >= 1;
  // Every entry of the list is cumulative; an index the list leaves unused is no entry.
  for (int i = 1; i <= highest && cumulative; ++i) cumulative = list.RdlType[i] == 0 || s.Rdf.RdfChemicalCount[i] != 0;
  s.CumulativeRdfs = cumulative ? 1 : 0;
  if (!cumulative) return 0;
  // A list of too many different chemicals ends the run here, before the files are read a third
  // time.
  if (!BuildCumulativeChemicalIndex(s, ui)) return 1;
  return CheckCumulativeRdfRows(s, ui, progress);
}

}  // namespace peakrun40
