// The check of the analysis form's five output file name boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tolv10/core/runsetup/output_names.h"

namespace {

using tolv10::OutputNameBox;

// One name typed into one box. type is the number of the output type; the rows show it deciding
// the extension of the plot file, .CSV for 5 and .PLT for 1.
struct NameCase {
  OutputNameBox box;
  int type;
  std::string typed;
  std::string result;   // the box's text afterwards
  std::string message;  // "" when none; "@" stands for the working folder
  std::string title;
};

TEST(OutputNames, EachBoxNormalisesOrRefusesWhatIsTyped) {
  const std::string folderTail = ") established from 'File|Set Up' on the main menu.";
  const std::string illegal = "Illegal character in filename a<b.txt  Do not use the following characters: ?*/<>|\"";
  // The boxes do not share one rule, so the rows hold each to its own. A foreign extension is kept
  // in the Max File box, max.txt becoming max.txt.MAX, but replaced in the CEC box, x.csv becoming
  // x.CEC. The right extension stays as typed in any case, and an empty report name stays empty
  // without a refusal.
  const std::vector<NameCase> cases = {
      {OutputNameBox::Report, 1, "  report ", "report.TXT", "", ""},
      {OutputNameBox::Report, 1, "report.", "report.TXT", "", ""},
      {OutputNameBox::Report, 1, "report.txt", "report.txt", "", ""},
      {OutputNameBox::Report, 1, "", "", "", ""},
      {OutputNameBox::DataDump, 1, "dump.Txt", "dump.Txt", "", ""},
      {OutputNameBox::MaxFile, 1, "max.", "max.MAX", "", ""},
      {OutputNameBox::MaxFile, 1, "max.txt", "max.txt.MAX", "", ""},
      {OutputNameBox::PlotFile, 5, "plot", "plot.CSV", "", ""},
      {OutputNameBox::PlotFile, 1, "plot", "plot.PLT", "", ""},
      {OutputNameBox::PlotFile, 7, "plot.csv", "plot.csv", "", ""},
      {OutputNameBox::CecFile, 1, "x.csv", "x.CEC", "", ""},
      {OutputNameBox::CecFile, 1, "x.", "x..CEC", "", ""},
      {OutputNameBox::CecFile, 1, "x", "x.CEC", "", ""},
      {OutputNameBox::CecFile, 1, "x.cec", "x.cec", "", ""},
      {OutputNameBox::Report, 1, "c:report", "c:report",
       "Do not include a path with the report filename (do not use the characters '\\' or ':' in the filename). The "
       "report will be saved to the default folder (@" + folderTail,
       "Tolvane Report File"},
      {OutputNameBox::DataDump, 1, "out\\dump", "out\\dump",
       "Do not include a path with the DataDump file filename (do not use the characters '\\' or ':' in the "
       "filename). The DataDump file will be saved to the default folder (@" + folderTail,
       "Tolvane DataDump File"},
      {OutputNameBox::MaxFile, 1, "a:b", "a:b",
       "Do not include a path with the Max File filename (do not use the characters '\\' or ':' in the filename). "
       "The Max File will be saved to the default folder (@" + folderTail,
       "Tolvane Max File"},
      {OutputNameBox::PlotFile, 1, "a\\b", "a\\b",
       "Do not include a path with the plot file or CSV file filename (do not use the characters '\\' or ':' in the "
       "filename). The plot file will be saved to the default folder (@" + folderTail,
       "Tolvane Report File"},
      {OutputNameBox::CecFile, 1, "a:b", "a:b",
       "Do not include a path with the CEC filename (do not use the characters '\\' or ':' in the filename). The "
       "CEC report will be saved to the default folder (@" + folderTail,
       "Tolvane Report File"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const tolv10::OutputNameCheck r = tolv10::CheckOutputFileName(c.box, c.typed, c.type, "/home/u/work/");
    // A refused name goes back just as typed, with no blanks cut and no extension added, so the
    // user can correct it.
    EXPECT_EQ(r.text, c.result);
    EXPECT_EQ(r.refused, !c.message.empty());
    std::string expected = c.message;
    // The folder passed to the check replaces the mark, which a message holds at most once; a
    // message without it is compared as it stands.
    if (const auto at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, "/home/u/work/");
    EXPECT_EQ(r.message, expected);
    EXPECT_EQ(r.title, c.title);
  }
  // An illegal character gives the same message and title in all five boxes, and the text is not
  // touched: the Max File box adds no .MAX to a<b.txt.
  for (OutputNameBox box : {OutputNameBox::Report, OutputNameBox::DataDump, OutputNameBox::MaxFile,
                            OutputNameBox::PlotFile, OutputNameBox::CecFile}) {
    const tolv10::OutputNameCheck r = tolv10::CheckOutputFileName(box, "a<b.txt", 1, "/w/");
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.text, "a<b.txt");
    EXPECT_EQ(r.message, illegal);
    EXPECT_EQ(r.title, "Illegal filename");
  }
}

TEST(OutputNames, TheRunCheckNormalisesTheExtensionOfTheFileNamePart) {
  struct Case {
    const char* name;
    const char* result;
  };
  for (const Case& c : {Case{"report.txt", "report.txt"}, Case{"report.doc", "report.TXT"},
                        Case{"report.", "report.TXT"}, Case{"report", "report.TXT"},
                        Case{"/data/v1.2/report", "/data/v1.2/report.TXT"},
                        Case{"C:\\V1.2\\REPORT.DOC", "C:\\V1.2\\REPORT.TXT"}, Case{"a.b.Txt", "a.b.Txt"}}) {
    EXPECT_EQ(tolv10::NormaliseFileExtension(c.name, "TXT"), c.result) << c.name;
  }
  // The extension wanted comes from the caller, so a .plt name turns into .CSV when that is asked
  // for.
  EXPECT_EQ(tolv10::NormaliseFileExtension("plot.plt", "CSV"), "plot.CSV");
}

}  // namespace
