// The printout saved as PDF when no printer is set up, onto a named pipe that stands at the
// chosen name: a failed save that says why, never a program that waits for ever.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/core/report_print.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_ui.h"
#include "testing/temp_dir.h"

namespace plat::qt {
namespace {

TEST(QtPdfSave, APipeAtTheChosenNameIsAFailedSaveNotAWaitForEver) {
  plat::testing::TempDir dir("qt_pdf");
  const std::string pipe = dir / "report été.pdf";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  QtUi ui("Program");
  ui.setPrintToPdfOnly(true);
  ui.setPaperLocale(QLocale::c());
  std::vector<QString> messages;
  ui.setDialogHook([&](QDialog& d) {
    if (auto* f = dynamic_cast<QFileDialog*>(&d)) {
      f->selectFile(pathToQ(pipe));
    } else {
      auto& box = dynamic_cast<QMessageBox&>(d);
      messages.push_back(box.text());
      if (QAbstractButton* yes = box.button(QMessageBox::Yes)) yes->click();
    }
    d.accept();
  });
  PrintJob job;
  job.documentName = "report.tmp";
  job.lines = {"Line 1", "Line 2"};

  // Should the save wait on the pipe, a reader comes after a while and takes what it gets,
  // so that the test ends (and fails) instead of waiting with it.
  std::atomic<bool> printed{false};
  std::thread rescue([&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!printed && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (printed) return;
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    char buf[4096];
    while (!printed) {
      pollfd in{reader, POLLIN, 0};
      if (::poll(&in, 1, 100) == 1 && ::read(reader, buf, sizeof buf) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(reader);
  });
  QElapsedTimer timer;
  timer.start();
  const PrintOutcome outcome = ui.print(job);
  printed = true;
  rescue.join();

  EXPECT_LT(timer.elapsed(), 5000) << "the save waited on the pipe";
  EXPECT_EQ(outcome, PrintOutcome::PdfNotSaved);
  EXPECT_TRUE(ui.lastPdf().empty());
  ASSERT_EQ(messages.size(), 2u);  // replace it? then why it failed
  const QString shown = pathToQ(pipe);
  EXPECT_EQ(messages[0], "The file " + shown + " already exists. Replace it?");
  EXPECT_EQ(messages[1], "No printer is set up, and the printout could not be saved as " + shown +
                             ".\nNo program reads from " + shown + ", so nothing could be written to it.");
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_EQ(QDir(pathToQ(dir.path())).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QFileInfo(shown).fileName()});
}

}  // namespace
}  // namespace plat::qt
