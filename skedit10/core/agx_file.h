#pragma once
// Reading and writing the open scenario's AGX file, with the editor's messages and
// statuses over the shared AGX walk and writer (common/core/agx).
#include <string>
#include <vector>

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
void ReadAGXScenario(EditorState& st, plat::Ui& ui, const std::string& path, int append, int& status,
                     std::vector<std::string>* unheld = nullptr);

// The same on the file's text (path names the file in the messages; it must not be empty).
void ReadAGXText(EditorState& st, plat::Ui& ui, const std::string& path, std::string text, int append, int& status,
                 std::vector<std::string>* unheld = nullptr);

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
