#include "drevveze40/tests/editor_forms_fixture.h"

#include "platform/core/paths.h"
#include "platform/core/textio.h"

namespace drevtest {

void EditorFormsTest::SetUp() {
  writeTinySuite(dir.path());
  loadTinyState(s, dir.path(), ui);
  ui.clearCalls();
  modalScope = std::make_unique<plat::qt::ScopedModalHost>(modal);
  w = std::make_unique<drevveze40::EditorWindows>(s, ui, nullptr);
  w->showReport = [this](const std::string& path, const std::string& caption) {
    reports.push_back({caption, slurp(path)});
  };
  w->chooseOutput = [this](common::OutputChoice& c, const std::string& caption) {
    chooserCaptions.push_back(caption);
    c.ReportDestination = destination;
    if (destination == 3) c.DiskFileName = diskFile;
    return destination;
  };
  w->showEditor();
}

void EditorFormsTest::TearDown() {
  w->closeAllWindows();
  w.reset();
  modalScope.reset();
  settle();
}

void EditorFormsTest::settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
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
