#include "scriber10/core/residue_list.h"

#include <algorithm>

#include "common/core/r10.h"
#include "platform/core/numforms.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"

namespace scriber10 {

using plat::Buttons;
using plat::Icon;

namespace {

bool isRs7Tag(const std::string& tag) { return tag == "NEWMCN" || tag == "NEWMC96"; }

// A distribution list follows tags holding "MC", and the with-list tag of the 1-day and
// 2-day files, which holds none.
bool hasList(const std::string& tag) { return r10::tagHasList(tag) || tag == "VUDOVA3"; }

int cannotRead(plat::Ui& ui, const std::string& name, int line) {
  ui.msg("Can't read file " + name + " at line " + plat::bareForm(static_cast<long long>(line)) +
             ": it ends early or holds text where a number is expected.",
         "Scriber", Buttons::OK, Icon::Critical);
  return 1;
}

// The walk's fault: a list count that does not match the rows is named with its line; a file
// that ends where a row is due says so, and so does a line that breaks the layout (a chemical
// name whose closing quote is missing).
int cannotRead(plat::Ui& ui, const std::string& name, const r10::FaultInfo& f) {
  const bool cut = f.kind == r10::Fault::PastEnd && !f.detail.empty();
  const bool layout = f.kind == r10::Fault::Layout;
  if (f.kind != r10::Fault::Count && !cut && !layout) return cannotRead(ui, name, f.line);
  ui.msg("Can't read file " + name + " at line " + plat::bareForm(static_cast<long long>(f.line)) + ": " +
             (cut ? "the file ends early, " + f.detail : layout ? f.item + ": " + f.detail : f.detail) + ".",
         "Scriber", Buttons::OK, Icon::Critical);
  return 1;
}

}  // namespace

int ReadResidueFileRDFList(ScriberState& s, plat::Ui& ui) {
  const std::string name = plat::trim(s.SourceFileName);
  const auto path = plat::resolveExisting(name);
  if (!path || !plat::fileExists(*path)) {
    ui.msg("Can't find file " + name + ". Try another filename.", "Scriber", Buttons::OK, Icon::Critical);
    return 1;
  }
  r10::Walk walk;
  if (!walk.open(*path)) return cannotRead(ui, name, 1);
  r10::Header h;
  if (!walk.readOpening(h) || !walk.readEndpoints(h)) return cannotRead(ui, name, walk.fault());

  plat::ItemReader& in = walk.reader();
  if (isRs7Tag(h.tag)) {
    int n = 0;
    if (!in.readInt(n) || n < 0) return cannotRead(ui, name, in.lineNumber());
    if (n > kMaxRs7Names) {
      s.DocFileCount = n;
      ui.msg("Can't have more than 300 RDF files in a R10 file.", "Warning", Buttons::OK, Icon::None);
      return 2;
    }
    std::vector<std::string> list(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i)
      if (!in.readText(list[static_cast<std::size_t>(i)])) return cannotRead(ui, name, in.lineNumber());
    s.DocFileList = std::move(list);
    s.DocFileCount = n;
    return 0;
  }
  if (!hasList(h.tag)) return 0;

  int n = 0;
  if (!walk.readListCount(n) || n < 0) return cannotRead(ui, name, walk.fault().line ? walk.fault().line : in.lineNumber());
  if (n > kMaxListRecords) {
    s.DocFileCount = n;
    ui.msg("Can't have more than 500 RDF files in a residue distribution file.", "Warning", Buttons::OK, Icon::None);
    return 2;
  }
  // A record whose row number passes the count still gets its entry: the list runs to
  // the highest row met.
  std::vector<std::string> list(static_cast<std::size_t>(n) + 1);
  int count = n;
  for (int k = 1; k <= n; ++k) {
    const int line = in.lineNumber();
    r10::ListRow row;
    if (!walk.readListRow(row)) return cannotRead(ui, name, walk.fault());
    if (row.index < 1 || row.index > kMaxListRecords) {
      ui.msg("File " + name + ": distribution row " + plat::bareForm(static_cast<long long>(row.index)) +
                 " at line " + plat::bareForm(static_cast<long long>(line)) + " is outside 1 to 500. Can't continue.",
             "Scriber", Buttons::OK, Icon::Critical);
      return 1;
    }
    if (row.index > count) {
      count = row.index;
      list.resize(static_cast<std::size_t>(count) + 1);
    }
    if (row.type == 6) list[static_cast<std::size_t>(row.index)] = row.rdfFile;
  }
  // The marker ends the rows: a row the count left out would go undocumented.
  r10::Trailer trailer;
  if (!walk.readTrailer(trailer) && walk.fault().kind == r10::Fault::Count) return cannotRead(ui, name, walk.fault());
  if (h.tag == "VEZEMC")
    ui.msg("This residue file has not yet been reviewed and saved using the DREV-VEZE residue file editor. While the "
           "RDF files in this R98 file will be documented here, you still will need to open, review, and resave this "
           "R98 file in the DREV-VEZE file editor as some commodities and foodforms may not have been converted "
           "properly from its source RS7 file.",
           "Reading R98 file", Buttons::OK, Icon::Information);
  s.DocFileList = std::move(list);
  s.DocFileCount = count;
  return 0;
}

}  // namespace scriber10
