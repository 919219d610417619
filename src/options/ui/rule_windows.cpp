/*
 * Two non-modal top-level windows over the main window: the Next Bidding Rules listing and the
 * Debug Information log. Each sets its first size from the screen size or screen class and is
 * placed over the main window by platform::placeWhenShown. Each lays out its children by hand in
 * resizeEvent. Close only hides a window, so its text survives until it is cleared. RuleListing
 * and DebugDump clear the memo when mode is 0, and otherwise append the lines from
 * RuleListingLines or WriteDebugDump.
 */
#include "options/ui/rule_windows.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "options/debug_dump.h"
#include "options/rule_listing.h"
#include "platform/ui/font_mapping.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/window_placement.h"
#include "state/data_folders.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/screen_class.h"

namespace quorvel::options {

namespace {

constexpr int kMargin = 8;

// Uses the primary screen's available area, or 1280x1024 when there is no primary screen.
QSize desktopSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1280, 1024);
}

// Uses the first font slot, falling back to "Courier New" when its name is empty. The height is
// the argument if positive, else the slot's height if positive, else 14.
QFont fixedFont(int height) {
    const state::FontSlot& slot = state::Texts.FontSlots[0];
    return platform::makeFont(slot.name.empty() ? "Courier New" : slot.name,
                              height > 0 ? height : (slot.height > 0 ? slot.height : 14), false);
}

void centreOver(QWidget* window, QWidget* mainWindow) {
    platform::placeWhenShown(window, mainWindow);
}

}  // namespace

// ---- Next Bidding Rules ----

TFormNbid::TFormNbid(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
    setObjectName("TFormNbid");
    setWindowTitle(tr("Next Bidding Rules"));
    Label1 = new QLabel(tr("Next Bidding Rules"), this);
    Label1->setObjectName("Label1");
    Label1->move(kMargin, 8);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setFont(fixedFont(0));
    CloseBtn = new QPushButton(tr("&Close"), this);
    CloseBtn->setObjectName("CloseBtn");
    CloseBtn->setShortcut(Qt::Key_Escape);
    BitBtn1 = new QPushButton(tr("&Help"), this);
    BitBtn1->setObjectName("BitBtn1");
    for (QPushButton* b : {CloseBtn, BitBtn1}) b->resize(89, 27);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::hide);
    connect(BitBtn1, &QPushButton::clicked, this,
            [] { platform::openHelp(state::Texts.HelpFilePath, "::/qv0095.html"); });
    const QSize desktop = desktopSize();
    // For example, a 1366x768 desktop gives min(1286, 1000) = 1000 by min(688, 500) = 500.
    resize(std::min(desktop.width() - 80, 1000), std::min(desktop.height() - 80, 500));
    centreOver(this, mainWindow);
}

void TFormNbid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The memo starts 34 px below the top margin, under the label and the button row, and fills
    // the rest of the window within the margins.
    Memo1->setGeometry(kMargin, kMargin + 34, width() - 2 * kMargin, height() - 2 * kMargin - 35);
    // With 89-px buttons, Close ends 96 px from the right margin, leaving a 6-px gap before Help.
    CloseBtn->move(width() - kMargin - 185, 6);
    BitBtn1->move(width() - kMargin - 90, 6);
}

void TFormNbid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitWidth();
    // Scrolls to the end so the newest rules are in view.
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
    // The memo's own first show brought its cursor, at the end of the last line, into view:
    // on a narrow screen that scrolled the listing sideways past its first columns.
    Memo1->horizontalScrollBar()->setValue(0);
}

// Lines are appended, not replaced, so earlier listings stay above the new one. The width is
// refitted here only while the window is visible; otherwise showEvent refits it.
void TFormNbid::RuleListing(int mode) {
    if (mode == 0) {
        Memo1->clear();
        return;
    }
    for (const std::string& line : RuleListingLines(currentRuleListingInput())) {
        Memo1->appendPlainText(QString::fromStdString(line));
    }
    if (isVisible()) fitWidth();
}

// Wide enough for the listing's longest line, the alert column included, as far as the
// screen allows; never narrower than the window was made.
void TFormNbid::fitWidth() {
    const QSize desktop = desktopSize();
    // The same cap as the constructor: 80 px under the desktop width, at most 1000.
    platform::fitWindowToText(this, Memo1, std::min(desktop.width() - 80, 1000));
}

// ---- Debug Information ----

TFormdebg::TFormdebg(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
    setObjectName("TFormdebg");
    setWindowTitle(tr("Debug Information"));
    Label1 = new QLabel(tr("Debug Information"), this);
    Label1->move(kMargin, 8);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    BitBtn1 = new QPushButton(tr("C&lear"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn3 = new QPushButton(tr("&Close"), this);
    BitBtn3->setObjectName("BitBtn3");
    for (QPushButton* b : {BitBtn1, BitBtn3}) b->resize(89, 27);
    connect(BitBtn1, &QPushButton::clicked, Memo1, &QPlainTextEdit::clear);
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::hide);
    // Screen class 0 gets the smaller font and window.
    const bool small = state::Screen.ScreenClass == 0;
    Memo1->setFont(fixedFont(small ? 14 : 16));
    resize(small ? QSize(636, 400) : QSize(720, 500));
    centreOver(this, mainWindow);
}

void TFormdebg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    BitBtn3->move(width() - BitBtn3->width() - kMargin, kMargin);
    // Clear sits left of Close, one margin apart.
    BitBtn1->move(width() - BitBtn1->width() - BitBtn3->width() - 2 * kMargin, kMargin);
    const int top = BitBtn3->y() + BitBtn3->height() + kMargin;
    // The memo starts one margin below the buttons. Its height subtracts the button height and
    // three margins, leaving one margin at the bottom.
    Memo1->setGeometry(kMargin, top, width() - 2 * kMargin, height() - BitBtn3->height() - 3 * kMargin);
}

// A failed dump appends its error message in place of the lines. Unlike RuleListing, any non-zero
// mode also shows the window if it is hidden.
void TFormdebg::DebugDump(int mode) {
    if (mode == 0) {
        Memo1->clear();
        return;
    }
    const std::string file = state::DataFolders.ProgramFolder + "debuginf.txt";
    const Result<std::vector<std::string>> written = WriteDebugDump(file, mode);
    if (!written) {
        Memo1->appendPlainText(QString::fromStdString(written.error().message));
    } else {
        for (const std::string& line : written.value()) Memo1->appendPlainText(QString::fromStdString(line));
    }
    if (!isVisible()) show();
}

}  // namespace quorvel::options
