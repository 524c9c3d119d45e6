#pragma once
// The annotated listing of the open scenario: every value of the scenario labelled in words,
// with the record tables of each route's libraries, written to a text file and then shown,
// printed or left under the user's name.
#include <string>

#include "platform/core/textio.h"
#include "platform/core/ui.h"
#include "skedit10/core/route_library.h"
#include "skedit10/core/state.h"

namespace skedit10 {

// Where the listing goes (any other value counts as the screen).
inline constexpr int kListingPrinter = 1;
inline constexpr int kListingScreen = 2;
inline constexpr int kListingFile = 3;

// One listing being written: the text, the listing's own copies of the route libraries
// (the route screen's loaded libraries stay as they are), the folder the last import of
// this listing found its file in.
struct ListingContext {
  EditorState& st;
  plat::Ui& ui;
  plat::PrintWriter out;
  RouteLibraries libraries;
  std::string foundFolder;
  bool adults = false;  // population 6 included: the applicator lines are listed
};

// The whole listing into ctx.out.  False when a route's library could not be imported (the
// import has shown its message): ctx.out then holds what was written before.  A library
// path the user corrected during an import stays corrected in the scenario.
bool WriteListingText(ListingContext& ctx);
// One route's section; false when one of its libraries could not be imported.
bool WriteListingRouteSection(ListingContext& ctx, int route);
// The record table of the library of the kind just imported, for every record number up to
// the highest one read.
void WriteListingLibraryTable(ListingContext& ctx, int kind);

// Writes the listing and delivers it.  The file (fileName: "templist.fil" for the printer
// and the screen, the user's *.TXT for a file) is replaced through a temporary file only when
// the listing is complete; a failed import leaves it as it was and shows, prints and
// announces nothing.  Printer: the file's lines in the fixed-pitch font at 8 points, then
// "Annotated AGX file sent to printer."; screen: the report viewer, not waited for; file:
// "Annotated AGX file saved as file " + fileName.  A file that cannot be written or a print
// that fails gets a message instead of the success message.
void WriteAnnotatedAGXListing(EditorState& st, plat::Ui& ui, const std::string& fileName, int destination);

}  // namespace skedit10
