/*
 * Builds the settings window, fills it from QV.INI and writes it back. The constructor creates the
 * controls and both dialogs before FormCreate. FormCreate loads the settings and keeps a copy as
 * loaded, captions and enables the third-language button, sets up the language and checks one
 * button per group. Clicking a language button re-runs the language set-up at once, so the About
 * box, notice and help follow it. OK turns the checked buttons back into numbers, shows the
 * restart notice when due, saves and closes. The window keeps one fixed size.
 */
#include "settings/ui/form_sorel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "manager/ui/about_box.h"
#include "manager/ui/ui_helpers.h"
#include "platform/ui/font_mapping.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"

namespace quorvel::settings {

namespace {

// The only size the window allows; resizeEvent snaps any other size back to it.
constexpr int kClientWidth = 483;
constexpr int kClientHeight = 429;

// The button is parented to its group box, which is what lets createControls find a group's
// buttons with findChildren.
QRadioButton* radio(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

// The box owns a vertical layout that radio() and createControls later reach through layout().
QGroupBox* group(QWidget* parent, const char* title) {
    auto* box = new QGroupBox(title, parent);
    new QVBoxLayout(box);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumWidth(100);
    return b;
}

// Checks the button for `value` (none for a value outside the group's).
void select(const std::initializer_list<std::pair<QRadioButton*, int>>& buttons, int value) {
    // Every pair whose value matches is checked. With duplicates, the button group leaves only the
    // last one checked.
    for (const auto& [b, v] : buttons) {
        if (v == value) b->setChecked(true);
    }
}

}  // namespace

// Controls must exist before FormCreate checks them. Both dialogs must exist before FormCreate,
// because applyLanguage writes their texts.
TForm1::TForm1(const std::string& programPath, QWidget* parent) : QWidget(parent) {
    platform::fitDialogsToScreen();
    setObjectName("TForm1");
    createControls();
    DilgAbou = new manager::TDilgAbou(this);
    DilgInfo = new manager::TDilgInfo(m_settings.ShowInfoSorel, this);
    FormCreate(programPath);
}

void TForm1::createControls() {
    auto* top = new QFrame(this);
    top->setObjectName("Panel1");
    top->setAutoFillBackground(true);
    top->setStyleSheet("#Panel1 { background: palette(mid); }");
    BitBtn1 = button(top, "BitBtn1", "OK");
    // Enter in the window triggers OK.
    BitBtn1->setDefault(true);
    BitBtn4 = button(top, "BitBtn4", "Cancel");
    BitBtn2 = button(top, "BitBtn2", "&About...");
    BitBtn3 = button(top, "BitBtn3", "&Help");
    auto* buttons = new QHBoxLayout(top);
    for (QPushButton* b : {BitBtn1, BitBtn4, BitBtn2, BitBtn3}) buttons->addWidget(b);

    // Each group is exclusive within itself; a stored value outside a group's leaves it
    // without a choice.
    QGroupBox* languages = group(this, "Languages");
    RadioButton1 = radio(languages, languages->layout(), "RadioButton1", "&English");
    RadioButton2 = radio(languages, languages->layout(), "RadioButton2", "&Japanese");
    RadioButton3 = radio(languages, languages->layout(), "RadioButton3", "Third Language");
    QGroupBox* sounds = group(this, "Sounds");
    RadioButton7 = radio(sounds, sounds->layout(), "RadioButton7", "&On");
    RadioButton8 = radio(sounds, sounds->layout(), "RadioButton8", "O&ff");
    QGroupBox* size = group(this, "Maximum Window Size");
    RadioButton4 = radio(size, size->layout(), "RadioButton4", "&VGA (640 x 480)");
    RadioButton5 = radio(size, size->layout(), "RadioButton5", "&SVGA (800 x 600 )");
    RadioButton6 = radio(size, size->layout(), "RadioButton6", "&XGA (1024 x 768)");
    RadioButton9 = radio(size, size->layout(), "RadioButton9", "&SXGA (1280 x 1024)");
    QGroupBox* bidBox = group(this, "Bidding Box");
    RadioButton10 = radio(bidBox, bidBox->layout(), "RadioButton10", "&Character");
    RadioButton11 = radio(bidBox, bidBox->layout(), "RadioButton11", "&Bitmap");
    for (QGroupBox* g : {languages, sounds, size, bidBox}) {
        // The stretch keeps each group's buttons packed at the top of its box.
        static_cast<QVBoxLayout*>(g->layout())->addStretch(1);
        // Auto-exclusive buttons cannot all be cleared; a group with no choice needs this.
        auto* exclusive = new QButtonGroup(g);
        // Each box's QButtonGroup is exclusive, so checking one button unchecks the rest of that
        // group only.
        for (QRadioButton* b : g->findChildren<QRadioButton*>()) exclusive->addButton(b);
    }

    auto* grid = new QGridLayout;
    grid->addWidget(languages, 0, 0);
    grid->addWidget(sounds, 0, 1);
    grid->addWidget(size, 1, 0);
    grid->addWidget(bidBox, 1, 1);
    auto* layout = new QVBoxLayout(this);
    // Zero outer margins let the button panel span the full width; the groups get their own
    // 12-pixel margin below it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->addLayout(grid);
    body->addStretch(1);
    layout->addLayout(body, 1);

    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    // Only the language buttons act on a click. The other groups are read only when OK is pressed.
    for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3}) {
        connect(b, &QRadioButton::clicked, this, &TForm1::RadioButton1Click);
    }
}

void TForm1::FormCreate(const std::string& programPath) {
    setWindowTitle("Environment Settings");
    QGuiApplication::setApplicationDisplayName("Environment Settings");
    m_folders = state::deriveDataFolders(programPath);
    // m_atStart keeps the values as loaded, so OK can tell whether anything changed.
    m_settings = m_atStart = loadEnvironmentSettings(m_folders.ProgramFolder);

    const ThirdLanguageButton third = ThirdLanguageButtonRule(m_folders.BinFolder);
    if (third.hasCaption) RadioButton3->setText(QString::fromStdString(third.caption));
    // A failed rule disables the button. The select below still checks it when the stored language
    // is 2.
    RadioButton3->setEnabled(third.enabled);

    m_language = SetUpLanguage(m_settings.Language, m_folders.BinFolder,
                               [](std::string_view name) { return platform::fontInstalled(name); },
                               LanguageSetup::AtStart);
    applyLanguage();

    const EnvironmentSettings& s = m_settings;
    select({{RadioButton1, 0}, {RadioButton2, 1}, {RadioButton3, 2}}, s.Language);
    select({{RadioButton4, 0}, {RadioButton5, 1}, {RadioButton6, 2}, {RadioButton9, 3}},
           s.ScreenSizeMax);
    select({{RadioButton7, 1}, {RadioButton8, 0}}, s.Sound);
    select({{RadioButton10, 0}, {RadioButton11, 1}}, s.BitmapBidBtn);

    resize(kClientWidth, kClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres the fixed-size window on the primary screen; placeStartedWindow runs after this
        // centring.
        move(screen->geometry().center() - rect().center());
    }
    platform::placeStartedWindow(this);
    BitBtn1->setFocus();
}

void TForm1::applyLanguage() {
    const QFont font = manager::fontOf(m_language.messageFont);
    const UtilityMessages& m = m_language.messages;
    DilgAbou->texts.program = manager::kSorelIdentity;
    for (int i = 0; i < 4; ++i) DilgAbou->texts.lines[i] = QString::fromStdString(m.aboutLines[i]);
    DilgAbou->texts.messageFont = font;
    // Messages 22 and 23 are the restart notice and its check box; the About box and the notice
    // share the message font.
    DilgInfo->texts = {QString::fromStdString(m.text(22)), QString::fromStdString(m.text(23)),
                       font};
}

void TForm1::RadioButton1Click() {
    // Neither English nor Japanese checked is read as the third language.
    const int language = RadioButton1->isChecked() ? 0 : RadioButton2->isChecked() ? 1 : 2;
    m_language = SetUpLanguage(language, m_folders.BinFolder,
                               [](std::string_view name) { return platform::fontInstalled(name); },
                               LanguageSetup::OnClick);
    applyLanguage();
}

void TForm1::BitBtn1Click() {
    EnvironmentSettings& s = m_settings;
    // A group left with no choice falls back to its last value: language 2, size 3, sound 0, bid
    // buttons 1. For example, a stored ScreenSizeMax of 7 leaves its group unchecked, and OK
    // writes 3.
    s.Language = RadioButton1->isChecked() ? 0 : RadioButton2->isChecked() ? 1 : 2;
    s.ScreenSizeMax = RadioButton4->isChecked()   ? 0
                      : RadioButton5->isChecked() ? 1
                      : RadioButton6->isChecked() ? 2
                                                  : 3;
    s.Sound = RadioButton7->isChecked() ? 1 : 0;
    s.BitmapBidBtn = RadioButton10->isChecked() ? 0 : 1;
    // ShowInfoSorel is left out, so only the four visible choices decide whether the notice
    // appears.
    const bool changed = s.Language != m_atStart.Language || s.Sound != m_atStart.Sound ||
                         s.ScreenSizeMax != m_atStart.ScreenSizeMax ||
                         s.BitmapBidBtn != m_atStart.BitmapBidBtn;
    // The notice shows before the save, and only while its flag is 1.
    if (s.ShowInfoSorel == 1 && changed) DilgInfo->exec();
    // All five keys are written even when nothing changed.
    const Status saved = saveEnvironmentSettings(m_folders.ProgramFolder, s);
    if (!saved) {
        // Nothing was written: the window stays, so the user may try again or cancel.
        platform::showMessageBox(platform::BoxKind::Error,
                                 QString::fromStdString(saved.error().message), this);
        return;
    }
    close();
}

void TForm1::BitBtn4Click() {
    // Closes without writing. A language clicked since start changes only the texts and help shown
    // in this window.
    close();
}

void TForm1::BitBtn2Click() {
    DilgAbou->exec();
}

void TForm1::BitBtn3Click() {
    // Opens the help file of the language last set up, including one picked by a click and not yet
    // saved.
    platform::openHelp(m_language.helpFile, "::/ot0030.html");
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The resize made here raises one more event at the fixed size, which passes the check, so it
    // does not loop.
    if (event->size() != QSize(kClientWidth, kClientHeight)) resize(kClientWidth, kClientHeight);
}

}  // namespace quorvel::settings
