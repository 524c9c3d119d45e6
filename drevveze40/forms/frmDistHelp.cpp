/*
 * Lets the user pick one of four topics about the residue distribution list and shows its text in
 * message boxes. The constructor builds the options and wires the Show button to Command1_Click,
 * which hides the form, tests the options in turn, passes the matching text through paragraphs()
 * to the Ui object and then unloads the form. One press therefore ends the form's use. The texts
 * are literals, so the limits and codes quoted in them must be kept in step by hand with the
 * editor they describe.
 */
#include "drevveze40/forms/frmDistHelp.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <string>

#include "platform/qt/controls.h"

namespace drevveze40 {

namespace {

// Paragraphs divided by an empty line.
std::string paragraphs(std::initializer_list<const char*> parts) {
  // Joins the parts in order: {"A", "B"} gives A, CR LF CR LF, B, and a single part comes back
  // unchanged. An empty list gives an empty string. The pointers must not be null, since each is
  // appended as a C string.
  std::string s;
  for (const char* p : parts) {
    // The test looks at the text built so far, not at the position, so no separator comes before
    // the first non-empty part.
    if (!s.empty()) s += "\r\n\r\n";
    s += p;
  }
  return s;
}

}  // namespace

// ui_ is kept as a reference, so the Ui object must outlive the form. The widgets created here get
// the form or Frame1 as parent, and Qt deletes them with it.
frmDistHelp::frmDistHelp(plat::Ui& ui, QWidget* parent) : plat::qt::Form(parent), ui_(ui) {
  setWindowTitle(QStringLiteral("Residue distribution help"));
  setObjectName(QStringLiteral("frmDistHelp"));
  auto* lay = new QVBoxLayout(this);
  Frame1 = new QGroupBox(QStringLiteral("Select Help topic, then press 'Show'"), this);
  auto* frame = new QVBoxLayout(Frame1);
  btnGeneral = new plat::qt::OptionButton(QStringLiteral("&General Information"), Frame1);
  btnCommand = new plat::qt::OptionButton(QStringLiteral("&Command Buttons"), Frame1);
  btnCols = new plat::qt::OptionButton(QStringLiteral("Column &Headings"), Frame1);
  btnGridNav = new plat::qt::OptionButton(QStringLiteral("Grid &Navigation"), Frame1);
  // The order of this list is the order of the topics from top to bottom. Nothing here selects
  // one.
  for (auto* b : {btnGeneral, btnCommand, btnCols, btnGridNav}) frame->addWidget(b);
  lay->addWidget(Frame1);
  Command1 = new QPushButton(QStringLiteral("&Show"), this);
  lay->addWidget(Command1, 0, Qt::AlignHCenter);
  connect(Command1, &QPushButton::clicked, this, &frmDistHelp::Command1_Click);
}

void frmDistHelp::Command1_Click() {
  using plat::Buttons;
  using plat::Icon;
  // Hiding first takes the form off the screen before a message box opens. The widgets stay alive,
  // so the options can still be read below.
  hide();
  if (btnGeneral->value()) {
    // The limit of 500 is repeated as "rows 1-500" in the column-heading text below; a change to
    // one needs the other.
    ui_.msg(paragraphs({"The Residue Distribution List is used to provide a list of indexed residue distribution "
                        "functions specific to commodities or commodity\\foodform combinations in the residue file. "
                        "Up to 500 distribution functions can be included in the list.",
                        "Distribution functions can be entered into the list in a number of different formats. Click "
                        "on the button labeled 'Code Defs' to see a list of acceptable distribution formats and "
                        "related parameters.",
                        "Any residue distribution function in the RDL can be assigned to one (or more) "
                        "commodity/foodform combinations in the current residue file by entering its index number (as "
                        "a pointer) into one of the five RDL pointer columns in the same row as the "
                        "commodity/foodform in the residue file."}),
            "General Information for Residue Distribution List", Buttons::OK, Icon::Information);
  } else if (btnCommand->value()) {
    // This topic is split over two boxes, and the answer to the first decides whether the second
    // appears.
    const plat::Answer more = ui_.msg(
        paragraphs({"Code Defs: Defines the 7 residue distributions codes (0-6) allowed in the RDL and the 1-3 "
                    "parameters associated with these codes.",
                    "Compute Dist(ributions): Computes the residue value from the (currently highlighted) residue "
                    "distribution function for random sampling numbers from 0 to 1 in steps of .01 and displays, "
                    "saves, or displays this report.",
                    "Import RDL: Reads a previously saved RDL text file (*.RDL Ascii text) from disk, replacing the "
                    "current RDL with data from the imported file.",
                    "Save RDL: Saves to disk the current RDL as a text file with user-specified name (*.RDL Ascii "
                    "text). This file can then be imported into another residue file using the 'Import RDL' button. "
                    "No change to current list.",
                    "Renum(ber) pointers: Allows you to change any given pointer in the current residue file to a "
                    "new pointer. (Does not change anything in the RDL file itself.) Fill in 'To' and 'From' fields "
                    "displayed on first click. Click button a second time to activate changes.",
                    "Do you want to see more help messages?"}),
        "Command Button Help Messages", Buttons::YesNo, Icon::Question);
    // An answer other than Yes skips the second box and goes on to the unload at the end.
    if (more == plat::Answer::Yes)
      ui_.msg(paragraphs({"Del(ete) unused rows: Compacts the RDL by removing unused rows, updating pointers used in "
                          "the current residue file at the same time.",
                          "Print RDL: Sends the current RDL to default printer. This provides a convenient check list "
                          "when entering pointers in the residue file.",
                          "Cancel/Close: Closes RDL without checking integrity or saving changes.",
                          "Close RDL: Closes this RDL, checks integrity of each row used, and saves to temporary "
                          "memory (but not to disk until the residue file is saved)."}),
              "Command Button Help Messages (continued)", Buttons::OK, Icon::Information);
  } else if (btnCols->value()) {
    // The code range 0-6 also stands in the command-button text, and the codes are listed on the
    // card built by frmDistType, so a new code touches all three.
    ui_.msg(paragraphs({"Index: Preassigned indices for rows 1-500.",
                        "Distribution Type: Distribution type code (0-6) as shown in list of distribution types "
                        "(press button labeled 'Code Defs').",
                        "Parameters #1, #2, #3: parameters which are used to specify the distribution, as specified "
                        "in the list of distribution types. (Note: Parameters are usually real numbers (e.g., "
                        "123.4567) except for distribution code 6, in which case Parameter #1 is an RDF file name and "
                        "the other parameters are not used.)",
                        "Comment (Documentation): Optional field for documentation of individual distributions."}),
            "Column Heading Help Messages", Buttons::OK, Icon::Information);
  } else if (btnGridNav->value()) {
    ui_.msg(paragraphs({"Use the mouse to point and click on any cell in the white area of the grid to highlight "
                        "that cell.",
                        "While any cell is highlighted, Use <Enter>, <Shift><Enter>, and up and down arrows to move "
                        "throughout visible area of the grid. You can also use the tab and <Shift><Tab> key to move "
                        "forward and backward through the grid.",
                        "While any cell is highlighted, you can open that cell for data input by clicking once on "
                        "that cell, pressing the space bar, or pressing an alphanumeric character key (which deletes "
                        "the current entry and starts a new entry). When data entry in the cell is complete, double "
                        "click on that cell to close it, or press the <Enter> key.",
                        "You cannot use the tab or right and left arrow keys to move from cell to cell while a cell "
                        "is open.",
                        "You cannot change the index numbers in the left-most (grey) column."}),
            "Navigation through grid", Buttons::OK, Icon::Information);
  }
  // All branches end here. The last test is an else-if, so with no option selected no message
  // appears and the form just closes.
  unload();
}

}  // namespace drevveze40
