/*
 * Puts the documenter's faults and progress into words. scriberMessage turns a fault record from
 * the scanner or from the opening file check into a box text, title and icon, and showFault
 * receives it as a function. The other two functions build the progress label and the shared
 * wording for a file without values. Nothing here keeps state or shows a box itself. The fields of
 * the record change their meaning with the fault, so a text and the place that fills the record
 * must be changed together.
 */
#include "scriber10/core/messages.h"

#include "platform/core/numforms.h"

namespace scriber10 {

using plat::Icon;
using rdf::Fault;

// Builds the common openings first, then picks the text by fault. Fields that a fault does not use
// are simply not read, so the caller fills in just what its case shows, as the check for missing
// files does with missingList.
rdf::Message scriberMessage(const rdf::FaultInfo& f) {
  const std::string& p = f.path;
  // " at line " + n shows two blanks before the digits, " at line" + n one.
  const std::string n = plat::strForm(static_cast<long long>(f.line));
  const std::string inFile = "Error in file " + p;
  const std::string atLine = inFile + " at line" + n + ". ";
  const std::string cumulative = "Error reading cumulative RDF file " + p + " at line " + n + " (from top of file). ";
  switch (f.fault) {
    case Fault::None:
    case Fault::Cancelled:
      // No fault and a cancelled run have nothing to tell: they return empty texts and are the
      // only cases that set the fourth member, to false.
      return {"", "", Icon::None, false};
    // The run puts two blanks after each missing name, so the list needs no separator here and the
    // last name is followed by three blanks.
    case Fault::FilesMissing:
      return {"Error: Can't find the following RDF file(s): " + f.missingList + " Can't continue.",
              "DREV Acute Module", Icon::Critical};
    case Fault::WordProcessingCodes:
      return {"The RDF file " + p +
                  " appears to have word-processing codes in it (codes that cannot be entered from the keyboard). "
                  "This RDF file cannot be used. It needs to be saved as a text file using only characters from "
                  "the keyboard.",
              "Problem reading RDF file", Icon::Critical};
    case Fault::LodInCumulative:
      return {inFile + ": keyword NCHEMICALS can't be used in same RDF file with keywords TOTALLOD. Can't continue.",
              "Scriber", Icon::Critical};
    case Fault::FreqInCumulative:
      return {inFile + ": keyword NCHEMICALS can't be used in same RDF file with keyword TOTALFREQ. Can't continue.",
              "Scriber", Icon::Critical};
    case Fault::NChemicalsWithLodOrFreq:
      return {inFile +
                  ": keyword NCHEMICALS can't be used in same RDF file with keywords TOTALLOD or TOTALFREQ. Can't "
                  "continue.",
              "Scriber", Icon::Critical};
    case Fault::NChemicalsWithoutEquals:
      return {inFile + ": keyword NCHEMICALS shown without '= x'  . Can't continue.", "Scriber", Icon::Critical};
    case Fault::NChemicalsCount:
      // The value is shown as the text held in the record, not as a formatted number. The bounds 1
      // and 40 are fixed words in this message, so a change of the limit in the scanner would not
      // reach them.
      return {inFile + ": keyword NCHEMICALS shown with number as " + f.valueText +
                  "; Number of chemicals must be between 1 and 40. Can't continue.",
              "Scriber", Icon::Critical};
    case Fault::ChemicalWithoutNChemicals:
      return {inFile + ": keyword CHEMICAL(X) used without keyword NCHEMICALS. Can't continue.", "Scriber",
              Icon::Critical};
    case Fault::ChemicalIndexFormat:
      return {inFile + " keyword shown as " + f.upperLine +
                  " does not have proper index numbering (should be 'CHEMICAL(i) = FILENAME.RDF'). Can't continue.",
              "Scriber", Icon::Critical};
    case Fault::ChemicalIndexSequence:
      return {inFile + " keyword shown as " + f.upperLine + " index numbering is out of sequence. Can't continue.",
              "Scriber", Icon::Critical};
    case Fault::LodResZero:
      return {inFile + ": LODRES set to 0. Can't continue.", "Scriber", Icon::Critical};
    case Fault::BlankNotSetOff:
      return {"In RDF file " + p + " at line " + n +
                  " there are comments or some other characters which are not set off with a (') or (DOC).",
              "RDF file error", Icon::Critical};
    case Fault::PercentSign:
      return {atLine +
                  "The residue (or contact or exposure) value has a '%' sign attached. This is not permitted. Can't "
                  "continue.",
              "Scriber file error", Icon::Critical};
    case Fault::CumulativeNoComponents:
      return {atLine +
                  "This file is designated as containing cumulative residue data but can't find chemical-specific "
                  "residues on this line .",
              "Can't continue", Icon::Critical};
    // Zero and negative frequencies are separate faults, so zero is named as such and is not
    // covered by the "below 1" text.
    case Fault::FrequencyZero:
      return {atLine + "The residue (or contact or exposure) frequency value is set to 0.", "Can't continue",
              Icon::Critical};
    case Fault::FrequencyNegative:
      return {atLine + "The residue (or contact or exposure) frequency value is below 1.", "Can't continue",
              Icon::Critical};
    // Here declared carries the limit that was exceeded, not a total declared in the file.
    case Fault::FrequencyTooLarge:
      return {atLine + "The residue (or contact or exposure) frequency value is above " +
                  plat::bareForm(static_cast<long long>(f.declared)) + ".",
              "Can't continue", Icon::Critical};
    case Fault::PairNotNumeric:
      return {atLine + "There is a non-numeric character string where a frequency-residue pair is expected. Can't "
                       "continue.",
              "Scriber file error", Icon::Critical};
    case Fault::ValueNotNumeric:
      return {atLine + "There is a non-numeric character string where a residue value is expected. Can't continue.",
              "Scriber file error", Icon::Critical};
    // Here count is what was found and declared is what the header states: 12 found against 15
    // declared shows "(12)" and "(TOTALNZ = 15)". bareForm follows an opening bracket, where the
    // blank of strForm would be out of place.
    case Fault::TotalNZMismatch:
      return {inFile + ": The number of residues without frequencies (" +
                  plat::bareForm(static_cast<long long>(f.count)) + ") does not equal declared value (TOTALNZ =" +
                  plat::strForm(static_cast<long long>(f.declared)) + ")",
              "Can't continue", Icon::Critical};
    case Fault::TotalFreqMismatch:
      return {inFile + ": The number of frequency-residue pairs (" + plat::bareForm(static_cast<long long>(f.count)) +
                  ") does not equal declared value (TOTALFREQ =" + plat::strForm(static_cast<long long>(f.declared)) +
                  ")",
              "Can't continue", Icon::Critical};
    // The Information icon does not make this a mere notice: the documenter stops on any fault
    // that a pass returns.
    case Fault::ZeroWithTotalZ:
      return {"If you declare TOTALZ in header of file, you cannot place zero values in the list of residues. " + p +
                  " is an invalid file. Please edit.",
              "Scriber program", Icon::Information};
    // This and the next two faults concern the rows of cumulative files. They share the opening
    // that counts lines from the top of the file, header included, and use the Exclamation icon.
    case Fault::RowIncomplete:
      return {cumulative + "File end is reached while still trying to read cumulative residue data. Can't continue.",
              "Cumulative RDF file error", Icon::Exclamation};
    case Fault::RowNotNumeric:
      return {cumulative + "A residue on this line is not a number. Can't continue.", "Cumulative RDF file error",
              Icon::Exclamation};
    // The tolerance is a fixed part of the text and the comparison is not made here, so a change
    // to the scanner's tolerance must be repeated in this message.
    case Fault::RowSumOutside:
      return {cumulative + "Sum of component residues on this line (" + plat::strForm(f.rowSum) +
                  ") do not add up to the cumulative residue in the first column (" + plat::strForm(f.rowTotal) +
                  "). (Tolerance = 0.01%.) Can't continue.",
              "Cumulative RDF file error", Icon::Exclamation};
    // As with a frequency that is too large, declared holds the allowed maximum. Frequencies count
    // in full, so a short file can raise this fault: two pairs of frequency 30000 already make
    // 60000 values.
    case Fault::TooManyValues:
      return {inFile + " holds more values (frequencies counted) than can be held in memory, at most " +
                  plat::bareForm(static_cast<long long>(f.declared)) + ". Can't continue.",
              "Scriber", Icon::Critical};
    case Fault::KeywordValueTooLarge:
      return {inFile + ": the value of keyword line " + f.upperLine + " is too large. Can't continue.", "Scriber",
              Icon::Critical};
    case Fault::CannotOpen:
      return {"Error: Can't open file " + p + ". Can't continue.", "Scriber", Icon::Critical};
    // Catches any fault without a case of its own. A fault added to the grammar therefore still
    // gets a message with file and line, but a general one until a case is written for it.
    default:
      return {"Error reading file " + p + " at line " + n + ". Can't continue.", "Scriber", Icon::Critical};
  }
}

std::string progressText(const std::string& path, int pass, long long line) {
  return path + "\n\r" + (pass == 1 ? " First pass @ line" : " Second pass @ line") + plat::strForm(line);
}

std::string noValuesText(const std::string& path) {
  // Ends without punctuation because the callers add their own ending after a semicolon: one says
  // that it is not a file to document, the other that no distribution can be computed.
  return "Distribution file " + path + " holds no residue values and declares no zero or LOD values";
}

}  // namespace scriber10
