// The route screen's four Help buttons: their boxes, titles and buttons, and the second box
// that Yes brings.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/scripted_ui.h"
#include "skedit10/core/screen_help.h"

namespace {

using plat::Answer;

// Each help function runs against a scripted Ui that is given its answer first and records the
// boxes shown, so the tests check titles, buttons and texts without a window. The table drives one
// function per row through both answers, No and then Yes; the two tests after it cover the oral
// route's second box and the residue library's single box.
TEST(ScreenHelp, YesShowsTheSecondBoxAndNoNothingMore) {
  struct Case {
    const char* title;
    // The contact library help also takes a caption, so a lambda gives every row the same call;
    // its two rows differ only in the route named there, and so in the second box.
    std::function<void(plat::Ui&)> show;
    const char* firstBegins;
    const char* secondBegins;
  } cases[] = {
      {"Contact Index Assignments", [](plat::Ui& ui) { skedit10::ContactIndexHelp(ui); },
       "Contact Indices, which refer", "Note: For QA purposes you can display the parameters of any contact"},
      {"Contact Library Help",
       [](plat::Ui& ui) { skedit10::ContactLibraryHelp(ui, "... Exposure Route = Inhalation"); },
       "Create New Library: opens", "Check 'Contact Amount based on ratio"},
      {"Contact Library Help", [](plat::Ui& ui) { skedit10::ContactLibraryHelp(ui, "... Exposure Route = Dermal"); },
       "Create New Library: opens", "Check 'Contact normalized to percent"},
      {"Residue Index Assignments - Scenarios", [](plat::Ui& ui) { skedit10::ResidueIndexHelp(ui); },
       "One or more Residue Index", "Post-application residue assignments: Choose"},
  };
  for (const Case& c : cases) {
    // Two rows share a title, so the trace names the second box's text, which differs in every
    // row.
    SCOPED_TRACE(c.secondBegins);
    plat::ScriptedUi ui;
    ui.answerMessage(Answer::No);
    c.show(ui);
    ASSERT_EQ(ui.messages().size(), 1u);
    const auto first = ui.messages()[0];
    EXPECT_EQ(first.title, c.title);
    EXPECT_EQ(first.buttons, plat::Buttons::YesNo);
    EXPECT_EQ(first.icon, plat::Icon::Information);
    // rfind from position 0 can match only at the start, so 0 means the text begins with these
    // words.
    EXPECT_EQ(first.text.rfind(c.firstBegins, 0), 0u);
    EXPECT_NE(first.text.find("\r\n\r\n      Press 'Yes' for more info, 'No' to exit help"), std::string::npos);

    // A fresh Ui keeps the first run's box out of the count of 2.
    plat::ScriptedUi yes;
    yes.answerMessage(Answer::Yes);
    c.show(yes);
    ASSERT_EQ(yes.messages().size(), 2u);
    EXPECT_EQ(yes.messages()[1].title, c.title);
    EXPECT_EQ(yes.messages()[1].buttons, plat::Buttons::OK);
    EXPECT_EQ(yes.messages()[1].text.rfind(c.secondBegins, 0), 0u);
  }
}

TEST(ScreenHelp, TheOralContactLibraryHelpEndsInAnEmptyBox) {
  plat::ScriptedUi ui;
  ui.answerMessage(Answer::Yes);
  skedit10::ContactLibraryHelp(ui, "Contact and Residue Index Assignments: Exposure Route = Oral");
  // Both boxes must exist before index 1 is read, hence ASSERT rather than EXPECT.
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].text, "");
  EXPECT_EQ(ui.messages()[1].buttons, plat::Buttons::OK);
}

TEST(ScreenHelp, TheResidueLibraryHelpIsOneBox) {
  plat::ScriptedUi ui;
  skedit10::ResidueLibraryHelp(ui);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "Residue Library Help");
  EXPECT_EQ(ui.messages()[0].buttons, plat::Buttons::OK);
  // The full sentence is sought from the front and its heading from the back: a second heading
  // further down would give a later position and fail.
  EXPECT_EQ(ui.messages()[0].text.find("Load Existing Library: allows you to import a previously created and saved "
                                       "residue library"),
            ui.messages()[0].text.rfind("Load Existing Library"));
}

}  // namespace
