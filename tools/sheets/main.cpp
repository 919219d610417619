// sheet_prints: fills every score sheet and the score window from sample sessions, saves
// each window as <name>.png and prints each sheet to <name>.pdf in the output folder.
//   QT_QPA_PLATFORM=offscreen sheet_prints <output folder>
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QPrinter>
#include <QPushButton>
#include <cstdio>
#include <functional>

#include "records/ui/sheet_printing.h"
#include "scoring/board_result.h"
#include "scoring/ui/form_sc.h"
#include "scoring/ui/score_commands.h"
#include "scoring/ui/sheet_forms.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "support/sheet_sessions.h"

namespace {

using namespace quorvel;

// The output folder, read by the print hook when the print actually runs.
QString g_out;

// Global state and the board score table are cleared before the session is filled, so nothing
// carries over from the previous sample; both system codes are set to "ACS".
void newSession(const std::function<void()>& fill) {
    state::resetGlob();
    state::Glob.resetBoardScoreTable();
    state::Glob.SystemCodes[0] = state::Glob.SystemCodes[1] = "ACS";
    fill();
}

// Saves the window's picture and prints the sheet as <name>.
void capture(scoring::TScoreSheetForm* sheet, const QString& name) {
    // The picture is saved before printing, while the window still shows the filled sheet.
    sheet->grab().save(g_out + "/" + name + ".png");
    // The hook is installed before the click so that printing takes it instead of a dialog; it
    // captures `name` by value and sends the output to <name>.pdf.
    records::setPrintDialogTestHook([name](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(g_out + "/" + name + ".pdf");
        return true;
    });
    sheet->PrintButton->click();
    sheet->close();
    std::printf("%s\n", qPrintable(name));
}

}  // namespace

int main(int argc, char* argv[]) {
    // The application object has to exist before any widget is created, so it comes before the
    // argument check.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: sheet_prints <output folder>\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);
    state::LoadEnglishMessages();
    state::Texts.FontSlots = state::EnglishFonts();
    QMainWindow main;
    main.setCentralWidget(new QWidget);
    main.setGeometry(40, 40, 900, 700);
    // The score forms are created with the main window as parent before any of Sheets is used.
    scoring::CreateScoreForms(&main);
    using scoring::Sheets;

    newSession(test::practiceSession);
    scoring::FillPrivateScore(1);
    capture(Sheets.P1, "private_score");

    newSession(test::twoTeamSession);
    scoring::FillPrivateScoreA(1);
    capture(Sheets.P2, "private_score_a");
    // The score window is shown from the result of the closed-room board of the two-team session.
    scoring::ShowScoreWindow(scoring::computeBoardResult(test::closedRoomBoard()).window);
    scoring::ScoreWindow()->grab().save(g_out + "/score_window.png");

    newSession(test::threeTeamSession);
    scoring::FillPrivateScoreB(1);
    capture(Sheets.P3, "private_score_b");
    scoring::FillPrivateScore3(1);
    capture(Sheets.P4, "private_score_3");
    scoring::FillOriginalScoreTeams(1);
    capture(Sheets.O1, "original_score_teams");

    // Methods 0 to 2 each get their own session and file suffix; the ranking sheet is printed only
    // for methods 0 and 1.
    for (int method = 0; method < 3; ++method) {
        newSession([method] { test::pairsSession(method); });
        const QString suffix = QString::number(method);
        scoring::FillTravelingScore(1);
        capture(Sheets.T1, "traveling_score_" + suffix);
        scoring::FillOriginalScorePairs(1);
        capture(Sheets.O2, "original_score_pairs_" + suffix);
        scoring::FillPrivateScore(1);
        capture(Sheets.P1, "private_score_pairs_" + suffix);
        if (method != 2) {
            scoring::FillRankingSheet(1);
            capture(Sheets.R1, "ranking_sheet_" + suffix);
        }
    }
    return 0;
}
