// option_dialog_shots: saves a PNG of each option dialog and bidding-system window at screen
// classes 0 and 3, with the installation's default systems loaded.
//   option_dialog_shots <installation folder> <output folder>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "engine/seat_inference.h"
#include "game/bidding_systems.h"
#include "options/ui/bidding_info_dialogs.h"
#include "options/ui/bidding_info_window.h"
#include "options/ui/browser_window.h"
#include "options/ui/option_commands.h"
#include "options/ui/other_dialogs.h"
#include "options/ui/play_dialogs.h"
#include "options/ui/rule_windows.h"
#include "options/ui/signal_dialogs.h"
#include "options/ui/small_dialogs.h"
#include "options/ui/system_viewers.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/screen_class.h"

namespace {

using namespace quorvel;

// Shows the widget and runs the event loop once so that it is laid out and painted before grab()
// copies it. Writes "<folder>/<name>_class<N>.png". A failed write is reported on stderr, but the
// run goes on, and the widget is hidden again so that only one window is up at a time.
void save(QWidget* w, const QString& folder, const QString& name, int screenClass) {
    w->show();
    QApplication::processEvents();
    const QString file = QString("%1/%2_class%3.png").arg(folder, name).arg(screenClass);
    if (!w->grab().save(file)) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    w->hide();
}

}  // namespace

// The QApplication is built before the argument check because every dialog below needs one to
// exist.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: option_dialog_shots <installation folder> <output folder>\n");
        return 2;
    }
    // The trailing slash lets "prog/Qv13" be appended directly to make the data folder path.
    const std::string root = QDir(argv[1]).absolutePath().toStdString() + "/";
    const QString out = argv[2];
    QDir().mkpath(out);
    // The globals are reset first; every field set below overwrites the reset value, so the order
    // matters.
    state::resetGlob();
    state::DataFolders = state::deriveDataFolders(root + "prog/Qv13");
    state::LoadEnglishMessages();
    state::Texts.FontSlots = state::EnglishFonts();
    state::Glob.SystemCodes = {"ACS", "ACS", "", "", "ACS", "ACS"};
    // The tables are allocated, and StartupError is checked before any system is loaded. On that
    // early return, FreeBiddingTables is never reached.
    game::AllocBiddingTables();
    if (state::Glob.StartupError != 0) {
        std::fprintf(stderr, "%s\n", state::Glob.StartupErrorText.c_str());
        return 1;
    }
    game::LoadBiddingSystems();
    engine::ResetSeatInference();
    // Made-up game state: 12 boards numbered 1 to 12, board 3, in the auction phase. It gives the
    // dialogs that read board, seat or auction state something to show.
    state::Glob.BoardCount = 12;
    for (int n = 0; n < 12; ++n) state::Glob.BoardScoreTable.BoardNumbers[n] = n + 1;
    state::Glob.BoardNumber = 3;
    state::Glob.GamePhase = state::Phase::Auction;
    state::Glob.SeatKinds = {0, 1, 0, 0};
    state::Glob.YourSeat = 1;
    // The screen class is a global, so it is set before any widget is built. Each entry in the
    // list is a factory, so every widget is constructed only after the class for this pass is in
    // place.
    for (int screenClass : {0, 3}) {
        state::Screen.ScreenClass = screenClass;
        const std::vector<std::pair<QString, std::function<QWidget*()>>> shots = {
            {"player_mode", [] { return new options::TDilgPmod(nullptr); }},
            {"level", [] { return new options::TDilgLevl(nullptr); }},
            {"aggressiveness", [] { return new options::TDilgAgrs(nullptr); }},
            {"signals", [] { return new options::TDilgSign(nullptr, false); }},
            {"extended_signals", [] { return new options::TDilgESig(nullptr); }},
            {"other_options", [] { return new options::TDilgOthr(nullptr); }},
            {"team_match_options", [] { return new options::TDilg2tea(nullptr); }},
            {"set_contract", [] { return new options::TDilgCont(nullptr); }},
            {"select_board", [] { return new options::TDilgSbrd(nullptr, false); }},
            {"about", [] { return new options::TDilgAbou(nullptr); }},
            {"alert", [] {
                 // The alert dialog is filled with sample explanation texts and an empty pixmap,
                 // so that the shot is not blank.
                 auto* d = new options::TDilgAlt(nullptr);
                 d->fill(QPixmap(), {"15-17 HCP", "balanced", "", ""});
                 return d;
             }},
            {"bidding_info_four_seats", [] { return new options::TDilgBinf(nullptr); }},
            {"bidding_info_one_seat", [] { return new options::TDilgBin2(nullptr); }},
            {"blackwood_condition", [] { return new options::TDilgAinf(nullptr); }},
            {"bidding_information", [] { return new options::TFormInfo(nullptr); }},
            {"next_bidding_rules", [] {
                 // RuleListing(1) is called before the shot, so the window shows a listing rather
                 // than an empty form.
                 auto* w = new options::TFormNbid(nullptr);
                 w->RuleListing(1);
                 return w;
             }},
            {"browser", [] { return new options::TFormBrow(nullptr); }},
            {"convention_card", [] {
                 return new options::TFormConv(nullptr, options::mainProgramViewerContext);
             }},
            {"summary", [] {
                 return new options::TFormSumm(nullptr, options::mainProgramViewerContext);
             }},
        };
        // The unique_ptr deletes each widget right after its shot, before the next one is made.
        for (const auto& [name, make] : shots) {
            std::unique_ptr<QWidget> w(make());
            save(w.get(), out, name, screenClass);
        }
    }
    // Pairs with AllocBiddingTables above.
    game::FreeBiddingTables();
    return 0;
}
