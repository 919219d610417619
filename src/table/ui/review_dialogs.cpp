// Review Auction, Review Play, the closed-room Confirmation and the Welcome dialog.
#include "table/ui/review_dialogs.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "game/startup.h"
#include "platform/ui/window_placement.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/messages.h"
#include "state/output_words.h"
#include "state/qvglob.h"
#include "table/auction_texts.h"
#include "table/welcome_texts.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/widgets.h"

namespace quorvel::table {

namespace {

// The width of a call picture until the pictures are loaded.
constexpr int kCallColumnWidth = 27;

// Returns a reference to one static string that is overwritten on every call, so a caller must
// copy the text before asking for another entry.
const QString& message(int entry) {
    static QString text;
    text = QString::fromStdString(state::Texts.MessageTexts[entry]);
    return text;
}

QFont slotThreeFont() {
    const state::FontSlot& slot = state::Texts.FontSlots[3];
    QFont font(QString::fromStdString(slot.name));
    font.setBold(slot.bold);
    // The pixel size is kept at least 1, so a zero or negative stored height still gives a usable
    // font.
    font.setPixelSize(std::max(slot.height, 1));
    return font;
}

// The seat letter of column `column` (S, W, N, E) in the output language.
QString columnLetter(int column) {
    const state::OutputWords& words = state::outputWords(state::Config.OutputLanguage);
    // The columns run S, W, N, E; these are those seats' indices in the language's seatLetters.
    static const int kSeatOfColumn[] = {1, 3, 0, 2};
    const std::string_view letter = words.seatLetters[kSeatOfColumn[column]];
    return QString::fromUtf8(letter.data(), static_cast<qsizetype>(letter.size()));
}

QLabel* headingLabel(QWidget* parent, int column) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString("Heading%1").arg(column));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return label;
}

void placeBesideMainWindow(QWidget* dialog) {
    // Does nothing before the main window exists; otherwise the dialog is offset 120 by 50 pixels
    // from the main window's top-left corner.
    if (!Controls.window) return;
    const QPoint origin = Controls.window->geometry().topLeft();
    dialog->move(origin.x() + 120, origin.y() + 50);
}

QPushButton* closeButton(QDialog* dialog) {
    auto* button = new QPushButton("&Close", dialog);
    button->setObjectName("BitBtn3");
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::close);
    return button;
}

// A card cell has at least three characters and begins with a suit letter; "C l" and "C o" begin
// with C but are treated as other text.
bool isCardCell(const std::string& cell) {
    return cell.size() >= 3 && std::string_view("CDHS").find(cell[0]) != std::string_view::npos &&
           cell != "C l" && cell != "C o";
}

}  // namespace

// Sixty call pictures in 15 rows of 4, 36 pixels apart; the scroll box is 8 rows high, so longer
// auctions scroll.
TDilgVauc::TDilgVauc(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgVauc");
    setWindowTitle("Review Auction");
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName("AuctionScrollBox");
    auto* grid = new QWidget;
    grid->setFixedSize(4 * 36 + 8, 15 * 23 + 8);
    for (int i = 0; i < 60; ++i) {
        images[i] = new TImage(grid, QString("Image%1").arg(209 + i));
        images[i]->move(36 * (i % 4) + 4, 23 * (i / 4) + 6);
    }
    m_scroll->setWidget(grid);
    m_scroll->setFixedSize(grid->width() + 24, 8 * 23);
    // Each seat letter over its column: a row as wide as the box of calls, which the layout
    // places alike, with the letters where the calls stand inside the box's frame.
    auto* header = new QWidget(this);
    header->setObjectName("Headings");
    // The heading row is exactly as wide as the scroll box, so the layout places both alike, and
    // each letter is shifted by the box's frame width to stand over its column of calls.
    header->setFixedSize(m_scroll->width(), fontMetrics().height() + 2);
    for (int c = 0; c < 4; ++c) {
        headings[c] = headingLabel(header, c);
        headings[c]->setGeometry(m_scroll->frameWidth() + 36 * c + 4, 0, kCallColumnWidth,
                                 header->height());
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(m_scroll);
    layout->addWidget(closeButton(this), 0, Qt::AlignHCenter);
}

// Refills the grid from Glob.AuctionRecord each time the dialog is shown. A blank "   " or empty
// cell, a call with no picture, or a picture beyond those loaded is hidden.
void TDilgVauc::showEvent(QShowEvent* event) {
    placeBesideMainWindow(this);
    for (int i = 0; i < 60; ++i) {
        const std::string& call = Glob.AuctionRecord[i / 4][i % 4];
        const auto picture = callPictureIndex(call);
        if (call == "   " || call.empty() || !picture ||
            *picture >= static_cast<int>(Controls.BidImageList.pictures.size())) {
            images[i]->hide();
            continue;
        }
        images[i]->setPicture(Controls.BidImageList.at(*picture));
        images[i]->show();
    }
    const QSize picture = Controls.BidImageList.size;
    for (int c = 0; c < 4; ++c) {
        headings[c]->setText(columnLetter(c));
        // The headings are re-placed at the pictures' actual x and width; kCallColumnWidth is used
        // while the picture size is still invalid.
        const int width = picture.isValid() ? picture.width() : kCallColumnWidth;
        headings[c]->setGeometry(m_scroll->frameWidth() + images[c]->x(), 0, width,
                                 headings[c]->height());
    }
    QDialog::showEvent(event);
}

TDilgVpla::TDilgVpla(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgVpla");
    setWindowTitle("Review Play");
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    // Column 0 holds the trick number; each seat then takes two columns, suit then rank, and its
    // heading spans both.
    auto* grid = new QGridLayout(panel);
    grid->setHorizontalSpacing(2);
    // Each seat letter over its column of suit and rank.
    for (int c = 0; c < 4; ++c) {
        headings[c] = headingLabel(panel, c);
        grid->addWidget(headings[c], 0, 1 + 2 * c, 1, 2);
    }
    for (int t = 0; t < 13; ++t) {
        auto* number = new QLabel(QString::number(t + 1), panel);
        number->setObjectName(QString("Label%1").arg(t + 1));
        grid->addWidget(number, t + 1, 0);
        for (int c = 0; c < 4; ++c) {
            suitLabels[t][c] = new QLabel(panel);
            rankLabels[t][c] = new QLabel(panel);
            // Object names run Label68 onward for suits and Label16 onward for ranks, in
            // trick-major order.
            suitLabels[t][c]->setObjectName(QString("Label%1").arg(68 + t * 4 + c));
            rankLabels[t][c]->setObjectName(QString("Label%1").arg(16 + t * 4 + c));
            rankLabels[t][c]->setMinimumWidth(24);
            grid->addWidget(suitLabels[t][c], t + 1, 1 + 2 * c);
            grid->addWidget(rankLabels[t][c], t + 1, 2 + 2 * c);
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(closeButton(this), 0, Qt::AlignHCenter);
}

// Refills all 13 tricks from Glob.PlayRecord on each show. Cell 4 of a row names the trick's
// winner, and that seat's rank is underlined.
void TDilgVpla::showEvent(QShowEvent* event) {
    placeBesideMainWindow(this);
    const state::OutputWords& words = state::outputWords(state::Config.OutputLanguage);
    static const char* symbols[] = {"♣", "♦", "♥", "♠"};
    static const char* winners[] = {" S", " W", " N", " E"};
    for (int t = 0; t < 13; ++t) {
        const auto& row = Glob.PlayRecord[t];
        for (int c = 0; c < 4; ++c) {
            QLabel* suit = suitLabels[t][c];
            QLabel* rank = rankLabels[t][c];
            suit->clear();
            rank->clear();
            QFont font = rank->font();
            font.setBold(true);
            font.setUnderline(row[4] == winners[c]);
            rank->setFont(font);
            const std::string& cell = row[c];
            if (!isCardCell(cell)) {
                // Any cell that is not a card is shown unchanged in the rank column, with its suit
                // cell left empty.
                rank->setText(QString::fromStdString(cell));
                continue;
            }
            const int s = static_cast<int>(std::string_view("CDHS").find(cell[0]));
            suit->setText(QString::fromUtf8(symbols[s]));
            suit->setStyleSheet(s == 1 || s == 2 ? "color: red" : "color: black");
            std::string text = cell.substr(1, 2);
            const auto honour = std::string_view("AKQJT").find(text[0]);
            // An honour letter is replaced by the first letter of that honour's word in the output
            // language; for "SK ", K (index 1) becomes honours[1][0].
            if (honour != std::string_view::npos) text[0] = words.honours[honour][0];
            rank->setText(QString::fromStdString(text).trimmed());
        }
    }
    for (int c = 0; c < 4; ++c) headings[c]->setText(columnLetter(c));
    QDialog::showEvent(event);
}

TDilgCinf::TDilgCinf(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgCinf");
    setWindowTitle("Confirmation");
    auto* label1 = new QLabel(message(208), this);
    auto* label2 = new QLabel(message(209), this);
    CheckBox1 = new QCheckBox(message(284), this);
    CheckBox1->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(label1), static_cast<QWidget*>(label2),
                       static_cast<QWidget*>(CheckBox1)}) {
        w->setFont(slotThreeFont());
    }
    auto* yes = new QPushButton("Yes", this);
    auto* no = new QPushButton("No", this);
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, &TDilgCinf::Button1Click);
    connect(no, &QPushButton::clicked, this, &TDilgCinf::Button2Click);
    auto* layout = new QGridLayout(this);
    layout->addWidget(label1, 0, 0, 1, 2);
    layout->addWidget(label2, 1, 0, 1, 2);
    layout->addWidget(CheckBox1, 2, 0, 1, 2);
    layout->addWidget(yes, 3, 0);
    layout->addWidget(no, 3, 1);
}

void TDilgCinf::Button1Click() {
    // The answer is stored in ClosedRoomViewAnswer as 1 for Yes and 0 for No. Either button
    // switches ConfirmClosedRoomView off when the check box was cleared.
    game::ClosedRoomViewAnswer = 1;
    if (!CheckBox1->isChecked()) game::ConfirmClosedRoomView = 0;
    close();
}

void TDilgCinf::Button2Click() {
    game::ClosedRoomViewAnswer = 0;
    if (!CheckBox1->isChecked()) game::ConfirmClosedRoomView = 0;
    close();
}

TDilgOInf::TDilgOInf(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgOInf");
    setWindowTitle("Welcome");
    // Over the main window as its dialog, not above every window: an option dialog opened
    // from the menu while the box is open comes up in front of it.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel("Welcome to Quorvel", this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 4);
    title->setFont(titleFont);
    layout->addWidget(title);
    // Every entry except the last becomes a text line, filled in when the dialog is shown; the
    // last entry is the check box's caption.
    for (int entry = kWelcomeFirstEntry; entry <= kWelcomeLastEntry; ++entry) {
        if (entry == kWelcomeLastEntry) {
            CheckBox1 = new QCheckBox(this);
            CheckBox1->setChecked(true);
            layout->addWidget(CheckBox1);
            continue;
        }
        auto* line = new QLabel(this);
        line->setObjectName(QString("WelcomeLine%1").arg(entry));
        layout->addWidget(line);
    }
    auto* close = new QPushButton("Close", this);
    close->setObjectName("BitBtn1");
    connect(close, &QPushButton::clicked, this, &TDilgOInf::BitBtn1Click);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    // Writes 0 to the saved setting and then restores the value in memory, so the current run
    // keeps its setting while the stored one is off. The save's result is ignored.
    saveShowInfoOff = [] {
        const int kept = state::Config.ShowInfoQV;
        state::Config.ShowInfoQV = 0;
        (void)state::SaveShowInfoQV(state::DataFolders.ProgramFolder);
        state::Config.ShowInfoQV = kept;
    };
}

void TDilgOInf::FormCreate() {
    // Shows the box only when ShowInfoQV is 1 and marks it 2 while open; BitBtn1Click sets it back
    // to 1.
    if (state::Config.ShowInfoQV != 1) return;
    show();
    state::Config.ShowInfoQV = 2;
}

void TDilgOInf::showEvent(QShowEvent* event) {
    FormShow();
    // Over the table, below the main window's menu bar.
    platform::placeWindow(this, parentWidget());
    QDialog::showEvent(event);
}

void TDilgOInf::FormShow() {
    // Falls back to the primary screen, and to an 800 by 600 area when there is no screen at all.
    const QScreen* desktop = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect room = desktop ? desktop->availableGeometry() : QRect(0, 0, 800, 600);
    const WelcomeLines texts = welcomeLines();
    const auto text = [&texts](int entry) {
        return QString::fromStdString(texts[static_cast<std::size_t>(entry - kWelcomeFirstEntry)]);
    };
    // The lines keep their breaks; on a narrow desktop the font shrinks until the longest
    // one fits, so that the box stays on the screen.
    QFont font = slotThreeFont();
    // Twice the layout's left margin plus 16 pixels of slack; the check-box line adds 24 pixels
    // for its indicator.
    const int margins = 2 * layout()->contentsMargins().left() + 16;
    auto widest = [&text](const QFont& f) {
        const QFontMetrics metrics(f);
        int width = 0;
        for (int entry = kWelcomeFirstEntry; entry <= kWelcomeLastEntry; ++entry) {
            width = std::max(width, metrics.horizontalAdvance(text(entry)) +
                                        (entry == kWelcomeLastEntry ? 24 : 0));
        }
        return width;
    };
    // Lowers the pixel size one step at a time while the widest line plus the margins is wider
    // than the screen, stopping at 8 even if the text still does not fit.
    while (font.pixelSize() > 8 && widest(font) + margins > room.width()) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    for (int entry = kWelcomeFirstEntry; entry < kWelcomeLastEntry; ++entry) {
        auto* line = findChild<QLabel*>(QString("WelcomeLine%1").arg(entry));
        line->setText(text(entry));
        QFont lineFont = font;
        // Only the first welcome line is bold; all lines share the shrunk size.
        lineFont.setBold(entry == kWelcomeFirstEntry);
        line->setFont(lineFont);
    }
    CheckBox1->setText(text(kWelcomeLastEntry));
    CheckBox1->setFont(font);
    adjustSize();
}

void TDilgOInf::BitBtn1Click() {
    // The off setting is saved only when the box was cleared, while ShowInfoQV returns to 1 in
    // memory either way.
    if (!CheckBox1->isChecked() && saveShowInfoOff) saveShowInfoOff();
    state::Config.ShowInfoQV = 1;
    close();
}

void ShowReviewDialog(QDialog* dialog) {
    // Closed before the flag changes, because changing window flags hides a shown window; show
    // then reopens it, and the dialog's showEvent refreshes its contents.
    dialog->close();
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, state::Config.StayAtBottom == 1);
    dialog->show();
}

}  // namespace quorvel::table
