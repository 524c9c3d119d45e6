// The Append menu: library files and old cumulative distribution libraries, each checked
// whole by a pre-scan, then read into a copy of the library that replaces it only when
// the read came to the end (a failed append leaves the library as it was).
#include "shelver10/core/appends.h"

#include <algorithm>

#include "common/core/r10.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/core/textio.h"
#include "shelver10/core/libfile.h"
#include "shelver10/core/manager.h"

namespace shelver10 {

using plat::Buttons;
using plat::Icon;
using plat::strForm;

// ------------------------------------------------------------------ scanning

AppendScan scanAppendText(int kind, int highestType, std::string text) {
  library::WalkOptions o;
  o.kind = kind;
  o.highestType = highestType;
  o.prescanNumbers = true;
  library::LibraryWalk walk(o);
  walk.openText(std::move(text));
  AppendScan out;
  // Without a keyword line the default result goes back, with keyword still false.
  // PrescanAppendFile tests that flag before it looks at the fault, because an unset fault here
  // says nothing about the file.
  if (walk.readToKeyword() == library::kNoKeyword) return out;
  out.keyword = true;
  library::RecordLine r;
  RepeatedRecordNumbers repeats;
  // The loop ends at the end of the text or at the first record that readRecord turns down; which
  // of the two it was shows only in walk.fault() below. Each record read counts into
  // highestRecord, even one whose value is refused.
  while (!walk.atEnd() && walk.readRecord(r)) {
    out.highestRecord = std::max(out.highestRecord, r.number);
    repeats.note(walk, r.number);
    // Just the first refused value is kept, but the scan goes on to the end. A layout fault
    // further down must still be found, since PrescanAppendFile considers the value only when the
    // walk has no fault.
    if (!out.value) {
      out.value = library::recordValueFault(r);
      if (out.value) {
        out.valueLine = walk.lineAt(walk.recordPosition());
        out.valueRecord = r.number;
      }
    }
  }
  out.recordLines = walk.recordLines();
  out.tables = walk.tablesRead();
  out.fault = walk.fault();
  // After a walk that broke off the list would cover just the part read, so repeated numbers are
  // told only for a file walked without a failure.
  if (!walk.failed() && repeats.any()) out.repeated = repeats.describe(walk);
  return out;
}

// Works in two stages: lines are skipped up to START-CDL, then the rest is read item by item, one
// table per turn of the loop. The first broken rule ends the scan. Nothing is stored in the
// library, so both the pre-scan and ReadCumulativeLibrary can use it.
CdlScan scanCumulativeText(std::string text) {
  using F = CdlScan::Fault;
  CdlScan out;
  plat::ItemReader in;
  in.openText(std::move(text));
  std::string line;
  bool started = false;
  // The whole line is compared, so "start-cdl" matches, while a line with further text after the
  // word is passed over as one more header line.
  while (!in.atEnd() && in.readLine(line))
    if (plat::upper(line) == "START-CDL") {
      started = true;
      break;
    }
  if (!started) {
    out.fault = F::NoStart;
    return out;
  }
  // Records the fault and hands back the result as it stands. The table being read is still in the
  // local t, so out.tables holds just the tables completed before it. A pair of 0 means that the
  // fault lies outside the pairs.
  auto fail = [&](F f, int pair = 0) {
    out.fault = f;
    out.pair = pair;
    return out;
  };
  // The end of the file is tested only between tables, so a file that stops inside one is reported
  // as Unreadable. A file with nothing after START-CDL gives no fault and no tables.
  while (!in.atEof()) {
    // Taken before the index is read, because highestIndex below already counts the table in hand
    // even if its pairs fail later. With tables 1 and 4 read and table 9 failing in its pairs,
    // lastValidIndex is 4 and highestIndex is 9.
    out.lastValidIndex = out.highestIndex;
    out.index = 0;
    CdlTable t;
    int index = 0;
    if (!in.readInt(index)) return fail(F::Unreadable);
    out.index = index;
    // Zero is told apart from the other bad indices because PrescanCumulativeLibrary words it
    // differently; negative indices fall under IndexRange.
    if (index == 0) return fail(F::IndexZero);
    if (index < 1 || index > library::kMaxTables) return fail(F::IndexRange);
    out.highestIndex = std::max(out.highestIndex, index);
    t.index = index;
    int pairs = 0;
    if (!in.readText(t.name) || !in.readInt(pairs)) return fail(F::Unreadable);
    r10::quotesToApostrophes(t.name);
    if (pairs < 1 || pairs > library::kMaxPairs) return fail(F::PairCount);
    for (int j = 1; j <= pairs; ++j) {
      float percent = 0, amount = 0;
      if (!in.readSingle(percent) || !in.readSingle(amount)) return fail(F::Unreadable, j);
      // The first pair is held to 0 and the last to 100, and those between must rise strictly: 0,
      // 50, 50, 100 fails at pair 3. The last-pair rule asks for j > 1, so a table of one pair
      // needs just the percentile 0. The negated comparison also turns down a NaN.
      if (j == 1 && percent != 0) return fail(F::FirstPercentile, j);
      if (j > 1 && j < pairs && !(percent > t.pairs.back().first)) return fail(F::MiddlePercentile, j);
      if (j > 1 && j == pairs && percent != 100) return fail(F::LastPercentile, j);
      // Tested before the order of the amounts, so 5 followed by -1 is reported as an amount below
      // zero and not as a falling one. The amount is kept because the message needs it to word the
      // reason.
      if (library::amountFault(amount)) {
        out.amount = amount;
        return fail(F::AmountBelowZero, j);
      }
      // Equal neighbours pass here, unlike the percentiles: amounts 2, 2, 3 are accepted.
      if (j > 1 && amount < t.pairs.back().second) return fail(F::Amount, j);
      t.pairs.emplace_back(percent, amount);
    }
    out.tables.push_back(std::move(t));
  }
  // With all tables read there is no failing one, so the last table counts as valid too and the
  // index goes back to 0.
  out.lastValidIndex = out.highestIndex;
  out.index = 0;
  return out;
}

// A file that cannot be read becomes a fault of its own, so callers have a single result to test.
CdlScan scanCumulativeFile(const std::string& path) {
  std::string text;
  if (!plat::readTextFile(path, text)) {
    CdlScan out;
    out.fault = CdlScan::Fault::CannotOpen;
    return out;
  }
  return scanCumulativeText(std::move(text));
}

// ------------------------------------------------------------------ menu commands

namespace {

// Compares the last four characters, so ext must be a dot and three letters in upper case. A name
// shorter than that gives false, which also covers the empty name of the first round in
// chooseAppendFile.
bool endsWithExtension(const std::string& name, const std::string& ext) {
  return name.size() >= 4 && plat::upper(name.substr(name.size() - 4)) == ext;
}

void cannotOpen(plat::Ui& ui, const std::string& name) {
  ui.msg("Can't open " + name, "File open error", Buttons::OK, Icon::Critical);
}

}  // namespace

// The gate of the four Append commands. The tests run in order and stop at the first refusal; a
// pending subset confirmation refuses without a message. The panel is hidden only once everything
// else has passed, so a refused command leaves the window as it was.
bool LibraryManager::appendAllowed() {
  if (s_.SubsetConfirmPending) return false;
  if (!s_.LibraryOpen) {
    ui_.msg("No Library File is currently open. You can only append to an open file.", "Write Subset", Buttons::OK,
            Icon::Information);
    return false;
  }
  if (!recordSettled()) return false;
  w_.hidePanel();
  return true;
}

void LibraryManager::mnuAppendMaster_Click() {
  if (appendAllowed()) AppendLibraryFile(library::kMasterFile);
}
void LibraryManager::mnuAppendSubset_Click() {
  if (appendAllowed()) AppendLibraryFile(library::kSubsetFile);
}
void LibraryManager::mnuAppendContact_Click() {
  if (appendAllowed()) AppendLibraryFile(library::kStartFile);
}
void LibraryManager::mnuAppendCumDist_Click() {
  if (appendAllowed()) AppendCumulativeLibrary();
}

// Asks until an existing file is chosen or the user gives up; an empty result means given up, and
// callers must stop on it. cancelText completes the sentence of the message, after "press 'Cancel'
// to".
std::string LibraryManager::chooseAppendFile(const plat::FileDialogSpec& spec, const std::string& ext,
                                             const std::string& cancelText) {
  std::string previous;
  for (;;) {
    plat::FileDialogSpec d = spec;
    // After a name that was not found the dialog opens with it filled in, so that it can be
    // corrected, but only if it has the extension the filter shows.
    d.fileName = endsWithExtension(previous, ext) ? previous : "";
    d.initialFolder = s_.StartFolder;
    const std::optional<std::string> chosen = ui_.openFile(d);
    // Called before the answer is looked at, so that it happens after a cancelled dialog too.
    returnToStartFolder();
    if (!chosen || chosen->empty()) return "";
    previous = *chosen;
    if (plat::fileExists(previous)) return previous;
    const plat::Answer a =
        ui_.msg("Can't find file " + previous +
                    ". Press 'OK' to return to dialog box and make sure that the path name and file name are "
                    "correctly matched, or press 'Cancel' to " + cancelText + ".",
                "Path Error", Buttons::OKCancel);
    if (a != plat::Answer::OK) return "";
  }
}

// Runs in the order choose, pre-scan, check the room, read, show. Every step before the read
// leaves the library untouched, so it can simply return; from the read on, a failure has to be
// undone.
void LibraryManager::AppendLibraryFile(int fileType) {
  library::FunctionLibrary& lib = s_.lib;
  const bool contact = lib.Kind == library::kContact;
  std::string ext;
  plat::FileDialogSpec d;
  if (fileType == library::kStartFile || fileType == library::kContactLibFile) {
    ext = ".CON";
    d.filter = "Contact Library Files (*.CON)|*.CON";
  } else {
    const bool master = fileType == library::kMasterFile;
    ext = master ? s_.MasterExtensions[lib.Kind] : s_.SubsetExtensions[lib.Kind];
    d.filter = std::string(master ? "Master " : "Subset ") + lib.KindName + " Library Files (*" + ext + ")|*" + ext;
  }
  d.title = contact ? "Append Existing Contact Library File" : "Append Existing Residue Library File";
  std::string name = chooseAppendFile(d, ext, "start over");
  if (name.empty()) return;

  int recordLines = 0, tables = 0, highest = 0, status = 0;
  PrescanAppendFile(name, recordLines, tables, highest, status);
  if (status != 0) return;
  // Room is measured by the highest record number and not by the count of lines, since gaps take
  // up rows too. With 10 as the library's highest, a file holding records 1, 2 and 40 needs room
  // up to 50.
  if (lib.HighestRecord + highest > library::kMaxRecords) {
    ui_.msg("Sorry. Appending file " + name + " exceeds maximum record capability of this program (" +
            strForm(library::kMaxRecords) + ").");
    // Shown only when the lines alone would fit, that is when closing the gaps in the file would
    // really help.
    if (lib.HighestRecord + recordLines <= library::kMaxRecords)
      ui_.msg("Note that if you remove the unused rows in " + name +
                  " there will be enough room in this file to fit within the maximum record capability of this "
                  "program. Load file by itself and use 'Close Up Empty Rows' feature.",
              "Append File", Buttons::OK, Icon::Information);
    return;
  }
  if (lib.CumulativeTableCount + tables > library::kMaxTables) {
    ui_.msg("Sorry. Appending file " + name + " (" + strForm(tables) +
            " additional cumulative distribution records) exceeds maximum record capability of this program (" +
            strForm(library::kMaxTables) + ").");
    return;
  }

  // Read into the library; a read that stops midway puts the library back as it was.
  const library::FunctionLibrary before = lib;
  const LibraryReadResult r = ReadLibraryFile(s_, ui_, name, 1);
  returnToStartFolder();
  // The whole library is put back from the copy, counts and tables included, so no part of a
  // broken read remains. LibrarySaved has not been touched yet and stays as it was.
  if (!r.completed) {
    lib = before;
    w_.showLibraryGrid();
    return;
  }
  // A file that brought neither records nor documentation changes nothing, so it must not mark the
  // library as unsaved.
  if (lib.RecordsRead > 0 || lib.FileDocumentation != before.FileDocumentation) s_.LibrarySaved = 0;
  w_.RewriteLibraryGrid(kFullView);
  f_.lblHighestRec = std::to_string(lib.HighestRecord);
  // Held to the last record number, since a library already full to the end has no row after its
  // highest one.
  const int first = std::min(r.firstAppendedRecord, library::kMaxRecords);
  w_.setGridPosition(first, first);
  w_.refresh();
}

// Turns the scan into one message and a status. Only 0 lets the append go on; 1 is the table limit
// and 2 any other refusal. The counts are filled in once the file has been read, so they can be
// set even when the status refuses it.
void LibraryManager::PrescanAppendFile(const std::string& name, int& recordLines, int& tables, int& highest,
                                       int& status) {
  recordLines = tables = highest = 0;
  const std::string& kind = s_.lib.KindName;
  std::string text;
  if (!plat::readTextFile(name, text)) {
    cannotOpen(ui_, name);
    status = 2;
    return;
  }
  const AppendScan scan = scanAppendText(s_.lib.Kind, s_.profile.highestType, std::move(text));
  recordLines = scan.recordLines;
  tables = scan.tables;
  highest = scan.highestRecord;
  if (!scan.keyword) {
    ui_.msg(name + " is not a valid " + kind + " Library file.", "Warning");
    status = 2;
    return;
  }
  const library::FaultInfo& f = scan.fault;
  const std::string title = "Reading " + kind + " File for Append";
  const std::string tail = name + " was not completely loaded.";
  const std::string invalid = kind + " file " + name + " is invalid";
  // Set to refusal in advance, so each branch below can show its message and return. Only the path
  // with no fault, no repeated number and no refused value sets it to 0.
  status = 2;
  switch (f.kind) {
    case library::Fault::None:
      if (!scan.repeated.empty()) {
        ui_.msg(invalid + ": " + library::RepeatedRecordNumbers::reasonFor(scan.repeated) +
                    " Nothing was appended, so that no record is dropped; "
                    "mend the file and append it again.",
                title, Buttons::OK, Icon::Information);
        return;
      }
      if (scan.value) {
        // Appended, the record would pass into every library saved from this one, and every
        // run refuses such a library; the file itself opens as it stands for mending.
        ui_.msg(library::valueFaultText(name, scan.valueLine, scan.valueRecord, scan.value.field, scan.value.fault) +
                    " Nothing was appended, since a run refuses a library holding it; open the file, mend the "
                    "record and append it again.",
                title, Buttons::OK, Icon::Information);
        return;
      }
      status = 0;
      return;
    case library::Fault::TableLimit:
      ui_.msg("Sorry. The maximum number of cumulative distributions that can currently be included in a Library "
              "file is currently set at " + strForm(library::kMaxTables) +
                  ". The number of cumulative distribution functions in this file exceeds this limit. This file "
                  "cannot be loaded. Please notify Halvern Software (via Quarlen Sciences) if this is a problem.",
              "Reading Existing " + kind + " File", Buttons::OK, Icon::Information);
      status = 1;
      return;
    case library::Fault::RecordNumber:
      // Decides between the two wordings: a number read as 0, or an unreadable one on the first
      // record line, is told as a bad first number. An unreadable number on the third line names
      // the last valid number instead.
      if ((f.numeric && f.value == 0) || (!f.numeric && f.recordLines == 1))
        ui_.msg(invalid + ". First record number must be between 1 and " + strForm(library::kMaxRecords) + ". " + tail,
                title, Buttons::OK, Icon::Information);
      else
        ui_.msg(invalid + ". Last valid record number was " + strForm(highest) + library::countPlace(f) + tail, title,
                Buttons::OK, Icon::Information);
      return;
    case library::Fault::Type:
      ui_.msg(invalid + ". Distribution type for record number " + strForm(f.record) + " must be between 0 and " +
                  std::to_string(s_.profile.highestType) + "." + tail,
              title, Buttons::OK, Icon::Information);
      return;
    default:
      ui_.msg(invalid + " at record number " + strForm(f.recordLines) + library::countPlace(f), title, Buttons::OK,
              Icon::Information);
      return;
  }
}

void LibraryManager::AppendCumulativeLibrary() {
  plat::FileDialogSpec d;
  d.filter = "Cumulative Distribution Library Files (*.CDL)|*.CDL";
  const std::string name = chooseAppendFile(d, ".CDL", "return to cumulative distribution library grid");
  if (name.empty()) return;
  int tables = 0, highestIndex = 0, status = 0;
  PrescanCumulativeLibrary(name, tables, highestIndex, status);
  if (status != 0) return;
  library::FunctionLibrary& lib = s_.lib;
  const std::string title = "Appending Cumulative Distribution File";
  // Counts the highest index, not the number of tables, so gaps in the file count against the
  // limit. With 470 tables in the library, a file indexed 1, 2 and 40 gives 510 and is refused at
  // a limit of 500, though it holds three tables; the note below then tells the user to renumber.
  if (lib.CumulativeTableCount + highestIndex > library::kMaxTables) {
    ui_.msg("You will not be able to append this cumulative distribution file because it will exceed the number of "
            "cumulative distribution records that can be included in a single Library File (" +
                strForm(library::kMaxTables) + "). ",
            title, Buttons::OK, Icon::Information);
    if (highestIndex > tables)
      ui_.msg("Note that the highest record value in the appended file (" + strForm(highestIndex) +
                  ") is higher than the number of distributions in the appended file. Try adjusting the indices in "
                  "the appended file so that they are consecutively numbered.",
              title, Buttons::OK, Icon::Information);
    return;
  }
  if (lib.HighestRecord + tables > library::kMaxRecords) {
    ui_.msg("You will not be able to append this cumulative distribution file because it will exceed the total "
            "number of records that can be included in a single Library File (" +
                strForm(library::kMaxRecords) + "). ",
            title, Buttons::OK, Icon::Information);
    return;
  }
  ui_.setBusy(true);
  ReadCumulativeLibrary(name, status);
  ui_.setBusy(false);
}

// On success the status is not written, so the caller must pass it in as 0. On a fault tables
// counts the complete tables only, while highestIndex may already include the failing one.
void LibraryManager::PrescanCumulativeLibrary(const std::string& name, int& tables, int& highestIndex, int& status) {
  using F = CdlScan::Fault;
  tables = highestIndex = 0;
  const CdlScan scan = scanCumulativeFile(name);
  tables = static_cast<int>(scan.tables.size());
  highestIndex = scan.highestIndex;
  if (scan.fault == F::None) return;
  status = 2;
  if (scan.fault == F::CannotOpen) {
    cannotOpen(ui_, name);
    return;
  }
  if (scan.fault == F::NoStart) {
    ui_.msg(name + " is not a valid Cumulative Distribution Library file.", "Warning");
    return;
  }
  const std::string p = "Cumulative Distribution file " + name + " is invalid";
  const std::string p2 = p + " at record number " + strForm(scan.index) + ".";
  const std::string tail = "  Cumulative distribution library was not completely loaded.";
  const std::string title = "Reading Cumulative Distribution File";
  std::string text;
  switch (scan.fault) {
    case F::Unreadable:
      ui_.msg(p2 + tail, "Cumulative Distribution File", Buttons::OK, Icon::Information);
      return;
    case F::IndexZero:
      text = p + ". First record number must be between 1 and " + strForm(library::kMaxTables) + ". " + tail;
      break;
    case F::IndexRange:
      text = p + ". Last valid function record number was " + strForm(scan.lastValidIndex) + "." + tail;
      break;
    case F::PairCount:
      text = p2 + " Number of observations in each cumulative distribution must be between 1 and " +
             strForm(library::kMaxPairs) + "." + tail;
      break;
    case F::FirstPercentile: text = p2 + " The first percentile is not 0." + tail; break;
    case F::LastPercentile: text = p2 + " The last percentile is not 100." + tail; break;
    case F::MiddlePercentile:
      text = p2 + " The " + strForm(scan.pair) + "th percentile is not greater than the previous percentile." + tail;
      break;
    case F::Amount:
      text = p2 + " The " + strForm(scan.pair) + "th amount is less than the previous amount." + tail;
      break;
    case F::AmountBelowZero:
      text = p2 + " The " + strForm(scan.pair) + "th amount is " + library::amountFault(scan.amount).value +
             ", where only amounts of 0 or more can stand." + tail;
      break;
    // None, CannotOpen and NoStart have returned above, so every fault that gets here has its own
    // text.
    default: break;
  }
  ui_.msg(text, title, Buttons::OK, Icon::Information);
}

// Scans the file again instead of taking over the pre-scan's result, so it has to judge the fault
// and the room anew: the file may have changed in between. Unlike AppendLibraryFile it needs no
// copy to fall back on, because nothing is written until every check has passed.
void LibraryManager::ReadCumulativeLibrary(const std::string& name, int& status) {
  library::FunctionLibrary& lib = s_.lib;
  const int offset = lib.HighestRecord;
  const CdlScan scan = scanCumulativeFile(name);
  bool fits = scan.fault == CdlScan::Fault::None &&
              lib.CumulativeTableCount + static_cast<int>(scan.tables.size()) <= library::kMaxTables;
  // Each table lands on the record offset + index, so each target is checked. This is what keeps
  // the writes to Records below within the maximum record number.
  for (const CdlTable& t : scan.tables) fits = fits && offset + t.index <= library::kMaxRecords;
  if (!fits) {
    ui_.msg("Problem reading cumulative distribution file.  Could not load file.",
            "Error reading Cumulative Distribution File", Buttons::OK, Icon::Information);
    w_.showLibraryGrid();
    status = 1;
    return;
  }
  for (const CdlTable& t : scan.tables) {
    // Records keep the gaps of the file while tables are packed. With a highest record of 10 and 4
    // tables, indices 1 and 3 become records 11 and 13, holding tables 5 and 6.
    library::LibraryRecord& rec = lib.Records[offset + t.index];
    rec = library::LibraryRecord{};
    rec.RecordType = 7;
    rec.RecordDescription = t.name;
    const int table = ++lib.CumulativeTableCount;
    // The record points to its table by number, and the second parameter holds the count of pairs.
    // Both must agree with what is put into lib.Tables below.
    rec.RecordParam[1] = static_cast<float>(table);
    rec.RecordParam[2] = static_cast<float>(t.pairs.size());
    library::CumulativeTable& c = lib.Tables[table];
    c = library::CumulativeTable{};
    for (std::size_t j = 0; j < t.pairs.size(); ++j) {
      // The scanned pairs count from 0, the table's arrays from 1.
      c.CumulativePercent[j + 1] = t.pairs[j].first;
      c.CumulativeAmount[j + 1] = t.pairs[j].second;
    }
  }
  // A valid file without tables leaves the library, its saved state and the grid alone.
  if (scan.tables.empty()) return;
  lib.HighestRecord = offset + scan.highestIndex;
  s_.LibrarySaved = 0;
  w_.RewriteLibraryGrid(kFullView);
  f_.lblHighestRec = std::to_string(lib.HighestRecord);
  // The first row after the old end. It needs no upper bound here, since at least one record was
  // placed at offset + 1 or beyond and passed the check.
  w_.setGridPosition(offset + 1, offset + 1);
  w_.refresh();
}

}  // namespace shelver10
