#pragma once
// What differs between the residue file editor windows of the suite, as data: the
// crop-group check boxes of the editor window and their exclusion table, the crop-group
// actions dialog (its rows, their exclusion table, the arrow-key limit), the texts of the
// residue assignment grid, and the column tables of the residue file report.  The current
// editor (DrevVEZE40) uses drev40EditorProfile(); the older build supplies its own values.
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace drevveze40 {

// Column positions (1-based print columns) and texts of the residue file report.
struct ResidueReportLayout {
  int dividerLength = 83;
  // The date line: "Date created/last modified: " + stamp, then at programVersionColumn
  // "Program ver. " + version, and with the file version ", " + the open file's version.
  int programVersionColumn = 55;
  bool dateLineHasFileVersion = true;
  // The stamp followed by "/" and the model's ClientNameMode (the older build).
  bool dateLineHasClientNameMode = false;
  // The water-source check runs before the report is written; a refusal writes nothing.
  bool waterCheckFirst = false;
  // Order-list positions that hold no commodity (index 0) are skipped.
  bool skipEmptyOrderPositions = true;

  // The code column's heading texts (as wide as the code).
  std::string codeHeading1 = "   RGA    ", codeHeading2 = "   Code   ", codeRule = "----------";

  // Plain layout and pointer layout 1.
  int cropColumn = 12, nameColumn = 17, residueColumn = 50, factor1Column = 62, factor2Column = 69;
  int plainCommentColumn = 77;         // comment part A
  int pointer1Column = 76;             // layout 1: the pointer
  int layout1CommentColumn = 81;       // comment parts B and C
  int foodFormLabelColumn = 19;
  int fullCommentColumn = 13;          // "Full comment: " of parts A and C

  // Pointer layouts 2 to 5.
  int wideResidueColumn = 23, wideFactor1Column = 34, wideFactor2Column = 41, pairHeadingColumn = 48;
  int commodityCommentColumn = 13, foodFormCommentColumn = 15;
  // Pair columns of layouts 2 to 5: pointer k at [layout][2k-2], ratio k at [layout][2k-1].
  std::array<std::vector<int>, 6> pairColumns{
      std::vector<int>{}, std::vector<int>{}, std::vector<int>{48, 52, 61, 65},
      std::vector<int>{48, 52, 61, 65, 74, 78}, std::vector<int>{48, 52, 59, 63, 70, 74, 81, 85},
      std::vector<int>{48, 52, 58, 62, 68, 72, 78, 82, 88, 92}};
  // Title, pair names and rule of layouts 2 to 5 at [layout].
  std::array<std::array<std::string, 3>, 6> pairHeadings{
      std::array<std::string, 3>{}, std::array<std::string, 3>{},
      std::array<std::string, 3>{"RDL Pointers and Ratios", "P#1 Ratio#1  P#2 Ratio#2", "--- -------  --- -------"},
      std::array<std::string, 3>{"-------RDL Pointers and Ratios-------", "P#1 Ratio#1  P#2 Ratio#2  P#3 Ratio#3",
                                 "--- -------  --- -------  --- -------"},
      std::array<std::string, 3>{"-----------RDL Pointers and Ratios---------",
                                 "P#1 Rat #1 P#2 Rat #2 P#3 Rat #3 P#4 Rat #4",
                                 "--- ------ --- ------ --- ------ --- ------"},
      std::array<std::string, 3>{"-------------RDL Pointers and Ratios-------------",
                                 "P#1 Rat#1 P#2 Rat#2 P#3 Rat#3 P#4 Rat#4 P#5 Rat#5",
                                 "--- ----- --- ----- --- ----- --- ----- --- -----"}};
};

// How a check box of the crop-group dialog is captioned from its group's name.
enum class DialogCaptionRule {
  AfterParenthesis,    // the text after the first ")", trimmed (the whole name without one)
  FromSixthCharacter,  // the name without its first five characters, untrimmed
};

struct EditorProfile {
  // Editor window: check box g (1..) of the crop-group panel unchecks the boxes listed
  // for it when it becomes checked.  Boxes without a row uncheck nothing.
  std::vector<std::pair<int, std::vector<int>>> boxExclusions;
  // After a click, "All crop groups" is unchecked when a flagged group is unchecked.
  bool allBoxFollowsFlaggedGroups = true;
  // First box of each column of the panel (boxes 1..).
  std::vector<int> boxColumnStarts{1, 33, 65};
  // The window's group boxes 1..windowBoxes (0: one per crop group of the definition file);
  // boxes beyond the file's groups stay disabled.
  int windowBoxes = 0;
  // The boxes take their groups' names when the window loads; otherwise they stand without
  // captions until a crop-group view captions them.
  bool boxCaptionsAtLoad = true;

  // Crop-group actions dialog: one row per crop group (row k serves group k + 1); the
  // residue boxes' Up and Down keys stay within rows 0..dialogRows-1.  The left column
  // holds rows 1..dialogLeftRows, the right column the rest and then row 0 at its foot.
  int dialogRows = 82;
  int dialogLeftRows = 41;
  // false: the left column holds rows 0..dialogLeftRows-1 and the right column the rest.
  bool dialogRowZeroAtFoot = true;
  // With the left column from row 0: an empty line follows this row there (-1: none).
  int dialogLeftGapAfter = -1;
  // Ticking the group with the first code unchecks the groups of the listed codes.
  std::vector<std::pair<std::string, std::vector<std::string>>> dialogExclusions;
  DialogCaptionRule dialogCaptionRule = DialogCaptionRule::AfterParenthesis;
  // The default-residue headings: "Default residue" over each column, or "   Default"
  // above "   Residue" (two labels per column).
  bool dialogTwoLineHeadings = false;

  // Residue assignment grid texts; "{survey}" stands for the survey name.
  std::string gridFoodFormNote = "Commodities with NFF=0 are not consumed in {survey}";
  std::string gridNoFoodFormsMessage = "There are no foodforms available for this commodity in {survey}.";
  // File names of 50 characters or more give the short caption in every view.
  bool gridShortCaptionForLongNames = true;

  ResidueReportLayout report;
};

// The editor profile of DrevVEZE40 (82 crop groups).
const EditorProfile& drev40EditorProfile();

// The boxes that box g unchecks (empty when none).
const std::vector<int>& boxExclusionsOf(const EditorProfile& p, int g);

// A text with "{survey}" replaced by the survey name.
std::string withSurvey(const std::string& text, const std::string& survey);

}  // namespace drevveze40
