// Fuzz entry point of the AGX walk: a whole current-layout reading of arbitrary bytes,
// then the writer on whatever was read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/agx/walk.h"
#include "common/core/agx/writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  agx::Walk w;
  w.openText(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> docs;
  float version = 0;
  agx::AgxScenario sc;
  if (w.readDocumentation(docs) && w.readVersion(version) && agx::readCurrentLayout(w, sc)) {
    // What was read writes (or is refused) without touching memory outside the model.
    agx::WriteSettings settings{"10.00", "/work/", "01-02-2003/04:05:06"};
    (void)agx::scenarioText(sc, settings);
  }
  (void)w.fault().describe();
  return 0;
}
