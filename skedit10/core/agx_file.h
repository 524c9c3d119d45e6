#pragma once
// Reading and writing the open scenario's AGX file, with the editor's messages and
// statuses over the shared AGX walk and writer (common/core/agx).
#include <string>
#include <vector>

#include "common/core/agx/run_rules.h"
#include "platform/core/ui.h"
#include "skedit10/core/state.h"

namespace skedit10 {

// Reads the AGX file at path.  append 0 (Open): into the scenario, which the caller has
// reset.  append 1 (Append): adds the single route of an older file to the open scenario.
// status (the caller sets 0): left 0 when read; 1 when the file cannot be used, 3 when an
// Append is refused; in both cases after the reader's own message.
//
// Open: what was stored before a failure stays in the scenario (the caller leaves the
// editor without an open file).  Append reads into a scratch scenario and changes the open
// scenario only on success: its documentation lines from line 1 on (as many as the file
// has), the version read, the appended route's flag, contact flag and block, the
// hand-to-mouth entries when the route is Dermal, and the current route.
//
// unheld (when given): after a successful read, the values of the file that the editor's
// windows cannot hold as written, one line each (unheld_values.h); empty when none.  Append
// names those of the route it added.
//
// After a successful Open, what an analysis refuses of the file as read (RunRefusalOf) is named
// in one message: the file opens as it stands, for the user to correct on the editor's
// screens (a save refuses it until then).
void ReadAGXScenario(EditorState& st, plat::Ui& ui, const std::string& path, int append, int& status,
                     std::vector<std::string>* unheld = nullptr);

// The same on the file's text (path names the file in the messages; it must not be empty).
void ReadAGXText(EditorState& st, plat::Ui& ui, const std::string& path, std::string text, int append, int& status,
                 std::vector<std::string>* unheld = nullptr);

// What an analysis (Tolvane) refuses in a scenario as a run reads it (the slot numbers each
// schedule set named with it): a value no sound file holds, a breach of a rule a run holds, a
// route library without a file name, a record number below 0, a residue scenario by days
// without a day column; "" when none.  The save holds the file it writes to it; Open names
// what the file as read holds of it.
std::string RunRefusalOf(const agx::RunReading& read, const EditorSession& session);
// Open, once route r's libraries are loaded (nullptr for one not loaded): the first record
// number of the route that its library of that kind does not hold (beyond its highest record,
// or a record deleted from it), which an analysis refuses (RunRefusalOf's words); "" when none.
std::string RecordBeyondRouteLibraries(const agx::AgxScenario& sc, int route, const LoadedRouteLibrary* contact,
                                       const LoadedRouteLibrary* residue, const EditorSession& session);
// Open's message for such a refusal of the file at path.  A record its library does not hold
// is mended in the scenario or in the library, and a save does not judge it (inLibrary).
std::string RunRefusalAtOpenMessage(const std::string& path, const std::string& refusal, const std::string& lineBreak,
                                    bool inLibrary = false);
inline constexpr const char* kRunRefusalAtOpenTitle = "Opening AGX file";

// Writes the scenario to path through a temporary file renamed over it, with the version
// line of the session's version text, library paths in the working folder (which gets its
// trailing separator here, and keeps it) as bare names.  error (the caller sets 0):
//  1  the file could not be written (the old file is untouched; the caller shows
//     plat::saveFailedText for it);
//  2  the scenario holds something the file cannot carry (a residue scenario type other
//     than 3 or 4, a line break in a text, ...): refused before anything was written, after
//     the writer's own message naming it; the caller shows nothing more.
// On success the session's FileDateText takes the file's date and time.
void WriteAGXScenario(EditorState& st, plat::Ui& ui, const std::string& path, int& error);

}  // namespace skedit10
