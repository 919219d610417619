// TFormMain: start-up, layout, and the Selecting panel.
#include "manager/ui/manager_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <new>

#include "compiler/module_compiler.h"
#include "compiler/staged_files.h"
#include "compiler/ui/progress_dialog.h"
#include "manager/system_list.h"
#include "manager/ui/about_box.h"
#include "manager/ui/option_form.h"
#include "manager/ui/system_dialogs.h"
#include "manager/ui/system_viewers.h"
#include "manager/ui/ui_helpers.h"
#include "platform/file_paths.h"
#include "platform/ui/font_mapping.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "state/output_words.h"

namespace quorvel::manager {

namespace {

// The window is never laid out smaller than this; FormResize enlarges any smaller size.
constexpr int kMinWidth = 632;
constexpr int kMinHeight = 418;
// Height of the strip holding the panel and command buttons; both panels start just below it.
constexpr int kTopBar = 64;

// A sunken, centred label named CodePanel<number> that shows a single system code.
QLabel* codePanel(QWidget* parent, int number) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(QString("CodePanel%1").arg(number));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    return panel;
}

QPushButton* pushButton(QWidget* parent, const char* name, const char* caption,
                        const char* hint = nullptr) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (hint) b->setToolTip(hint);
    return b;
}

// The two panel buttons are checkable and sit in a QButtonGroup, which is exclusive by default, so
// only one shows as pressed at a time.
QToolButton* speedButton(QWidget* parent, const char* name, const char* caption,
                         const char* hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setCheckable(true);
    b->setAutoRaise(false);
    return b;
}

// Replaces the first "NS" and the first "EW" of a text by the pair names.
QString withPairNames(QString text, const state::OutputWords& words) {
    // Only the first "NS" and the first "EW" are replaced; the words are taken as UTF-8.
    const int ns = text.indexOf("NS");
    if (ns >= 0) text.replace(ns, 2, QString::fromUtf8(words.northSouth.data(),
                                                       int(words.northSouth.size())));
    const int ew = text.indexOf("EW");
    if (ew >= 0) text.replace(ew, 2, QString::fromUtf8(words.eastWest.data(),
                                                       int(words.eastWest.size())));
    return text;
}

}  // namespace

TFormMain::TFormMain(const std::string& programPath, QWidget* parent) : QWidget(parent) {
    // The controls come first because FormCreate sets their fonts and texts, and the dialogs come
    // last because they read the language that FormCreate loads.
    platform::fitDialogsToScreen();
    setObjectName("TFormMain");
    createControls();
    FormCreate(programPath);
    createForms();
}

TFormMain::~TFormMain() = default;

void TFormMain::createControls() {
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    SelectBtn = speedButton(this, "SelectBtn", " &Selecting", "Select NS & EW Bidding System");
    CustomBtn = speedButton(this, "CustomBtn", "&Creating", "Select Options and Make Bidding Systems");
    // The group keeps SelectBtn and CustomBtn exclusive, so they behave like two tabs over the two
    // panels.
    auto* panels = new QButtonGroup(this);
    panels->addButton(SelectBtn);
    panels->addButton(CustomBtn);
    HelpBtn = pushButton(this, "HelpBtn", "&Help");
    AboutBtn = pushButton(this, "AboutBtn", "&About...");
    ExitBtn = pushButton(this, "ExitBtn", "E&xit");

    SelectPanel = new QWidget(this);
    SelectPanel->setObjectName("SelectPanel");
    NSLabel = new QLabel("&NS Side: ", SelectPanel);
    EWLabel = new QLabel("&EW Side:", SelectPanel);
    ComboBox1 = new QComboBox(SelectPanel);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox2 = new QComboBox(SelectPanel);
    ComboBox2->setObjectName("ComboBox2");
    // With a buddy, the & shortcut in each label moves the focus to its combo box.
    NSLabel->setBuddy(ComboBox1);
    EWLabel->setBuddy(ComboBox2);
    OffensiveLabel = new QLabel("Offensive Bids\n(Opener's side)", SelectPanel);
    DefensiveLabel = new QLabel("Defensive Bids\n(Overcaller's side)", SelectPanel);
    OffensiveLabel->setAlignment(Qt::AlignCenter);
    DefensiveLabel->setAlignment(Qt::AlignCenter);
    NSPairLabel = new QLabel("NS Side Pair", SelectPanel);
    EWPairLabel = new QLabel("EW Side Pair", SelectPanel);
    for (int i = 0; i < 4; ++i) CodePanels[i] = codePanel(SelectPanel, i + 1);
    for (int i = 0; i < 7; ++i) {
        AttentionLines[i] = new QLabel(SelectPanel);
        AttentionLines[i]->setObjectName(QString("AttentionLine%1").arg(i + 1));
    }
    // The first attention line is drawn in red; replacePairNames leaves it untouched.
    AttentionLines[0]->setStyleSheet("color: red;");
    BitBtn2 = pushButton(SelectPanel, "BitBtn2", "C&onvention Card", "Display NS & EW Convention Card");
    BitBtn3 = pushButton(SelectPanel, "BitBtn3", "S&ummary", "Display NS & EW Bidding System Summary");

    CustomPanel = new QWidget(this);
    CustomPanel->setObjectName("CustomPanel");
    ListBox1 = new QListWidget(CustomPanel);
    ListBox1->setObjectName("ListBox1");
    BitBtn6 = pushButton(CustomPanel, "BitBtn6", "&New...", "Create New Bidding System");
    BitBtn7 = pushButton(CustomPanel, "BitBtn7", "&Modify...",
                         "Change Options of Existing Bidding System");
    BitBtn8 = pushButton(CustomPanel, "BitBtn8", "&Delete", "Delete Existing Bidding System");

    connect(SelectBtn, &QToolButton::clicked, this, &TFormMain::SelectBtnClick);
    connect(CustomBtn, &QToolButton::clicked, this, &TFormMain::CustomBtnClick);
    // activated is emitted only when the user picks an item, so the setCurrentIndex calls in
    // fillSelecting do not write the options keys.
    connect(ComboBox1, &QComboBox::activated, this, &TFormMain::ComboBox1Change);
    connect(ComboBox2, &QComboBox::activated, this, &TFormMain::ComboBox2Change);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormMain::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormMain::BitBtn3Click);
    connect(AboutBtn, &QPushButton::clicked, this, &TFormMain::AboutBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TFormMain::HelpBtnClick);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormMain::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFormMain::BitBtn7Click);
    // A double-click on a row does the same as Modify.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TFormMain::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TFormMain::BitBtn8Click);
    connect(ExitBtn, &QPushButton::clicked, this, &TFormMain::ExitBtnClick);
}

void TFormMain::FormCreate(const std::string& programPath) {
    // Title, folders, configuration.
    setWindowTitle("Bidding System Manager");
    QGuiApplication::setApplicationDisplayName("Bidding System Manager");
    m_state.folders = state::deriveDataFolders(programPath);
    // A generation killed mid-way (here or in another copy) is finished or undone before
    // the systems are listed.
    (void)compiler::RecoverStagedFilesIfIdle(m_state.folders.BidsysFolder);
    // The configuration is read only after staged files have been recovered.
    m_state.config = loadManagerConfig(m_state.folders.ProgramFolder);
    const ManagerConfig& c = m_state.config;

    // Without a primary screen, ScreenClass keeps its starting value.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        m_state.ScreenClass =
            managerScreenClass(desktop.width(), desktop.height(), c.ScreenSizeMax);
    }
    // The start-up codes are kept apart so that CloseManager can tell whether either pair's system
    // changed.
    m_state.selection.nsCode = m_state.selection.nsCodeAtStart = c.BiddingSystemNS;
    m_state.selection.ewCode = m_state.selection.ewCodeAtStart = c.BiddingSystemEW;
    m_state.GenerationDone = 0;

    // Language: texts, help file, fonts.
    m_state.language = LoadManagerLanguage(c.Language, m_state.folders.BinFolder,
                                           [](std::string_view name) {
                                               // The language loader uses this callback to ask
                                               // whether a font is installed.
                                               return platform::fontInstalled(name);
                                           });
    const QFont font = messageFont(m_state);
    for (QWidget* w : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(ComboBox2),
                       static_cast<QWidget*>(ListBox1)}) {
        w->setFont(font);
    }
    for (int i = 0; i < 7; ++i) {
        AttentionLines[i]->setFont(font);
        AttentionLines[i]->setText(messageText(m_state, 17 + i));
    }

    // The compiler's work memory.
    try {
        m_compiler = std::make_unique<compiler::ModuleCompiler>();
    } catch (const std::bad_alloc&) {
        // failStartup does not return early: FormCreate carries on, and the program exits once the
        // event loop runs the queued exit.
        failStartup(messageText(m_state, 2));
    }

    // Panels and size.
    BitBtn2->setEnabled(systemViewersAvailable());
    BitBtn3->setEnabled(systemViewersAvailable());
    // 624 is under kMinWidth, so the FormResize call below widens the window to 632 before
    // anything is placed.
    resize(624, 418);
    // The Selecting panel is shown and its combo boxes are filled before the first layout.
    SelectBtnClick();
    FormResize();
    replacePairNames();
    platform::placeStartedWindow(this);

    // Test mode needs SYKTEST.LOG in the module folder; without it start-up fails through
    // failStartup.
    if (c.SykTestMode == 1) {
        auto table = compiler::LoadTestModeTable(
            platform::findPath(m_state.folders.BidfilesFolder + "SYKTEST.LOG"));
        if (table) {
            m_state.testMode = std::move(table.value());
        } else {
            failStartup("File SYKTEST.LOG not found.");
        }
    }
}

void TFormMain::createForms() {
    DilgAbou = new TDilgAbou(this);
    DilgAbou->texts.program = kSykIdentity;
    for (int i = 0; i < 4; ++i) {
        // The About box's four lines are messages 1 to 4.
        DilgAbou->texts.lines[i] = QString::fromStdString(m_state.language.messages.entry(i + 1));
    }
    DilgAbou->texts.messageFont = messageFont(m_state);
    // The notice is bound to the configuration's flag, so an OK with the box unticked clears the
    // ShowInfoBid value that CloseManager writes back.
    DilgInfo = new TDilgInfo(m_state.config.ShowInfoBid, this);
    DilgInfo->texts = {messageText(m_state, 73), messageText(m_state, 74), messageFont(m_state)};
    DilgNew = new TDilgNew(m_state, this);
    DilgGaug = new compiler::TDilgGaug(this);
    DilgGaug->labelText = messageText(m_state, 12);
    DilgGaug->labelFont = messageFont(m_state);
    DilgAdvn = new TDilgAdvn(m_state, this);
    DilgSset = new TDilgSset(m_state, this);
    // The option dialog takes references to DilgSset and DilgAdvn, so those two must exist before
    // it.
    DilgOpti = new TDilgOpti(m_state, *DilgSset, *DilgAdvn, this);
}

void TFormMain::failStartup(const QString& text) {
    platform::showMessageBox(platform::BoxKind::Error, text, this);
    m_exitCode = 8;
    // The exit is queued on the application with a zero delay, so it takes effect once the event
    // loop runs; m_exitCode keeps the same code 8.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(8); });
}

void TFormMain::replacePairNames() {
    const int symbol = m_state.config.SymbolNo;
    // SymbolNo values outside 0-9 fall back to set 0.
    const state::OutputWords& words = state::outputWords(symbol >= 0 && symbol <= 9 ? symbol : 0);
    for (QLabel* label : {NSLabel, EWLabel, NSPairLabel, EWPairLabel}) {
        label->setText(withPairNames(label->text(), words));
    }
    for (int i = 1; i < 7; ++i) {
        AttentionLines[i]->setText(withPairNames(AttentionLines[i]->text(), words));
    }
}

// ---------------------------------------------------------------------------------------
// Layout

void TFormMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The base handler runs first, then the children are placed for the new size.
    FormResize();
}

void TFormMain::FormResize() {
    const int W = std::max(width(), kMinWidth);
    const int H = std::max(height(), kMinHeight);
    // When the size was under the minimum, the window is resized and this pass stops; the resize
    // event that follows runs FormResize again at the new size.
    if (W != width() || H != height()) {
        resize(W, H);
        return;  // the resize comes back here
    }
    const int panelHeight = H - kTopBar;
    Bevel1->setGeometry(0, kTopBar - 2, W, 2);
    SelectPanel->setGeometry(0, kTopBar, W, panelHeight);
    CustomPanel->setGeometry(0, kTopBar, W, panelHeight);

    // At W = 632: unit = 572 / 7 = 81, each panel button 158 wide, each top button 95; Exit is at
    // x 532, About at 432, Help at 332.
    const int unit = (W - 60) / 7;
    const int speedWidth = unit * 2 - 4;
    SelectBtn->setGeometry(5, 10, speedWidth, 44);
    CustomBtn->setGeometry(5 + speedWidth + 5, 10, speedWidth, 44);
    const int buttonWidth = unit + 14;
    int x = W - 5;
    for (QPushButton* b : {ExitBtn, AboutBtn, HelpBtn}) {
        x -= buttonWidth;
        b->setGeometry(x, 14, buttonWidth, 34);
        x -= 5;
    }
    // The viewer buttons are 95*2-14 = 176 wide at W = 632, so Summary sits at x 451 and
    // Convention Card at x 270; bottom = 354 - 44 = 310 at H = 418.
    const int bottom = panelHeight - 44;
    x = W - 5;
    const int viewerWidth = buttonWidth * 2 - 14;
    for (QPushButton* b : {BitBtn3, BitBtn2}) {
        x -= viewerWidth;
        b->setGeometry(x, bottom, viewerWidth, 34);
        x -= 5;
    }

    // Selecting: the two choices, the codes each pair plays, the attention note.
    NSLabel->setGeometry(8, 6, W - 16, 18);
    ComboBox1->setGeometry(7, 24, W - 15, 28);
    EWLabel->setGeometry(8, 58, W - 16, 18);
    ComboBox2->setGeometry(7, 76, W - 15, 28);
    const int gridTop = 116;
    OffensiveLabel->setGeometry(100, gridTop, 110, 34);
    DefensiveLabel->setGeometry(210, gridTop, 130, 34);
    NSPairLabel->setGeometry(8, gridTop + 42, 100, 24);
    EWPairLabel->setGeometry(8, gridTop + 74, 100, 24);
    CodePanels[0]->setGeometry(125, gridTop + 42, 60, 24);
    CodePanels[1]->setGeometry(245, gridTop + 42, 60, 24);
    CodePanels[2]->setGeometry(125, gridTop + 74, 60, 24);
    CodePanels[3]->setGeometry(245, gridTop + 74, 60, 24);
    const int noteLeft = 345;
    // The lines are spaced by the first line's font height; all seven share the font set in
    // FormCreate, so the spacing fits each of them.
    const int lineHeight = AttentionLines[0]->fontMetrics().height();
    for (int i = 0; i < 7; ++i) {
        AttentionLines[i]->setGeometry(noteLeft, gridTop - 4 + i * lineHeight, W - noteLeft - 4,
                                       lineHeight);
    }

    // Creating: the list and its three commands under the top bar's three buttons.
    ListBox1->setGeometry(5, 5, W - 10, panelHeight - 57);
    std::array<QPushButton*, 3> commands = {BitBtn6, BitBtn7, BitBtn8};
    std::array<QPushButton*, 3> above = {ExitBtn, AboutBtn, HelpBtn};
    // Each command sits under the top-bar button with the same index: New under Exit, Modify under
    // About, Delete under Help, so New is the rightmost.
    for (int i = 0; i < 3; ++i) {
        commands[i]->setGeometry(above[i]->x(), bottom, buttonWidth, 34);
    }
    // The pressed state follows whichever panel is visible; isVisibleTo works even before the
    // window is shown.
    SelectBtn->setChecked(SelectPanel->isVisibleTo(this));
    CustomBtn->setChecked(CustomPanel->isVisibleTo(this));
}

// ---------------------------------------------------------------------------------------
// Selecting

void TFormMain::SelectBtnClick() {
    SelectBtn->setChecked(true);
    SelectPanel->show();
    CustomPanel->hide();
    fillSelecting();
}

// Both combo boxes get the same list. In each, the entry whose code matches the side's stored code
// is selected; with no match the box is left with no selection and the side's title keeps its old
// value.
void TFormMain::fillSelecting() {
    const auto entries = ListSystems(m_state.folders.BidsysFolder, SystemListKind::Selecting,
                                     fileCodepage(m_state.config.Language));
    ManagerSelection& s = m_state.selection;
    const std::array<QComboBox*, 2> boxes = {ComboBox1, ComboBox2};
    const std::array<const std::string*, 2> codes = {&s.nsCode, &s.ewCode};
    const std::array<std::string*, 2> titles = {&s.nsTitle, &s.ewTitle};
    for (int side = 0; side < 2; ++side) {
        QComboBox* box = boxes[side];
        box->clear();
        int chosen = -1;
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            box->addItem(QString::fromStdString(entries[i]));
            // The stored code is padded before the comparison, so a configuration value "ac" finds
            // the entry "AC ".
            if (entryCode(entries[i]) == paddedCode(*codes[side])) chosen = i;
        }
        box->setCurrentIndex(chosen);
        if (chosen >= 0) *titles[side] = entryTitle(entries[chosen]);
    }
    showCodes();
}

void TFormMain::showCodes() {
    const QString ns = QString::fromStdString(m_state.selection.nsCode);
    const QString ew = QString::fromStdString(m_state.selection.ewCode);
    CodePanels[0]->setText(ns);  // NS row: NS offensive, EW defensive
    CodePanels[1]->setText(ew);
    CodePanels[2]->setText(ew);  // EW row: EW offensive, NS defensive
    CodePanels[3]->setText(ns);
}

// An empty selection changes nothing. Otherwise the side takes the entry's 3-character code,
// blanks included, and that code is written to the options key at once; a failed write is only
// reported.
void TFormMain::sideChanged(int side) {
    QComboBox* box = side == 0 ? ComboBox1 : ComboBox2;
    if (box->currentIndex() < 0) return;
    const std::string entry = box->currentText().toStdString();
    ManagerSelection& s = m_state.selection;
    (side == 0 ? s.nsCode : s.ewCode) = entryCode(entry);
    (side == 0 ? s.nsTitle : s.ewTitle) = entryTitle(entry);
    showCodes();
    const Status written =
        writeOptionsKey(m_state.folders.ProgramFolder,
                        side == 0 ? "BiddingSystemNS" : "BiddingSystemEW", entryCode(entry));
    if (!written) {
        platform::showMessageBox(platform::BoxKind::Error,
                                 QString::fromStdString(written.error().message), this);
    }
}

void TFormMain::ComboBox1Change() {
    sideChanged(0);
}

void TFormMain::ComboBox2Change() {
    sideChanged(1);
}

void TFormMain::BitBtn2Click() {
    ShowSystemViewer(SystemViewer::ConventionCard, m_state, this);
}

void TFormMain::BitBtn3Click() {
    ShowSystemViewer(SystemViewer::Summary, m_state, this);
}

void TFormMain::AboutBtnClick() {
    DilgAbou->exec();
}

void TFormMain::HelpBtnClick() {
    ShowManagerHelp(m_state, "::/sy0010.html");
}

// ---------------------------------------------------------------------------------------
// Close

void TFormMain::ExitBtnClick() {
    // close() raises closeEvent, which calls CloseManager a second time; the m_closed guard makes
    // that call return at once.
    CloseManager();
    close();
}

void TFormMain::closeEvent(QCloseEvent* event) {
    CloseManager();
    event->accept();
}

bool TFormMain::CloseManager() {
    // Only the first call does the work, whatever mix of Exit and window closing leads here.
    if (m_closed) return true;
    m_closed = true;
    const ManagerSelection& s = m_state.selection;
    // A generation counts as a change even if it failed, because GenerationDone is set before it
    // runs.
    const bool changed = s.nsCode != s.nsCodeAtStart || s.ewCode != s.ewCodeAtStart ||
                         m_state.GenerationDone == 1;
    // The notice shows only while its flag is 1 and something changed; the flag is written back
    // either way, after the notice may have cleared it.
    if (m_state.config.ShowInfoBid == 1 && changed) DilgInfo->exec();
    const Status written = writeOptionsKey(m_state.folders.ProgramFolder, "ShowInfoBid",
                                           std::to_string(m_state.config.ShowInfoBid));
    if (!written) {
        platform::showMessageBox(platform::BoxKind::Error,
                                 QString::fromStdString(written.error().message), this);
    }
    // The compiler's memory and the test-mode table are released here, before the window itself
    // goes.
    m_compiler.reset();
    m_state.testMode.reset();
    return true;
}

}  // namespace quorvel::manager
