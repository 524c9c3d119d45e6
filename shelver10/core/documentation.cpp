// The file documentation (frmDoc), the description limit, the help and units pages and
// the distribution file chooser.
#include <array>

#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "shelver10/core/manager.h"

namespace shelver10 {

using plat::Buttons;
using plat::Icon;

namespace {

// What one help or units page needs: the file to look for, the caption of its window, and the text
// and title of the message shown when it cannot be found.
struct Page {
  const char* file;
  const char* caption;
  const char* missing;
  const char* title;
};

// ShowHelpPage uses the value of HelpPage as the index here, so the rows must stay in the order of
// that enumeration; a row moved on its own would open the wrong page.
constexpr std::array<Page, 5> kPages = {{
    {"comdhelp.rtf", "Library Manager Help: Command Buttons",
     "Can't find file 'comdhelp.rtf' in current Tolvane directory. ", "Tolvane Help"},
    {"gridhelp.rtf", "Library Manager Help: Library Grid",
     "Can't find file 'gridhelp.rtf' in current Tolvane directory. ", "Tolvane Help"},
    {"menuhelp.rtf", "Library Manager Help: Menu Bar", "Can't find file 'menuhelp.rtf' in current Tolvane directory. ",
     "Tolvane Help"},
    {"ContUnit.rtf", "Contact Units",
     "Can't find file 'ContUnit.rtf' in current directory. This file is needed to display units", "Contact Units"},
    {"ResUnits.rtf", "Residue Units",
     "Can't find file 'ResUnits.rtf' in current directory. This file is needed to display units", "Residue Units"},
}};

bool endsWithExtension(const std::string& name, const std::string& ext) {
  return name.size() >= 4 && plat::upper(name.substr(name.size() - 4)) == ext;
}

}  // namespace

// Goes to the editor only with a library open and the current record settled. An editor left
// without a result gives no text and changes nothing.
void LibraryManager::mnuFileDoc_Click() {
  if (s_.SubsetConfirmPending) return;
  if (!s_.LibraryOpen) {
    ui_.msg("No Library File is currently open.", "File Documentation", Buttons::OK, Icon::Information);
    return;
  }
  if (!recordSettled()) return;
  const std::optional<std::string> text = w_.editDocumentation(s_.lib.FileName, s_.lib.FileDocumentation);
  // An edited documentation is a change of the library: Close and Exit then offer to save.
  if (text && *text != s_.lib.FileDocumentation) {
    s_.lib.FileDocumentation = *text;
    s_.LibrarySaved = 0;
  }
}

// Gives true only when the text was cut, so that the caller knows its copy has changed. While a
// subset confirmation is pending even a long text is left alone, without a message. The length is
// counted in bytes.
bool LibraryManager::limitDescription(std::string& text) {
  if (s_.SubsetConfirmPending || text.size() <= static_cast<std::size_t>(library::kMaxDescription)) return false;
  ui_.msg("Description cannot exceed 50 characters.", "Description Error", Buttons::OK, Icon::Information);
  text.resize(library::kMaxDescription);
  return true;
}

void LibraryManager::ShowHelpPage(HelpPage page) {
  const Page& p = kPages[static_cast<std::size_t>(page)];
  // The start folder is preferred over the current one, which serves only while no start folder is
  // set.
  const std::string folder = s_.StartFolder.empty() ? plat::currentFolder() : s_.StartFolder;
  const std::optional<std::string> path = plat::resolveExisting(p.file, folder);
  if (!path || !plat::fileExists(*path)) {
    ui_.msg(p.missing, p.title, Buttons::OK, Icon::Exclamation);
    return;
  }
  plat::TextView view;
  view.caption = p.caption;
  view.richText = true;
  // Twips are 1440 to the inch, so the page opens at about 8.3 by 6.25 inches.
  view.widthTwips = 12000;
  view.heightTwips = 9000;
  view.fontName = "Times New Roman";
  ui_.showTextFile(*path, view);
}

// Repeats the dialog until an existing file is chosen. No value means that the user gave up, and
// the caller should then keep the current name. The kind of the open library decides between CDF
// and RDF files.
std::optional<std::string> LibraryManager::ChooseDistributionFile(const std::string& current) {
  const bool contact = s_.lib.Kind == library::kContact;
  const std::string ext = contact ? ".CDF" : ".RDF";
  std::string name = current;
  for (;;) {
    plat::FileDialogSpec d;
    d.title = contact ? "Available CDF files" : "Available RDF files";
    d.filter = contact ? "Available CDF Files (*.CDF)|*.CDF" : "Available RDF Files (*.RDF)|*.RDF";
    // A name of the other kind would not show under the filter, so the dialog then opens with an
    // empty name.
    if (!endsWithExtension(name, ext)) name.clear();
    d.fileName = name;
    // The folder last chosen from comes first, then the subset folder, then the home folder.
    d.initialFolder = !s_.DistributionFileFolder.empty() ? s_.DistributionFileFolder
                      : !s_.SubsetFolder.empty()         ? s_.SubsetFolder
                                                         : s_.HomeFolder;
    const std::optional<std::string> chosen = ui_.openFile(d);
    returnToStartFolder();
    if (!chosen) return std::nullopt;
    name = plat::trim(*chosen);
    if (name.empty()) return std::nullopt;
    const std::size_t sep = plat::lastSeparator(name);
    // sep counts from 1, so a sep of 8 in C:\data\x.cdf keeps the first 7 characters, C:\data. A
    // bare drive colon gives no folder to keep. This is done before the file is looked for, so a
    // repeated dialog opens in the folder just tried.
    if (sep > 0 && name[sep - 1] != ':') s_.DistributionFileFolder = name.substr(0, sep - 1);
    if (!plat::fileExists(name)) {
      const plat::Answer a = ui_.msg("Can't find file " + name +
                                         ". Press 'OK' to return to dialog box and make sure that the path name and "
                                         "file name are correctly matched, or press 'Cancel' to return to record.",
                                     "Path Error", Buttons::OKCancel);
      if (a == plat::Answer::OK) continue;
      return std::nullopt;
    }
    // A file in the library's own folder is recorded by its bare name.
    const std::string libraryFolder =
        plat::withSeparator(s_.lib.FileType == library::kMasterFile ? s_.HomeFolder : s_.SubsetFolder);
    // Both folders are normalized and compared without regard to case, so another spelling of the
    // same folder still gives the bare name. A file from elsewhere keeps its path.
    if (!libraryFolder.empty() &&
        plat::equalsNoCase(plat::normalizePath(plat::folderPart(name)), plat::normalizePath(libraryFolder)))
      name = plat::filePart(name);
    return name;
  }
}

}  // namespace shelver10
