/*
 * Runs the 3-Team Match and Pairs Tournament commands and the TDilgMenu chooser they open. Each
 * command first leaves the session, unless busy or the user declines to leave the board. It then
 * writes the running tournament's log when that kind is running and this side is not a network
 * guest, chooses a tournament, and calls the kind's start function with the chosen file. A network
 * guest skips the dialog and takes the host's file, with the titles already held in Glob.
 * TDilgMenu lists the groups found for its kind and reads the chosen group's menu into m_menu. It
 * shows two list rows per entry, so list row r maps to entry r / 2.
 */
#include "qv13/ui/tournament_chooser.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <filesystem>

#include "game/neighbour_services.h"
#include "game/session_menus.h"
#include "game/tournaments.h"
#include "network/network_services.h"
#include "network/ui/network_commands.h"
#include "platform/file_paths.h"
#include "platform/text_codec.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/messages.h"
#include "state/network_state.h"
#include "state/qvglob.h"
#include "state/screen_class.h"
#include "state/table_hooks.h"
#include "table/file_sessions.h"

namespace quorvel::qv13 {

namespace {

// Indices into Texts' messages for the chooser's error boxes and erase confirmation.
constexpr int kNoData = 23;
constexpr int kFileNotFound = 21;
constexpr int kFileFormatError = 22;
constexpr int kEraseQuestion1 = 175;
constexpr int kEraseQuestion2 = 176;

QPointer<QWidget> g_main;

// Menu texts are decoded as Windows-1252 before they become QStrings.
QString fileText(const std::string& bytes) {
    return QString::fromStdString(platform::decodeText(bytes, platform::Codepage::Windows1252));
}

void errorBox(const std::string& text) {
    Hooks.PlaySoundIfEnabled(6);
    Hooks.messageBox(platform::BoxKind::Error, text);
}

// Uses font slot 3; the pixel size is set only for a positive height, otherwise the font keeps its
// default size.
QFont slotFont() {
    const state::FontSlot& slot = Texts.FontSlots[3];
    QFont font(QString::fromStdString(slot.name));
    if (slot.height > 0) font.setPixelSize(slot.height);
    font.setBold(slot.bold);
    return font;
}

// A tournament chosen, with the titles of its session menu and its entry.
struct ChosenTournament {
    std::string file;
    std::array<std::string, 2> titles;
};

// The chosen tournament: a guest of network play takes the host's copy for its seat, under
// the titles that came with the host's command.
std::optional<ChosenTournament> chooseTournament(const char* kind, const QString& caption) {
    if (state::Net.NetGuest == 1) {
        return ChosenTournament{network::GuestSessionFile(kind), Glob.TournamentTitles};
    }
    TDilgMenu chooser(kind, DataFolders.ParentFolder, g_main);
    chooser.setWindowTitle(caption);
    // Modal; the result is read from the dialog's public fields afterwards. A cancel leaves
    // TournamentChosen false, since showEvent cleared it.
    chooser.exec();
    if (!chooser.TournamentChosen) return std::nullopt;
    return ChosenTournament{chooser.ChosenTournamentFile,
                            {chooser.ChosenGroupTitle, chooser.ChosenTournamentTitle}};
}

// The titles are the session's from its start on: a host sends them to its guests with
// the session. A tournament that does not start leaves the titles of the session before.
void startTournament(const char* kind, const QString& caption,
                     bool (*start)(const std::string& file)) {
    const auto chosen = chooseTournament(kind, caption);
    if (!chosen) return;
    const std::array<std::string, 2> before = Glob.TournamentTitles;
    // The titles are set before start runs, and are put back only when start returns false.
    Glob.TournamentTitles = chosen->titles;
    if (!start(chosen->file)) Glob.TournamentTitles = before;
}

bool leaveSession() {
    // Nothing is saved unless the user confirmed leaving the board.
    if (Glob.BusyFlag > 0 || !table::ConfirmLeavingBoard()) return false;
    if (Config.AutomaticRecording == 1) game::SaveLastSession();
    return true;
}

// A running tournament of the kind keeps its results before the chooser shows how far each
// was played. A guest keeps none: its log is the host's copy, which the host has just
// replaced with the new session's.
void keepRunningLog(int running) {
    if (running == 1 && state::Net.NetGuest != 1) game::WriteSessionLog();
}

}  // namespace

TDilgMenu::TDilgMenu(std::string kind, std::string parentFolder, QWidget* parent)
    : QDialog(parent), m_kind(std::move(kind)), m_parent(std::move(parentFolder)) {
    setObjectName("TDilgMenu");
    auto* grid = new QGridLayout(this);
    auto* groupLabel = new QLabel(tr("&Group Name:"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    groupLabel->setBuddy(ComboBox1);
    auto* listLabel = new QLabel(tr("&Tournaments:"), this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    listLabel->setBuddy(ListBox1);
    BitBtn1 = new QPushButton(tr("OK"), this);
    BitBtn2 = new QPushButton(tr("Cancel"), this);
    BitBtn3 = new QPushButton(tr("&Erase Results..."), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2->setObjectName("BitBtn2");
    BitBtn3->setObjectName("BitBtn3");
    BitBtn1->setDefault(true);
    grid->addWidget(groupLabel, 0, 0);
    grid->addWidget(ComboBox1, 1, 0);
    grid->addWidget(listLabel, 2, 0);
    grid->addWidget(ListBox1, 3, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0);
    // Width is 640 for screen class 0 and 720 for any other class.
    resize(state::Screen.ScreenClass == 0 ? 640 : 720, 420);

    // activated fires only on user choices, so the setCurrentIndex call in showEvent does not
    // refill the list a second time.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    // A double-click acts as OK.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

TDilgMenu::~TDilgMenu() = default;

void TDilgMenu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ComboBox1->setFont(slotFont());
    ListBox1->setFont(slotFont());
    // The result is reset at each show, so a cancel never returns an earlier choice.
    TournamentChosen = false;
    const game::MenuFileList menus = game::FindMenuFiles(m_parent, m_kind);
    m_files = menus.files;
    ComboBox1->clear();
    for (const std::string& title : menus.titles) ComboBox1->addItem(fileText(title));
    // With no menu files the list is emptied and FillTournamentList is not called, so m_menu keeps
    // its previous contents; BitBtn1Click also checks m_files for this case.
    if (m_files.empty()) {
        ListBox1->clear();
        errorBox(Texts.message(kNoData));
    } else {
        // The first group is chosen, its list filled and row 0 selected, with m_previous matching
        // that row.
        ComboBox1->setCurrentIndex(0);
        FillTournamentList(menuPath());
        ListBox1->setCurrentRow(0);
        m_previous = 0;
    }
    ListBox1->setFocus();
}

std::string TDilgMenu::menuPath() const {
    const int group = ComboBox1->currentIndex();
    // An empty path when no valid group is selected, for example index -1 after the combo box was
    // cleared.
    if (group < 0 || group >= static_cast<int>(m_files.size())) return {};
    return (std::filesystem::path(m_parent) / m_files[static_cast<std::size_t>(group)]).string();
}

void TDilgMenu::FillTournamentList(const std::string& path) {
    // m_menu is replaced even when the read fails; status 1 means the file was not found and 2
    // means a format error. OK refuses any status other than 0.
    m_menu = std::make_unique<game::MenuContents>(game::ReadMenuFile(path, m_kind));
    ListBox1->clear();
    if (m_menu->status == 1) {
        errorBox(path + Texts.message(kFileNotFound));
        return;
    }
    if (m_menu->status == 2) {
        errorBox(path + Texts.message(kFileFormatError));
        return;
    }
    for (const std::string& line : menuListLines(*m_menu)) ListBox1->addItem(fileText(line));
}

void TDilgMenu::ComboBox1Change() {
    FillTournamentList(menuPath());
    ListBox1->setCurrentRow(0);
    m_previous = 0;
}

// The selection always rests on an entry's title line.
void TDilgMenu::ListBox1Click() {
    // Each entry fills two rows: its title on the even row and a second line on the odd row. A
    // click on an odd row moves to the next title row when moving down, or to the row above when
    // no row follows. When moving up it goes to the row above. For example, with previous 2, a
    // click on row 3 selects 4 if the list has more than 4 rows, else 2; with previous 4, a click
    // on 3 selects 2.
    int row = ListBox1->currentRow();
    if (row % 2 == 1) {
        if (row > m_previous) {
            row = row + 1 < ListBox1->count() ? row + 1 : row - 1;
        } else {
            row -= 1;
        }
        ListBox1->setCurrentRow(row);
    }
    m_previous = row;
}

void TDilgMenu::BitBtn1Click() {
    const int row = ListBox1->currentRow();
    if (!m_menu || m_menu->status != 0 || row < 0 || m_files.empty()) return;
    // Two rows per entry: row 4 or 5 gives entry 2.
    const std::size_t entry = static_cast<std::size_t>(row / 2);
    if (entry >= m_menu->entries.size()) return;
    // Tournament files are named relative to the folder of the group's menu file.
    const std::string folder = std::filesystem::path(menuPath()).parent_path().string() + "/";
    TournamentChosen = true;
    ChosenTournamentFile = folder + m_menu->entries[entry].fname;
    ChosenGroupTitle = ComboBox1->currentText().toStdString();
    // The title is decoded the same way as the list's lines.
    ChosenTournamentTitle = fileText(m_menu->entries[entry].title).toStdString();
    accept();
}

void TDilgMenu::BitBtn3Click() {
    const int row = ListBox1->currentRow();
    if (!m_menu || row < 0) return;
    const std::size_t entry = static_cast<std::size_t>(row / 2);
    // An entry whose flag is empty is skipped without asking.
    if (entry >= m_menu->entries.size() || m_menu->entries[entry].flag.empty()) return;
    Hooks.PlaySoundIfEnabled(5);
    // The two question lines are joined with a carriage return.
    if (!Hooks.messageBox(platform::BoxKind::Confirmation,
                          Texts.message(kEraseQuestion1) + "\r" + Texts.message(kEraseQuestion2))) {
        return;
    }
    const std::string folder = std::filesystem::path(menuPath()).parent_path().string() + "/";
    std::error_code error;
    // The log name is derived from the tournament file and the chooser's kind.
    const std::string log = game::tournamentLogName(folder + m_menu->entries[entry].fname, m_kind);
    // remove returns false when nothing was removed; in that case, or on an error, the list is not
    // refreshed.
    if (!std::filesystem::remove(platform::findPath(log), error) || error) return;
    // The menu is read again so the list shows the entry after the erase, and the same row stays
    // selected.
    FillTournamentList(menuPath());
    ListBox1->setCurrentRow(row);
}

void N3TeamMatchClick() {
    if (!leaveSession()) return;
    // The log is written before the chooser opens, so its list reflects the current results.
    keepRunningLog(Glob.ThreeTeamMatch);
    startTournament(".TRS", QObject::tr("3-Team Match"), game::StartTeamTournament);
}

void PairsGameClick() {
    if (!leaveSession()) return;
    keepRunningLog(Glob.PairsTournament);
    startTournament(".PRS", QObject::tr("Pairs Tournament"), game::StartPairsTournament);
}

void ConnectTournamentCommands(QWidget& main) {
    g_main = &main;
    // The network layer also receives both commands.
    network::SetTournamentSessionCommands(N3TeamMatchClick, PairsGameClick);
    const std::pair<const char*, void (*)()> commands[] = {
        {"N3TeamMatchCmd", N3TeamMatchClick},
        {"PairsGameCmd", PairsGameClick},
    };
    for (const auto& [name, handler] : commands) {
        if (auto* item = main.findChild<QAction*>(name)) {
            QObject::connect(item, &QAction::triggered, &main, handler);
        }
    }
}

}  // namespace quorvel::qv13
