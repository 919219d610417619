// Printing of score sheets, hand records and Print Hands: the program's printer and its
// dialogs, the printed headings above the header block, the header block itself, rules,
// and rows of boards side by side.
//
// A printing command runs RunPrintDialog, then writes through a PrinterText on
// SharedPrinter(): PrintSheetHeading (or PrintHeading for Print Hands), WriteSheetHeader,
// then its own lines, each after the indent of kPrintIndent. Choosing "Print to File
// (PDF)" in the dialog sends the job to a PDF file.
#pragma once

#include <QString>
#include <functional>
#include <string_view>

class QPrinter;
class QWidget;

namespace quorvel::records {

class PrinterText;

// The indent of every printed line.
inline constexpr std::string_view kPrintIndent = "          ";

// The program's printer, kept with its settings for the run.
QPrinter& SharedPrinter();

// PrintDialog1 of the printing commands: true when the user chose to print.
bool RunPrintDialog(QWidget* parent);
// Records > Printer Setup: the printer set-up dialog (paper, orientation, margins).
void PrinterSetupCmdClick(QWidget* parent);
// Connects the menu item PrinterSetupCmd of `window` to it (not while BusyFlag is set).
void ConnectPrinterSetupCommand(QWidget& window);

// Tests answer the print and set-up dialogs in place of a user: the hook receives the
// printer (to send it to a PDF file) and answers OK (true) or Cancel.
using PrintDialogTestHook = std::function<bool(QPrinter&)>;
PrintDialogTestHook setPrintDialogTestHook(PrintDialogTestHook hook);

// The document title (product, two blanks, title), the body font (font slot 0, 10 pt),
// three empty lines, the title in Times New Roman 15 bold, and a rule of 80 blanks.
void PrintSheetHeading(PrinterText& out, std::string_view indent, std::string_view title);
// Print Hands: the body font at 8 pt bold, two empty lines, the title in Times New Roman
// 11 bold, and a bold rule of 102 blanks; the style stays bold.
void PrintHeading(PrinterText& out, std::string_view indent, std::string_view title);
// The session's header block, each line after the indent.
void WriteSheetHeader(PrinterText& out, std::string_view indent);
// The indent in the current style, then `blanks` struck-out blanks, ending the line.
void PrintRule(PrinterText& out, std::string_view indent, int blanks);

// One row of session boards (1-32; 0 for the second or third means none) side by side,
// then a bold rule of 102 blanks.
void PrintBoards(PrinterText& out, std::string_view indent, int first, int second, int third);

// The sheet header's date and time in the system's short date and long time formats.
void InstallSystemDateTime();

// The hourglass while a print job is written.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A print job that could not be written: the error box with the printer's reason.
void ReportPrintFailure(const PrinterText& out, QWidget* parent);

// The end of a print job: the printer text closed (which ends the job), a failure
// reported, and the observer told.
void EndPrintJob(PrinterText& out, QWidget* parent);
// Tests look at every finished job (its transcript, its widest line against the page).
using PrintJobObserver = std::function<void(const PrinterText&)>;
PrintJobObserver setPrintJobObserver(PrintJobObserver observer);

}  // namespace quorvel::records
