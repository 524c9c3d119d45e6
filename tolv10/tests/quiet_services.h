#pragma once
// The window steps of the run check for tests that need nothing of them.
#include <string>

#include "tolv10/core/runsetup/run_check.h"

namespace tolv10::testing {

struct QuietServices : RunCheckServices {
  void focus(const std::string&) override {}
  void setText(const std::string&, const std::string&) override {}
  void setCheck(const std::string&, int) override {}
  void hideIndividualRecs() override {}
  void unloadProgress() override {}
  void enableAnalysisForm(bool) override {}
  void showAnalysisForm() override {}
};

}  // namespace tolv10::testing
