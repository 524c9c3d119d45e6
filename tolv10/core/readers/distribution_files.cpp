/*
 * Loads the distribution files that a run names into value files and per-file statistics, and
 * tells whether an earlier load still matches the present set-up. LoadDistributionFiles checks the
 * linked rows, then takes the RDF, EDF, CDF and constant sets in that order, stopping at the first
 * nonzero status. Their lists go through ReadDistributionFiles, which scans all files of a list to
 * check and count them before it stores a value. The sets of one load share a summary writer, so
 * its sections build up in load order. The input snapshot is taken last, and
 * DistributionStoreHolds later compares it with a new one.
 */
#include "tolv10/core/readers/distribution_files.h"

#include <algorithm>
#include <climits>

#include "common/core/rdf_grammar.h"
#include "common/core/rdf_messages.h"
#include "platform/core/clock.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"

namespace tolv10 {

double DistributionProgress::now() { return plat::timerSeconds(); }

namespace {

using plat::Icon;

constexpr const char* kReadTitle = "Error reading RDF/EDF/CDF files";
const char* const kCrLf = "\r\n";

std::string lineText(int64_t line) { return plat::strForm(static_cast<long long>(line)); }
std::string bare(int64_t n) { return plat::bareForm(static_cast<long long>(n)); }

// The aggregate program's wording of the grammar's refusals.
rdf::Message aggregateMessage(const rdf::FaultInfo& f) {
  const std::string& p = f.path;
  using rdf::Fault;
  switch (f.fault) {
    // These two carry no text. ReadDistributionFiles returns on Cancelled before it asks for a
    // message, so a cancel stays silent.
    case Fault::None:
    case Fault::Cancelled:
      return {"", "", Icon::None, false};
    case Fault::WordProcessingCodes:
      return {"File " + p +
                  " appears to have word-processing codes in it (codes that can not be entered from the standard "
                  "keyboard).  This file cannot be used. RDF/CDF/EDF files must be saved as a text (flat ASCII) file "
                  "using only standard keyboard characters.",
              "Reading RDF/CDF/EDF files.", Icon::Information};
    case Fault::NChemicalsRefused:
      return {"Tolvane cannot read RDF files containing the keyword 'NCHEMICALS'.", kReadTitle, Icon::Exclamation};
    case Fault::LodResZero:
      return {"Error in RDF file " + p + ": LODRES set to 0. Can't continue.", kReadTitle, Icon::Information};
    case Fault::BlankNotSetOff:
      return {"In RDF file " + p +
                  " there are comments or some other characters which are not set off with a (') or (DOC).",
              kReadTitle, Icon::Exclamation};
    case Fault::ValueNotNumeric:
    case Fault::PairNotNumeric:
      return {"Error in file " + p + " at line " + lineText(f.line) +
                  ". Non-numeric character where a frequency-residue pair is expected. Can't continue.",
              kReadTitle, Icon::Information};
    case Fault::FrequencyZero:
      return {"Error in file " + p + " at line " + lineText(f.line) +
                  ". At least one residue frequency value set to 0. Can't continue.",
              kReadTitle, Icon::Information};
    case Fault::FrequencyNegative:
      return {"Error in file " + p + " at line " + lineText(f.line) +
                  ". At least one residue frequency value is negative. Can't continue.",
              kReadTitle, Icon::Information};
    case Fault::TotalNZMismatch:
      // The count is what the scan found and the declared value is what the file's keyword line
      // states; both are shown so that the user can see which one to correct.
      return {"Error in RDF file " + p + ": the number of residues without frequencies (" + bare(f.count) +
                  ") does not equal declared value (TOTALNZ =" + lineText(f.declared) + ")",
              "Can't continue", Icon::Information};
    case Fault::TotalFreqMismatch:
      return {"Error in " + p + ": the number of frequency-residue pairs (" + bare(f.count) +
                  ") does not equal declared value (TOTALFREQ =" + lineText(f.declared) + "). Can't continue.",
              kReadTitle, Icon::Information};
    case Fault::KeywordValueTooLarge:
      return {"Error in file " + p + ": the value of the keyword line " + f.upperLine +
                  " is too large. Can't continue.",
              kReadTitle, Icon::Information};
    case Fault::NegativeValue: {
      // TOTALZ and TOTALLOD count the zero and limit-of-detection values the file does not list.
      const bool count = f.valueText == "TOTALZ" || f.valueText == "TOTALLOD";
      return {rdf::negativeValueText(f) + ", where only " +
                  (count ? "counts of values" : "residues and contact values") +
                  " of 0 or more can stand. Correct the file and run the analysis again. Can't continue.",
              kReadTitle, Icon::Information};
    }
    case Fault::KeywordRepeated:
      return {rdf::repeatedKeywordText(f), kReadTitle, Icon::Information};
    case Fault::TooManyValues:
      // Here the declared field holds the storage limit, not a figure from the file.
      // ReadDistributionFiles sets it to INT32_MAX when it raises this fault itself.
      return {"Error in file " + p + " at line " + lineText(f.line) +
                  ": with the frequencies counted, this file holds more values than can be stored (at most " +
                  bare(f.declared) + "). Can't continue.",
              kReadTitle, Icon::Information};
    // A fault without wording of its own still names the file and the line, so a fault kind added
    // to the grammar later is reported and not dropped.
    default:
      return {"Error reading file " + p + " at line " + lineText(f.line) + ". Can't continue.", kReadTitle,
              Icon::Information};
  }
}

// The grammar's progress hooks on the loading's progress display.
class Hooks : public rdf::Progress {
 public:
  // Keeps a reference, so the progress object must outlive the scanner that uses these hooks.
  explicit Hooks(DistributionProgress& p) : p_(p) {}
  void passStarted(const std::string& path, int pass) override {
    // The start of the second pass is not announced; its text first appears with the first atLine
    // call of that pass.
    if (pass == 1) {
      p_.setText("Reading " + path + kCrLf + "First Pass");
      p_.yield();
    }
  }
  void atLine(const std::string& path, int pass, int64_t line) override {
    p_.setText("Reading " + path + kCrLf + (pass == 1 ? "First pass" : "Second Pass") + kCrLf + "At line" +
               lineText(line));
    // Yielding lets pending window events run, which gives a cancel click the chance to show up in
    // the next cancelRequested.
    p_.yield();
  }
  bool cancelRequested() override { return p_.cancelRequested(); }
  double now() override { return p_.now(); }

 private:
  DistributionProgress& p_;
};

// Appends each value as one 4-byte record.
class RecordSink : public rdf::ValueSink {
 public:
  // One 4-byte buffer is reused for all values, so add must fill it before it appends.
  explicit RecordSink(plat::RecordWriter& out) : out_(out), rec_(4) {}
  void add(float value, int32_t copies) override {
    rec_.setF32(0, value);
    // A value takes as many records as it has copies: add(0.5, 3) appends three equal records, 12
    // bytes. A copy count of 0 or less appends nothing.
    for (int32_t i = 0; i < copies; ++i) out_.append(rec_);
  }

 private:
  plat::RecordWriter& out_;
  plat::RecordBuffer rec_;
};

// Keeps the path as given and takes size and time from the file it resolves to. For a file that
// cannot be found both stay -1, so the stamps differ once the file turns up.
LoadedFileStamp stampOf(const std::string& path) {
  LoadedFileStamp s;
  s.path = path;
  const auto found = plat::resolveExisting(path);
  if (!found) return s;
  s.length = plat::fileLength(*found);
  s.modified = plat::fileModifiedTime(*found);
  return s;
}

// Indexed by DistributionKind, as are the headings below, so the order of the entries must follow
// the enum.
const char* const kTitles[4] = {"   Summary of Residue Distribution Files (RDF) listed in ",
                                "   Summary of RDF/EDF Distribution Files listed in ",
                                "   Summary of CDF Distribution Files listed in ",
                                "   Summary of Distribution Files listed in Constant Library"};
const char* const kHeadings[4] = {
    " RDF      File        N residues   N residues   N LODs      LOD       N Zeros",
    " File     File        N residues   N residues   N LODs      LOD       N Zeros",
    " CDF      File        N values     N values     n/a         n/a       N Zeros",
    "  DF      File        N values     N values     n/a         n/a       N Zeros"};

// Prints one section from three arrays indexed alike. The statistics and pair counts must be at
// least as long as the names, which ReadDistributionFiles ensures by sizing them together.
void writeSection(plat::PrintWriter& out, int kind, const std::string& context, const std::vector<std::string>& names,
                  const std::vector<DistributionFileStats>& stats, const std::vector<int32_t>& pairs) {
  const int k = std::clamp(kind, 0, 3);
  out.endl();
  out.line(std::string(kTitles[k]) + (k == kConstantSet ? "" : context));
  out.endl();
  out.line(kHeadings[k]);
  out.line("  #       Name         w freq's    w/o freq's              Value             ");
  out.line(" ----  ------------   ----------   ----------   ------   ----------   -------");
  // Entry 0 is unused, so a size of 1 is already an empty list.
  if (names.size() <= 1) {
    out.line("No files to summarize");
    return;
  }
  for (std::size_t i = 1; i < names.size(); ++i) {
    const std::string listed = plat::trim(names[i]);
    // Blank entries are left out but keep their number: with names 1 and 3 filled and 2 blank, the
    // section shows rows 1 and 3. The printed number is thus the index into the set's statistics.
    if (listed.empty()) continue;
    const DistributionFileStats& s = stats[i];
    out.tab(2).num(static_cast<int>(i)).tab(8).text(SummaryFileName(listed)).tab(26).num(pairs[i]);
    out.tab(39).num(s.NoFreqCount).tab(50).num(s.LodCount).tab(58).num(s.LodResidue).tab(72).num(s.ZeroCount);
    out.endl();
  }
}

// Shows the message itself on failure, so callers only turn false into a status.
bool saveSummary(const plat::PrintWriter& summary, const std::string& path, plat::Ui& ui) {
  if (summary.saveTo(path)) return true;
  ui.msg(plat::withWriteFailure("File " + path + " could not be written. Can't continue."), kReadTitle,
         plat::Buttons::OK, Icon::Exclamation);
  return false;
}

bool saveValues(const plat::RecordWriter& values, const std::string& path, plat::Ui& ui) {
  if (values.saveTo(path)) return true;
  ui.msg(plat::withWriteFailure("File " + path + " could not be written. Can't continue."), kReadTitle,
         plat::Buttons::OK, Icon::Exclamation);
  return false;
}

// Rounds half to even, so a code of 1.5 counts as 2 and 2.5 counts as 2 as well.
int numericLinkCode(const std::string& code) {
  return static_cast<int>(plat::roundHalfEven(plat::val(plat::trim(code))));
}

}  // namespace

std::string SummaryFileName(const std::string& listed) { return plat::filePart(listed); }

// Works in two loops over the list. The first checks and counts all files while the value writer
// is still untouched; the second appends their values. A refusal or cancel in the second loop
// leaves the records appended so far in the writer, and the summary section is written only when
// both loops have gone through.
int ReadDistributionFiles(int kind, const std::vector<std::string>& names, std::vector<DistributionFileStats>& stats,
                          const std::string& context, const std::string& workingFolder,
                          DistributionListTarget target, DistributionProgress& progress, plat::Ui& ui) {
  // A cancel left over from an earlier list would otherwise end this one at its first check.
  progress.clearCancel();
  // An empty vector is treated like a list holding only the unused entry 0, so the arrays below
  // have at least one element.
  const std::size_t n = names.empty() ? 1 : names.size();
  // The caller's statistics are cleared before the first check, so after a refusal they do not
  // show figures of an earlier load.
  stats.assign(n, DistributionFileStats{});
  std::vector<int32_t> pairs(n, 0);
  std::vector<std::string> paths(n);
  std::string missing;
  // Missing files are gathered over the whole list first, so the user learns of all of them in one
  // message and before a long scan begins.
  for (std::size_t i = 1; i < n; ++i) {
    const std::string listed = plat::trim(names[i]);
    if (listed.empty()) continue;
    paths[i] = rdf::completeRdfName(listed, workingFolder);
    if (!plat::fileExists(paths[i])) missing += paths[i];
  }
  if (!missing.empty()) {
    ui.msg("Can't find the following file(s): " + missing + " Can't continue.", kReadTitle, plat::Buttons::OK,
           Icon::Exclamation);
    return 1;
  }

  const rdf::GrammarOptions grammar = rdf::aggregateGrammar();
  Hooks hooks(progress);
  rdf::Scanner scanner(grammar, hooks);
  std::vector<rdf::FileCounts> counts(n);
  for (std::size_t i = 1; i < n; ++i) {
    if (paths[i].empty()) continue;
    // Looked up again just before the scan, because scanning the earlier files takes time and lets
    // window events run, and the file may have gone meanwhile.
    if (!plat::fileExists(paths[i])) {
      ui.msg("Error: File " + paths[i] + " in AGX file " + context + " cannot be found. Can't continue", kReadTitle,
             plat::Buttons::OK, Icon::Exclamation);
      return 1;
    }
    const rdf::FaultInfo f = scanner.firstPass(paths[i], counts[i]);
    // Nothing has been stored at this point, and status 2 tells the caller so; a cancel in the
    // storing loop returns 1.
    if (f.fault == rdf::Fault::Cancelled) return 2;
    if (f) {
      rdf::showFault(ui, aggregateMessage, f);
      return 1;
    }
    // The first data line is never blank nor a comment, so a pass that counted nothing
    // met none: the header ran to the end of the file.
    if (counts[i].valueTotal == 0) {
      ui.msg("Problem reading first residue value in file " + paths[i] + ". Can't continue until this is fixed.",
             kReadTitle, plat::Buttons::OK, Icon::Information);
      return 1;
    }
  }

  RecordSink sink(target.values);
  for (std::size_t i = 1; i < n; ++i) {
    if (paths[i].empty() || !plat::fileExists(paths[i])) continue;
    // Records are numbered from 1 and the writer goes on from earlier lists of the same set. With
    // 10 records present the file starts at 11, and 5 values end at 11 + 5 - 1 = 15.
    const int64_t first = static_cast<int64_t>(target.values.count()) + 1;
    // The sum is taken in 64 bits, so it cannot wrap before the comparison. Record numbers must
    // fit in 32 bits because FirstRecord is a 32-bit field.
    if (first + counts[i].valueTotal - 1 > INT32_MAX) {
      rdf::FaultInfo f;
      f.fault = rdf::Fault::TooManyValues;
      f.path = paths[i];
      f.declared = INT32_MAX;
      rdf::showFault(ui, aggregateMessage, f);
      return 1;
    }
    const rdf::FaultInfo f = scanner.secondPass(paths[i], counts[i], first, sink);
    if (f.fault == rdf::Fault::Cancelled) return 1;
    if (f) {
      rdf::showFault(ui, aggregateMessage, f);
      return 1;
    }
    const rdf::FileCounts& c = counts[i];
    // Filled after the storing pass has gone through, so a file that failed there keeps its blank
    // statistics.
    DistributionFileStats& s = stats[i];
    s.ZeroCount = c.zeroCount;
    s.NoFreqCount = c.singleValueCount;
    s.LodCount = c.lodCount;
    s.LodResidue = c.lodValue;
    s.StoredCount = c.listedCount;
    s.StoredLodCount = c.countWithLod;
    s.TotalCount = c.sampleSize;
    // The cast keeps the value, since the file's last record number was tested against INT32_MAX
    // above.
    s.FirstRecord = static_cast<int32_t>(first);
    pairs[i] = c.pairCount;
  }
  writeSection(target.summary, kind, context, names, stats, pairs);
  return 0;
}

int LoadDistributionFiles(const DistributionRequest& request, LibraryTables& libraries, const RdlTables& rdl,
                          DistributionStore& store, DistributionProgress& progress, plat::Ui& ui) {
  // Linked rows must agree in their schedule counts.
  const std::vector<DistributionRouteRow>& rows = request.rows;
  // Starts at row 2, because a row is compared with the one before it and row 0 is unused.
  for (std::size_t i = 2; i < rows.size(); ++i) {
    if (plat::trim(rows[i].linkCode).empty()) continue;
    const int code = numericLinkCode(rows[i].linkCode);
    // Codes other than 1 and 2 put no condition on the schedule counts.
    if (code != 1 && code != 2) continue;
    const char* what = nullptr;
    // The SA counts are tested first, so a row that differs in both is reported for SA alone. A
    // row with code 1 and 4 SA schedules after a row with 3 is refused here.
    if (rows[i].saSchedules != rows[i - 1].saSchedules) {
      what = ". Number of Self Application scenarios do not match";
    } else if (rows[i].paSchedules != rows[i - 1].paSchedules) {
      what = ". Number of Prof Application scenarios do not match";
    }
    if (what != nullptr) {
      ui.msg("Linkage error between files " + rows[i].agxPath + " and " + rows[i - 1].agxPath + what,
             "Tolvane Warning", plat::Buttons::OK, Icon::Information);
      return 1;
    }
  }

  const std::string folder = plat::withSeparator(request.programFolder);
  const std::string summaryPath = folder + kDistributionSummaryFileName;
  plat::PrintWriter summary;
  // Writing the still empty summary first replaces the one of an earlier load and shows an
  // unwritable folder before time is spent on reading.
  if (!saveSummary(summary, summaryPath, ui)) return 1;

  // Reads one set's lists into a fresh value file; false after a refusal or cancel.
  const auto loadSet = [&](const std::string& valueFile, auto&& readLists) {
    const std::string path = folder + valueFile;
    // The old value file goes first, so its records cannot be taken for those of this load.
    plat::deleteFile(path);
    plat::RecordWriter values(4);
    const int status = readLists(values);
    // Runs after a failed reading too, which leaves the values and sections gathered so far on
    // disk. If the value file cannot be written, the summary is not tried.
    const bool saved = saveValues(values, path, ui) && saveSummary(summary, summaryPath, ui);
    // The status of the reading wins over a write failure: a cancel with status 2 is returned as 2
    // whether or not the files were saved.
    return status != 0 ? status : (saved ? 0 : 1);
  };

  // 1. The RDF set.
  if (request.includeDietary == "Y" && rdl.RdlHighIndex > 0) {
    const std::size_t n = static_cast<std::size_t>(rdl.RdlHighIndex) + 1;
    std::vector<std::string> names(n);
    // List entries beyond the end of the name table stay blank, and ReadDistributionFiles passes
    // over blanks.
    for (std::size_t i = 1; i < n && i < rdl.RdlRdfName.size(); ++i) names[i] = rdl.RdlRdfName[i];
    store.rdf.assign(n, DistributionFileStats{});
    const int status = loadSet(request.RdfValueFileName, [&](plat::RecordWriter& values) {
      return ReadDistributionFiles(kRdfSet, names, store.rdf, request.residueFileName, request.workingFolder,
                                   {values, summary}, progress, ui);
    });
    if (status != 0) return status;
  }

  // 2. and 3. The EDF and CDF sets, row by row.
  const auto routeSet = [&](int kind, const std::string& valueFile,
                            std::vector<std::vector<DistributionFileStats>>& out) {
    const auto countOf = [&](const LibraryRowTables& r) { return kind == kEdfSet ? r.g_NEDFiles : r.g_NCDFiles; };
    int largest = 0;
    // The sets are held as a rectangle, so the widest row decides: rows with 2 and 5 files both
    // get 6 entries, entry 0 unused.
    for (std::size_t t = 1; t < libraries.rows.size(); ++t) largest = std::max(largest, countOf(libraries.rows[t]));
    // Without a file in any row the set counts as loaded, and neither its value file nor its
    // statistics are touched.
    if (largest <= 0) return 0;
    out.assign(libraries.rows.size(), std::vector<DistributionFileStats>(static_cast<std::size_t>(largest) + 1));
    return loadSet(valueFile, [&](plat::RecordWriter& values) {
      // The rows append to the same value writer, so FirstRecord counts through the whole set and
      // not from the start of a row.
      for (std::size_t t = 1; t < libraries.rows.size(); ++t) {
        const LibraryRowTables& r = libraries.rows[t];
        const int count = countOf(r);
        if (count <= 0) continue;
        const std::vector<std::string>& all = kind == kEdfSet ? r.g_EdfName : r.g_CdfName;
        std::vector<std::string> names(static_cast<std::size_t>(count) + 1);
        for (std::size_t j = 1; j < names.size() && j < all.size(); ++j) names[j] = all[j];
        // ReadDistributionFiles resizes its statistics to the row's own list, so they go through a
        // local vector and are then copied into the front of the wider row.
        std::vector<DistributionFileStats> stats;
        const std::string context = t < rows.size() ? rows[t].agxPath : std::string();
        const int status = ReadDistributionFiles(kind, names, stats, context, request.workingFolder,
                                                 {values, summary}, progress, ui);
        if (status != 0) return status;
        std::copy(stats.begin(), stats.end(), out[t].begin());
      }
      return 0;
    });
  };
  if (const int status = routeSet(kEdfSet, request.EdfValueFileName, store.edf); status != 0) return status;
  if (const int status = routeSet(kCdfSet, request.CdfValueFileName, store.cdf); status != 0) return status;

  // 4. The constant set: each distinct file of a type-6 constant once.
  store.ConstantDfList.assign(1, "");
  store.ConstantDfCount = 0;
  for (std::size_t k = 1; k < libraries.g_ConstantType.size(); ++k) {
    if (libraries.g_ConstantType[k] != 6) continue;
    const std::string& name = k < libraries.g_ConstantFile.size() ? libraries.g_ConstantFile[k] : std::string();
    // The search skips the unused entry 0; otherwise a constant with a blank name would match it
    // and get position 0.
    const auto at = std::find(store.ConstantDfList.begin() + 1, store.ConstantDfList.end(), name);
    std::size_t position = static_cast<std::size_t>(at - store.ConstantDfList.begin());
    if (at == store.ConstantDfList.end()) {
      store.ConstantDfList.push_back(name);
      position = static_cast<std::size_t>(++store.ConstantDfCount);
    }
    // Parameter 1 of the constant becomes the file's position in the list. Constants that name
    // files A, B and A get 1, 2 and 1, and A is read once.
    libraries.g_ConstantParam[k][1] = static_cast<float>(position);
  }
  if (store.ConstantDfCount > 0) {
    std::vector<DistributionFileStats> stats;
    const int status = loadSet(request.ConstantValueFileName, [&](plat::RecordWriter& values) {
      return ReadDistributionFiles(kConstantSet, store.ConstantDfList, stats, "", request.workingFolder,
                                   {values, summary}, progress, ui);
    });
    if (status != 0) return status;
    // Handed to the store only after the reading succeeded; until then the earlier constant
    // statistics stay.
    store.constants = std::move(stats);
  }

  // Reached only when all the sets have gone through or had nothing to load, so the snapshot
  // stands for a complete load.
  store.loadedFrom = CurrentDistributionInputs(request, libraries, rdl);
  store.loaded = true;
  return 0;
}

// Used both for the snapshot after a load and for the later comparison. A new input that affects
// the loaded values must be added here, or a change in it would not lead to a new load.
DistributionInputs CurrentDistributionInputs(const DistributionRequest& request, const LibraryTables& libraries,
                                             const RdlTables& rdl) {
  DistributionInputs in;
  std::vector<std::string> paths;
  // Completes names in the same way as ReadDistributionFiles, so the stamp belongs to the file
  // that is actually read.
  const auto note = [&](const std::string& listed) {
    const std::string name = plat::trim(listed);
    if (!name.empty()) paths.push_back(rdf::completeRdfName(name, request.workingFolder));
  };
  if (request.includeDietary == "Y" && rdl.RdlHighIndex > 0) {
    for (int i = 1; i <= rdl.RdlHighIndex && static_cast<std::size_t>(i) < rdl.RdlRdfName.size(); ++i) {
      in.rdfNames.push_back(rdl.RdlRdfName[static_cast<std::size_t>(i)]);
      note(rdl.RdlRdfName[static_cast<std::size_t>(i)]);
    }
  }
  for (std::size_t t = 1; t < libraries.rows.size(); ++t) {
    const LibraryRowTables& r = libraries.rows[t];
    std::vector<std::string> edf, cdf;
    for (int j = 1; j <= r.g_NEDFiles && static_cast<std::size_t>(j) < r.g_EdfName.size(); ++j)
      edf.push_back(r.g_EdfName[static_cast<std::size_t>(j)]);
    for (int j = 1; j <= r.g_NCDFiles && static_cast<std::size_t>(j) < r.g_CdfName.size(); ++j)
      cdf.push_back(r.g_CdfName[static_cast<std::size_t>(j)]);
    for (const std::string& s : edf) note(s);
    for (const std::string& s : cdf) note(s);
    // Pushed for rows without files too, so that the position in the list still tells the row.
    in.edfNames.push_back(std::move(edf));
    in.cdfNames.push_back(std::move(cdf));
  }
  for (int k = 1; k <= libraries.g_ConstantRefCount; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    if (kk < libraries.g_ConstantRefFile.size()) in.constantRefFiles.push_back(libraries.g_ConstantRefFile[kk]);
    if (kk < libraries.g_ConstantRefRecord.size()) in.constantRefRecords.push_back(libraries.g_ConstantRefRecord[kk]);
    // Constant libraries are stamped as well, since an edit there can change which distribution
    // file a constant names.
    if (kk < libraries.g_ConstantRefFile.size()) paths.push_back(libraries.g_ConstantRefFile[kk]);
    if (kk < libraries.g_ConstantType.size() && libraries.g_ConstantType[kk] == 6 &&
        kk < libraries.g_ConstantFile.size())
      note(libraries.g_ConstantFile[kk]);
  }
  // A file named by several rows or constants is stamped once, and sorting makes the stamps
  // independent of the order in which the names were met.
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  for (const std::string& p : paths) in.files.push_back(stampOf(p));
  return in;
}

bool DistributionStoreHolds(const DistributionStore& store, const DistributionRequest& request,
                            const LibraryTables& libraries, const RdlTables& rdl) {
  // Without a complete load the comparison is skipped, and with it the file lookups that the
  // stamps need.
  return store.loaded && store.loadedFrom == CurrentDistributionInputs(request, libraries, rdl);
}

}  // namespace tolv10
