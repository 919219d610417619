/*
 * Builds the hand editor's main window and drives editing of one board at a time. readSetup reads
 * options and the recent list from QV.INI, and FormCreate uses the desktop size to pick one of
 * three window modes. That mode sets the CardTable geometry, the control places and the card
 * picture size. Card pictures are CardImage labels that pass mouse events to the form. The form
 * moves cards in the CardTable and redraws them in z order. ShowCurrentBoard loads a Store slot
 * onto the screen, with m_showing muting change handlers. User changes set EditPending, arranging
 * yields m_arranged, and a complete deal is shown as a diagram and stored by StoreCurrentBoard.
 */
#include "handeditor/ui/form_main.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "handeditor/ui/board_dialogs.h"
#include "manager/ui/about_box.h"
#include "platform/file_paths.h"
#include "platform/ini_file.h"
#include "platform/text_codec.h"
#include "platform/ui/font_mapping.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "records/symbol_language.h"
#include "state/data_folders.h"
#include "state/messages.h"

namespace quorvel::handeditor {

namespace {

// These seat indices also index the radio items, side buttons, labels and the dealer-rotation
// tables.
constexpr int kNorth = 0, kSouth = 1, kEast = 2, kWest = 3;
// Seat letters in the same N, S, E, W order, used only to build object names.
constexpr const char* kSeatNames[4] = {"N", "S", "E", "W"};

QString fromWindows1252(const std::string& bytes) {
    return QString::fromStdString(platform::decodeText(bytes, platform::Codepage::Windows1252));
}

// Each control gets an object name so that placeControls can find unnamed ones, such as Label33,
// through findChild.
QLabel* label(QWidget* parent, const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QFont fontOf(const state::FontSlot& slot) {
    return platform::makeFont(slot.name, slot.height, slot.bold);
}

// Control places that differ between the three window modes.
struct ControlPlaces {
    // Left edge and square size of the side buttons, and the left edge of the card-count labels.
    int handButtonLeft, handButtonSize, countLeft;
    // Vertical positions of the card-count labels, one per seat.
    std::array<int, 4> countTops;
    QPoint deckCaption;
    int captionLeft;
    std::array<int, 4> captionTops;
    int captionPoints;
    int barWidth;
    // Left edges of the Arrange, OK and Cancel buttons. The first also limits the width of the two
    // bar labels.
    std::array<int, 3> buttonLefts;
    int boardLabelTop, noLabelTop;
    QPoint spin;
    QRect dealer, vulnerability;
    // Diagram: name, HCP and first suit line of North, South, East, West.
    std::array<QPoint, 4> names, points, lines;
    // lineStep is the vertical gap between a hand's suit lines. lineHeight is the font height
    // passed to makeFont for the diagram.
    int lineStep, lineHeight;
};

// Mode 3 uses the third row, mode 1 the second, and any other mode the first. For example, the
// grey bar is 626 pixels wide in mode 0 and 962 pixels wide in mode 3.
const ControlPlaces& placesOf(int mode) {
    static const ControlPlaces kPlaces[3] = {
        {290, 26, 294, {88, 179, 269, 359}, {112, 254}, 424, {82, 172, 262, 352}, 14, 626,
         {321, 428, 526}, 54, 70, {6, 91}, {60, 53, 91, 97}, {154, 53, 131, 97},
         {QPoint(72, 155), QPoint(72, 331), QPoint(148, 243), QPoint(8, 243)},
         {QPoint(132, 155), QPoint(132, 331), QPoint(204, 243), QPoint(64, 243)},
         {QPoint(70, 171), QPoint(70, 347), QPoint(146, 259), QPoint(6, 259)}, 16, 15},
        {362, 26, 366, {88, 196, 304, 412}, {148, 290}, 528, {91, 199, 307, 415}, 14, 762,
         {457, 564, 662}, 58, 74, {56, 61}, {110, 53, 113, 97}, {226, 53, 131, 97},
         {QPoint(116, 165), QPoint(116, 351), QPoint(202, 258), QPoint(42, 258)},
         {QPoint(176, 165), QPoint(176, 351), QPoint(260, 258), QPoint(100, 258)},
         {QPoint(116, 182), QPoint(116, 368), QPoint(202, 275), QPoint(42, 275)}, 17, 18},
        {459, 29, 463, {91, 241, 391, 541}, {198, 390}, 648, {111, 261, 411, 561}, 20, 962,
         {657, 764, 862}, 58, 74, {56, 61}, {110, 53, 144, 114}, {260, 53, 194, 114},
         {QPoint(166, 239), QPoint(166, 477), QPoint(267, 358), QPoint(72, 358)},
         {QPoint(239, 239), QPoint(239, 477), QPoint(330, 358), QPoint(135, 358)},
         {QPoint(166, 260), QPoint(166, 498), QPoint(267, 379), QPoint(72, 379)}, 21, 23},
    };
    return kPlaces[mode == 3 ? 2 : mode == 1 ? 1 : 0];
}

// Missing keys, or an INI file that cannot be loaded, give the defaults. These are symbol set 0,
// screen size limit 3, language 0, no card face type and five empty recent entries.
EditorSetup readSetup(const std::string& programPath) {
    EditorSetup s;
    s.programFolder = state::deriveDataFolders(programPath).ProgramFolder;
    auto ini = platform::IniFile::load(std::filesystem::path(s.programFolder) / "QV.INI");
    const platform::IniFile file = ini ? ini.value() : platform::IniFile();
    s.SymbolNo = file.readInteger("Options", "SymbolNo", 0);
    s.ScreenSizeMax = file.readInteger("Options", "ScreenSizeMax", 3);
    s.CardFaceType = file.readString("Options", "CardFaceType", "");
    s.Language = file.readInteger("Options", "Language", 0);
    for (int i = 0; i < 5; ++i) {
        s.recent[static_cast<std::size_t>(i)] =
            file.readString("HandEditor", "File" + std::to_string(i + 1), "");
    }
    // Without a primary screen, a 1280 by 1024 desktop is assumed for choosing the window mode.
    const QRect desktop = QApplication::primaryScreen()
                              ? QApplication::primaryScreen()->geometry()
                              : QRect(0, 0, 1280, 1024);
    s.desktopWidth = desktop.width();
    s.desktopHeight = desktop.height();
    return s;
}

}  // namespace

// Object names run from Image1 upward, one above the card index.
CardImage::CardImage(TFormMain& form, int card, QWidget* parent)
    : QLabel(parent), m_form(form), m_card(card) {
    setObjectName(QString("Image%1").arg(card + 1));
}

// The position is mapped into the client area, the same coordinates the CardTable uses for card
// places.
void CardImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_form.CardMouseDown(m_card, mapToParent(event->pos()));
}

// Moves are passed on whatever the button state. CardMouseMove ignores a card that is not being
// dragged.
void CardImage::mouseMoveEvent(QMouseEvent* event) {
    m_form.CardMouseMove(m_card, mapToParent(event->pos()));
}

void CardImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_form.CardMouseUp(m_card);
}

TFormMain::TFormMain(const std::string& programPath, QWidget* parent)
    : TFormMain(readSetup(programPath), parent) {}

TFormMain::TFormMain(const EditorSetup& setup, QWidget* parent) : QMainWindow(parent) {
    platform::fitDialogsToScreen();
    setObjectName("TFormMain");
    FormCreate(setup);
}

TFormMain::~TFormMain() = default;

// Both conditions must hold, so a changed radio button or board number on an empty table does not
// count as a pending edit.
bool TFormMain::HasPendingEdit() const {
    return EditPending && m_table->anyPlaced();
}

// The order matters. The geometry must exist before the CardTable, and the texts before the menu
// captions. The controls must exist before they are placed, pictured and given language words, and
// the dialogs are built last.
void TFormMain::FormCreate(const EditorSetup& setup) {
    m_setup = setup;
    m_geometry = geometryOf(windowModeFor(setup.desktopWidth, setup.desktopHeight,
                                          setup.ScreenSizeMax));
    m_table = std::make_unique<CardTable>(m_geometry);
    const std::string bin = state::deriveDataFolders(setup.programFolder + "Tavik").BinFolder;
    m_texts = LoadEditorLanguage(setup.Language, bin, platform::fontInstalled);
    // The print heading's body font is the editor's fixed font.
    state::Texts.FontSlots[0] = m_texts.fixedFont;
    m_dialogFolder = state::deriveDataFolders(setup.programFolder + "Tavik").MyHandsFolder;
    setWindowTitle("Hand Editor");
    QApplication::setApplicationName("Hand Editor");

    createMenus();
    createControls();
    placeControls();
    loadCardPictures(setup);
    setLanguageWords();

    DilgSel = new TDilgSel(*this);
    DilgCopy = new TDilgCopy(*this);
    DilgDel = new TDilgDel(*this);
    DilgMemo = new TDilgMemo(*this);
    About = new manager::TDilgAbou(this);
    About->texts.program = manager::kTavikIdentity;
    for (std::size_t i = 0; i < 4; ++i) {
        About->texts.lines[i] = QString::fromStdString(m_texts.aboutLines[i]);
    }
    About->texts.messageFont = fontOf(m_texts.textFont);
    DilgPrHn = new TDilgPrHn(*this);
    DilgSwap = new TDilgSwap(*this);

    Label1->setFont(fontOf(m_texts.textFont));
    Label1->hide();
    selectSide(kNorth);
    Recent = setup.recent;
    AddRecentFile(Recent, {});
    RebuildFileMenu();
    // Until the first New or Open the board controls show their design state.
    for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit1, RadioGroup1, RadioGroup2,
                                                      ArrangeBtn, OkBtn, CancelBtn}) {
        w->setEnabled(false);
    }
    // Card pictures stay hidden until ShowCurrentBoard shows them for the first board.
    for (CardImage* image : Images) image->hide();
    HideDiagram();
    // Started from the main program: beside its window, not over its menu bar.
    platform::placeStartedWindow(this);
}

// Each item gets its caption from the loaded language texts, an object name, an optional shortcut
// and a click handler. A recent-file item reads Recent at the moment it is clicked, so it always
// opens the entry currently in that position.
void TFormMain::createMenus() {
    const auto caption = [this](int text) { return QString::fromStdString(m_texts.text(text)); };
    const auto add = [this](QMenu* menu, const char* name, const QString& text,
                            const QKeySequence& key, auto handler) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QMenu* file = menuBar()->addMenu(caption(kMenuFile));
    file->setObjectName("File1");
    New1 = add(file, "New1", caption(kMenuNew), {}, [this] { New1Click(); });
    Open1 = add(file, "Open1", caption(kMenuOpen), {}, [this] { Open1Click(); });
    Save1 = add(file, "Save1", caption(kMenuSave), {}, [this] { SaveHands(); });
    saveas1 = add(file, "saveas1", caption(kMenuSaveAs), {}, [this] { SaveHandsAs(); });
    file->addSeparator();
    PrintHands1 = add(file, "PrintHands1", caption(kMenuPrintHands), {}, [this] { PrintHands1Click(); });
    PrinterSetup1 =
        add(file, "PrinterSetup1", caption(kMenuPrinterSetup), {}, [this] { PrinterSetup1Click(); });
    FileDelimiter = file->addSeparator();
    for (int i = 0; i < 5; ++i) {
        EditFiles[static_cast<std::size_t>(i)] =
            add(file, ("EditFile" + std::to_string(i + 1)).c_str(), {}, {},
                [this, i] { Open1Click(Recent[static_cast<std::size_t>(i)]); });
    }
    file->addSeparator();
    Exit1 = add(file, "Exit1", caption(kMenuExit), {}, [this] { Exit1Click(); });

    Deal1 = menuBar()->addMenu(caption(kMenuDeal));
    Deal1->setObjectName("Deal1");
    add(Deal1, "DealRemainingCmd", caption(kMenuDealRemaining), QKeySequence("Ctrl+D"),
        [this] { DealRemainingCmdClick(); });
    add(Deal1, "RotateHandsClockwiseCmd", caption(kMenuRotateClockwise), QKeySequence("Ctrl+R"),
        [this] { RotateHandsCmdClick(true); });
    add(Deal1, "RotateHandsCounterclockwiseCmd", caption(kMenuRotateCounterclockwise),
        QKeySequence("Ctrl+L"), [this] { RotateHandsCmdClick(false); });
    add(Deal1, "SwapHandsCmd", caption(kMenuSwapHands), QKeySequence("Ctrl+W"),
        [this] { SwapHandsCmdClick(); });
    // Ctrl+C is taken by Clear Hands and Ctrl+S, further down, by Select Board.
    add(Deal1, "ClearHandsCmd", caption(kMenuClearHands), QKeySequence("Ctrl+C"),
        [this] { ClearHandsCmdClick(); });

    Board1 = menuBar()->addMenu(caption(kMenuBoard));
    Board1->setObjectName("Board1");
    add(Board1, "NextBoardCmd", caption(kMenuNextBoard), QKeySequence("Ctrl+N"),
        [this] { NextBoardCmdClick(); });
    add(Board1, "PreviousBoardCmd", caption(kMenuPreviousBoard), QKeySequence("Ctrl+P"),
        [this] { PreviousBoardCmdClick(); });
    add(Board1, "SelectBoardCmd", caption(kMenuSelectBoard), QKeySequence("Ctrl+S"),
        [this] { SelectBoardCmdClick(); });
    add(Board1, "CopyBoardCmd", caption(kMenuCopyBoard), {}, [this] { CopyBoardCmdClick(); });
    add(Board1, "DeleteBoardCmd", caption(kMenuDeleteBoard), {}, [this] { DeleteBoardCmdClick(); });

    // Comments is an action placed directly on the menu bar with no submenu. RebuildFileMenu
    // enables and disables it together with the document menus.
    Comments1 = menuBar()->addAction(caption(kMenuComments));
    Comments1->setObjectName("Comments1");
    connect(Comments1, &QAction::triggered, this, [this] { Comments1Click(); });

    QMenu* help = menuBar()->addMenu(caption(kMenuHelp));
    help->setObjectName("Help1");
    ManualContents1 = add(help, "ManualContents1", caption(kMenuManualContents),
                          QKeySequence(Qt::Key_F1), [this] { ManualContents1Click(); });
    About1 = add(help, "About1", caption(kMenuAbout), {}, [this] { About1Click(); });
}

void TFormMain::createControls() {
    m_client = new QWidget(this);
    m_client->setObjectName("ClientArea");
    setCentralWidget(m_client);
    // The client area has the fixed size given by the geometry, and the window is locked to it.
    m_client->setFixedSize(m_geometry.clientWidth, m_geometry.clientHeight);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    auto* bar = new QFrame(m_client);
    bar->setObjectName("Panel3");
    bar->setStyleSheet("#Panel3 { background: #808080; }");
    bar->setGeometry(0, 0, placesOf(m_geometry.mode).barWidth, 50);
    Label2 = label(bar, "Label2");
    Label2->setStyleSheet("color: yellow;");
    Label2->setFont(platform::makeFont("Verdana", 17, true));
    Label1 = label(bar, "Label1");
    Label1->setStyleSheet("color: white;");
    const auto button = [this, bar](const char* name, const QString& text) {
        auto* b = new QPushButton(text, bar);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    ArrangeBtn = button("ArrangeBtn", "    &A");
    OkBtn = button("OkBtn", "OK");
    OkBtn->setDefault(true);
    CancelBtn = button("CancelBtn", "Cancel");
    connect(ArrangeBtn, &QPushButton::clicked, this, [this] { ArrangeBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });

    label(m_client, "Label33", "&Board");
    label(m_client, "Label34", "No.");
    SpinEdit1 = new QSpinBox(m_client);
    SpinEdit1->setObjectName("SpinEdit1");
    SpinEdit1->setRange(1, 99);
    // While ShowCurrentBoard sets the value, m_showing is true, so loading a board does not count
    // as a user edit.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int v) {
        if (!m_showing) SpinEdit1Change(v);
    });
    // The buddy lets the &Board mnemonic move focus to the board-number box.
    m_client->findChild<QLabel*>("Label33")->setBuddy(SpinEdit1);

    const auto radioGroup = [this](const char* name, std::array<QRadioButton*, 4>& items,
                                   QButtonGroup*& group) {
        auto* box = new QGroupBox(m_client);
        box->setObjectName(name);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(6, 2, 2, 2);
        layout->setSpacing(0);
        group = new QButtonGroup(box);
        for (int i = 0; i < 4; ++i) {
            auto* r = new QRadioButton(box);
            r->setObjectName(QString("%1Item%2").arg(name).arg(i));
            // Button ids 0 to 3 are the dealer seat or vulnerability value. selectedDealer and
            // selectedVulnerability read them back through checkedId().
            group->addButton(r, i);
            layout->addWidget(r);
            items[static_cast<std::size_t>(i)] = r;
        }
        connect(group, &QButtonGroup::idClicked, this, [this] {
            if (!m_showing) EditPending = true;
        });
        return box;
    };
    RadioGroup1 = radioGroup("RadioGroup1", dealerItems, m_dealerGroup);
    RadioGroup2 = radioGroup("RadioGroup2", vulnerabilityItems, m_vulnerabilityGroup);

    const auto frame = [this](const char* name) {
        auto* f = new QFrame(m_client);
        f->setObjectName(name);
        f->setFrameShape(QFrame::Box);
        f->setFrameShadow(QFrame::Sunken);
        return f;
    };
    frame("BevelDeck");
    for (int h = 0; h < 4; ++h) frame((std::string("Bevel") + kSeatNames[h]).c_str());
    Label31 = label(m_client, "Label31", "Deck");
    for (int h = 0; h < 4; ++h) {
        const std::size_t i = static_cast<std::size_t>(h);
        auto* b = new QToolButton(m_client);
        b->setObjectName(QString("SpeedBtn") + kSeatNames[h]);
        b->setCheckable(true);
        // The four side buttons behave as one choice, so checking one unchecks the others.
        b->setAutoExclusive(true);
        connect(b, &QToolButton::clicked, this, [this, h] { SideBtnClick(h); });
        SpeedBtns[i] = b;
        countLabels[i] = label(m_client, (std::string("Label") + kSeatNames[h]).c_str(), " 0");
        handCaptions[i] = label(m_client, ("Label" + std::to_string(7 + h)).c_str());
        handCaptions[i]->setStyleSheet("color: #a0a0a0;");
        diagramNames[i] = label(m_client, ("Label" + std::to_string(27 + h)).c_str());
        diagramNames[i]->setStyleSheet("color: purple;");
        diagramPoints[i] = label(m_client, ("LabelHcp" + std::string(kSeatNames[h])).c_str());
        diagramPoints[i]->setStyleSheet("color: teal;");
        for (int s = 0; s < 4; ++s) {
            diagramLines[i][static_cast<std::size_t>(s)] = label(
                m_client, ("LabelSuit" + std::string(kSeatNames[h]) + std::to_string(s)).c_str());
        }
    }
    Label31->setStyleSheet("color: #a0a0a0;");
    // Card images are created last, so they start above the frames and labels.
    for (int c = 0; c < kCards; ++c) Images[static_cast<std::size_t>(c)] = new CardImage(*this, c, m_client);
}

void TFormMain::placeControls() {
    const EditorGeometry& g = m_geometry;
    const ControlPlaces& p = placesOf(g.mode);
    // For example, the widths computed below in mode 0 are 321 - 12 = 309 pixels for both bar
    // labels.
    const int big = g.mode == 3 ? 27 : 20;  // the large grey captions, in pixels
    Label2->move(6, 4);
    Label1->move(6, 28);
    Label1->resize(p.buttonLefts[0] - 12, 20);
    Label2->resize(p.buttonLefts[0] - 12, 24);
    ArrangeBtn->setGeometry(p.buttonLefts[0], 2, 95, 47);
    OkBtn->setGeometry(p.buttonLefts[1], 2, 95, 47);
    CancelBtn->setGeometry(p.buttonLefts[2], 2, 95, 47);
    m_client->findChild<QLabel*>("Label33")->move(6, p.boardLabelTop);
    m_client->findChild<QLabel*>("Label34")->move(6, p.noLabelTop);
    SpinEdit1->setGeometry(p.spin.x(), p.spin.y(), 48, 24);
    RadioGroup1->setGeometry(p.dealer);
    RadioGroup2->setGeometry(p.vulnerability);
    // Deck and hand edges are inclusive, hence the +1 in each width and height.
    m_client->findChild<QFrame*>("BevelDeck")
        ->setGeometry(g.deckLeft, g.deckTop, g.deckRight - g.deckLeft + 1,
                      g.deckBottom - g.deckTop + 1);
    Label31->setFont(platform::makeFont("Verdana", big, true));
    Label31->move(p.deckCaption);
    Label31->adjustSize();
    // Suit lines use bold text except in mode 0.
    const QFont lineFont = platform::makeFont(m_texts.fixedFont.name, p.lineHeight, g.mode != 0);
    for (int h = 0; h < 4; ++h) {
        const std::size_t i = static_cast<std::size_t>(h);
        m_client->findChild<QFrame*>(QString("Bevel") + kSeatNames[h])
            ->setGeometry(g.handLeft, g.rowTop[i], g.handRight - g.handLeft + 1,
                          g.rowBottom[i] - g.rowTop[i] + 1);
        SpeedBtns[i]->setGeometry(p.handButtonLeft, g.rowTop[i], p.handButtonSize, p.handButtonSize);
        countLabels[i]->move(p.countLeft, p.countTops[i]);
        countLabels[i]->setFont(fontOf(m_texts.fixedFont));
        handCaptions[i]->setFont(platform::makeFont("Verdana", big, true));
        handCaptions[i]->move(p.captionLeft, p.captionTops[i]);
        diagramNames[i]->setFont(platform::makeFont(m_texts.fixedFont.name, p.lineHeight, true));
        diagramNames[i]->move(p.names[i]);
        diagramPoints[i]->setFont(platform::makeFont(m_texts.fixedFont.name, p.lineHeight, true));
        diagramPoints[i]->move(p.points[i]);
        for (int s = 0; s < 4; ++s) {
            QLabel* line = diagramLines[i][static_cast<std::size_t>(s)];
            line->setFont(lineFont);
            // Example: in mode 0 North's third suit line (s = 2) sits at y = 171 + 2 * 16 = 203.
            line->move(p.lines[i].x(), p.lines[i].y() + s * p.lineStep);
        }
    }
}

// Each picture is a BMP in the card folder. Its name is Card, a size digit from the mode, a face
// letter, the suit and the rank. Only the four top ranks (A, K, Q, J) get the symbol-set suffix.
// Example: mode 1, no face type, symbol set 1, card 13 (suit d, rank a) gives Card2sda_fr.bmp.
void TFormMain::loadCardPictures(const EditorSetup& setup) {
    const std::string cardFolder =
        state::deriveDataFolders(setup.programFolder + "Tavik").CardFolder;
    const char size = m_geometry.mode == 3 ? '3' : m_geometry.mode == 1 ? '2' : '0';
    const char face = setup.CardFaceType.empty() ? 's' : 'j';
    static const char* kSuffix[10] = {"", "_fr", "_ge", "_du", "_it", "_sp", "_dk", "_se", "***", "***"};
    const char* suffix = setup.SymbolNo >= 0 && setup.SymbolNo <= 9 ? kSuffix[setup.SymbolNo] : "";
    const char kSuits[] = "cdhs", kRanks[] = "akqjt98765432";
    const records::SymbolWords& words = records::SymbolLanguage(setup.SymbolNo);
    // The picture is sized from the geometry's half sizes: 2 * halfWidth - 1 by 2 * halfHeight -
    // 1.
    const QSize cardSize(2 * m_geometry.halfWidth - 1, 2 * m_geometry.halfHeight - 1);
    for (int c = 0; c < kCards; ++c) {
        const int suit = c / 13, rank = c % 13;
        std::string name = std::string("Card") + size + face + kSuits[suit] + kRanks[rank];
        if (rank < 4) name += suffix;
        QPixmap picture(QString::fromStdString(
            platform::findPath(cardFolder + name + ".bmp").string()));
        CardImage* image = Images[static_cast<std::size_t>(c)];
        if (picture.isNull()) {
            // Without its picture a card is drawn as its suit and rank on a white card.
            image->setStyleSheet("background: white; border: 1px solid black;");
            image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // The language's letters are used for the five honours, A K Q J T. The digits 9 to 2
            // come from kRanks.
            const char rankLetter = rank < 5 ? words.rankLetters[static_cast<std::size_t>(rank)]
                                             : kRanks[rank];
            image->setText(fromWindows1252(std::string(words.strainTexts[static_cast<std::size_t>(suit)].substr(0, 1)) +
                                           rankLetter));
        } else {
            image->setPixmap(picture);
        }
        image->resize(cardSize);
    }
}

// Resets every seat and vulnerability text to its plain form. markDefaults relies on this to clear
// the previous arrow before adding a new one.
void TFormMain::setLanguageWords() {
    const records::SymbolWords& words = records::SymbolLanguage(m_setup.SymbolNo);
    for (int h = 0; h < 4; ++h) {
        const std::size_t i = static_cast<std::size_t>(h);
        const QString name = fromWindows1252(words.seatNames[i]).trimmed();
        dealerItems[i]->setText(name);
        handCaptions[i]->setText(name);
        handCaptions[i]->adjustSize();
        diagramNames[i]->setText(name);
        diagramNames[i]->adjustSize();
        vulnerabilityItems[i]->setText(fromWindows1252(words.vulnerabilityWords[i]).trimmed());
        SpeedBtns[i]->setText("&" + fromWindows1252(std::string(1, words.seatLetters[i])));
    }
}

// No checked dealer (-1) is reported as kNoDealer.
int TFormMain::selectedDealer() const {
    const int id = m_dealerGroup->checkedId();
    return id < 0 ? kNoDealer : id;
}

// No checked vulnerability is reported as 0.
int TFormMain::selectedVulnerability() const {
    return std::max(0, m_vulnerabilityGroup->checkedId());
}

// Marks the default dealer and vulnerability for a board number with " <=". Because the texts are
// reset first, only one item in each group carries the mark.
void TFormMain::markDefaults(int number) {
    setLanguageWords();
    const int dealer = defaultDealer(number), vulnerability = defaultVulnerability(number);
    dealerItems[static_cast<std::size_t>(dealer)]->setText(
        dealerItems[static_cast<std::size_t>(dealer)]->text() + " <=");
    vulnerabilityItems[static_cast<std::size_t>(vulnerability)]->setText(
        vulnerabilityItems[static_cast<std::size_t>(vulnerability)]->text() + " <=");
}

// PlacementSide is the hand that receives a clicked card in CardMouseUp. The chosen side is drawn
// in red and the others in purple.
void TFormMain::selectSide(int side) {
    for (int h = 0; h < 4; ++h) {
        SpeedBtns[static_cast<std::size_t>(h)]->setStyleSheet(h == side ? "color: red;" : "color: purple;");
    }
    SpeedBtns[static_cast<std::size_t>(side)]->setChecked(true);
    PlacementSide = side;
}

void TFormMain::SideBtnClick(int side) {
    selectSide(side);
}

// m_showing stays true throughout, so setting the spin box and radio buttons does not mark an
// edit. An unused slot (number 0) has its default dealer and vulnerability written into the store,
// and shows the slot number as its board number.
void TFormMain::ShowCurrentBoard() {
    m_showing = true;
    for (QWidget* w : std::initializer_list<QWidget*>{ArrangeBtn, OkBtn, CancelBtn}) {
        w->show();
        w->setEnabled(true);
    }
    Label1->hide();
    Label2->setText(QString::fromStdString(slotOrdinal(CurrentSlot)));
    for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit1, RadioGroup1, RadioGroup2}) {
        w->setEnabled(true);
    }
    selectSide(kNorth);
    StoredBoard& board = Store.slot(CurrentSlot);
    const bool used = board.number != 0;
    const int number = used ? board.number : CurrentSlot;
    if (!used) {
        board.vulnerability = defaultVulnerability(CurrentSlot);
        board.dealer = defaultDealer(CurrentSlot);
    }
    SpinEdit1->setValue(number);
    markDefaults(number);
    // An exclusive group cannot uncheck its last button, so exclusivity is turned off to clear all
    // four, then turned back on.
    m_dealerGroup->setExclusive(false);
    for (QRadioButton* r : dealerItems) r->setChecked(false);
    m_dealerGroup->setExclusive(true);
    // A dealer outside 0 to 3, such as kNoDealer, leaves no dealer checked.
    if (board.dealer >= 0 && board.dealer <= 3) dealerItems[static_cast<std::size_t>(board.dealer)]->setChecked(true);
    // Masking with 3 keeps the index between 0 and 3 for any stored value.
    vulnerabilityItems[static_cast<std::size_t>(board.vulnerability & 3)]->setChecked(true);
    for (CardImage* image : Images) image->show();
    if (used) {
        m_arranged = m_table->showBoard(board.deal);
        ShowDiagram();
    } else {
        clearTable();
    }
    refreshCards();
    refreshCounts();
    EditPending = false;
    m_showing = false;
    OkBtn->setFocus();
}

// Copies the values on screen and the last arranged deal into the current slot. Callers check
// m_arranged.complete first, so an incomplete deal is not stored.
void TFormMain::StoreCurrentBoard() {
    StoredBoard& board = Store.slot(CurrentSlot);
    board.number = SpinEdit1->value();
    board.dealer = selectedDealer();
    board.vulnerability = selectedVulnerability();
    board.deal = m_arranged.deal;
    StoreModified = true;
    EditPending = false;
}

// Lets the table sort the placed cards, then redraws them. The diagram appears only once all hands
// are complete.
void TFormMain::doArrange() {
    m_arranged = m_table->arrange();
    refreshCards();
    if (m_arranged.complete) ShowDiagram();
}

void TFormMain::ArrangeBtnClick() {
    doArrange();
}

// After storing, the form moves to the next slot. On the last slot it stays there with the board
// stored.
void TFormMain::OkBtnClick() {
    if (!storeEdited()) return;
    if (CurrentSlot < kSlots) {
        ++CurrentSlot;
        ShowCurrentBoard();
    }
}

// Showing the slot again reloads it from the store, which drops whatever is on screen.
void TFormMain::CancelBtnClick() {
    if (HasPendingEdit() && !askYesNo(kDiscardBoardChanges)) return;
    ShowCurrentBoard();
}

// Values outside 1 to 99 are ignored. Otherwise the default marks follow the number being entered.
void TFormMain::SpinEdit1Change(int value) {
    if (value < 1 || value > 99) return;
    markDefaults(value);
    EditPending = true;
}

// Card indices are sorted by their z value in the table, and each picture is raised in turn, so
// the highest z ends on top. std::sort gives no fixed order among equal z values.
void TFormMain::refreshCards() {
    std::array<int, kCards> order{};
    for (int c = 0; c < kCards; ++c) order[static_cast<std::size_t>(c)] = c;
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return m_table->place(a).z < m_table->place(b).z; });
    for (const int c : order) {
        CardImage* image = Images[static_cast<std::size_t>(c)];
        image->move(m_table->place(c).left, m_table->place(c).top);
        image->raise();
    }
}

void TFormMain::refreshCounts() {
    for (int h = 0; h < 4; ++h) {
        // The count is right-aligned in two characters, matching the initial " 0".
        countLabels[static_cast<std::size_t>(h)]->setText(QString("%1").arg(m_table->count(h), 2));
    }
}

void TFormMain::clearTable() {
    m_table->clearHands();
    m_arranged = {};
    HideDiagram();
}

// The Deck caption takes the diagram's place while no complete deal is shown.
void TFormMain::HideDiagram() {
    for (int h = 0; h < 4; ++h) {
        const std::size_t i = static_cast<std::size_t>(h);
        diagramNames[i]->hide();
        diagramPoints[i]->hide();
        for (QLabel* line : diagramLines[i]) line->hide();
    }
    Label31->show();
}

// Each hand shows its high-card points and four lines, spades first. A line is the suit text
// followed by the holding, or "-" for a void. Honour letters A K Q J T are replaced by the
// language's rank letters.
void TFormMain::ShowDiagram() {
    if (!m_arranged.complete) return;
    const records::SymbolWords& words = records::SymbolLanguage(m_setup.SymbolNo);
    for (int h = 0; h < 4; ++h) {
        const std::size_t i = static_cast<std::size_t>(h);
        diagramPoints[i]->setText(QString("%1HCP").arg(m_arranged.highCardPoints[i]));
        diagramPoints[i]->adjustSize();
        diagramPoints[i]->show();
        diagramNames[i]->show();
        for (int line = 0; line < 4; ++line) {
            const int suit = 3 - line;  // spades first
            std::string text(words.strainTexts[static_cast<std::size_t>(suit)]);
            std::string holding = records::holdingText(m_arranged.deal[i][static_cast<std::size_t>(suit)], false);
            if (holding.empty()) holding = "-";
            for (char& c : holding) {
                // A character that is not an honour gives npos. Converted to int, npos is
                // negative, so the bounds test skips it.
                const int honour = std::string_view("AKQJT").find(c);
                if (honour >= 0 && honour < 5) c = words.rankLetters[static_cast<std::size_t>(honour)];
            }
            QLabel* l = diagramLines[i][static_cast<std::size_t>(line)];
            l->setText(fromWindows1252(text + holding));
            l->adjustSize();
            l->show();
        }
    }
    Label31->hide();
}

// The card is raised both in the table's z order and on screen. The start place and grab point are
// kept so a drag can be told apart from a click, and so the drag follows the pointer.
void TFormMain::CardMouseDown(int card, QPoint pointer) {
    m_dragCard = card;
    m_table->bringToFront(card);
    Images[static_cast<std::size_t>(card)]->raise();
    const CardPlace& p = m_table->place(card);
    m_start = QPoint(p.left, p.top);
    m_grab = pointer;
}

void TFormMain::CardMouseMove(int card, QPoint pointer) {
    if (m_dragCard != card) return;
    QApplication::setOverrideCursor(Qt::DragMoveCursor);
    QApplication::restoreOverrideCursor();
    const QPoint d = pointer - m_grab;
    // The picture follows the pointer in steps of at least 8 pixels.
    if (std::abs(d.x()) <= 7 && std::abs(d.y()) <= 7) return;
    const CardPlace& p = m_table->place(card);
    m_table->moveTo(card, p.left + d.x(), p.top + d.y());
    // p is read again after moveTo, so the picture goes where the table put the card.
    Images[static_cast<std::size_t>(card)]->move(p.left, p.top);
    m_grab = pointer;
}

void TFormMain::CardMouseUp(int card) {
    if (m_dragCard != card) return;
    m_dragCard = -1;
    const CardPlace& p = m_table->place(card);
    bool handsChanged = false;
    // A card back at its start place counts as a click and goes to PlacementSide. Any other place
    // is handed to the table as a drop from start to end.
    if (p.left == m_start.x() && p.top == m_start.y()) {
        handsChanged = m_table->click(card, PlacementSide);
    } else {
        handsChanged = m_table->drop(card, m_start.x(), m_start.y(), p.left, p.top);
    }
    if (handsChanged) {
        EditPending = true;
        HideDiagram();
    }
    // Redrawn even when nothing changed, because a drop that is not accepted may still have moved
    // the card in the table.
    refreshCards();
    refreshCounts();
}

void TFormMain::errorBox(int text, const std::string& detail) {
    QString message = QString::fromStdString(m_texts.text(text));
    // A non-empty detail goes on its own line below the message.
    if (!detail.empty()) message += "\n" + QString::fromStdString(detail);
    platform::showMessageBox(platform::BoxKind::Error, message, this);
}

bool TFormMain::askYesNo(int text) {
    return platform::showMessageBox(platform::BoxKind::Confirmation,
                                    QString::fromStdString(m_texts.text(text)),
                                    this) == platform::BoxAnswer::Yes;
}

TFormMain::Answer TFormMain::askYesNoCancel(int text) {
    switch (platform::showMessageBox(platform::BoxKind::ConfirmationWithCancel,
                                     QString::fromStdString(m_texts.text(text)), this)) {
        case platform::BoxAnswer::Yes: return Answer::Yes;
        case platform::BoxAnswer::No: return Answer::No;
        // Any answer other than Yes or No, such as closing the box, counts as Cancel.
        default: return Answer::Cancel;
    }
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // The close is refused only when offerToSave returns false.
    if (QueryCloseEditor()) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace quorvel::handeditor
