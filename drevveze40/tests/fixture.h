#pragma once
// A tiny suite folder for the editor's tests: support list, crop-group definitions,
// commodity master, food forms and display order with a handful of commodities
// (1, 531, 532, 549, 550, 560), and a loaded program state.
#include <filesystem>
#include <string>

#include "drevveze40/core/state.h"
#include "platform/core/scripted_ui.h"
#include "testing/temp_dir.h"

namespace drevtest {

struct TinyOptions {
  bool writeSetup = true;
  bool masterLastRecordFirst = false;  // the record of the highest index comes first
  float foodFormFactor4 = 1.0f;        // default factor of food-form record 4
  int cropGroupCount = 82;
  bool skipSupportFile2 = false, skipSupportFile4 = false;
};

// Writes the tiny suite into folder.
// A stand-in program of the suite: an executable shell script.
void writeProgram(const std::string& path);

void writeTinySuite(const std::string& folder, const TinyOptions& o = {});

// Makes folder current and runs the start-up; the state is ready for the editor.
void loadTinyState(drevveze40::DrevState& s, const std::string& folder, plat::ScriptedUi& ui);

// Reads a file in binary.
std::string slurp(const std::string& path);
// Folder of the test data files.
std::string testData(const std::string& name);

}  // namespace drevtest
