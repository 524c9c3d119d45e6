// The window checks judge what is painted: a label that elides its text is held to the room
// its row gives it (and a path to its file's own name), a wrapped grid heading to the width of
// each of its words.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/qt/controls.h"
#include "platform/qt/flexgrid.h"
#include "testing/window_checks.h"

namespace plat::qt {
namespace {

const QChar kDots(0x2026);

std::string problems(QWidget& w) {
  std::string out;
  for (const std::string& p : test::cutTexts(w)) out += p + "\n";
  return out;
}

// A row naming an open file, "File: <path>" (and, in a box, "Date: <date>" after it), in a
// window of 500 px, laid out one of four ways.
enum class Row { BoxWithStretch, BoxGivingThePathTheRoom, GridWithoutStretch, GridGivingThePathTheRoom };

struct FileRow {
  QWidget window;
  Label* path;
  explicit FileRow(Row kind) {
    auto* outer = new QVBoxLayout(&window);
    auto* caption = new Label("File:", &window);
    path = new Label(&window);
    path->setObjectName("path");
    path->setElidedInMiddle();
    setHoldsPath(*path);
    if (kind == Row::BoxWithStretch || kind == Row::BoxGivingThePathTheRoom) {
      auto* row = new QHBoxLayout;
      row->addWidget(caption);
      row->addWidget(path);
      row->addWidget(new Label("Date:", &window));
      row->addWidget(new Label("01-02-2026", &window));
      if (kind == Row::BoxWithStretch) row->addStretch(1);
      else row->setStretchFactor(path, 1);
      outer->addLayout(row);
    } else {
      auto* grid = new QGridLayout;
      grid->addWidget(caption, 0, 0);
      grid->addWidget(path, 0, 1);
      grid->addWidget(new Label("Number of years:", &window), 1, 0);
      grid->addWidget(new Label("2", &window), 1, 1);
      if (kind == Row::GridGivingThePathTheRoom) grid->setColumnStretch(1, 1);
      outer->addLayout(grid);
    }
    window.resize(500, 80);
  }
};

// A label that shows nothing in a row whose stretch takes the room, or a cut path beside room
// that a caption's cell keeps, is named; given the row's room, the path shows whole where it
// fits and else cut in its folder, ending with the file's name.
TEST(WindowChecks, AnElidedLabelIsHeldToTheRoomItsRowHas) {
  const QString shortPath = "/data/series.csv";
  const QString longPath = "/home/j.smith/study v1.2/" + QString(60, 'x') + "/results/series.csv";
  const struct {
    const char* what;
    Row row;
    const char* shortFault;  // what the check says of each path ("" nothing)
    const char* longFault;
  } cases[] = {
      {"a stretch after the date", Row::BoxWithStretch, "paints next to nothing", "paints next to nothing"},
      {"the path taking the box's room", Row::BoxGivingThePathTheRoom, "", ""},
      {"a grid whose captions' column takes half the room", Row::GridWithoutStretch, "", "px free beside it"},
      {"a grid giving the path the room", Row::GridGivingThePathTheRoom, "", ""},
  };
  for (const auto& c : cases) {
    for (const auto& [path, fault] : {std::pair{shortPath, c.shortFault}, std::pair{longPath, c.longFault}}) {
      SCOPED_TRACE(std::string(c.what) + ": " + path.toStdString());
      FileRow w(c.row);
      w.path->setText(path);
      const std::string said = problems(w.window);
      if (*fault) {
        EXPECT_NE(said.find(fault), std::string::npos) << said;
        continue;
      }
      EXPECT_EQ(said, "");
      if (path == shortPath) {
        EXPECT_EQ(w.path->shownText(), path);
      } else {
        EXPECT_TRUE(w.path->shownText().contains(kDots)) << w.path->shownText().toStdString();
        EXPECT_TRUE(w.path->shownText().startsWith("/home/j.smith/")) << w.path->shownText().toStdString();
        EXPECT_TRUE(w.path->shownText().endsWith("/series.csv")) << w.path->shownText().toStdString();
      }
    }
  }
}

// A wrapped label naming two saved files keeps each file's name where it cuts the folder; a
// path that runs into a full stop is no word the label knows as a path, is cut in its middle
// and loses its name, and the check says so.
TEST(WindowChecks, ACutPathKeepsItsFilesOwnName) {
  const QString names[] = {"daily residues of the long series.PE1", "daily residues of the long series.PE2"};
  const QString first = "/home/j.smith/study v1.2/" + QString(60, 'x') + "/" + names[0];
  const QString second = "/home/j.smith/other/" + QString(60, 'y') + "/" + names[1];
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "a full stop after the second path" : "the paths as words");
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* note = new Label(&window);
    note->setWordWrap(true);
    note->setElidedInMiddle();
    setHoldsPath(*note);
    note->setElidedPaths({first, second});
    note->setText("Files saved as " + first + " and " + second + (stop ? "." : ""));
    note->setMinimumHeight(5 * note->fontMetrics().lineSpacing());
    layout->addWidget(note);
    window.resize(400, 150);
    const std::string said = problems(window);
    if (stop) {
      EXPECT_NE(said.find("it should end with '" + names[1].toStdString() + "'"), std::string::npos)
          << said << note->shownText().toStdString();
      EXPECT_EQ(said.find(names[0].toStdString() + "'\n"), std::string::npos) << said;
      continue;
    }
    EXPECT_EQ(said, "");
    const QStringList lines = note->shownText().split('\n');
    ASSERT_EQ(lines.size(), 4) << note->shownText().toStdString();
    for (const int i : {0, 1}) {
      const QString& line = lines[2 * i + 1];
      EXPECT_TRUE(line.startsWith("/home/")) << line.toStdString();
      EXPECT_TRUE(line.contains(kDots) && line.endsWith("/" + names[i])) << line.toStdString();
    }
  }
}

// A heading that wraps shows whole only when each of its words fits its column: a grid whose
// "Potency" is wider than its column is named though its lines fit the row's height, and
// passes once its columns take their longest words; the same for a view's header that wraps.
TEST(WindowChecks, AWrappedHeadingIsCutByAWordWiderThanItsColumn) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* grid = new FlexGrid(&window);
  grid->setObjectName("grdAGM");
  grid->setRows(3);
  grid->setCols(3);
  grid->setFixedRows(1);
  grid->setFixedCellsWrap(true);
  grid->setRowHeight(0, 4 * grid->fontMetrics().lineSpacing());
  grid->setColWidth(1, 47);
  grid->setColWidth(2, 47);
  grid->setTextMatrix(0, 1, "Potency Factor (Dermal)");
  grid->setTextMatrix(0, 2, "Link Code");
  layout->addWidget(grid);
  auto* view = new QTableWidget(2, 1, &window);
  view->setObjectName("view");
  view->setHorizontalHeaderLabels({"Potency Factor"});
  view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
  view->horizontalHeader()->setMinimumHeight(3 * view->fontMetrics().lineSpacing());
  view->setColumnWidth(0, 30);
  layout->addWidget(view);
  window.resize(400, 300);

  const std::string said = problems(window);
  EXPECT_NE(said.find("grdAGM heading 'Potency Factor (Dermal)' cuts 'Potency'"), std::string::npos) << said;
  EXPECT_NE(said.find("grdAGM heading 'Potency Factor (Dermal)' cuts '(Dermal)'"), std::string::npos) << said;
  EXPECT_EQ(said.find("'Link Code' cuts"), std::string::npos) << said;
  EXPECT_NE(said.find("heading 'Potency Factor' is cut at 'Potency'"), std::string::npos) << said;

  grid->widenToFixedTexts();
  view->setColumnWidth(0, view->fontMetrics().horizontalAdvance("Potency") + 20);
  EXPECT_EQ(problems(window), "");
  EXPECT_LE(grid->colWidth(1), grid->fixedTextWidth(0, 1) / 2) << "the heading still wraps";
}

}  // namespace
}  // namespace plat::qt
