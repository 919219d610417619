/*
 * Shows the auto player in a window and drives it from the command line. RunAutoPlayer reads
 * QV.INI beside the program and takes the settings from the arguments, or from the INI in debug
 * mode with no arguments. It then builds the AutoPlayer and the window and calls startUp before
 * the event loop starts. Outside debug mode a single-shot timer plays every board and then closes
 * the window; in debug mode the Start button plays them. The flags m_playing and m_stopRequested
 * link a close to the running loop through the hooks.
 */
#include "autoplayer/ui/form_auto.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <filesystem>

#include "engine/engine_options.h"
#include "game/bidding_systems.h"
#include "platform/ini_file.h"
#include "platform/ui/qt_message_loop.h"
#include "platform/ui/window_placement.h"
#include "state/config.h"
#include "state/data_folders.h"

namespace quorvel::autoplayer {

namespace {

QLabel* addLabel(QWidget* parent, const char* name, const QString& text) {
    // The label is owned by its parent, and its object name lets it be found by name.
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

TForm1::TForm1(const AutoSettings& settings, bool debugMode) : m_debug(debugMode) {
    platform::fitDialogsToScreen();
    setObjectName("TForm1");
    setWindowTitle(tr("Closed Room Play"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    auto* row = new QHBoxLayout;
    Label1 = addLabel(this, "Label1", tr("Closed Room:"));
    BoardNoLabel = addLabel(this, "BoardNoLabel", "");
    TotalBoardLabel = addLabel(this, "TotalBoardLabel", "");
    // The board and the count read as one: "is running.   Board 3 / 8".
    row->addWidget(Label1);
    row->addWidget(BoardNoLabel);
    row->addWidget(TotalBoardLabel);
    row->addStretch(1);
    layout->addLayout(row);
    ErrorLabel = addLabel(this, "ErrorLabel", "");
    ErrorLabel->setWordWrap(true);
    ErrorLabel->hide();
    layout->addWidget(ErrorLabel);
    PlayLabel = addLabel(this, "PlayLabel", "");
    // The play label is shown only in debug mode, the only mode whose hooks set its text.
    PlayLabel->setVisible(debugMode);
    layout->addWidget(PlayLabel);
    if (debugMode) {
        for (const std::string& line : settingLines(settings)) {
            layout->addWidget(addLabel(this, "SettingLabel", QString::fromStdString(line)));
        }
    }
    auto* buttons = new QHBoxLayout;
    StartButton = new QPushButton(tr("Start"), this);
    StartButton->setObjectName("StartButton");
    CloseButton = new QPushButton(tr("Close"), this);
    CloseButton->setObjectName("CloseButton");
    buttons->addStretch();
    buttons->addWidget(StartButton);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    connect(StartButton, &QPushButton::clicked, this, &TForm1::StartButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &TForm1::CloseButtonClick);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // The timer can fire only once app.exec runs the event loop, so the boards start after startUp
    // has returned.
    Timer1->setInterval(200);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    if (!debugMode) {
        // Outside debug mode a small window, where it hides least of the main window's
        // table and nothing of its menu bar; it takes no focus from the table.
        resize(300, 35);
        move(1, 1);
        setAttribute(Qt::WA_ShowWithoutActivating);
        platform::placeStartedWindow(this, platform::Placement::Corner);
    }
}

void TForm1::startUp(AutoPlayer& player) {
    m_player = &player;
    // A close while start-up waits for a generation waits for the end of start-up.
    m_playing = true;
    const bool started = player.startUp(hooks());
    m_playing = false;
    const int boards = player.boardCount();
    // The count is right-aligned in two places: 8 gives "/ 8" and 12 gives "/12".
    TotalBoardLabel->setText(QString("/%1").arg(boards, 2, 10, QChar(' ')));
    // After a failed start-up the timer is stopped and only the error text and Close stay visible,
    // so no board is played.
    if (!started) {
        Timer1->stop();
        Label1->hide();
        BoardNoLabel->hide();
        ErrorLabel->setText(QString::fromStdString(player.errorText()));
        ErrorLabel->show();
        StartButton->hide();
        CloseButton->show();
        return;
    }
    ErrorLabel->hide();
    StartButton->setVisible(m_debug);
    CloseButton->setVisible(m_debug);
    // In debug mode nothing plays until Start is clicked.
    if (!m_debug) Timer1->start();
}

AutoPlayerHooks TForm1::hooks() {
    AutoPlayerHooks h;
    // processEvents lets clicks and close events arrive during the loop; that is how closeEvent
    // can set m_stopRequested while boards are playing.
    h.letMessagesRun = [] { QCoreApplication::processEvents(); };
    // The lambda reads the member at each call, so a stop set later is still seen.
    h.stopRequested = [this] { return m_stopRequested; };
    h.showBoard = [this](const std::string& text) {
        BoardNoLabel->setText(QString::fromStdString(text));
    };
    h.showNotice = [this](const std::string& text) {
        ErrorLabel->setText(QString::fromStdString(text));
        ErrorLabel->setVisible(!text.empty());
    };
    if (m_debug) {
        h.showPlay = [this](const std::string& text) {
            PlayLabel->setText(QString::fromStdString(text));
        };
    }
    return h;
}

// The boards, then the end of the program.
void TForm1::Timer1Timer() {
    Timer1->stop();
    m_playing = true;
    m_player->playBoards(hooks());
    m_playing = false;
    // A stop leaves errorState at kNoError, so it closes the window like a finished run. An error
    // keeps the window open with its text and Close.
    if (m_player->errorState() != kNoError) {
        ErrorLabel->setText(QString::fromStdString(m_player->errorText()));
        ErrorLabel->show();
        CloseButton->show();
        return;
    }
    // Closing the last window ends app.exec.
    close();
}

void TForm1::StartButtonClick() {
    // Start stays disabled while boards play, because messages run inside the loop and a second
    // click could otherwise start playBoards inside the first.
    StartButton->setEnabled(false);
    m_playing = true;
    m_player->playBoards(hooks());
    m_playing = false;
    StartButton->setEnabled(true);
}

void TForm1::CloseButtonClick() {
    // The stop is set before the close, so a running loop ends at its next call or card.
    m_stopRequested = true;
    close();
}

// A close while a board is being played stops the loop at its next call or card; the
// window closes when the loop has returned.
void TForm1::closeEvent(QCloseEvent* event) {
    // The close is refused and tried again every 50 ms until m_playing is false.
    if (m_playing) {
        m_stopRequested = true;
        event->ignore();
        QTimer::singleShot(50, this, [this] { close(); });
        return;
    }
    QWidget::closeEvent(event);
}

int RunAutoPlayer(int argc, char* argv[]) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::filesystem::path program = state::runningProgramPath();
    const std::filesystem::path programFolder = program.parent_path();
    // The bidsys folder sits beside the folder that holds the program.
    const std::filesystem::path bidsys = programFolder.parent_path() / "bidsys";
    Result<platform::IniFile> read = platform::IniFile::load(programFolder / "QV.INI");
    const platform::IniFile ini = read.ok() ? read.value() : platform::IniFile();
    // The output language is clamped to 0-9.
    const int language = std::clamp(ini.readInteger("Options", "SymbolNo", 0), 0, 9);
    const bool debugMode = ini.readInteger("Development Options", "AutoplayDebugMode", 0) == 1;

    // A command line it cannot use is refused before any window or file.
    AutoSettings settings;
    // The INI settings are used only in debug mode with an empty command line; in every other case
    // the arguments are parsed.
    if (arguments.empty() && debugMode) {
        settings = settingsFromIni(ini);
    } else {
        Result<AutoSettings> parsed = parseArguments(arguments);
        if (!parsed) {
            std::fprintf(stderr, "QVauto: %s\n", parsed.error().message.c_str());
            // Exit code 2 is returned before the QApplication exists.
            return 2;
        }
        settings = parsed.value();
    }
    state::DataFolders.BidsysFolder = bidsys.string() + "/";
    state::DataFolders.ProgramFolder = programFolder.string() + "/";
    engine::EngineOptions.ThinkContinuously =
        state::engineOptionByte(ini.readInteger("Development Options", "ThinkContinuously", 0));

    // The application is created only after the settings have been accepted.
    QApplication app(argc, argv);
    platform::installQtYieldHook();
    AutoPlayer player(settings, bidsys, language, debugMode);
    TForm1 window(settings, debugMode);
    window.show();
    window.startUp(player);
    const int loop = app.exec();
    // The bidding tables are freed after the event loop ends, whatever the outcome.
    game::FreeBiddingTables();
    // Any recorded error gives exit code 1; otherwise the event loop's code is returned.
    if (player.errorState() != kNoError) return 1;
    return loop;
}

}  // namespace quorvel::autoplayer
