// Messages held back until the caller shows them: plain messages wait, anything that asks
// the user shows them first, and a refusal's reason can be taken into the caller's box.
// Messages shown once: a plain message repeated is not shown again, a question is.
#include <gtest/gtest.h>

#include "platform/core/distinct_messages.h"
#include "platform/core/held_messages.h"
#include "platform/core/scripted_ui.h"

namespace plat {
namespace {

std::vector<std::string> texts(const ScriptedUi& ui) {
  std::vector<std::string> out;
  for (const UiCall& c : ui.messages()) out.push_back(c.text);
  return out;
}

TEST(HeldMessages, PlainMessagesWaitAndAQuestionShowsThemFirst) {
  ScriptedUi ui;
  ui.answerMessage(Answer::No);
  {
    HeldMessagesUi held(ui);
    EXPECT_EQ(held.msg("notice", "T", Buttons::OK, Icon::Information), Answer::OK);
    EXPECT_TRUE(ui.calls().empty());
    EXPECT_EQ(held.msg("go on?", "Q", Buttons::YesNo), Answer::No);
    EXPECT_EQ(texts(ui), (std::vector<std::string>{"notice", "go on?"}));
    EXPECT_EQ(ui.messages()[0].title, "T");
    EXPECT_EQ(ui.messages()[0].icon, Icon::Information);
    held.msg("finding");
    held.msg("last");
  }
  // The end of the hold shows what is left.
  EXPECT_EQ(texts(ui), (std::vector<std::string>{"notice", "go on?", "finding", "last"}));
}

TEST(HeldMessages, TheLastOneTakenBecomesTheReasonOfOneBox) {
  ScriptedUi ui;
  HeldMessagesUi held(ui);
  EXPECT_EQ(held.takeLast(), "");
  held.msg("version notice");
  held.msg("line 7: list row number: value out of range");
  const std::string why = held.takeLast();
  held.release();
  ui.msg(withReason("File a.R10 is not a valid residue file. Try another file name.", why), "Warning");
  EXPECT_EQ(texts(ui), (std::vector<std::string>{
                           "version notice",
                           "File a.R10 is not a valid residue file. Try another file name.\r\n\r\n"
                           "line 7: list row number: value out of range"}));
  EXPECT_EQ(withReason("text", ""), "text");
}

TEST(DistinctMessages, APlainMessageShowsOnceAndAQuestionEveryTime) {
  ScriptedUi ui;
  ui.answerMessage(Answer::Yes);
  ui.answerMessage(Answer::No);
  DistinctMessagesUi once(ui);
  EXPECT_EQ(once.msg("refused", "T", Buttons::OK, Icon::Critical), Answer::OK);
  EXPECT_EQ(once.msg("refused", "T", Buttons::OK, Icon::Critical), Answer::OK);
  EXPECT_EQ(once.msg("refused", "Other title", Buttons::OK, Icon::Critical), Answer::OK);
  EXPECT_EQ(once.msg("other file refused", "T", Buttons::OK, Icon::Critical), Answer::OK);
  EXPECT_EQ(once.msg("try another path?", "Q", Buttons::YesNo), Answer::Yes);
  EXPECT_EQ(once.msg("try another path?", "Q", Buttons::YesNo), Answer::No);
  EXPECT_EQ(texts(ui), (std::vector<std::string>{"refused", "refused", "other file refused", "try another path?",
                                                 "try another path?"}));
}

}  // namespace
}  // namespace plat
