#pragma once
// Values of an opened scenario that the editor's windows cannot hold as the file writes
// them.  The reader takes every number as written; the header, the schedule editors, the
// route screen and the hand-to-mouth window show what they can hold and store that, so a
// save would write another value or none.  Open names each such value in one message
// before the windows show the file: where it stands, what the file holds and what the
// editor makes of it.
//
// Numbers are compared as a save writes them: a Single carries 7 significant digits in the
// file, whatever the windows do, so a difference below that is no change of a window's.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/core/agx/scenario.h"
#include "skedit10/core/state.h"

namespace skedit10 {

// What the reader saw of a file beside the scenario it filled.
struct ReadLayout {
  int DocLinesRead = 0;                         // documentation lines before START
  std::array<std::vector<int>, 3> NamedSlots{};  // [agx::kSA], [agx::kPA]: slots as listed
  // The professional-application probability the file gives (the scenario holds 1 minus the
  // self-application one in its place); none when the file was not read that far.
  std::optional<float> ProfessionalProbability;
};

// One line per value, in file order ("Self-application schedules: model 3 is neither ...").
// Empty for a file whose values the windows hold as written.
std::vector<std::string> FindUnheldValues(const agx::AgxScenario& sc, const EditorSession& session,
                                          const ReadLayout& layout);
// Append: the same for the route an older file added to the open scenario sc (the route
// screen judges it by the open scenario's header and schedules, which Append keeps).
std::vector<std::string> FindUnheldRouteValues(const agx::AgxScenario& sc, const EditorSession& session, int route);

// Open's message for those lines (Append's when appended), with its title.
std::string UnheldValuesMessage(const std::string& path, const std::vector<std::string>& lines,
                                const std::string& lineBreak, bool appended = false);
inline constexpr const char* kUnheldValuesTitle = "Opening AGX file";
inline constexpr const char* kUnheldAppendedValuesTitle = "Appending AGX file";

}  // namespace skedit10
