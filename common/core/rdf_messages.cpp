/*
 * Turns a fault reported by the scanner passes into the text, title and icon the user sees.
 * showFault is the way in: it asks sharedMessage first, then the message table its caller hands
 * over, and puts the result on the Ui. The dietary editors' table in turn asks runRuleMessage
 * before its own switch, so the rules of a run are worded in one place. The other functions build
 * sentences or progress text to be embedded or shown by whoever calls them. Nothing here keeps
 * state between calls.
 */
#include "common/core/rdf_messages.h"

#include "platform/core/numforms.h"
#include "platform/core/paths.h"

namespace rdf {

namespace {

// Gives the editors' message for one fault. olderBuild changes two things: the title of the
// NCHEMICALS and CHEMICAL keyword faults, and the text of ValueCountMismatch. The default case
// makes sure that a message comes back for every Fault value, which showFault relies on because it
// uses the table's result unchecked.
Message drevTable(const FaultInfo& f, bool olderBuild) {
  using plat::Icon;
  // The acute run's rules, which the editors read a file by.
  if (std::optional<Message> m = runRuleMessage(f)) return *m;
  const std::string& p = f.path;
  const std::string n = plat::strForm(static_cast<long long>(f.line));
  const std::string keywordTitle = olderBuild ? "Scriber" : "Reading Residue File";
  switch (f.fault) {
    // The false marks the message as not to be shown, so showFault opens no box when the user has
    // cancelled.
    case Fault::None:
    case Fault::Cancelled:
      return {"", "", Icon::None, false};
    // missingList brings its own spacing, two blanks after each name, so the sentence goes on
    // directly behind it. The path is not used, as several files may be missing at once.
    case Fault::FilesMissing:
      return {"Error: Can't find the following RDF file(s): " + f.missingList + " Can't continue.", "DREV Acute Module"};
    case Fault::CannotOpen:
      return {"Error: Can't open RDF file " + p + ". Can't continue.", "Problem reading RDF file"};
    case Fault::WordProcessingCodes:
      return {"The RDF file " + p +
                  " appears to have word-processing codes in it (codes that cannot be entered from the keyboard). "
                  "This RDF file cannot be used. It needs to be saved as a text file using only characters from "
                  "the keyboard.",
              "Problem reading RDF file"};
    case Fault::ValuesInFirstFourLines:
      return {"It appears that there are residue values located in the first four lines of RDF file " + p +
                  ". The first four lines are reserved for comments and keywords. You should review this rdf file "
                  "and remove anything that looks like residue values from the first four lines (e.g., a single "
                  "numeric value or two numeric values separated by a comma).",
              "Compute RDF distribution"};
    case Fault::NChemicalsWithLodOrFreq:
      return {"Error in file " + p +
                  ": keyword NCHEMICALS can't be used in same RDF file with keywords TOTALLOD or TOTALFREQ. Can't "
                  "continue.",
              keywordTitle};
    case Fault::NChemicalsWithoutEquals:
      return {"Error in file " + p + ": keyword NCHEMICALS shown without '= x'  . Can't continue.", keywordTitle};
    // Quotes the count as the file has it, so "NCHEMICALS = 41" is reported with 41 and an entry
    // that is no number can be quoted too.
    case Fault::NChemicalsCount:
      return {"Error in file " + p + ": keyword NCHEMICALS shown with number as " + f.valueText +
                  "; Number of chemicals must be between 1 and 40. Can't continue.",
              keywordTitle};
    case Fault::ChemicalWithoutNChemicals:
      return {"Error in file " + p + ": keyword CHEMICAL(X) used without keyword NCHEMICALS. Can't continue.",
              keywordTitle};
    // upperLine is the trimmed, upper-cased line: "chemical(x) = a.rdf" is quoted as "CHEMICAL(X)
    // = A.RDF", which may differ in case from what the user finds in the file.
    case Fault::ChemicalIndexFormat:
      return {"Error in file " + p + " keyword shown as " + f.upperLine +
                  " does not have proper index numbering (should be 'CHEMICAL(i) = FILENAME.RDF'). Can't continue.",
              keywordTitle};
    case Fault::ChemicalIndexSequence:
      return {"Error in file " + p + " keyword shown as " + f.upperLine +
                  " index numbering is out of sequence. Can't continue.",
              keywordTitle};
    case Fault::KeywordValueTooLarge:
      return {"Error in RDF file " + p + ": the value of keyword line " + f.upperLine +
                  " is too large. Can't continue.",
              "RDF file error"};
    case Fault::LodResZero:
      return {"Error in RDF file " + p + ": LODRES set to 0.", "Can't continue."};
    case Fault::BlankNotSetOff:
      return {"In RDF file " + p + " there are comments or some other characters which are not set off with a (') "
                                   "or (DOC).",
              "RDF file error"};
    case Fault::ValueNotNumeric:
      return {"Error in file " + p + " at line " + n +
                  ". There is a non-numeric character where a residue value is expected.",
              "RDF file error"};
    case Fault::PairNotNumeric:
      return {"Error in file " + p + " at line " + n +
                  ". There is a non-numeric character where a frequency-residue pair is expected. Can't Continue.",
              "RDF file error"};
    case Fault::FrequencyZero:
      return {"Error in RDF file " + p + " at line " + n + ": At least one residue frequency value set to 0.",
              "Can't continue"};
    case Fault::FrequencyNegative:
      return {"Error in RDF file " + p + " at line " + n + ": At least one residue frequency value is negative.",
              "Can't continue"};
    // For this fault declared carries the limit, maxValues, and not a number that the file
    // declares.
    case Fault::TooManyValues:
      return {"Error in RDF file " + p + " at line " + n +
                  ": with the frequencies counted, this file holds more residue values than can be read (at most " +
                  plat::plainForm(static_cast<long long>(f.declared)) + ").",
              "RDF file error"};
    case Fault::CumulativeNoComponents:
      return {"Error in file " + p + " at line" + n +
                  ". This file is designated as containing cumulative residue data but can't find chemical-specific "
                  "residues on this line .",
              "Can't continue"};
    // A fault of the whole file, so no line is named. With TOTALNZ = 50 and 48 single values
    // found, count is 48 and declared is 50.
    case Fault::TotalNZMismatch:
      return {"Error in RDF file " + p + ": the number of residues without frequencies (" +
                  plat::plainForm(static_cast<long long>(f.count)) + ") does not equal declared value (TOTALNZ =" +
                  plat::strForm(static_cast<long long>(f.declared)) + ")",
              "RDF file error"};
    case Fault::TotalFreqMismatch:
      return {"Error in " + p + ": the number of frequency-residue pairs (" +
                  plat::plainForm(static_cast<long long>(f.count)) + ") does not equal declared value (TOTALFREQ =" +
                  plat::strForm(static_cast<long long>(f.declared)) + ")",
              "RDF file error"};
    case Fault::ValueCountMismatch:
      return {olderBuild ? "Error reading RDF file " + p + ". Please contact Kestrow\\Quarlen and submit this RDF file."
                         : "Error reading RDF file " + p + ".",
              "RDF file error", Icon::Critical};
    // ValueOutOfRange also lands here when showFault first asks the table; that text is then
    // replaced.
    default:
      // Refusals of other programs' rules; the dietary editors' options never raise them.
      return {"Error in RDF file " + p + " at line " + n + ". Can't continue.", "RDF file error"};
  }
}

}  // namespace

// showFault calls a table with the fault alone, so these two wrappers fix the build flag for it.
Message drevMessage(const FaultInfo& f) { return drevTable(f, false); }
Message drev3Message(const FaultInfo& f) { return drevTable(f, true); }

// Words the faults that come from the rules of a run. An empty result means the fault is not one
// of them and the calling table must word it itself; a new case added here takes precedence over
// one for the same fault in drevTable.
std::optional<Message> runRuleMessage(const FaultInfo& f) {
  const std::string& p = f.path;
  const auto n = [](int64_t v) { return plat::strForm(static_cast<long long>(v)); };
  switch (f.fault) {
    // This case and the next are for TOTALFREQ or TOTALLOD coming after NCHEMICALS. The opposite
    // order is NChemicalsWithLodOrFreq, which the caller's table words.
    case Fault::FreqInCumulative:
      return Message{"In RDF file " + p + ", you can't use keyword TOTALFREQ with cumulative rdf files.",
                     "RDF file error"};
    case Fault::LodInCumulative:
      return Message{"RDF file " + p + " .  You cannot use keywords TOTALLOD and NChemicals in the same rdf file.",
                     "RDF file error"};
    // In the row faults declared is the file's chemical count, so in a file of 3 chemicals each
    // row needs a total and 3 residues.
    case Fault::RowIncomplete:
      return Message{"In rdf file " + p + " in row " + n(f.row) +
                         " the total residue value in column 1 is not followed by the" + n(f.declared) +
                         " residue values of that row.",
                     "RDF file error"};
    case Fault::RowNotNumeric:
      return Message{"In rdf file " + p + " in row " + n(f.row) +
                         " there is a non-numeric character where a residue value is expected.",
                     "RDF file error"};
    case Fault::RowSumOutside:
      return Message{"In rdf file " + p + " in row " + n(f.row) +
                         " the total residue value in column 1 does not equal the sum of the " + n(f.declared) +
                         " residue values that follow in that row.",
                     "RDF file error"};
    // negativeValueText ends without a full stop so that this clause can follow it, whereas
    // repeatedKeywordText below returns its whole message.
    case Fault::NegativeValue:
      return Message{negativeValueText(f) +
                         ", where only residues of 0 or more can stand. Correct the RDF file and run the analysis "
                         "again. Can't continue.",
                     "RDF file error"};
    case Fault::KeywordRepeated: return Message{repeatedKeywordText(f), "RDF file error"};
    default: return std::nullopt;
  }
}

// Words the one fault that reads alike in every program, whatever table is in use. Here count and
// declared hold the two chemical numbers, not amounts: if CHEMICAL(2) is "Alpha one" and
// CHEMICAL(5) is "ALPHA two", both names end at the blank and clash.
std::optional<Message> sharedMessage(const FaultInfo& f) {
  if (f.fault == Fault::ChemicalNameRepeated)
    return Message{"In RDF file " + f.path + " .  CHEMICAL(" + plat::bareForm(static_cast<long long>(f.count)) +
                       ") and CHEMICAL(" + plat::bareForm(static_cast<long long>(f.declared)) +
                       ") both name the chemical " + f.valueText +
                       ". A chemical name ends at its first blank, so the names of the chemicals of a file must "
                       "differ before their first blank. Can't continue.",
                   "RDF file error"};
  return std::nullopt;
}

std::string negativeValueText(const FaultInfo& f) {
  std::string text = "File " + plat::resolveExisting(f.path).value_or(f.path) + " holds the negative " +
                     (f.valueText.empty() ? "value " : f.valueText + " value ") + plat::bareForm(f.value) +
                     " at line" + plat::strForm(static_cast<long long>(f.line));
  // Rows count from 1 and are set by rowPass, so 0 means the fault came from another pass and the
  // row is left out.
  if (f.row > 0) text += " (row" + plat::strForm(static_cast<long long>(f.row)) + ")";
  return text;
}

std::string valueOutOfRangeText(const FaultInfo& f) {
  std::string at = "line" + plat::strForm(static_cast<long long>(f.line));
  if (f.row > 0) at += " (row" + plat::strForm(static_cast<long long>(f.row)) + ")";
  return "Error in file " + f.path + " at " + at + ": the value " + f.valueText +
         " lies outside the range of values the file can hold (" + plat::singleRangeBounds() + "). Can't continue.";
}

std::string repeatedKeywordText(const FaultInfo& f) {
  const auto value = [](const std::string& v) { return v.empty() ? std::string(" (no value)") : " (" + v + ")"; };
  return "File " + plat::resolveExisting(f.path).value_or(f.path) + " gives " + f.keyword + " twice, on line " +
         std::to_string(f.firstLine) + value(f.firstValue) + " and on line " + std::to_string(f.line) +
         value(f.secondValue) +
         ". A distribution file gives each keyword once. Correct the file and run the analysis again. Can't continue.";
}

// Shows at most one box for a fault and does nothing for Fault::None, so a caller may pass the
// result of a pass straight on.
void showFault(plat::Ui& ui, MessageTable table, const FaultInfo& f) {
  if (!f) return;
  std::optional<Message> shared = sharedMessage(f);
  // The shared wording wins over the table, which is not asked at all when there is one.
  Message m = shared ? *shared : table(f);
  // Every reader words a value out of range alike, under the title and icon it gives a value
  // that is no number.
  if (f.fault == Fault::ValueOutOfRange) {
    // Works on a copy with the fault swapped for its non-numeric counterpart, by row if rowPass
    // found it and by line if not. Only title, icon and the shown flag are kept from that answer;
    // the text is built from the original f.
    FaultInfo like = f;
    like.fault = f.row > 0 ? Fault::RowNotNumeric : Fault::ValueNotNumeric;
    m = table(like);
    m.text = valueOutOfRangeText(f);
  }
  if (m.shown) ui.msg(m.text, m.title, plat::Buttons::OK, m.icon);
}

std::string drevProgressText(const std::string& path, int pass, long long line) {
  std::string s = "Reading " + path + "\r\n" + (pass == 1 ? "First pass" : "Second pass");
  if (line >= 0) s += "\r\nAt line" + plat::strForm(line);
  return s;
}

}  // namespace rdf
