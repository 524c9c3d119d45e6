/*
 * Sets up the editor's windows over a freshly loaded tiny suite for each test and takes them down
 * afterwards. Dialog answers are queued first and used up when a command handler runs, so they
 * must be given before the click that needs them. Messages and reports are read back from the Ui's
 * record, which clearCalls empties.
 */
#include "drevveze40/tests/editor_forms_fixture.h"

#include "common/forms/frmSPD.h"
#include "platform/core/paths.h"
#include "platform/core/textio.h"
#include "platform/qt/qt_text.h"

namespace drevtest {

void EditorFormsTest::SetUp() {
  writeTinySuite(dir.path());
  loadTinyState(s, dir.path(), ui);
  ui.clearCalls();
  modalScope = std::make_unique<plat::qt::ScopedModalHost>(modal);
  savedFolder = plat::currentFolder();
  w = std::make_unique<drevveze40::EditorWindows>(s, ui, nullptr);
  w->showEditor();
}

void EditorFormsTest::TearDown() {
  w->closeAllWindows();
  w.reset();
  modalScope.reset();
  // Runs after the windows are reset, so that deletions they deferred happen within this test.
  settle();
  plat::setCurrentFolder(savedFolder);  // the disk-file step comes back to the program folder
}

std::vector<EditorFormsTest::ShownReport> EditorFormsTest::reports() const {
  std::vector<ShownReport> out;
  for (const plat::UiCall& c : ui.shownTexts()) out.push_back({c.title, c.contents, c.modal});
  return out;
}

void EditorFormsTest::answerChooser(int destination, const std::string& diskFile) {
  // The lambda runs only when the chooser opens, after this call has returned, hence the captures
  // by value.
  modal.expectForm<common::frmSPD>([this, destination, diskFile](common::frmSPD& chooser) {
    chooserCaptions.push_back(plat::qt::fromQ(chooser.windowTitle()));
    switch (destination) {
      case 1: chooser.cmdScreen_Click(); break;
      case 2: chooser.cmdPrinter_Click(); break;
      case 3:
        ui.answerFile(diskFile);
        chooser.cmdDiskFile_Click();
        break;
      default: chooser.cmdCancel_Click(); break;
    }
  });
}

void EditorFormsTest::settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    // processEvents leaves DeferredDelete events pending, so they are sent explicitly; further
    // rounds catch events posted by the previous one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void EditorFormsTest::newFile(const std::string& name, const std::string& chemical) {
  ui.answerFile(dir.file(name));
  editor().mnuNew_Click();
  s.model.ChemicalName = chemical;
  ui.clearCalls();
}

void EditorFormsTest::openExample(const std::string& name) {
  // Works on a copy, so a save under the open name leaves the shared example unchanged.
  ASSERT_TRUE(plat::copyFile(testData("r10_example_plain.R10"), dir.file(name)));
  ui.answerFile(dir.file(name));
  editor().mnuOpen_Click();
  ASSERT_EQ(s.FileOpen, 1) << lastText();
  ui.clearCalls();
}

std::vector<std::string> EditorFormsTest::titles() const {
  std::vector<std::string> out;
  for (const auto& m : ui.messages()) out.push_back(m.title);
  return out;
}

}  // namespace drevtest
