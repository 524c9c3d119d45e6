#pragma once
// Message tables of the distribution file readers: each program turns a refusal of the
// grammar (rdf_grammar.h) into its own text, title and icon.  A program whose reader
// words its messages differently supplies its own table function.
#include <optional>
#include <string>

#include "common/core/rdf_grammar.h"
#include "platform/core/ui.h"

namespace rdf {

struct Message {
  std::string text;
  std::string title;
  plat::Icon icon = plat::Icon::Information;
  bool shown = true;  // false: nothing is shown (a confirmed cancel)
};

using MessageTable = Message (*)(const FaultInfo&);

// DrevVEZE40's distribution list editor.
Message drevMessage(const FaultInfo& f);
// DrevVEZE3: the NCHEMICALS / CHEMICAL( messages are titled "Scriber" and the second
// pass's count message asks for the file to be submitted.
Message drev3Message(const FaultInfo& f);

// The message of a refusal that every reader words alike (a rule of this suite's own
// rather than of one program's reader), or nothing: showFault takes it before the
// caller's table.
std::optional<Message> sharedMessage(const FaultInfo& f);

// The acute program's words for the refusals of its run rules that the dietary editors apply
// too (an editor reads a distribution file as the acute run reads it, so that no file it
// tabulates is one the run refuses): TOTALFREQ or TOTALLOD in a cumulative file, a cumulative
// row that is incomplete, not a number or whose total is not the sum of its residues (the
// chemical count in declared), a negative value, a keyword given twice.
// Nothing for any other fault.
std::optional<Message> runRuleMessage(const FaultInfo& f);

// The start of the message of a NegativeValue fault, which the run loaders word alike:
// "File " + the file as the disk spells it + " holds the negative value -.5 at line 7"
// (" (row 3)" after it in a row pass; "LODRES value" for the keyword's value).
std::string negativeValueText(const FaultInfo& f);

// The text of a ValueOutOfRange fault, which every reader words alike (under the title its
// own table gives a value that is no number): "Error in file F at line 7: the value 1E+39
// lies outside the range of values the file can hold ...".
std::string valueOutOfRangeText(const FaultInfo& f);

// The text of a KeywordRepeated fault, which the run loaders word alike: "File F gives TOTALZ
// twice, on line 3 (12) and on line 6 (20). A distribution file gives each keyword once.
// Correct the file and run the analysis again. Can't continue."
std::string repeatedKeywordText(const FaultInfo& f);

// Shows the message of a fault (nothing for Fault::None or an unshown message).
void showFault(plat::Ui& ui, MessageTable table, const FaultInfo& f);

// The progress text of the dietary editors: "Reading <path>" CR LF "First pass" (or
// "Second pass"), and at a data line CR LF "At line" and the line number (" 120").
std::string drevProgressText(const std::string& path, int pass, long long line = -1);

}  // namespace rdf
