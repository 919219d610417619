// TFormMain: the controls of the table as designed, and the window's own life.
#include "table/ui/form_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <map>

#include "game/startup.h"
#include "platform/ui/message_box.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/qvglob.h"
#include "state/screen_class.h"
#include "table/display_state.h"
#include "table/layout_tables.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/menu_table.h"
#include "table/ui/widgets.h"

namespace quorvel::table {

namespace {

// Creates a label owned by `parent`, so Qt deletes it with its parent, and names it so that it can
// be looked up by object name later.
QLabel* label(QWidget* parent, const QString& name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// Names the picture "Image" plus the number, so image(c, 64) gives "Image64"; the numbers select
// designed names and are not a count.
TImage* image(QWidget* parent, int number) {
    return new TImage(parent, QString("Image%1").arg(number));
}

}  // namespace

// A class needs both sides at or above its pair, each one pixel under a round size: 1280x1024
// gives 3, 1024x768 gives 2, 800x600 gives 1. For 1280x1000 the height fails class 3 but passes
// class 2, so the result is 2.
int desktopClassOf(QSize desktop) {
    if (desktop.height() >= 1023 && desktop.width() >= 1279) return 3;
    if (desktop.height() >= 767 && desktop.width() >= 1023) return 2;
    if (desktop.height() >= 599 && desktop.width() >= 799) return 1;
    return 0;
}

// The result is the smaller of the two arguments, held to 0..3. With desktop class 3 and
// ScreenSizeMax 2, c = 3 fails and c = 2 passes, giving 2; a zero or negative argument gives 0.
int screenClassOf(int desktopClass, int screenSizeMax) {
    for (int c = 3; c >= 1; --c) {
        if (desktopClass >= c && screenSizeMax >= c) return c;
    }
    return 0;
}

QSize tableSize(int screenClass) {
    const ClassLayout& layout = classLayout(screenClass);
    return {layout.tableWidth, layout.tableHeight};
}

// Builds every control but sizes none of them; FormCreate must run afterwards to set the screen
// class and the window size.
TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("TFormMain");
    m_client = new QWidget(this);
    m_client->setObjectName("ClientArea");
    m_client->setAutoFillBackground(true);
    setCentralWidget(m_client);
    // The default shows a modal information box over this window and returns when it is closed.
    informUser = [this](const QString& caption, const QString& text) {
        QMessageBox::information(this, caption, text);
    };
    // The designed order: pictures under the panels and buttons, which Qt keeps by raising.
    createTableControls();
    // Each step adds children above those made before it, so changing the order of these calls
    // changes which controls cover which.
    createPanels();
    createBidBox();
    createActionColumn();
    createStatusBar();
    createMenus();
    // The timers are single-shot and parented to the window, so each fires at most once per start
    // and is deleted with the window.
    for (const char* name : {"Timer1", "Timer2", "Timer4", "Timer5"}) {
        auto* timer = new QTimer(this);
        timer->setObjectName(name);
        timer->setSingleShot(true);
    }
    // The dialog stays hidden as a child of the window; FormCreate finds it by this name to set
    // the folder it opens in.
    auto* dialog = new QFileDialog(this);
    dialog->setObjectName("OpenHandDialog");
    dialog->hide();
}

// Every control has a Qt parent within the window, so the default destructor deletes them all.
TFormMain::~TFormMain() = default;

void TFormMain::createTableControls() {
    QWidget* c = m_client;
    auto* upperLine = new QWidget(c);
    upperLine->setObjectName("UpperLine");
    upperLine->setAutoFillBackground(true);
    for (int n = 64; n <= 67; ++n) image(c, n);  // hand panels under the cards
    // The 52 card pictures are made after the hand panels so that they lie above them.
    for (int n = 1; n <= 52; ++n) image(c, n);
    for (int n = 343; n <= 355; ++n) image(c, n);
    // One played-card picture for each of the four screen positions.
    for (int p = 0; p < 4; ++p) new TImage(c, QString("PlayCard%1").arg(p));
    // Hidden sources of the small pictures; the seat compass and network role copy them.
    for (int n : {53, 54, 55, 56, 62, 63, 369, 370, 371}) image(c, n);
    for (int n : {57, 58, 59, 60, 61, 372, 373, 374, 375}) image(c, n);
    // ShowHand moves the dummy marker and its label next to the dummy's hand and shows them during
    // play.
    auto* dummy = new TShape(c, "DummyShape", TShape::Rectangle);
    dummy->brush = QColor(255, 255, 192);
    label(c, "DummyLabel", "Dummy")->hide();
    new TImage(c, "CardCursor");
    auto* mark = new TShape(c, "CardSelectMark", TShape::Circle);
    // Aquamarine, as the Welcome box describes it.
    mark->brush = QColor(0, 255, 255);
    mark->pen = QColor(0, 255, 255);
    // A 9 by 9 circle.
    mark->resize(9, 9);
    label(c, "SessionStartLabel")->setAlignment(Qt::AlignCenter);
    label(c, "FreePlayLabel")->hide();
}

void TFormMain::createPanels() {
    QWidget* c = m_client;
    auto* center = new TPanel(c, "CenterPanel");
    for (int p = 0; p < 4; ++p)
        label(center, QString("SideLabel%1").arg(p))->setAlignment(Qt::AlignCenter);
    auto* marker = new TShape(center, "DealerSide", TShape::Circle);
    marker->brush = QColor(255, 255, 0);
    marker->resize(25, 25);
    // For each position there is a hidden bubble holding two pictures, and a hidden alert button
    // that is a child of the client area, not of the bubble.
    for (int p = 0; p < 4; ++p) {
        auto* bubble = new TPanel(c, QString("BidPanel%1").arg(p));
        bubble->setColour(Qt::white);
        bubble->hide();
        new TImage(bubble, QString("Bidding%1").arg(p));
        new TImage(bubble, QString("PlayCardRank%1").arg(p));
        auto* alert = new TBitBtn(c, QString("AltBtn%1").arg(p));
        alert->hide();
    }

    auto* info = new TPanel(c, "InfoPanel");
    for (const char* name :
         {"BoardNoLabel", "VulLabel", "DealerLabel", "ContractLabel", "DeclarerLabel"}) {
        label(info, name);
    }
    auto* contract = new TPanel(info, "ContractPanel");
    // The contract panel is drawn sunken and stays hidden inside the info panel.
    contract->raised = false;
    contract->hide();
    new TImage(contract, "ContractImage1");
    new TImage(contract, "ContractImage2");

    auto* auction = new TPanel(c, "AuctionPanel");
    label(auction, "AuctionTitle", "Auction");
    label(auction, "Label7");
    // The scroll area takes ownership of the parentless grid through setWidget; with the
    // horizontal bar off, the sixty auction pictures scroll only vertically.
    auto* scroll = new QScrollArea(auction);
    scroll->setObjectName("ScrollBox1");
    auto* grid = new QWidget;
    grid->setObjectName("AuctionGrid");
    grid->setAutoFillBackground(true);
    for (int n = 209; n <= 268; ++n) image(grid, n);
    scroll->setWidget(grid);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* play = new TPanel(c, "PlayPanel");
    play->hide();
    label(play, "PlayTitle", "Tricks");
    label(play, "Label3", "N-S");
    label(play, "Label4", "E-W");
    label(play, "TrickNsLabel", "0");
    label(play, "TrickEwLabel", "0");

    auto* border = new TShape(c, "ButtonBorder", TShape::Rectangle);
    border->brush = QColor(255, 255, 192);
    border->pen = QColor(0, 0, 128);
    border->penWidth = 2;
    // The three step buttons are made hidden, with the captions given in the pairs.
    for (auto [name, text] :
         {std::pair{"AuctionStartBtn", "Start Auction"}, std::pair{"PlayStartBtn", "Start Play"},
          std::pair{"ContinueBtn", "Continue"}}) {
        auto* button = new QPushButton(text, c);
        button->setObjectName(name);
        button->hide();
    }
    auto* guide = new QPushButton("&Guide", c);
    guide->setObjectName("GuideBtn");
    guide->hide();
}

void TFormMain::createBidBox() {
    auto* box = new TPanel(m_client, "BidBtnPanel");
    box->hide();
    static const char* strains[] = {"C", "D", "H", "S", "NT"};
    // Button n is named BitBtn<n> and captioned with level (n - 1) / 5 + 1 and strain (n - 1) % 5.
    // For n = 12 that is level 3 and strain index 1, "3D"; n = 35 gives "7NT".
    for (int n = 1; n <= 35; ++n) {
        const int level = (n - 1) / 5 + 1;
        new TBitBtn(box, QString("BitBtn%1").arg(n),
                    QString("%1%2").arg(level).arg(strains[(n - 1) % 5]));
    }
    // Pass, double and redouble follow the 35 contract bids as buttons 36 to 38.
    new TBitBtn(box, "BitBtn36", "Pass");
    new TBitBtn(box, "BitBtn37", "X");
    new TBitBtn(box, "BitBtn38", "XX");
    new TBitBtn(box, "NetAltBtn", "Alert");
    new TBitBtn(box, "NetStopBtn", "Stop");
}

void TFormMain::createActionColumn() {
    auto* column = new QWidget(m_client);
    column->setObjectName("Shape1");
    column->setAutoFillBackground(true);
    // The action buttons come from kActionButtons and are children of the client area, laid over
    // the column widget rather than placed inside it.
    for (const auto& entry : kActionButtons) new TBitBtn(m_client, entry.name, entry.caption);
}

void TFormMain::createStatusBar() {
    auto* bar = new QWidget(m_client);
    bar->setObjectName("StatusBar");
    bar->setAutoFillBackground(true);
    // Five sunken label panels, StatusBar0 to StatusBar4, with a 2-pixel indent.
    for (int n = 0; n < 5; ++n) {
        auto* panel = label(bar, QString("StatusBar%1").arg(n));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(2);
    }
}

void TFormMain::createMenus() {
    std::map<std::string, QMenu*> menus;
    for (const MenuEntry& entry : kMenuEntries) {
        const bool isMenu =
            entry.parent[0] == '\0' ||
            std::any_of(std::begin(kMenuEntries), std::end(kMenuEntries),
                        [&](const MenuEntry& e) { return std::string(e.parent) == entry.name; });
        QAction* action = nullptr;
        if (entry.parent[0] == '\0') {
            QMenu* menu = menuBar()->addMenu(entry.caption);
            menus[entry.name] = menu;
            action = menu->menuAction();
        } else if (isMenu) {
            QMenu* menu = menus.at(entry.parent)->addMenu(entry.caption);
            menus[entry.name] = menu;
            action = menu->menuAction();
        } else if (std::string(entry.caption) == "-") {
            action = menus.at(entry.parent)->addSeparator();
        } else {
            action = menus.at(entry.parent)->addAction(entry.caption);
        }
        // Each action is renamed and reparented to the window, so findChild<QAction*> on the
        // window reaches every menu entry by its table name.
        action->setObjectName(entry.name);
        action->setParent(this);
    }
    // These five entries become check items; FormCreate later sets the check of
    // ShowActionButtonsCmd from the config.
    findChild<QAction*>("ShowActionButtonsCmd")->setCheckable(true);
    for (const char* name :
         {"DebugModeCmd", "SearchCacheOffCmd", "ShowAllHandsCmd", "EnableReclaimCmd"}) {
        findChild<QAction*>(name)->setCheckable(true);
    }
}

void TFormMain::FormCreate(QSize desktop) {
    // An empty (invalid) size means measuring the primary screen; with no screen, 1280x1024 is
    // used.
    if (!desktop.isValid()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        desktop = screen ? screen->geometry().size() : QSize(1280, 1024);
    }
    // From here the display routines reach this window through Controls.
    Controls.window = this;
    if (state::Glob.StartupError != 0) {
        // The loaders' error ends the program: shown once, then the message loop quits.
        platform::showMessageBox(platform::BoxKind::Error,
                                 QString::fromStdString(state::Glob.StartupErrorText));
        // The exit is queued, so it takes effect once the event loop runs; setup still goes on
        // below.
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(8); }, Qt::QueuedConnection);
        game::StartupHalted = 1;
    }
    setWindowTitle("Quorvel");
    state::Screen.DesktopClass = desktopClassOf(desktop);
    state::Screen.ScreenClass =
        screenClassOf(state::Screen.DesktopClass, state::Config.ScreenSizeMax);
    // A class-0 screen with card pictures switches the config to character cards (CardDisplayType
    // 1), which is the compact drawing in the hand display.
    if (state::Screen.ScreenClass == 0 && state::Config.CardDisplayType == 0) {
        informUser("Information",
                   captionText("Cards will be displayed by characters because the screen size is "
                               "640x480 dots"));
        state::Config.CardDisplayType = 1;
    }
    auto* showColumn = findChild<QAction*>("ShowActionButtonsCmd");
    // The action column fits only if the desktop is wider than the class's table plus the column
    // plus 20 pixels; otherwise the menu item is disabled and the column is forced off.
    if (desktop.width() < tableSize(state::Screen.ScreenClass).width() + kActionColumnWidth + 20) {
        showColumn->setEnabled(false);
        state::Config.ShowActionButtons = 0;
    }
    // The check is set after the possible forcing, so it matches the config that FormResize reads.
    showColumn->setChecked(state::Config.ShowActionButtons == 1);
    findChild<QFileDialog*>("OpenHandDialog")
        ->setDirectory(QString::fromStdString(state::DataFolders.MyHandsFolder));
    FormResize();
}

void TFormMain::FormResize() {
    // tableSize reads the layout table by class, so a class outside 0..3 leaves the size
    // unchanged.
    if (state::Screen.ScreenClass < 0 || state::Screen.ScreenClass > 3) return;
    QSize size = tableSize(state::Screen.ScreenClass);
    if (state::Config.ShowActionButtons == 1) size.rwidth() += kActionColumnWidth;
    m_resizing = true;
    // The client area is fixed first; adjustSize and sizeHint then add the menu bar, and the
    // window is fixed at that size so the user cannot resize it.
    m_client->setFixedSize(size);
    adjustSize();
    setFixedSize(sizeHint());
    m_resizing = false;
}

void TFormMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
}

// Clicks that no control took reach the window: a click on the table.
void TFormMain::mousePressEvent(QMouseEvent* event) {
    QMainWindow::mousePressEvent(event);
    // The signal follows the base handling, for clicks that reach the window itself.
    emit tableClicked();
}

void TFormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Acts only when the window gains activation and ShowInfoQV is 2.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    if (state::Config.ShowInfoQV != 2) return;
    // A visible dialog with this object name takes the activation back and comes to the front.
    if (auto* welcome = findChild<QDialog*>("TDilgOInf"); welcome && welcome->isVisible()) {
        welcome->activateWindow();
        welcome->raise();
    }
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // Closing goes ahead unless a receiver sets the flag to false; with no receiver connected, the
    // window closes. A receiver's answer counts only if it runs directly, before the flag is read.
    bool allowed = true;
    emit closeRequested(&allowed);
    if (allowed) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace quorvel::table
