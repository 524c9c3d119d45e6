/*
 * Holds the help texts of the residue assignment grid and the small window that shows them one at
 * a time. The texts sit in a constant table whose order matches the window's option buttons, so a
 * button's position is also the index of its topic. Show looks for the chosen button, puts that
 * topic in a message box and then runs the callback handed over at construction. The headings
 * topic can lead on to a second message, kept outside the table. Two accessors give other code the
 * same texts without opening the window.
 */
#include "drevveze40/forms/frmResHelp.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace drevveze40 {

namespace {

// The position of an entry is its key: entry i belongs to button i in cmdShow_Click, so adding,
// removing or moving a topic means changing the button list there as well. The headings topic must
// stay at index 6, because its text ends by asking for OK or Cancel and only that index gets a box
// with both buttons. In each entry the title comes first and the text second; both are plain
// strings, so the compiler accepts them swapped.
const HelpTopic kTopics[] = {
    {"Residue Assignment Grid: Command buttons:",
     "Quick Save: Press this button to save the current values in the grid with returning to main menu.\r\n\r\n"
     "Resort to Alpha Order / Resort to Code Order: Press this button to list the commodities in alphabetical "
     "order or in commodity code order; the caption names the order the button switches to.\r\n\r\n"
     "Turn CropGrps On / Turn CropGrps Off: Press this button to list the commodities under the crop groups you "
     "check in the residue file editor, or to return to a plain list.\r\n\r\n"
     "Show RDL: Press this button to show the residue distribution list (RDL) of the current file. The RDL "
     "pointer columns of the grid refer to the index numbers of that list.\r\n\r\n"
     "Close (Exit): Press this button to check the grid, store it in the residue file and return to the residue "
     "file edit screen. You can come back to the grid from that screen."},
    {"Residue Assignment Grid: Misc. Info:",
     "Max RDL Pointers: Choose how many RDL pointer columns (1 to 5) the grid shows. You cannot show fewer "
     "columns than the largest number of RDL pointers on any one row of the current residue file.\r\n\r\n"
     "If you only display one RDL column, the RDL ratio is assumed to be 1.0 and is not shown.\r\n\r\n"
     "With 4 or more RDL pointer columns the grid is wider than the screen: while no cell is open, use the right "
     "arrow key or the horizontal scroll bar to reach the columns on the right.\r\n\r\n"
     "Note: Closing this data-entry form by clicking x in upper right corner will cancel grid changes since the "
     "last screen update (be careful)."},
    {"Residue Assignment Grid: 'Quick' Input boxes",
     "Quick Code Find: Enter an 8-digit RGA Commodity Code, then press <Enter> to find that commidity code in the "
     "current file.\r\n\r\n"
     " (If only selected commodities are shown in the current display, you cannot find a Commodity Code that is not "
     "displayed.)\r\n\r\n"
     "Quick commodity name find: Enter any part of a commodity name (upper or lower case), then press <Enter> to "
     "find the next row whose name contains it.\r\n\r\n"
     "Quick RDL pointer find: Enter an RDL pointer used in the pointer columns, then press <Enter> to find its next "
     "instance in the grid."},
    {"Residue Assignment Grid: Commodity Counts",
     "Note: the commodity counts are only valid after the grid has been redrawn (e.g., after changing from "
     "alphabetic sort to commodity code sort):\r\n\r\n"
     "Total Commodities: Total number of commodities with non-zero residues in the current residue file.\r\n\r\n"
     "Total w/o ff: Number of commodities with non-zero residues whose foodforms are not used.\r\n\r\n"
     "Total w/ ff: Number of commodities with non-zero residues whose foodforms are used."},
    {"Residue Assignment Grid: Data entry in cells",
     "Click on a white cell to highlight it, and click it again (or type) to open it for input. Close the cell by "
     "pressing <Enter>, by double-clicking it, by clicking another cell or by pressing any command button.\r\n\r\n"
     "To add or remove the foodforms of a commodity, highlight the commodity row and click it with the right mouse "
     "button. NFF and default residue value must both be non-zero.\r\n\r\n"
     "Copying a data entry from one cell to another (same column only): \r\n"
     "Click on cell with entry to be copied; double click on cell where entry is to be copied.\r\n\r\n"
     "Changing data entry in multiple contiguous cells in same column:\r\n"
     "Drag the mouse from the top cell, whose value is to be used, down to the last cell to be changed and confirm "
     "the question. Note: You cannot change commodities and foodforms at the same time.\r\n\r\n"
     "You cannot change any information in the gray area of the grid."},
    {"Residue Assignment Grid: Navigation through grid",
     "Use the mouse to point and click on any cell in the white area of the grid to highlight that cell.\r\n\r\n"
     "When cell is not opened for input, use the up and down arrows, <Tab>, <Shift><Tab>, <PgUp> and <PgDn> keys to "
     "move throughout visible area of the grid.\r\n\r\n"
     "Use the vertical scroll bar to move through the whole list of commodities.\r\n\r\n"
     "When the comment cell is opened the grid may shift to the left; once the cell is closed, use the horizontal "
     "scroll bar to shift it back."},
    {"Residue Assignment Grid: Column Headings",
     "Commodity Code: the 8-digit number assigned to this commodity by RGA.\r\n\r\n"
     "Crop Group: The Crop Group alphanumeric code for this commodity.\r\n\r\n"
     "Commodity Name: The name of the commodity to which a residue value is applied.\r\n\r\n"
     "NFF: Number of foodforms for this commodity; if NFF = 0 this commodity was not consumed in the NHANES "
     "survey.\r\n\r\n"
     "Default Residue: The residue (ppm) of the commodity, used in a Drev chronic analysis and in a Drev acute "
     "analysis without Monte Carlo simulation.\r\n\r\n"
     "Adjust Factors #1/#2: These adjustment factors are used to adjust residue values to reflect concentration or "
     "reduction or other factors (1 = 100%)\r\n\r\n"
     "Comment: Information for use in documenting the source of the data for a given commodity or its foodform. "
     "(Not used in the analysis, 50 characters max.)\r\n\r\n"
     "For information on the RDL Pointer and Ratio, press OK, otherwise press Cancel."},
};

// Kept out of kTopics because no option button selects it: it is reached only by answering OK to
// the headings topic.
const HelpTopic kPointerTopic = {
    "Residue Assignment Grid: RDL Pointers and Ratios",
    "One to five RDL pointers and ratios determine the residue of a commodity or commodity/foodform for an "
    "individual in a Drev acute analysis with Monte Carlo simulation.\r\n\r\n"
    "Each pointer refers to a distribution function (or RDF file) by its index in the residue distribution list; a "
    "random number draws the residue from that distribution.\r\n\r\n"
    "The current Residue Distribution List can be displayed by pressing 'Show RDL.'\r\n\r\n"
    "The ratio is the probability that its distribution function supplies the residue. The sum of the RDL ratios "
    "assigned to any commodity/foodform must be exactly 1.00. \r\n\r\n"
    "Note: the choice of the distribution function and the draw from it use different random numbers."};

}  // namespace

// The index is not checked, so the caller must keep it within 0 to 6. The reference is to a static
// table and stays valid for the whole run.
const HelpTopic& resHelpTopic(int index) { return kTopics[index]; }
const HelpTopic& resHelpPointerTopic() { return kPointerTopic; }

// The Ui is kept by reference and must outlive this window; the callback is moved into the member
// and may be empty. The widgets get the window or the frame as parent, so Qt deletes them with it
// and no destructor code is needed.
frmResHelp::frmResHelp(plat::Ui& ui, std::function<void()> afterShow) : ui_(ui), afterShow_(std::move(afterShow)) {
  setObjectName("frmResHelp");
  setWindowTitle("Residue Data Entry Help");
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox("Select help topic, then press 'Show'", this);
  auto* fl = new QVBoxLayout(frame);
  // The letter after each ampersand is the button's keyboard shortcut. The seven topics and Show
  // use C, M, Q, F, E, N, H and S, all different; a new caption needs a letter not yet taken.
  btnCommand = new plat::qt::OptionButton("&Command buttons", frame);
  btnMisc = new plat::qt::OptionButton("&Misc. Info", frame);
  btnData = new plat::qt::OptionButton("'&Quick' Input boxes", frame);
  btnCount = new plat::qt::OptionButton("&Food counts", frame);
  btnCell = new plat::qt::OptionButton("Cell &Entries", frame);
  btnNav = new plat::qt::OptionButton("&Navigating through grid", frame);
  btnCol = new plat::qt::OptionButton("Column &headings", frame);
  // This order sets only how the buttons stack on screen; the link to the topics is made by the
  // separate list in cmdShow_Click. Keep both the same, so that the screen follows the table.
  for (auto* b : {btnCommand, btnMisc, btnData, btnCount, btnCell, btnNav, btnCol}) fl->addWidget(b);
  layout->addWidget(frame);
  cmdShow = new QPushButton("&Show", this);
  layout->addWidget(cmdShow);
  connect(cmdShow, &QPushButton::clicked, this, &frmResHelp::cmdShow_Click);
}

// Shows the topic of the first button found set. With btnData chosen, for example, i = 0 and 1 are
// skipped and i = 2 shows kTopics[2], the 'Quick' input boxes.
void frmResHelp::cmdShow_Click() {
  const plat::qt::OptionButton* buttons[] = {btnCommand, btnMisc, btnData, btnCount, btnCell, btnNav, btnCol};
  // The 7 must equal the length of both the button list and kTopics, since i indexes the two
  // together.
  for (int i = 0; i < 7; ++i) {
    if (!buttons[i]->value()) continue;
    const HelpTopic& t = kTopics[i];
    // Column headings: OK goes on to the pointer and ratio message, any other answer ends the help
    // here.
    if (i == 6) {
      if (ui_.msg(t.text, t.title, plat::Buttons::OKCancel, plat::Icon::Information) == plat::Answer::OK)
        ui_.msg(kPointerTopic.text, kPointerTopic.title, plat::Buttons::OK, plat::Icon::Information);
    } else {
      ui_.msg(t.text, t.title, plat::Buttons::OK, plat::Icon::Information);
    }
    // One topic per press: the search stops at the first set button.
    break;
  }
  // Reached on every path, also when no button is set or the headings box was cancelled. The test
  // is needed because calling an empty std::function throws.
  if (afterShow_) afterShow_();
}

}  // namespace drevveze40
