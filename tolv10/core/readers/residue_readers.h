#pragma once
// The three readers of dietary residue files (R10) of the aggregate program.  Each keeps
// its own part of the file, checks in its own order and words its own messages:
//   ReadResidueRdlPointers  the head and the distribution list, into the program-wide RDL
//                           tables (the run check);
//   LoadResidueFile         the commodity and food-form records, into arrays the caller
//                           owns (the run set-up and the dietary matching file box);
//   ReadResidueFileSummary  the whole file with its texts, for the residue file listing.
// Every reader refuses a file it cannot read (a text where a number is due, an end inside a
// record, an index outside its table) with a message naming the file, status 1; nothing is
// ever written outside a table.
#include <array>
#include <string>
#include <vector>

#include "common/core/residue_values.h"
#include "platform/core/ui.h"
#include "tolv10/core/reports/residue_listing.h"
#include "tolv10/core/startup/commodity_tables.h"
#include "tolv10/core/startup/support_file.h"

namespace tolv10 {

// Highest distribution-list index of a residue file.
inline constexpr int kMaxRdlIndex = 500;
// The commodities of directly drunk tap or bottled water.
inline constexpr int kWaterTapBottledFirst = 549;
inline constexpr int kWaterTapBottledLast = 552;

// The distribution list of the residue file read last (indices 0..500).
struct RdlTables {
  std::vector<int> RdlTypes;                    // -1 constant, 1..5 functions, 6 RDF file, 7 cumulative
  std::vector<std::array<float, 4>> RdlParams;  // parameters 1..3
  std::vector<std::string> RdlRdfName;          // type-6 rows
  std::vector<std::string> RdlComments;
  int RdlHighIndex = 0;       // highest index met; 0: no list
  int ListedRdlRowCount = 0;  // rows of the file last read by the pointer or the summary reader
  int RdlRowCount = 0;        // rows of the file last read by the pointer reader or LoadResidueFile
  int RdlPointerColumns = 0;  // pointer / ratio pairs per record
  std::string ResidueChemicalName;

  // Every table 0..500, all entries 0 or empty.
  void recreate();
};

// LoadResidueFile's arrays, in the order of its parameters.  Arrays by commodity index run
// 0..g_HighRACIndex, arrays by food-form record 0..g_NRACFF (the reader sizes them when they
// are shorter); the pointer and ratio tables are [record][1..RdlPointerColumns], recreated
// by the reader when the file has pointer columns.
struct ResidueLoad {
  std::vector<int> RecordList;  // element n: commodity index of the n-th record of the file
  std::vector<float> Residue, Factor1, Factor2;
  std::vector<int> FoodFormCount;
  std::vector<float> FFResidue, FFFactor1, FFFactor2;
  std::vector<std::vector<int>> Pointers, FFPointers;
  std::vector<std::vector<float>> Ratios, FFRatios;
  int KeepTexts = 0;  // not 0: crop-group codes, names and comments are kept
  std::vector<std::string> CropGroupCodes, Names, Comments;
  std::vector<std::string> NotUsed;
  std::vector<std::string> FFComments;
  std::vector<int> FFLines;            // the line of the food-form line each food-form record took (0: none)
  std::vector<std::string> CodeTexts;  // the code as a number written back ("0101000000" -> "101000000")
  int RecordCount = 0;                 // set only when the whole file was read
};

// Where a reader reads: the file at path, or (fuzzing, tests) the text given.
struct ResidueSource {
  std::string path;
  const std::string* text = nullptr;
};

// A run's check of the values it takes of the file's records (common/core/residue_values.h):
// a reader given one refuses the first value the check refuses, its message under `title`.
struct RunValueCheck {
  common::ResidueValueCheck values;
  std::string title;
};
// The check of a run of the residue file at path, whose records' pointers name rows of rdl
// (the list the run draws from).  rdl is read when the records are, so it must outlive the
// check.
RunValueCheck RunValuesOf(const std::string& path, const RdlTables& rdl, std::string title);

// Reads the head and the distribution list of the residue file into rdl.  status is set to
// 1 when the file is refused and left as it is otherwise.  With records (a run's reading),
// the commodity and food-form records are read too, each refused when it holds a value the
// run cannot take, gives a commodity or food form given before, or gives a food form a
// residue above 0 under a commodity of residue 0 (which the run would leave out); the walk
// then applies the run's layout rules (r10::Walk::setRunRules) and a list row number given
// twice is refused.
void ReadResidueRdlPointers(const ResidueSource& file, RdlTables& rdl, plat::Ui& ui, int& status,
                            RunValueCheck* records = nullptr);

// Reads the commodity and food-form records of the residue file.  enteredName: the name as
// the analysis form shows it (the format message names it).  status is set to 1 when the
// file is refused (out.RecordCount then unchanged); with records (a run's reading), also when
// a record holds a value the run cannot take, a commodity or food form given before or a food
// form of a residue above 0 under a commodity of residue 0 (every food-form line is checked,
// those the tables drop too), and under the run's layout rules.
void LoadResidueFile(const ResidueSource& file, const std::string& enteredName, const SupportSettings& support,
                     const CommodityTables& commodities, RdlTables& rdl, ResidueLoad& out, plat::Ui& ui,
                     int& status, RunValueCheck* records = nullptr);

// Reads the whole residue file into summary (recreated), the distribution list into rdl and
// the food-form code of each food-form line into commodities.FoodFormCode (recreated
// 0..g_NRACFF).  Returns the status: 0, or 1 when the file is refused after its message.
int ReadResidueFileSummary(const ResidueSource& file, const SupportSettings& support, RdlTables& rdl,
                           CommodityTables& commodities, ResidueFileSummary& summary, plat::Ui& ui);

}  // namespace tolv10
