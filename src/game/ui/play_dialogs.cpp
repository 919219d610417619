// TDilgDcls and TDilgOpld.
#include "game/ui/play_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ui/message_box.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/screen_class.h"

namespace quorvel::game {

namespace {

// Caption index equals the rank index, A at 0 through 2 at 12, matching the button columns.
constexpr const char* kRankCaptions[] = {"A", "K", "Q", "J", "10", "9", "8",
                                         "7", "6", "5", "4", "3",  "2"};
// This holds one letter per rank index, with "T" for the ten, so kRankLetters[rank] is that rank's
// letter.
constexpr char kRankLetters[] = "AKQJT98765432";

// Reports whether the hand writes its ten as "T" rather than "10".
bool tenAsT(const std::string& suitText) {
    return suitText.find('T') != std::string::npos;
}

}  // namespace

bool handHolds(const std::string& suitText, int rank) {
    // For example, "QJ1054" holds the ten through "10" and "AKT9" through "T".
    if (rank == state::kTenRank) {
        return suitText.find('T') != std::string::npos || suitText.find("10") != std::string::npos;
    }
    // A "1" belongs to a written-out ten: only the other rank letters count.
    for (std::size_t i = 0; i < suitText.size(); ++i) {
        // Each rank needs its exact letter. For example, rank 1 is "K", which is found in "AKT9".
        if (suitText[i] == kRankLetters[rank]) return true;
    }
    return false;
}

TDilgDcls::TDilgDcls(const std::array<std::string, 3>& lines, QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgDcls");
    setWindowTitle("Confirmation");
    Image1 = new QLabel(this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    // The question icon is hidden when MonotoneColor is 1.
    Image1->setVisible(Config.MonotoneColor != 1);
    auto* text = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        labels[i] = new QLabel(QString::fromStdString(lines[i]), this);
        labels[i]->setObjectName(QString("Label%1").arg(i + 1));
        text->addWidget(labels[i]);
    }
    auto* yes = new QPushButton("&Yes", this);
    auto* no = new QPushButton("&No", this);
    yes->setObjectName("BitBtn1");
    no->setObjectName("BitBtn2");
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, &TDilgDcls::BitBtn1Click);
    connect(no, &QPushButton::clicked, this, &TDilgDcls::BitBtn2Click);
    auto* top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addLayout(text);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(yes);
    buttons->addWidget(no);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The result is reset here, so a window closed without either button leaves 0 (No).
    Glob.DialogResult = 0;
}

void TDilgDcls::showEvent(QShowEvent* event) {
    // There is one offset from the parent's top-left corner per screen class. The class is clamped
    // to 0-3, so an out-of-range class uses the nearest entry.
    static const QPoint offsets[] = {{105, 160}, {179, 192}, {233, 258}, {361, 386}};
    if (parentWidget()) {
        const int cls = std::clamp(state::Screen.ScreenClass, 0, 3);
        move(parentWidget()->geometry().topLeft() + offsets[cls]);
    }
    // The three lines use the fourth font slot, bold as the slot says, with a height of at least 1
    // pixel.
    const state::FontSlot& slot = Texts.FontSlots[3];
    QFont font(QString::fromStdString(slot.name));
    font.setBold(slot.bold);
    font.setPixelSize(std::max(slot.height, 1));
    for (QLabel* label : labels) label->setFont(font);
    QDialog::showEvent(event);
}

void TDilgDcls::BitBtn1Click() {
    Glob.DialogResult = 1;
    accept();
}

void TDilgDcls::BitBtn2Click() {
    Glob.DialogResult = 0;
    reject();
}

TDilgOpld::TDilgOpld(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgOpld");
    setWindowTitle("Specify an Opening Lead Card");
    auto* grid = new QGridLayout;
    const char* suitLabels[] = {"♠", "♥", "♦", "♣"};
    for (int row = 0; row < 4; ++row) {
        // Rows run spades, hearts, diamonds, clubs, so row 0 is suit 3. Suits 1 and 2, diamonds
        // and hearts, are drawn red.
        const int suit = 3 - row;
        auto* label = new QLabel(QString::fromUtf8(suitLabels[row]), this);
        if (suit == 1 || suit == 2) label->setStyleSheet("color: red");
        grid->addWidget(label, row, 0);
        for (int rank = 0; rank < 13; ++rank) {
            auto* button = new QPushButton(kRankCaptions[rank], this);
            // The buttons are named BitBtn1 to BitBtn52 as row*13+rank+1. For example, the spade
            // ace is 1 and the club two is 52. Cancel is BitBtn54.
            button->setObjectName(QString("BitBtn%1").arg(row * 13 + rank + 1));
            button->setFixedWidth(32);
            connect(button, &QPushButton::clicked, this,
                    [this, suit, rank] { CardBtnClick(suit, rank); });
            cardButtons[suit][rank] = button;
            grid->addWidget(button, row, 1 + rank);
        }
    }
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("BitBtn54");
    connect(cancel, &QPushButton::clicked, this, &TDilgOpld::BitBtn54Click);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
}

// The buttons of every hand hidden from the user, and always the leader's.
void TDilgOpld::showEvent(QShowEvent* event) {
    const state::QVglob& g = Glob;
    // Every button is disabled first, so cards enabled on an earlier show do not carry over.
    for (auto& row : cardButtons) {
        for (QPushButton* b : row) b->setEnabled(false);
    }
    for (int seat = 0; seat < 4; ++seat) {
        // A seat's hand counts as hidden only in hand display mode 0 and only when the seat is not
        // dummy and not a user seat. In multi-control mode this holds for every such seat;
        // otherwise it also excludes YourSeat.
        const bool hidden =
            Config.HandDisplayMode == 0 && seat != g.Dummy &&
            g.SeatKinds[seat] != state::seat_kind::User &&
            (g.PlayerMode == state::player_mode::MultiControl || seat != g.YourSeat);
        // A visible hand is skipped unless it belongs to the leader, whose cards are always
        // enabled.
        if (seat != g.SeatToPlay && !hidden) continue;
        for (int suit = 0; suit < 4; ++suit) {
            const std::string text = g.WorkingHands[seat][suit].str();
            for (int rank = 0; rank < 13; ++rank) {
                if (handHolds(text, rank)) cardButtons[suit][rank]->setEnabled(true);
            }
        }
    }
    QDialog::showEvent(event);
}

void TDilgOpld::CardBtnClick(int suit, int rank) {
    // The & 3 keeps the seat index within 0-3.
    const std::string text = Glob.WorkingHands[Glob.SeatToPlay & 3][suit].str();
    // A button may have been enabled by another hidden hand. A card the leader does not hold shows
    // message 287 and leaves the dialog open.
    if (!handHolds(text, rank)) {
        platform::showMessageBox(platform::BoxKind::Error,
                                 QString::fromStdString(Texts.MessageTexts[287]), this);
        return;
    }
    // The form is 1 only for a ten in a hand that writes it "T". Every other card, including the
    // ten of "QJ1054", gets form 2.
    const int form = rank == state::kTenRank && tenAsT(text) ? 1 : 2;
    Glob.CurrentCard = state::cardCode(suit, rank, form);
    accept();
}

void TDilgOpld::BitBtn54Click() {
    // The card is blanked on Cancel, as on the caller's default, so no lead is taken.
    Glob.CurrentCard = "   ";
    reject();
}

}  // namespace quorvel::game
