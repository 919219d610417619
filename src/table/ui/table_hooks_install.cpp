// The main window behind game control's table hooks.
#include "table/ui/table_hooks_install.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <unordered_map>

#include "platform/ui/message_box.h"
#include "state/messages.h"
#include "state/table_hooks.h"
#include "table/display_state.h"
#include "table/ui/arrange_main_window.h"
#include "table/ui/engine_bidding_info.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/sound_effects.h"
#include "table/ui/table_display.h"
#include "table/ui/widgets.h"

namespace quorvel::table {

namespace {

using state::StepControl;

// Count and any value not listed give null, and both setters then leave everything unchanged.
QWidget* stepWidget(StepControl control) {
    switch (control) {
        case StepControl::AuctionStartBtn:
            return Controls.AuctionStartBtn;
        case StepControl::PlayStartBtn:
            return Controls.PlayStartBtn;
        case StepControl::ContinueBtn:
            return Controls.ContinueBtn;
        case StepControl::ButtonBorder:
            return Controls.ButtonBorder;
        case StepControl::SessionStartLabel:
            return Controls.SessionStartLabel;
        case StepControl::FreePlayLabel:
            return Controls.FreePlayLabel;
        case StepControl::GuideBtn:
            return Controls.GuideBtn;
        case StepControl::Count:
            break;
    }
    return nullptr;
}

void setStepVisible(StepControl control, bool visible) {
    QWidget* widget = stepWidget(control);
    if (!widget) return;
    widget->setVisible(visible);
    if (visible) {
        // The border lies behind whichever table button is shown.
        if (control == StepControl::ButtonBorder) {
            // The border goes to the bottom first and CenterPanel is lowered below it, so the
            // order from the bottom is panel, border, then the buttons.
            widget->lower();
            Controls.CenterPanel->lower();
        } else {
            // The session label is placed before it is raised and repainted.
            if (control == StepControl::SessionStartLabel) PlaceSessionStartLabel();
            widget->raise();
        }
        if (control == StepControl::AuctionStartBtn) {
            // The auction start button becomes the default button and takes the keyboard focus.
            Controls.AuctionStartBtn->setDefault(true);
            Controls.AuctionStartBtn->setFocus();
        }
    }
    // repaint paints at once rather than queuing an update, and it also runs after hiding.
    widget->repaint();
}

void setStepCaption(StepControl control, const std::string& caption) {
    QWidget* widget = stepWidget(control);
    const QString text = QString::fromStdString(caption);
    // The widget's type decides which setText applies; other widget types and null are left
    // unchanged.
    if (auto* button = qobject_cast<QPushButton*>(widget)) button->setText(text);
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
}

void setStatusText(const std::string& text) {
    Controls.StatusBar4->setText(QString::fromStdString(text));
    Controls.StatusBar4->repaint();
}

void armTimer(QTimer* timer, int milliseconds) {
    // Negative delays become 0, and start() restarts a running timer with the new interval.
    timer->setInterval(std::max(milliseconds, 0));
    timer->start();
}

QAction* action(std::string_view name) {
    // Items bound in Controls come first; otherwise the window is searched by object name, and a
    // null result makes every caller skip the item.
    if (QAction* bound = Controls.menuItem(name)) return bound;
    return Controls.window->findChild<QAction*>(QString::fromUtf8(name.data(), name.size()));
}

void applyMenuStates(const state::MenuStates& states) {
    // MenuCmdNames and the enabled and visible arrays share their indexes, so entry i of each
    // refers to the same command.
    for (std::size_t i = 0; i < state::kMenuCmdCount; ++i) {
        QAction* item = action(state::MenuCmdNames[i]);
        if (!item) continue;
        item->setEnabled(states.enabled[i]);
        item->setVisible(states.visible[i]);
    }
    static const QColor gray(0x80, 0x80, 0x80);
    for (std::size_t i = 0; i < state::kActionButtonCount; ++i) {
        // Buttons are greyed rather than disabled; onButton ignores a click unless the caption is
        // exactly black.
        Controls.ActionButtons[i]->setCaptionColour(states.buttonBlack[i] ? QColor(Qt::black)
                                                                          : gray);
    }
}

// Box texts break their lines with a carriage return.
bool messageBox(platform::BoxKind kind, const std::string& text) {
    QString shown = QString::fromStdString(text);
    // "Line one\rLine two" is shown on two lines.
    shown.replace('\r', '\n');
    const platform::BoxAnswer answer = platform::showMessageBox(kind, shown, Controls.window);
    // Only Ok and Yes count as acceptance; any other answer gives false.
    return answer == platform::BoxAnswer::Ok || answer == platform::BoxAnswer::Yes;
}

std::vector<std::array<std::string, 11>> biddingInfoRows() {
    std::vector<std::array<std::string, 11>> rows;
    // Row 0 is skipped, rows are copied up to the first with an empty first cell, and at most 40
    // are returned: rows 1 to 5 filled and row 6 empty give five rows.
    for (int row = 1; row < kInfoGridRows && rows.size() < 40; ++row) {
        if (Display.InfoGrid[row][0].empty()) break;
        rows.push_back(Display.InfoGrid[row]);
    }
    return rows;
}

void hideHandPanels() {
    // The card cursor is hidden along with the hand panels.
    for (TImage* panel : Controls.HandPanels) panel->hide();
    Controls.CardCursor->hide();
}

void showAuctionPanel() {
    Controls.AuctionPanel->show();
}

void hideBidPanels() {
    for (TPanel* bubble : Controls.BidPanels) bubble->hide();
}

}  // namespace

void InstallTableHooks() {
    state::TableHooks& h = state::Hooks;
    // Each field set here sends that hook to a routine of this window; any field not set here
    // keeps its earlier value.
    h.ShowSessionCaption = ShowSessionCaption;
    h.ShowBoardPanel = ShowBoardPanel;
    h.HideBoardPanel = HideBoardPanel;
    h.ShowSeatNames = ShowSeatNames;
    h.ShowDealerMarker = ShowDealerMarker;
    h.ShowTurnMarker = ShowTurnMarker;
    h.PlaceCardSelectMark = PlaceCardSelectMark;
    h.ShowHands = ShowHands;
    h.ExposeAllHands = ExposeAllHands;
    h.HideAllCards = HideAllCards;
    h.HideHandPanels = hideHandPanels;
    h.ClearTrick = ClearTrick;
    h.ShowPlayedCard = ShowPlayedCard;
    h.ShowTrickWon = ShowTrickWon;
    h.HidePlayPanel = HidePlayPanel;
    h.ResetTrickCounts = ResetTrickCounts;
    h.ShowAuctionDisplay = ShowAuctionDisplay;
    h.HideAuctionDisplay = HideAuctionDisplay;
    h.ShowAuctionPanel = showAuctionPanel;
    h.HideBidPanels = hideBidPanels;
    h.HideBidButtons = HideBidButtons;
    h.HideCallBubbles = HideCallBubbles;
    h.ShowCall = ShowCall;
    h.RedrawAuction = RedrawAuction;
    h.ShowAlertMark = ShowAlertMark;
    h.HideAlertButtons = HideAlertButtons;
    h.ShowContract = ShowContract;
    h.HideContract = HideContract;
    h.FillBiddingInfoGrid = FillBiddingInfoGrid;
    setBiddingInfoReader(engineBiddingInfo);
    h.ClearBiddingInfoGrid = ClearBiddingInfoGrid;
    h.biddingInfoRows = biddingInfoRows;
    h.PlaySoundIfEnabled = PlaySoundIfEnabled;
    h.setStatusText = setStatusText;
    // These lambdas read Controls.Timer1 and Controls.Timer5 when they are called, so the timers
    // must exist by then, not at install time.
    h.armTimer1 = [](int ms) { armTimer(Controls.Timer1, ms); };
    h.stopTimer1 = [] { Controls.Timer1->stop(); };
    h.timer1Enabled = [] { return Controls.Timer1->isActive(); };
    h.armTimer5 = [](int ms) { armTimer(Controls.Timer5, ms); };
    h.setStepVisible = setStepVisible;
    h.setStepCaption = setStepCaption;
    h.applyMenuStates = applyMenuStates;
    h.setMenuCaption = [](std::string_view item, const std::string& caption) {
        if (QAction* a = action(item)) a->setText(QString::fromStdString(caption));
    };
    h.setMenuEnabled = [](std::string_view item, bool enabled) {
        if (QAction* a = action(item)) a->setEnabled(enabled);
    };
    h.setMenuChecked = [](std::string_view item, bool checked) {
        if (QAction* a = action(item)) a->setChecked(checked);
    };
    h.messageBox = messageBox;
}

void InstallMessageTableCaptions() {
    // English text -> entry, built once; a caption outside the table stays English.
    static const std::unordered_map<std::string, int> entries = [] {
        std::unordered_map<std::string, int> map;
        for (int i = 0; i < state::kMessageCount; ++i) {
            map.emplace(std::string(state::EnglishMessageTable[i]), i);
        }
        return map;
    }();
    // A caption found in the table shows the current text at the same index; any other caption is
    // shown as given.
    setCaptionLookup([](const char* english) {
        const auto found = entries.find(english);
        if (found == entries.end()) return QString::fromUtf8(english);
        return QString::fromStdString(state::Texts.MessageTexts[found->second]);
    });
}

}  // namespace quorvel::table
