#pragma once
// The record entry panel laid out for a distribution type: the captions of the parameter
// labels, which parameters take no input (disabled and emptied), boxes moved or widened,
// the notes, the file chooser button and the cumulative grid.
#include <array>
#include <string>

namespace shelver10 {

struct PanelLayout {
  std::array<std::string, 4> caption;  // lblParam1..3 at [1..3]; "" leaves a caption as it is
  std::array<bool, 4> off{};           // parameter k disabled and emptied
  int param1Left = 1920, param1Width = 1000, param2Left = 1920;  // twips inside the panel
  bool optionalNote = false;           // lblOptional
  bool arithmeticNote = false;         // lblArithmeticMsg
  bool libraryFileNote = false;        // lblIndConstMsg
  bool fileChooser = false;            // cmdShowRDF enabled
  bool cumulative = false;             // lblCumDist and grdCumDist shown
};

// The type a chosen type name stands for, by its leading characters in this order: "0",
// "12", "1 ", "2" to "6", "13", "7" to "9", "10", "11", "14", "15", "16"; -1 when none
// matches (an empty text).
int typeOfChoice(const std::string& text);

// The layout of a type; type -1 gives the reset layout (everything open, no caption set).
PanelLayout panelLayout(int type);

}  // namespace shelver10
