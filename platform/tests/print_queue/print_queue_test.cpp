// The orientation a print queue's owner set is the one the pages are laid out in, asked of
// the print system's own library as the programs ask it (here a stand-in for it, loaded
// under the real library's name before the first question).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/qt/printer_defaults.h"

namespace {

using plat::qt::printerOrientation;

void* printSystem() {
  static void* const handle = ::dlopen(FAKE_PRINT_SYSTEM, RTLD_NOW | RTLD_LOCAL);
  return handle;
}

int count(const char* name) {
  const auto f = reinterpret_cast<int (*)()>(::dlsym(printSystem(), name));
  return f ? f() : -1;
}

TEST(PrintQueue, PagesAreLaidOutInTheOrientationTheQueuesOwnerSet) {
  ASSERT_NE(printSystem(), nullptr) << ::dlerror();
  // The programs' question goes to the stand-in, not to a print system of this machine.
  ASSERT_EQ(::dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD), printSystem());

  struct Case {
    const char* queue;
    QPageLayout::Orientation otherwise, laidOut;
  };
  const Case cases[] = {
      {"Landscape", QPageLayout::Portrait, QPageLayout::Landscape},
      {"Portrait", QPageLayout::Landscape, QPageLayout::Portrait},
      // A queue that names no orientation keeps the one Qt gives.
      {"Plain", QPageLayout::Portrait, QPageLayout::Portrait},
      {"Plain", QPageLayout::Landscape, QPageLayout::Landscape},
      // An instance of a queue has options of its own.
      {"Shared/wide", QPageLayout::Portrait, QPageLayout::Landscape},
      {"Shared", QPageLayout::Portrait, QPageLayout::Portrait},
      {"Bureau d’été", QPageLayout::Portrait, QPageLayout::Landscape},
      // A queue the print system does not know.
      {"Gone", QPageLayout::Portrait, QPageLayout::Portrait},
      {"Landscape/gone", QPageLayout::Portrait, QPageLayout::Portrait},
  };
  for (const Case& c : cases)
    EXPECT_EQ(printerOrientation(QString::fromUtf8(c.queue), c.otherwise), c.laidOut) << c.queue;
  // Every queue's record it was handed is given back.
  EXPECT_EQ(count("fakePrintSystemHandedOut"), 7);
  EXPECT_EQ(count("fakePrintSystemFreed"), 7);
}

}  // namespace
