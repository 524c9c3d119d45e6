/*
 * Helpers for tests of whole runs: a temporary folder filled with generated sample data, and text
 * functions that make what runs write comparable across folders and dates.
 */
#include "tolv10/tests/fixture.h"

#include <gtest/gtest.h>

namespace tolv10::testing {

// The base class is constructed first, so path() can be handed to the generator; its result is
// kept in ok_, not asserted here.
GeneratedSuite::GeneratedSuite(int participants, int intakeSets) : TempFolder("tolv10") {
  sampledata::Options o;
  o.participants = participants;
  o.aggregate = true;
  o.aggregateIntakeSets = intakeSets;
  ok_ = sampledata::generate(o, path(), &error_, &summary_);
}

// Changes the first occurrence only; a missing one fails the test but still returns the text
// unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string Portable(std::string text, const std::string& folder) {
  for (std::size_t at; (at = text.find(folder)) != std::string::npos;) text.replace(at, folder.size(), "<suite>/");
  const std::string saved = "  Last saved: ";
  // Exactly 19 characters after each label give way to the mark, so text behind the date stays
  // compared.
  for (std::size_t at = text.find(saved); at != std::string::npos; at = text.find(saved, at + saved.size()))
    text.replace(at + saved.size(), 19, "<date>");
  return text;
}

std::vector<std::string> messageTexts(const plat::ScriptedUi& ui) {
  std::vector<std::string> out;
  for (const plat::UiCall& c : ui.messages()) out.push_back(c.text);
  return out;
}

}  // namespace tolv10::testing
