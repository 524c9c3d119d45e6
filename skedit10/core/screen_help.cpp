/*
 * Shows help as plain message boxes and keeps no state between calls. Where there are two boxes,
 * the first text ends with kMore and goes through askMore(), and the function returns unless the
 * answer is Yes; then info() shows the second text under the same title. ResidueLibraryHelp has a
 * single text and goes straight to info(). The wording is fixed here, except that
 * ContactLibraryHelp picks its second text by the caption it is given.
 */
#include "skedit10/core/screen_help.h"

#include <initializer_list>

namespace skedit10 {

namespace {

// Goes last in a text that askMore() shows, because it names the two buttons of that box. A text
// for info(), which has only OK, must not carry it.
const char* const kMore = "      Press 'Yes' for more info, 'No' to exit help";

// Paragraphs with an empty line between each two.
std::string paragraphs(std::initializer_list<std::string> parts) {
  // The break is added only once the result holds something, so none stands at the start or the
  // end: "A" and "B" give A, an empty line, B. A part that needs line ends of its own brings them
  // along, as one in ResidueIndexHelp does.
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out += "\r\n\r\n";
    out += p;
  }
  return out;
}

// Only Yes goes on to the second box; whatever else the box returns ends the help, so a caller
// needs just one test and an early return.
bool askMore(plat::Ui& ui, const std::string& text, const std::string& title) {
  return ui.msg(text, title, plat::Buttons::YesNo, plat::Icon::Information) == plat::Answer::Yes;
}

// The box offers nothing to choose, so its answer is dropped.
void info(plat::Ui& ui, const std::string& text, const std::string& title) {
  ui.msg(text, title, plat::Buttons::OK, plat::Icon::Information);
}

}  // namespace

void ContactIndexHelp(plat::Ui& ui) {
  const std::string title = "Contact Index Assignments";
  // The first box covers how to fill in the grid. The note on right-clicking is left for the
  // second, which the return below skips unless the user asks for more.
  if (!askMore(
          ui,
          paragraphs(
              {"Contact Indices, which refer to the indexed contact distributions in the contact library shown on the "
               "left side of the screen, are entered here for labeled age groups (those checked on the main AGX file "
               "screen). ",
               "If the 'All Week' radio button is selected, then the contact distributions assigned are appropriate "
               "for all days of the week.",
               "If the 'By Weekday/weekend' radio button is selected, then one set of contact distributions is "
               "assigned to weekdays and another set assigned to weekends. You can toggle between the two inputs "
               "grids.",
               "If the contact function assignments are appropriate for the entire year, then enter '52' in the first "
               "cell under the first column labeled 'thru week', and enter the contact index of each age group below "
               "it. Otherwise the year is divided into periods: enter the last week of each period at the top of "
               "successive columns, in ascending order, ending with week 52, and below each week the contact indices "
               "that apply to each age group during that period.",
               kMore}),
          title))
    return;
  info(ui,
       "Note: For QA purposes you can display the parameters of any contact distribution selected by right-clicking "
       "on the cell in which the contact index is designated (cell must be highlighted, but not opened).",
       title);
}

// The first box is the same for every caption; the caption matters only after a Yes.
// ResidueLibraryHelp words the same three library commands for residue libraries, so a change in
// what Create, Edit or Load does has to be made in both texts.
void ContactLibraryHelp(plat::Ui& ui, const std::string& caption) {
  const std::string title = "Contact Library Help";
  if (!askMore(ui,
               paragraphs({"Create New Library: opens the Tolvane Library editor with a blank contact library file, "
                           "allowing you to create a new library. This file will be imported into this grid when the "
                           "Library Editor is closed.",
                           "Edit Current Library: opens the Tolvane Library editor with the current contact library "
                           "file displayed for editing. This file will be imported into this grid when the Library "
                           "Editor is closed.",
                           "Load Existing Library: allows you to import a previously created and saved contact library "
                           "into this file. This will replace the existing library, if any.",
                           kMore}),
               title))
    return;
  // The route is recognised by a piece of the caption, matched with its capital letter, "Inhal"
  // before "Dermal". Rewording the screen's caption can therefore change which paragraph appears
  // here, so keep these two pieces in step with it.
  std::string text;
  if (caption.find("Inhal") != std::string::npos)
    text =
        "Check 'Contact Amount based on ratio of average breathing rate to resting breathing rate' if the contact "
        "function library used here generates contact distributions for periods of activity during contact which "
        "are normalized to an individual's resting breathing rate. Do not check this box if the library gives "
        "actual breathing rates. With normalized rates, the program computes the resting breathing rate of each "
        "individual from age and body weight and multiplies it by the ratio drawn from the contact distribution.";
  else if (caption.find("Dermal") != std::string::npos)
    text =
        "Check 'Contact normalized to percent of body surface area' if the contact function library used here "
        "generates contact distributions in terms of percent of body surface area contacting the treated area. The "
        "program then computes the body surface area of each individual from sex, height and weight and multiplies "
        "it by the percent to estimate the area (cm2) affected. Do not check this box if the library gives the "
        "affected area in cm2 itself.";
  info(ui, text, title);
}

void ResidueIndexHelp(plat::Ui& ui) {
  const std::string title = "Residue Index Assignments - Scenarios";
  // The first box tells what a scenario is and what is set once for each; the residue entries for
  // the days after application wait for the second box.
  if (!askMore(
          ui,
          paragraphs(
              {"One or more Residue Index Assignment Scenarios can be created here, with each scenario assigned to one "
               "or more applications schedules in this AGX file. Assign the current scenario to application schedules "
               "by checking the boxes of the Self-App and Prof-App schedules it applies to.",
               "Creating different Scenarios allows for assigning different levels of residues and their persistence "
               "to different application scedules. For example, a schedule of one application a year may use a "
               "higher application rate than a schedule of four applications a year, or two schedules with equal "
               "timing may leave residues described by different distributions.",
               "For each Scenario:\r\nMax period of residue persistance (up to 365 days). Note that no exposure will "
               "be calculated for the corresponding application after this period.\r\nApplicator exposure (only if "
               "adults are included): Index pointing to corresponding distribution in the residue library at left.",
               kMore}),
          title))
    return;
  // Two parts, so paragraphs() joins them, but without kMore, since no further box follows.
  info(ui,
       paragraphs({"Post-application residue assignments: Choose between use of mathematical degradation functions or "
                   "residue distribution indices for specific user-defined days after application. For both models "
                   "enter the residue index of the day of application. With degradation functions, then enter the "
                   "degradation code and its parameter (the codes are shown below the grid). With residue indices, "
                   "enter further residue indices in the second row, with the last day on which each applies in the "
                   "first row.",
                   "Note: For QA purposes you can display the parameters of the residue distribution selected for the "
                   "day of application (or post-application day) by right-clicking on the cell in which the residue "
                   "index is designated (cell must be highlighted, but not opened)."}),
       title);
}

// Everything fits in one box, so there is no question to answer and no early return.
void ResidueLibraryHelp(plat::Ui& ui) {
  info(ui,
       paragraphs({"Create New Library: opens the Tolvane Library editor with a blank residue library file, allowing "
                   "you to create a new library. This file will be imported into this grid when the Library Editor is "
                   "closed.",
                   "Edit Current Library: opens the Tolvane Library editor with the current residue library file "
                   "displayed for editing. This file will be imported into this grid when the Library Editor is "
                   "closed.",
                   "Load Existing Library: allows you to import a previously created and saved residue library into "
                   "this file. This will replace the existing library, if any."}),
       "Residue Library Help");
}

}  // namespace skedit10
