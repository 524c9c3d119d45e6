/*
 * Turns the text chosen in the type list into a type number, and a type number into a description
 * of how the entry panel must look. Neither function touches a widget or keeps state between
 * calls; the panel's owner applies the returned PanelLayout. Because every call begins with a
 * fresh PanelLayout, nothing carries over from the type shown before.
 */
#include "shelver10/core/panel_layout.h"

namespace shelver10 {

int typeOfChoice(const std::string& text) {
  auto starts = [&](const char* p) { return text.rfind(p, 0) == 0; };
  if (starts("0")) return 0;
  if (starts("12")) return 12;
  // The space matters: a bare "1" would also catch "10", "11" and "13" to "16". A text of just "1"
  // therefore matches nothing.
  if (starts("1 ")) return 1;
  for (const char* d : {"2", "3", "4", "5", "6"})
    if (starts(d)) return d[0] - '0';
  if (starts("13")) return 13;
  for (const char* d : {"7", "8", "9"})
    if (starts(d)) return d[0] - '0';
  // Only the prefix is compared, so "14 - name" gives 14 whatever follows the digits.
  for (int t : {10, 11, 14, 15, 16})
    if (starts(std::to_string(t).c_str())) return t;
  return -1;
}

PanelLayout panelLayout(int type) {
  PanelLayout l;
  // Slot 0 is filled with an empty text so that index k is parameter k, as in off.
  auto captions = [&](const char* a, const char* b, const char* c) { l.caption = {"", a, b, c}; };
  auto off = [&](std::initializer_list<int> ks) {
    for (int k : ks) l.off[k] = true;
  };
  switch (type) {
    case 0:
      captions("#1.     Value:", "#2.    (N/A)", "#3.    (N/A)");
      off({2, 3});
      break;
    case 1:
      captions("#1.  Low Value:", "#2.  High Value:", "#3.  (N/A)");
      off({3});
      break;
    case 2:
      captions("#1.    Location:", "#2.    Shape:", "#3.    (N/A)");
      off({3});
      break;
    case 3:
      captions("#1.   Low Value:", "#2.   Most Likely:", "#3.   High Value:");
      break;
    case 4:
    case 5:
      captions("#1.  Mean*:", "#2.  Standard Deviation*:", "#3.  Max Value:");
      l.param2Left = 2500;
      l.optionalNote = l.arithmeticNote = true;
      break;
    case 6:
      captions("#1.  File name:", "#2.    (N/A)", "#3.    (N/A)");
      off({2, 3});
      l.param1Width = 2300;
      l.fileChooser = true;
      break;
    case 7:
      captions("#1.   Record:", "#2.   N Pairs:", "#3.   (N/A)");
      // The boxes are closed although two have captions: parameter 1 holds the table number and
      // parameter 2 the pair count, while the pairs belong to the cumulative grid.
      off({1, 2, 3});
      l.cumulative = true;
      break;
    case 8:
      captions("#1.          Record", "#2.      x  Record", "#3.      x  Record");
      l.optionalNote = true;
      break;
    case 9:
      captions("#1.          Record", "#2.      +  Record", "#3.      +  Record");
      l.optionalNote = true;
      break;
    case 10:
      captions("#1.          Record", "#2.       / Record", "#3.         (N/A)");
      off({3});
      break;
    case 11:
      captions("#1.          Record", "#2.       ^ Record", "#3.         (N/A)");
      off({3});
      break;
    case 12:
      captions("#1. Prob. of 1 (0<x<1):", "#2.    (N/A)", "#3.    (N/A)");
      off({2, 3});
      l.param1Left = 2100;
      break;
    case 13:
      captions("#1.  File name*:", "#2.  Record #:", "#3.    (N/A)");
      off({3});
      l.param1Width = 2300;
      l.libraryFileNote = true;
      break;
    case 14:
      captions("#1. Prob of 1st Index (0<x<1)", "#2.    1st Index", "#3.    2nd Index");
      l.param1Left = 2700;
      break;
    case 15:
      captions("#1. Subtract record", "#2.   from record", "#3.         (N/A)");
      off({3});
      break;
    case 16:
      captions("#1. TE Record                               Transfer Eff",
               "#2. DC Record                               N Daily Contacts", "#3.         (N/A)");
      off({3});
      break;
    // An unknown number is no error; it gets the same untouched defaults as -1.
    default:
      break;
  }
  return l;
}

}  // namespace shelver10
