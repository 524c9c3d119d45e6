// Fuzz entry point: the editor's AGX reader, Open (first byte even) or Append (odd) into a
// scenario with Inhalation and populations 1 and 6, on files of every version; both also
// name the values the windows cannot hold as written (Open walks the file once more for its
// professional-application probability).  Converted
// libraries go to a folder that does not exist, so nothing is written.
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/agx/writer.h"
#include "platform/core/scripted_ui.h"
#include "skedit10/core/agx_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  plat::ScriptedUi ui;
  skedit10::EditorState st;
  skedit10::ResetScenarioArrays(st);
  st.Session.WorkingFolder = "/nonexistent-skedit10-fuzz/";
  const int append = data[0] & 1;
  if (append) {
    st.Scenario.RouteIncluded[1] = 1;
    st.Scenario.PopulationIncluded[1] = st.Scenario.PopulationIncluded[6] = 1;
    st.Scenario.SelfApplicationProbability = 0.5f;
  }
  int status = 0;
  std::vector<std::string> unheld;
  skedit10::ReadAGXText(st, ui, "fuzz.agx", std::string(reinterpret_cast<const char*>(data + 1), size - 1), append,
                        status, &unheld);
  // Whatever was read writes (or is refused) within the model's tables.
  (void)agx::scenarioText(st.Scenario, agx::WriteSettings{"10.00", "/work/", "01-02-2003/04:05:06"});
  return 0;
}
