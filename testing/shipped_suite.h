#pragma once
// The shipped data of a suite folder as tools/assemble-suite.sh writes them: the generated
// suite with the aggregate program's files and the residential scenario set, in a
// temporary folder.  Tests that open every shipped file through a program's readers use
// it; they link sampledata_scenarios (the scenario set is written through the aggregate
// program's AGM save).
//
// API:
//   plat::testing::ShippedSuite suite;
//   ASSERT_TRUE(suite.ok) << suite.error;
//   for (const std::string& path : suite.files({"SCN", "SRS"})) ...   // absolute, sorted
//   suite.summary (the generator's), suite.set (the scenario set's)
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/scripted_ui.h"
#include "platform/core/text.h"
#include "testing/temp_dir.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/scenario_set.h"

namespace plat::testing {

struct ShippedSuite {
  TempFolder dir;
  sampledata::Summary summary;
  sampledata::ScenarioSetSummary set;
  std::string error;
  bool ok = false;

  explicit ShippedSuite(int participants = 10) : dir("shipped") {
    sampledata::Options o;
    o.participants = participants;
    o.aggregate = true;
    o.scenarios = true;
    ok = sampledata::generate(o, dir.path(), &error, &summary) &&
         sampledata::writeScenarioSet(o, summary.folder, &error, &set);
  }
  const std::string& path() const { return dir.path(); }

  // The shipped files with one of the extensions (without the point, any letter case),
  // anywhere below the folder: absolute paths in sorted order.
  std::vector<std::string> files(std::initializer_list<std::string_view> extensions) const {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir.path(), ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      const std::string path = it->path().string();
      const std::string extension = plat::upper(plat::extensionOf(path));
      for (std::string_view e : extensions)
        if (extension == "." + plat::upper(e)) out.push_back(path);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

// "title: text" of the first message box a scripted Ui showed, "" when none: what a test
// that expects a shipped file to open without a message prints when one came.
inline std::string firstMessage(const plat::ScriptedUi& ui) {
  return ui.messages().empty() ? "" : ui.messages().front().title + ": " + ui.messages().front().text;
}

}  // namespace plat::testing
