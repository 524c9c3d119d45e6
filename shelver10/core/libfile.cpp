/*
 * Moves a function library between its disk file and the shared state, and reports the outcome
 * through the Ui passed in. ReadLibraryFile prepares the record slots, walks the file once, copies
 * each parsed record into the library with storeRecord and feeds the same record to two checks,
 * one for repeated numbers and one for what an analysis refuses. A fault of the walk becomes a
 * message in showReadFault. A status other than 0 does not bring the earlier library back, so
 * callers must not rely on its contents. WriteLibraryFile composes the whole text first and then
 * writes it in one step.
 */
#include "shelver10/core/libfile.h"

#include <algorithm>

#include "common/core/library/run_records.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace shelver10 {

using namespace library;

namespace {

constexpr const char* kCrLf = "\r\n";

// Overwrites slot r.number completely, so when a number comes twice the later record stands until
// the caller refuses the file. The file name is kept for types 6 and 13 alone; type 7 has its
// points copied into lib.Tables[r.table].
void storeRecord(FunctionLibrary& lib, const RecordLine& r, int fileType) {
  LibraryRecord& rec = lib.Records[r.number];
  rec = LibraryRecord{};
  rec.RecordType = r.type;
  rec.RecordParam = r.param;
  if (r.type == 6 || r.type == 13) rec.RecordFileName = r.fileName;
  if (r.type == 7) {
    if (fileType == kStartFile) {
      rec.RecordParam = {};  // an index into an old table file of its own: no table
    } else {
      CumulativeTable& t = lib.Tables[r.table];
      t = CumulativeTable{};
      for (std::size_t j = 0; j < r.pairs.size(); ++j) {
        // The points move from index 0 of the parsed line to index 1 of the table, and the
        // fraction becomes a percentage: a first pair with fraction 0.25 is stored as
        // CumulativePercent[1] = 25.
        t.CumulativePercent[j + 1] = r.pairs[j].fraction * 100.0f;
        t.CumulativeAmount[j + 1] = r.pairs[j].amount;
      }
      // Parameter 1 links the record to its table, so it must hold the same number that indexed
      // lib.Tables above.
      rec.RecordParam[1] = static_cast<float>(r.table);
    }
  }
  rec.RecordDescription = r.description;
  rec.RecordGroup = r.group;
  rec.RecordSource = r.source;
  for (std::size_t i = 0; i < r.documentation.size(); ++i) {
    // The break goes between lines and not after the last, so three lines are joined by two
    // breaks.
    if (i > 0) rec.RecordDocumentation += kCrLf;
    rec.RecordDocumentation += r.documentation[i];
  }
}

void showReadFault(const ShelverState& s, plat::Ui& ui, const FaultInfo& f, const std::string& name) {
  const std::string& kind = s.lib.KindName;
  const std::string title = "Reading  " + kind + " File";
  const std::string suffix = "   " + kind + "  library was not completely loaded.";
  switch (f.kind) {
    case Fault::TableLimit:
      ui.msg("Sorry. The maximum number of cumulative distributions that can currently be included in a "
             "Library file is currently set at " + std::to_string(kMaxTables) +
                 ". The number of cumulative distribution functions in this file exceeds this limit. This "
                 "file cannot be loaded. Please notify Halvern Software (via Quarlen Sciences) if this is a "
                 "problem.",
             "Reading Existing Library File", plat::Buttons::OK, plat::Icon::Critical);
      break;
    case Fault::RecordNumber:
      // A number that reads as 0, or a non-numeric one on the first record line, gets the message
      // about the allowed range. Other bad numbers are located by HighestRecord, which the caller
      // therefore updates before calling here.
      if ((f.numeric && f.value == 0) || (!f.numeric && f.recordLines == 1))
        ui.msg(kind + " file " + name + " is invalid. First Record number must be between 1 and " +
                   std::to_string(kMaxRecords) + ". " + suffix,
               title, plat::Buttons::OK, plat::Icon::Information);
      else
        ui.msg(kind + "  file " + name + " is invalid. Last valid line number was " +
                   std::to_string(s.lib.HighestRecord) + countPlace(f) + suffix,
               title, plat::Buttons::OK, plat::Icon::Information);
      break;
    case Fault::Type:
      ui.msg(kind + "  file " + name + " is invalid. Distribution type for Record number " +
                 std::to_string(f.record) + s.profile.typeRangeText() + suffix,
             title, plat::Buttons::OK, plat::Icon::Information);
      break;
    default:
      ui.msg(kind + "  file " + name + " is invalid at line number " + std::to_string(f.recordLines) + countPlace(f), title,
             plat::Buttons::OK, plat::Icon::Information);
      break;
  }
}

}  // namespace

std::string runRefusalNotice(const std::string& file, const std::string& refusal) {
  return "An analysis refuses library file " + file + " as it stands. Mend it here and save it before an analysis." +
         "\r\n\r\n" + refusal;
}

LibraryReadResult ReadLibraryFile(ShelverState& s, plat::Ui& ui, std::string& fileName, int append) {
  LibraryReadResult result;
  FunctionLibrary& lib = s.lib;

  // 1. Starting point.
  const int offset = append ? lib.HighestRecord : 0;
  const int tableBase = append ? lib.CumulativeTableCount : 0;
  if (!append) {
    lib.HighestRecord = 0;
    lib.CumulativeTableCount = 0;
    lib.FileDocumentation.clear();
  }
  // Empties the slots the file's records can land in. An open clears 1 to kMaxRecords; an append
  // to a library whose HighestRecord is 40 clears from 41 and leaves 1 to 40 alone.
  for (int i = offset + 1; i <= kMaxRecords; ++i) lib.Records[i] = LibraryRecord{};

  // 2. A bare name is taken from the home (or the host's working) folder.
  if (!plat::hasFolder(fileName)) {
    // This is a reference, so the separator added on the next line stays in the shared folder
    // variable for later bare names.
    std::string& folder = s.bareNameFolder();
    folder = plat::withSeparator(folder);
    fileName = folder + fileName;
  }

  // 3. Open.
  WalkOptions opt;
  opt.kind = lib.Kind;
  opt.highestType = s.profile.highestType;
  opt.recordOffset = offset;
  opt.tableBase = tableBase;
  LibraryWalk walk(opt);
  if (!walk.open(fileName)) {
    ui.msg("Can't open " + fileName, "File open error", plat::Buttons::OK, plat::Icon::Critical);
    result.status = 1;
    return result;
  }

  // 4. Documentation lines up to the keyword.
  std::vector<std::string> documentation;
  const int fileType = walk.readToKeyword(&documentation);
  if (fileType == kNoKeyword) {
    // An append leaves FileType as it was, because the library already open keeps its own type.
    if (!append) lib.FileType = kNoKeyword;
    ui.msg(fileName + " is not a valid " + lib.KindName + " Library file: no line of it reads " +
               keywordOf(lib.Kind, kMasterFile) + " or " + keywordOf(lib.Kind, kSubsetFile) + ".",
           "Warning");
    result.status = 2;
    return result;
  }
  for (const std::string& line : documentation) lib.FileDocumentation += line + kCrLf;

  // 5. Records to the end of the file.
  lib.HighestRecord = offset;
  RecordLine r;
  RepeatedRecordNumbers repeats;
  // What an analysis refuses in the file as it stands (named once the file is read).
  const std::string disk = plat::resolveExisting(fileName).value_or(fileName);
  library::RunRecordCheck runs(lib.Kind, fileType, disk, plat::folderPart(disk));
  while (!walk.atEnd()) {
    if (!walk.readRecord(r)) break;
    // The maximum is needed because a later record may carry a lower number than an earlier one.
    lib.HighestRecord = std::max(lib.HighestRecord, r.number);
    storeRecord(lib, r, fileType);
    repeats.note(walk, r.number - offset);
    RecordLine asFiled = r;
    // The checks must see the numbers as the file gives them. With an offset of 40, the file's
    // record 3 is stored as 43 and noted here as 3 again.
    asFiled.number -= offset;
    runs.note(asFiled, walk.recordPosition(), walk.text());
  }
  // Tables taken by records read before a fault stay counted, so that no later table
  // number is given twice.
  lib.CumulativeTableCount = tableBase + walk.tablesRead();
  if (walk.failed()) {
    const FaultInfo& f = walk.fault();
    // The record at fault counts as reached, even though it was not stored. This has to precede
    // showReadFault, which prints HighestRecord in one of its messages.
    if (f.record > 0) lib.HighestRecord = std::max(lib.HighestRecord, f.record);
    showReadFault(s, ui, f, fileName);
    result.status = 1;
    return result;
  }
  // Repeats are judged after the loop, when the records are already in the library; the status
  // tells the caller not to accept them.
  if (repeats.any()) {
    const std::string& kind = lib.KindName;
    ui.msg(kind + " file " + fileName + " is invalid: " + repeats.reason(walk.text()) + " The file was not " + (append ? "appended" : "opened") +
               ", so that no record is dropped; mend it and " + (append ? "append" : "open") + " it again.",
           "Reading  " + kind + " File", plat::Buttons::OK, plat::Icon::Information);
    result.status = 1;
    return result;
  }

  // 6. End of file.  A file an analysis refuses as it stands is named: the user mends it here.
  if (runs.refused())
    ui.msg(runRefusalNotice(fileName, runs.refusal()), "Reading  " + lib.KindName + " File", plat::Buttons::OK,
           plat::Icon::Information);
  lib.RecordsRead = walk.recordLines();
  // The two older keywords become the master type here, so a later save writes the library under
  // the master keyword.
  if (!append) lib.FileType = fileType == kStartFile || fileType == kContactLibFile ? kMasterFile : fileType;
  result.completed = true;
  result.firstAppendedRecord = offset + 1;
  return result;
}

int WriteLibraryFile(ShelverState& s, plat::Ui& ui, const std::string& fileName,
                     const std::vector<int>& include, const std::string& documentation) {
  const FunctionLibrary& lib = s.lib;
  // Composing touches only memory. The cuts it reports are announced before the write, so those
  // messages appear even when the write then fails.
  const ComposedFile file = composeLibraryFile(lib, include, documentation, lib.FileType);
  if (file.fileDocumentationCut)
    ui.msg("Documentation at top of file cannot exceed" + plat::strForm(kMaxFileDocumentationLines) +
               " lines. Additional lines are dropped.",
           "Saving Library File", plat::Buttons::OK, plat::Icon::Information);
  for (int record : file.recordDocumentationCut)
    ui.msg("Documentation of record" + plat::strForm(record) + " cannot exceed" +
               plat::strForm(kMaxRecordDocumentationLines) + " lines. Additional lines are dropped.",
           "Saving Library File", plat::Buttons::OK, plat::Icon::Information);
  if (!plat::writeFileAtomic(fileName, file.contents)) {
    ui.msg(plat::withWriteFailure("Library file " + fileName + " could not be written. The file on disk was not changed."),
           "Save Library File", plat::Buttons::OK, plat::Icon::Critical);
    return 0;
  }
  // These messages depend on the file type, but the return value does not: a library of another
  // type is written without a message and still returns 1.
  if (lib.FileType == kMasterFile)
    ui.msg("Master " + lib.KindName + " Library file saved as " + fileName, "Save Library File",
           plat::Buttons::OK, plat::Icon::Information);
  else if (lib.FileType == kSubsetFile)
    ui.msg("Subset " + lib.KindName + " Library file saved as " + fileName, "Save Library File",
           plat::Buttons::OK, plat::Icon::Information);
  return 1;
}

}  // namespace shelver10
