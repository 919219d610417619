// MainWindowControls and BindMainWindow.
#include "table/ui/main_window_controls.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <cassert>

#include "state/config.h"
#include "state/messages.h"
#include "state/output_words.h"
#include "state/screen_class.h"
#include "table/display_state.h"
#include "table/ui/form_main.h"
#include "table/ui/menu_table.h"
#include "table/ui/widgets.h"

namespace quorvel::table {

// Every routine that touches the main window goes through this global. BindMainWindow asserts that
// `window` is already set before it fills the other members.
MainWindowControls Controls;

namespace {

// Holding the lookup in a function-local static builds it on first use, whatever order globals are
// initialised in. It stays empty until setCaptionLookup installs one.
CaptionLookup& captionLookup() {
    static CaptionLookup lookup;
    return lookup;
}

// Finds a control by objectName with findChild, which searches all descendants. The assert fires
// only in builds without NDEBUG; other builds return null for a missing control.
template <typename T>
T* child(const char* name) {
    T* found = Controls.window->findChild<T*>(name);
    assert(found && "a control of the main window is missing");
    return found;
}

// Builds the object name from a stem and a number: ("Image", 209) gives "Image209".
template <typename T>
T* numbered(const char* stem, int n) {
    return child<T>(QString("%1%2").arg(stem).arg(n).toUtf8().constData());
}

void bindControls() {
    MainWindowControls& c = Controls;
    // BitBtn1..BitBtn35 run five strains per level, but BidButtons is strain-major. For n = 7:
    // level 2, strain 1, so index 1 * 7 + 2 - 1 = 8.
    for (int n = 1; n <= 35; ++n) {
        const int level = (n - 1) / 5 + 1;
        const int strain = (n - 1) % 5;
        c.BidButtons[strain * 7 + level - 1] = numbered<TBitBtn>("BitBtn", n);
    }
    c.PassButton = child<TBitBtn>("BitBtn36");
    c.GuideBtn = child<QPushButton>("GuideBtn");
    c.DoubleButton = child<TBitBtn>("BitBtn37");
    c.RedoubleButton = child<TBitBtn>("BitBtn38");
    c.NetAltBtn = child<TBitBtn>("NetAltBtn");
    c.NetStopBtn = child<TBitBtn>("NetStopBtn");
    // Image209..Image268, in the round and column order given for AuctionGridImages.
    for (int i = 0; i < 60; ++i) c.AuctionGridImages[i] = numbered<TImage>("Image", 209 + i);
    c.CenterPanel = child<TPanel>("CenterPanel");
    for (int p = 0; p < 4; ++p) {
        c.SideLabels[p] = numbered<QLabel>("SideLabel", p);
        c.Bidding[p] = numbered<TImage>("Bidding", p);
        c.BidPanels[p] = numbered<TPanel>("BidPanel", p);
        c.AltBtns[p] = numbered<TBitBtn>("AltBtn", p);
        c.PlayCards[p] = numbered<TImage>("PlayCard", p);
        c.PlayCardRanks[p] = numbered<TImage>("PlayCardRank", p);
        c.SeatPictures[p] = numbered<TImage>("Image", 372 + p);
        c.NetworkMarks[p] = numbered<TImage>("Image", 57 + p);
    }
    c.DealerSide = child<TShape>("DealerSide");
    c.DummyShape = child<TShape>("DummyShape");
    c.DummyLabel = child<QLabel>("DummyLabel");
    c.AlertGlyphSource = child<TImage>("Image55");
    c.StopGlyphSource = child<TImage>("Image56");
    // The image numbers follow the index order of SeatKindSources: index 0 is Image369 and index 4
    // is Image53.
    const int sources[] = {369, 370, 371, 54, 53};
    for (int i = 0; i < 5; ++i) c.SeatKindSources[i] = numbered<TImage>("Image", sources[i]);
    c.NetworkRole = child<TImage>("Image61");
    c.HostRoleSource = child<TImage>("Image62");
    c.GuestRoleSource = child<TImage>("Image63");
    c.CardSelectMark = child<TShape>("CardSelectMark");
    c.CardCursor = child<TImage>("CardCursor");
    c.Timer1 = child<QTimer>("Timer1");
    c.InfoPanel = child<TPanel>("InfoPanel");
    c.BoardNoLabel = child<QLabel>("BoardNoLabel");
    c.VulLabel = child<QLabel>("VulLabel");
    c.DealerLabel = child<QLabel>("DealerLabel");
    c.ContractLabel = child<QLabel>("ContractLabel");
    c.DeclarerLabel = child<QLabel>("DeclarerLabel");
    c.AuctionPanel = child<TPanel>("AuctionPanel");
    c.ScrollBox1 = child<QScrollArea>("ScrollBox1");
    c.BidBtnPanel = child<TPanel>("BidBtnPanel");
    c.PlayPanel = child<TPanel>("PlayPanel");
    c.TrickNsLabel = child<QLabel>("TrickNsLabel");
    c.TrickEwLabel = child<QLabel>("TrickEwLabel");
    c.ContractPanel = child<TPanel>("ContractPanel");
    c.ContractImage1 = child<TImage>("ContractImage1");
    c.ContractImage2 = child<TImage>("ContractImage2");
    c.AuctionStartBtn = child<QPushButton>("AuctionStartBtn");
    c.PlayStartBtn = child<QPushButton>("PlayStartBtn");
    c.ContinueBtn = child<QPushButton>("ContinueBtn");
    c.ButtonBorder = child<TShape>("ButtonBorder");
    c.SessionStartLabel = child<QLabel>("SessionStartLabel");
    c.FreePlayLabel = child<QLabel>("FreePlayLabel");
    c.StatusBar = child<QWidget>("StatusBar");
    for (int n = 0; n < 5; ++n) c.StatusPanels[n] = numbered<QLabel>("StatusBar", n);
    // StatusBar4 is the same label as StatusPanels[4], not a separate control.
    c.StatusBar4 = c.StatusPanels[4];
    // Clearing first keeps a second bind from listing each action twice.
    c.MenuItems.clear();
    // Only rows marked bound are collected, in table order; this includes the bound separator
    // rows.
    for (const MenuEntry& entry : kMenuEntries) {
        if (entry.bound) c.MenuItems.push_back(child<QAction>(entry.name));
    }
    // ActionButtons[i] always holds the button named by kActionButtons[i], so setCaptions can pair
    // them by index.
    for (std::size_t i = 0; i < kActionButtons.size(); ++i) {
        c.ActionButtons[i] = child<TBitBtn>(kActionButtons[i].name);
    }
    c.Timer2 = child<QTimer>("Timer2");
    c.Timer4 = child<QTimer>("Timer4");
    c.Timer5 = child<QTimer>("Timer5");
}

// Separator rows keep their text. Rows with fixedCaption get their English caption as is; all
// others go through captionText, which returns the English until a lookup is installed. Must run
// after bindControls, because it uses ActionButtons and DummyLabel.
void setCaptions() {
    for (const MenuEntry& entry : kMenuEntries) {
        if (std::string(entry.caption) == "-") continue;
        auto* action = Controls.window->findChild<QAction*>(entry.name);
        action->setText(entry.fixedCaption ? QString(entry.caption) : captionText(entry.caption));
    }
    // Only the family from FontSlots[3] is taken. Each button keeps its own size and weight.
    QFont font = QApplication::font();
    font.setFamily(QString::fromStdString(state::Texts.FontSlots[3].name));
    for (std::size_t i = 0; i < kActionButtons.size(); ++i) {
        Controls.ActionButtons[i]->setText(captionText(kActionButtons[i].caption));
        QFont buttonFont = Controls.ActionButtons[i]->font();
        buttonFont.setFamily(font.family());
        Controls.ActionButtons[i]->setFont(buttonFont);
    }
    Controls.DummyLabel->setText("Dummy");
}

void setSeatLetters() {
    const state::OutputWords& words = state::outputWords(state::Config.OutputLanguage);
    auto letter = [&](int seat) {
        return QString::fromUtf8(words.seatLetters[seat].data(), words.seatLetters[seat].size());
    };
    // The compass as seen from South: S, W, N, E at bottom, left, top, right.
    const int seatsFromSouth[] = {1, 3, 0, 2};
    for (int p = 0; p < 4; ++p) Controls.SideLabels[p]->setText(letter(seatsFromSouth[p]));
    // Joins the first two characters of a pair word with a hyphen: "NS" gives "N-S". A
    // one-character word gives "X-".
    auto pairCaption = [](std::string_view word) {
        const QString text = QString::fromUtf8(word.data(), word.size());
        return text.left(1) + "-" + text.mid(1, 1);
    };
    child<QLabel>("Label3")->setText(pairCaption(words.northSouth));
    child<QLabel>("Label4")->setText(pairCaption(words.eastWest));
    // On ScreenClass 2 or above, each gap is one space wider. The letters are written in the order
    // 1, 3, 0, 2, the same S, W, N, E order as the side labels and the auction columns.
    const bool wide = state::Screen.ScreenClass >= 2;
    const QString narrowGap = wide ? "    " : "   ";
    const QString gap = wide ? "     " : "    ";
    child<QLabel>("Label7")->setText(letter(1) + narrowGap + letter(3) + gap + letter(0) + gap +
                                     letter(2));
}

}  // namespace

// Linear search by objectName over MenuItems. Rows not marked bound, and unknown names, give
// nullptr.
QAction* MainWindowControls::menuItem(std::string_view name) const {
    for (QAction* action : MenuItems) {
        if (action->objectName().toStdString() == name) return action;
    }
    return nullptr;
}

// Installing an empty function brings back the English captions.
void setCaptionLookup(CaptionLookup lookup) {
    captionLookup() = std::move(lookup);
}

// The English text is the key. Without a lookup it is returned unchanged, decoded as UTF-8.
QString captionText(const char* english) {
    if (captionLookup()) return captionLookup()(english);
    return QString::fromUtf8(english);
}

// The order matters: setCaptions and setSeatLetters read controls that bindControls has just
// stored.
void BindMainWindow() {
    assert(Controls.window && "LoadCardImages binds the window first");
    bindControls();
    setCaptions();
    setSeatLetters();
}

}  // namespace quorvel::table
