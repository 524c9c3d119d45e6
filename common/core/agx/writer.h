#pragma once
// The AGX writer: the one writer of treatment scenario files in the suite (the scenario
// editor saves through it; the sample data and the benchmarks' scenario sets are written
// with it).  Its bytes are the layout every reader relies on (see walk.h).
//
// Item forms: numbers in the print form, each with its own blanks (" 12 ", " .5 "), adjacent
// or at the print zones of columns 1, 15, 29 (the route and contact flag lines); texts bare
// on lines of their own, library paths quoted; CR LF after every line.
//
// What the writer decides:
//  - only non-empty documentation lines are written;
//  - set 1 (and its day line) is written when the self-application probability is not 0,
//    set 2 (and its day line) when 1 minus it, in single precision, is not 0;
//  - a schedule slot is written when its frequency is not 0, and the schedule count line
//    holds the number of slots written (not the stored count), so readers read exactly them;
//  - follow-on intervals under model 2 when the frequency is above 1;
//  - a route block for each route whose flag is not 0; the ORAL part in the dermal block;
//  - library paths whose folder is the working folder (letter case ignored) as bare names.
#include <string>
#include <string_view>

#include "common/core/agx/scenario.h"

namespace agx {

struct WriteSettings {
  std::string versionText;    // written after "Version " ("10.00")
  std::string workingFolder;  // ends with a separator (callers append one when missing)
  std::string stamp;          // "mm-dd-yyyy/hh:mm:ss"
};

// "mm-dd-yyyy/hh:mm:ss" from the platform clock.
std::string stampNow();

// Something in the scenario that the layout cannot carry: the file would not read back.
struct Unwritable {
  enum class Kind {
    None,
    ScenarioType,   // a residue scenario whose type is neither 3 nor 4 (route, scenario)
    LineBreak,      // a text written as a line of its own holds CR or LF (field)
    Quote,          // a library path holds a double quote (field, route)
    StartLine,      // a documentation line reads START, which would end the documentation
    Limit,          // a value beyond the limits the readers check (field, route, scenario):
                    // a frequency outside 0..52, a count beyond its table, a self-application
                    // probability above 1
  };
  Kind kind = Kind::None;
  int route = 0;
  int scenario = 0;
  int scenarioType = 0;
  std::string field;  // "documentation line 3", "treatment name", "SA schedule 2 name",
                      // "contact library", "residue library", "chemical name", "comment",
                      // "day entries", ...
};
// The first thing that keeps the scenario from being written; kind None when there is none.
Unwritable findUnwritable(const AgxScenario& sc);

// The bytes of the file; empty when findUnwritable finds something.
std::string scenarioText(const AgxScenario& sc, const WriteSettings& settings);

// A library path as the route block writes it: the part after the folder when the folder
// part (up to the last "\", "/" or ":") equals workingFolder ignoring letter case, else
// the path unchanged (a bare name stays bare).
std::string shortenLibraryPath(std::string_view path, std::string_view workingFolder);

}  // namespace agx
