// table_screenshots: saves a PNG of the main window at each screen class with a deal, an
// auction and a trick in progress on the table.
//   table_screenshots <installation folder> <output folder> [compact]
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "state/config.h"
#include "state/data_folders.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/table_display.h"
#include "table/ui/table_startup.h"

namespace {

using quorvel::state::Glob;
namespace table = quorvel::table;

// South declares 4S after an alerted 1NT; West led the club king, North and East followed.
void putSampleBoard() {
    // Clears every global first, because each screenshot calls this again and values from the
    // previous board would otherwise stay in Glob.
    quorvel::state::resetGlob();
    Glob.PlayerMode = quorvel::state::player_mode::Normal;
    Glob.YourSeat = 1;
    Glob.SeatKinds = {0, 1, 0, 0};
    Glob.BoardCount = 8;
    Glob.BoardNumber = 3;
    // Entry 2 of the score table is given board number 3, matching BoardNumber above.
    Glob.BoardScoreTable.BoardNumbers[2] = 3;
    Glob.Vulnerability = 2;
    Glob.Dealer = 1;
    Glob.SystemCodes[0] = "2/1";
    Glob.SystemCodes[1] = "SAY";
    // Indexed [seat][suit], copied below into WorkingHands with the same indices.
    const char* hands[4][4] = {{"A5", "KQ3", "J872", "Q94"},
                               {"7", "A64", "AKQ", "AKJ1083"},
                               {"J108", "J10987", "6", "765"},
                               {"Q932", "52", "10943", "2"}};
    for (int seat = 0; seat < 4; ++seat) {
        for (int suit = 0; suit < 4; ++suit) Glob.WorkingHands[seat][suit] = hands[seat][suit];
    }
    // Both entries sit under alert number 12, which showSample gives only to the first call, so
    // the 1NT opening shows this two-part explanation.
    Glob.AlertTexts[0][0][12] = "15-17 HCP";
    Glob.AlertTexts[0][1][12] = "balanced";
}

// Draws the sample onto the laid-out window. With inPlay false it stops after the first three
// calls (1N, P, 4S). With inPlay true it shows all six calls, then the contract, three cards of
// the first trick and the turn marker.
void showSample(bool inPlay) {
    table::Controls.SessionStartLabel->hide();
    // The phase is set to Auction before the panels are drawn, and changes to Play only after the
    // auction display is hidden.
    Glob.GamePhase = quorvel::state::Phase::Auction;
    table::ShowSessionCaption();
    table::ShowBoardPanel();
    table::ShowDealerMarker();
    table::HideAllCards();
    table::ShowHands();
    table::ShowAuctionDisplay();
    const char* calls[] = {"1N ", "P  ", "4S ", "P  ", "P  ", "P  "};
    const int callers[] = {1, 3, 0, 2, 1, 3};
    // Each call is shown in turn through the Glob fields that ShowCall and the grid read, so the
    // order of callers[] and calls[] must match.
    for (int k = 0; k < (inPlay ? 6 : 3); ++k) {
        Glob.CallNumber = k + 1;
        Glob.SeatToAct = callers[k];
        Glob.CurrentCall = calls[k];
        Glob.AlertNumber = k == 0 ? 12 : 0;
        table::ShowCall();
        table::FillBiddingInfoGrid();
        table::ShowAlertMark();
    }
    if (!inPlay) return;
    Glob.Declarer = 1;
    Glob.Dummy = 0;
    Glob.ContractText = "4S  ";
    table::ShowContract();
    table::HideAuctionDisplay();
    Glob.GamePhase = quorvel::state::Phase::Play;
    Glob.TrickNumber = 1;
    table::ResetTrickCounts();
    const char* trick[] = {"CK ", "C5 ", "C8 "};
    const int players[] = {3, 0, 2};
    // Each pair is a seat digit and the holding written back after that seat's card; left[i][0][0]
    // - '0' turns "3" into seat 3.
    const char* left[][2] = {{"3", "Q932"}, {"0", "A"}, {"2", "J10"}};
    for (int i = 0; i < 3; ++i) {
        Glob.CardInTrick = i + 1;
        Glob.CurrentCard = trick[i];
        Glob.SeatToAct = players[i];
        table::ShowPlayedCard();
        Glob.WorkingHands[left[i][0][0] - '0'][0] = left[i][1];
    }
    // The fourth card of the trick is due from seat 1, the declarer set above, and the turn is
    // given to the user.
    Glob.CardInTrick = 4;
    Glob.SeatToPlay = 1;
    Glob.NextPlayerKind = quorvel::state::seat_kind::User;
    table::ShowHands();
    table::ShowTurnMarker();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: table_screenshots <installation folder> <output folder> [compact]\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    // Compact display only when the third argument is exactly "compact"; any other text gives the
    // normal display.
    const bool compact = argc > 3 && QString(argv[3]) == "compact";
    QDir().mkpath(out);
    // Four screen classes times two phases give eight pictures per run.
    for (int cls = 0; cls < 4; ++cls) {
        for (int phase = 0; phase < 2; ++phase) {
            // Config goes back to its defaults for every picture, so the settings below are the
            // only ones that differ from one picture to the next.
            quorvel::state::Config = quorvel::state::QvConfig{};
            quorvel::state::LoadEnglishMessages();
            quorvel::state::DataFolders.CardFolder = (root + "/card/").toStdString();
            quorvel::state::DataFolders.WaveFolder = (root + "/wave/").toStdString();
            quorvel::state::Config.Sound = 0;
            quorvel::state::Config.ScreenSizeMax = cls;
            quorvel::state::Config.CardDisplayType = compact ? 1 : 0;
            quorvel::state::Config.BitmapBidBtn = 1;
            quorvel::state::Config.KeyboardPlay = 1;
            putSampleBoard();
            table::TFormMain window;
            window.informUser = [](const QString&, const QString&) {};
            // The window is created at 1600 by 1200; ScreenSizeMax above picks the screen class
            // that LayOutMainWindow lays out.
            window.FormCreate(QSize(1600, 1200));
            const auto laid = table::LayOutMainWindow(window);
            if (!laid.ok()) {
                std::fprintf(stderr, "%s\n", laid.error().message.c_str());
                return 1;
            }
            window.show();
            showSample(phase == 1);
            // Lets queued paint events run, so grab() captures the drawn table rather than an
            // empty window.
            app.processEvents();
            // For example class 2, compact, play phase gives out/table_class2_compact_play.png.
            const QString name = QString("%1/table_class%2%3_%4.png")
                                     .arg(out)
                                     .arg(cls)
                                     .arg(compact ? "_compact" : "")
                                     .arg(phase == 1 ? "play" : "auction");
            if (!window.grab().save(name)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
                return 1;
            }
            // Controls holds this window's widgets (SessionStartLabel is reached through a
            // pointer), and the window is destroyed at the end of this pass, so it is reset before
            // the next window is built.
            table::Controls = table::MainWindowControls{};
        }
    }
    return 0;
}
