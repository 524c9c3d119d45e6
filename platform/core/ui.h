#pragma once
// What the programs ask of a person or of the desktop.  QtUi (platform/qt) is the real
// implementation; ScriptedUi answers from a queue in tests and records every call.
//
// Texts are 8-bit strings (Windows-1252, text.h) as the files hold them, paths the bytes the
// file system holds (UTF-8; a message naming a file shows it readable); line breaks inside
// message texts are CR LF (an odd LF CR is shown as one break too).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Answer { OK, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageSpec {
  std::string text;
  std::string title;            // empty: the program's own title
  Buttons buttons = Buttons::OK;
  Icon icon = Icon::None;
  int defaultButton = 1;        // 1-based: 1 the first button, 2 the second, ...
};

struct FileDialogSpec {
  std::string title;
  std::string filter;           // "Residue files (*.R10)|*.R10;*.r10|All files|*.*"
  int filterIndex = 1;          // 1-based
  std::string initialFolder;
  std::string fileName;         // preset name
};

struct InputSpec {
  std::string prompt;
  std::string title;            // empty: the program's own title
  std::string defaultText;
  int x = -1, y = -1;           // position in twips where one is given, else -1
  // The answer is a path (a folder or a file name): the default text and what is typed are
  // the file system's bytes (UTF-8), as every path of the suite, not an 8-bit text.
  bool path = false;
};

// How the report viewer shows a file.
struct TextView {
  std::string caption;
  bool modal = false;                   // wait until the viewer is hidden or closed
  bool richText = false;                // an RTF file, shown as its text (rtf_text.h)
  int widthTwips = 0, heightTwips = 0;  // the viewer's size; 0: its own
  std::string fontName;                 // the box's font; "": the fixed-pitch font of reports
};

// Lines for the printer; a report file goes there through PrintReportFile (report_print.h).
struct PrintJob {
  std::vector<std::string> lines;   // a line "\f" (form feed) starts a new page
  std::string fontName = "Courier New";
  double fontSize = 8;
  bool formFeedStartsPage = true;
  // What the pages are (the report file's name without its folder, "acute.tmp"): the name
  // a PDF of them is proposed under.
  std::string documentName;
};

// What became of a printout: on the default printer; saved as a PDF where no printer is
// set up (the Ui has said where); the PDF's save dialog cancelled; the report file could
// not be read (PrintReportFile); refused by the printer (nothing said yet); not saved as a
// PDF (the Ui has said why).  Only Printed may be reported as "sent to printer"; the caller
// gives the one message of a failure only for Unreadable and Failed (printFailureUnsaid).
enum class PrintOutcome { Printed, SavedAsPdf, Cancelled, Unreadable, Failed, PdfNotSaved };

class Ui {
 public:
  virtual ~Ui() = default;

  virtual Answer message(const MessageSpec& m) = 0;
  // Convenience: message(text, title, buttons, icon).
  Answer msg(const std::string& text, const std::string& title = "",
             Buttons b = Buttons::OK, Icon i = Icon::None, int defaultButton = 1) {
    return message(MessageSpec{text, title, b, i, defaultButton});
  }

  // Input box: the typed text; "" on Cancel, so a caller that only tests for "" treats
  // Cancel as no answer; the cancelled flag tells them apart when asked.
  virtual std::string input(const InputSpec& in, bool* cancelled = nullptr) = 0;

  // File dialogs: the chosen path, or nothing on Cancel.  The current folder is restored
  // after the dialog.  selectedFilterIndex receives the filter chosen (1-based).
  virtual std::optional<std::string> openFile(const FileDialogSpec& d, int* selectedFilterIndex = nullptr) = 0;
  virtual std::optional<std::string> saveFile(const FileDialogSpec& d, int* selectedFilterIndex = nullptr) = 0;
  // Folder chooser: the chosen folder, or nothing on Cancel.  A filter in the file dialogs'
  // form shows the files of that kind beside the folders (which folder holds them); none
  // shows folders only.
  virtual std::optional<std::string> chooseFolder(const std::string& title, const std::string& initialFolder,
                                                  const std::string& filter) = 0;
  std::optional<std::string> chooseFolder(const std::string& title, const std::string& initialFolder) {
    return chooseFolder(title, initialFolder, "");
  }

  virtual void beep() = 0;
  // Hourglass pointer on (true) / off.
  virtual void setBusy(bool busy) = 0;

  // Prints the lines on the default printer.  Where none is set up, asks where to save
  // them as a PDF (the job's document name proposed), saves it and says where, or why it
  // could not be saved.
  virtual PrintOutcome print(const PrintJob& job) = 0;

  // Starts a program by absolute path, without arguments, without waiting.
  virtual bool startProgram(const std::string& absolutePath, const std::string& workingFolder) = 0;

  // Lets the event loop run pending events (a long computation stays responsive).
  virtual void yield() = 0;
  // Runs the event loop until done() is true (a confirmation frame).
  virtual void waitUntil(const std::function<bool()>& done) = 0;

  // Shows a text file in the program's report viewer: modal waits until the viewer is
  // hidden or closed, modeless returns at once and leaves it open beside the caller.
  // Every report or page a program shows on the screen goes through here; the view gives
  // the caption, and where a caller needs them the size, the font and whether the file
  // is rich text.
  virtual void showTextFile(const std::string& path, const TextView& view) = 0;
  void showTextFile(const std::string& path, const std::string& caption, bool modal) {
    TextView view;
    view.caption = caption;
    view.modal = modal;
    showTextFile(path, view);
  }
  // Unloads the report viewer (a program that closes it before printing or ending).
  virtual void unloadReportViewer() {}

  // The program's own title (used when a message or input box has no title).
  virtual std::string appTitle() const = 0;
};

// A Ui that shows nothing and asks nothing: messages answered OK, every dialog cancelled,
// nothing printed or started.  A headless caller (a worker thread, a benchmark) derives
// from it and answers the one call it cares about itself.
class SilentUi : public Ui {
 public:
  Answer message(const MessageSpec&) override { return Answer::OK; }
  std::string input(const InputSpec&, bool* cancelled) override {
    if (cancelled) *cancelled = true;
    return "";
  }
  std::optional<std::string> openFile(const FileDialogSpec&, int*) override { return std::nullopt; }
  std::optional<std::string> saveFile(const FileDialogSpec&, int*) override { return std::nullopt; }
  std::optional<std::string> chooseFolder(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void beep() override {}
  void setBusy(bool) override {}
  PrintOutcome print(const PrintJob&) override { return PrintOutcome::Failed; }
  bool startProgram(const std::string&, const std::string&) override { return false; }
  void yield() override {}
  void waitUntil(const std::function<bool()>&) override {}
  void showTextFile(const std::string&, const TextView&) override {}
  std::string appTitle() const override { return ""; }
};

}  // namespace plat
