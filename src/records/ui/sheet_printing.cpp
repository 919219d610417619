/*
 * Keeps one high-resolution printer for the whole run and shows the print and page set-up dialogs
 * on it, unless a test hook set through setPrintDialogTestHook answers in their place. A command
 * writes headings, the header block, rules and board rows through a PrinterText in its own order.
 * The title helpers switch to the title font for one line and then restore the body font, so later
 * lines carry on in the body style. EndPrintJob closes the job, passes it to any observer set
 * through setPrintJobObserver, and then shows an error box if the PrinterText reports a failure.
 */
#include "records/ui/sheet_printing.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <optional>
#include <utility>

#include "engine/engine_state.h"
#include "platform/text_codec.h"
#include "platform/ui/font_mapping.h"
#include "platform/ui/message_box.h"
#include "records/printed_boards.h"
#include "records/sheet_header.h"
#include "records/ui/printer_text.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/qvglob.h"

namespace quorvel::records {

namespace {

// An empty function object means the real dialogs are shown; the setter swaps in a new hook and
// returns the old one.
PrintDialogTestHook g_testHook;
PrintJobObserver g_jobObserver;

const QString kTitleFont = QStringLiteral("Times New Roman");

QString bodyFontFamily() {
    return platform::availableFontFamily(QString::fromStdString(state::Texts.FontSlots[0].name));
}

// Boards outside 1..kMaxBoards, including the 0 that PrintBoards uses for "none", give no board.
// Board n reads index n-1 of both the session deal set and the board-number table.
std::optional<PrintedBoard> sessionBoard(int board) {
    if (board < 1 || board > state::kMaxBoards) return std::nullopt;
    const std::size_t b = static_cast<std::size_t>(board - 1);
    const engine::SessionDealSet& set = engine::Engine.deals.SessionDeals;
    return PrintedBoard{state::Glob.BoardScoreTable.BoardNumbers[b], set.Dealer[b],
                        set.Vulnerability[b], set.Deals[b]};
}

}  // namespace

QPrinter& SharedPrinter() {
    // A function-local static is built on first use and then kept, so settings chosen in one
    // dialog apply to every later job.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

PrintDialogTestHook setPrintDialogTestHook(PrintDialogTestHook hook) {
    return std::exchange(g_testHook, std::move(hook));
}

bool RunPrintDialog(QWidget* parent) {
    // Under a test, the hook's answer takes the place of the dialog's result.
    if (g_testHook) return g_testHook(SharedPrinter());
    QPrintDialog dialog(&SharedPrinter(), parent);
    // setOptions replaces the whole option set, so print-to-file is the only option switched on.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    return dialog.exec() == QDialog::Accepted;
}

void PrinterSetupCmdClick(QWidget* parent) {
    if (g_testHook) {
        // The hook's answer is ignored here because the set-up dialog has no outcome that is used.
        g_testHook(SharedPrinter());
        return;
    }
    QPageSetupDialog dialog(&SharedPrinter(), parent);
    dialog.exec();
}

void ConnectPrinterSetupCommand(QWidget& window) {
    if (auto* item = window.findChild<QAction*>(QStringLiteral("PrinterSetupCmd"))) {
        // The window is the connection's context, so the connection ends when the window is
        // destroyed. A trigger while BusyFlag is nonzero does nothing.
        QObject::connect(item, &QAction::triggered, &window, [&window] {
            if (state::Glob.BusyFlag == 0) PrinterSetupCmdClick(&window);
        });
    }
}

namespace {

// The document title, the body font, empty lines, the title line and a rule in the body
// font: the shape of both printed headings.
void printTitle(PrinterText& out, std::string_view indent, std::string_view title, double bodySize,
                bool bodyBold, int emptyLines, double titleSize, int rule) {
    out.setDocumentTitle(QString::fromUtf8(kProductName.data(), kProductName.size()) + "  " +
                         QString::fromUtf8(title.data(), static_cast<int>(title.size())));
    const QString body = bodyFontFamily();
    out.setFont(body, bodySize, bodyBold);
    for (int i = 0; i < emptyLines; ++i) out.writeLine();
    out.write(indent);
    // Only the title line uses the bold title font. The body font is set again before the rule, so
    // with PrintHeading's bodyBold the style stays bold afterwards.
    out.setFont(kTitleFont, titleSize, true);
    out.writeLine(title);
    out.setFont(body, bodySize, bodyBold);
    PrintRule(out, indent, rule);
}

}  // namespace

void PrintSheetHeading(PrinterText& out, std::string_view indent, std::string_view title) {
    printTitle(out, indent, title, 10, false, 3, 15, 80);
}

void PrintHeading(PrinterText& out, std::string_view indent, std::string_view title) {
    printTitle(out, indent, title, 8, true, 2, 11, 102);
}

// The lines of the saved header, but the source lines whole: a file's name prints with
// every character, also those Windows-1252 cannot hold.
void WriteSheetHeader(PrinterText& out, std::string_view indent) {
    const SheetHeaderInput in = sheetHeaderOfSession();
    const std::vector<std::string> lines = sheetHeaderLines(in);
    const std::size_t sources = in.sourceTexts.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out.write(indent);
        // The last `sources` header lines are taken as the source lines and written from
        // sourceTexts as UTF-8. For example, with 6 lines and 2 sources, i=4 writes sourceTexts[0]
        // and i=5 writes sourceTexts[1].
        if (i + sources >= lines.size()) {
            out.writeUtf8(in.sourceTexts[i + sources - lines.size()]);
        } else {
            out.write(lines[i]);
        }
        out.writeLine();
    }
}

void PrintRule(PrinterText& out, std::string_view indent, int blanks) {
    out.write(indent);
    out.setStrikeOut(true);
    // Struck-out spaces draw the rule. A negative count is clamped to zero, which leaves only the
    // indent on the line.
    out.write(std::string(static_cast<std::size_t>(std::max(blanks, 0)), ' '));
    out.setStrikeOut(false);
    out.writeLine();
}

void PrintBoards(PrinterText& out, std::string_view indent, int first, int second, int third) {
    const std::optional<PrintedBoard> board1 = sessionBoard(first);
    // Without a valid first board nothing is printed, not even the rule.
    if (!board1) return;
    const std::vector<std::string> lines =
        printedBoardLines(*board1, sessionBoard(second), sessionBoard(third),
                          state::Config.OutputLanguage, state::Config.T10);
    for (const std::string& line : lines) {
        out.write(indent);
        out.writeLine(line);
    }
    // Bold is left on after the rule, so lines that follow print bold.
    out.setBold(true);
    PrintRule(out, indent, 102);
}

void InstallSystemDateTime() {
    setDateTimeSource([] {
        const QLocale locale = QLocale::system();
        const QDateTime now = QDateTime::currentDateTime();
        const QString text = locale.toString(now.date(), QLocale::ShortFormat) + " " +
                             locale.toString(now.time(), QLocale::LongFormat);
        // The date and time text is returned as Windows-1252 bytes.
        return platform::encodeText(text.toStdString(), platform::Codepage::Windows1252);
    });
}

WaitCursor::WaitCursor() {
    // Qt stacks override cursors, so each constructor is matched by exactly one restore in the
    // destructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

void ReportPrintFailure(const PrinterText& out, QWidget* parent) {
    if (out.ok()) return;
    platform::showMessageBox(platform::BoxKind::Error, out.errorText(), parent);
}

void EndPrintJob(PrinterText& out, QWidget* parent) {
    // Closing comes first, so the observer and the failure check both see the finished job.
    out.close();
    if (g_jobObserver) g_jobObserver(out);
    ReportPrintFailure(out, parent);
}

PrintJobObserver setPrintJobObserver(PrintJobObserver observer) {
    return std::exchange(g_jobObserver, std::move(observer));
}

}  // namespace quorvel::records
