/*
 * Builds the This Session dialog from labels, a comments memo and three buttons, then fills it
 * from the global session state each time it is shown. showEvent runs FormShow before sizing and
 * placing the window, so it fits the current texts. OK writes the memo back into the global
 * comment lines through commentLinesOfMemo and accepts. Cancel rejects and leaves the global state
 * untouched. Guide opens the session's help file or page on the desktop.
 */
#include "records/ui/this_session_dialog.h"

#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/help_opener.h"
#include "platform/ui/window_placement.h"
#include "records/sheet_header.h"
#include "state/deal_choices.h"
#include "state/messages.h"
#include "state/qvglob.h"

namespace quorvel::records {

namespace {

// The message-table entry of the note under the comments.
constexpr int kCommentsNote = 139;

QLabel* label(const char* name, const QString& caption = {}) {
    auto* l = new QLabel(caption);
    l->setObjectName(name);
    return l;
}

QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

// The pixel size is set only when the slot's height is positive; otherwise the font keeps Qt's
// default size. Bold applies only when `regular` is false and the slot is bold.
QFont slotFont(int index, bool regular) {
    const state::FontSlot& slot = state::Texts.FontSlots[static_cast<std::size_t>(index)];
    QFont font(QString::fromStdString(slot.name));
    if (slot.height > 0) font.setPixelSize(slot.height);
    font.setBold(!regular && slot.bold);
    return font;
}

}  // namespace

QString seedText(std::uint32_t seed) {
    // The seed is padded to a width of 10, so 12345 gives "Random Number Seed:" followed by six
    // spaces and 12345.
    return QString("Random Number Seed: %1").arg(seed, 10);
}

QString boardCountText(int boards) {
    // With a width of 2, 8 gives " 8  Boards" and 1 gives " 1  Board".
    return QString("%1  %2").arg(boards, 2).arg(boards == 1 ? "Board" : "Boards");
}

std::vector<std::string> commentLinesOfMemo(const QString& text) {
    QStringList lines = text.split('\n');
    // The text is cut to kMaxCommentLines first, and then only trailing empty lines are dropped.
    // "a\n\nb\n\n" gives "a", "", "b", and empty text gives no lines.
    if (lines.size() > state::kMaxCommentLines) lines = lines.mid(0, state::kMaxCommentLines);
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    std::vector<std::string> comments;
    for (const QString& line : lines) comments.push_back(line.toStdString());
    return comments;
}

TDilgSess::TDilgSess(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgSess");
    setWindowTitle("This Session");
    TypeLabel = label("TypeLabel");
    QFont bold = TypeLabel->font();
    bold.setBold(true);
    TypeLabel->setFont(bold);
    ScoringLabel = label("ScoringLabel");
    BdLabel = label("BdLabel");
    Label3 = label("Label3");
    Label5 = label("Label5");
    Label4 = label("Label4");
    Label9 = label("Label9", "&Comments:");
    Label1 = label("Label1");
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName("Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With no wrapping, each line seen in the memo is one stored comment line.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setMinimumSize(560, 220);
    // The buddy lets the &C shortcut move focus into the memo.
    Label9->setBuddy(Memo1);
    BitBtn3 = button("BitBtn3", "&Guide");
    BitBtn1 = button("BitBtn1", "OK");
    BitBtn1->setDefault(true);
    BitBtn2 = button("BitBtn2", "Cancel");

    auto* kind = new QHBoxLayout;
    kind->addWidget(TypeLabel);
    kind->addWidget(ScoringLabel);
    kind->addStretch();
    kind->addWidget(BdLabel);
    auto* source = new QGridLayout;
    source->addWidget(Label3, 0, 0);
    source->addWidget(Label5, 0, 1);
    source->addWidget(Label4, 1, 1);
    source->setColumnStretch(1, 1);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kind);
    layout->addLayout(source);
    layout->addWidget(rule);
    layout->addWidget(Label9);
    layout->addWidget(Label1);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TDilgSess::BitBtn1Click);
    // Cancel goes straight to reject, so nothing is written back.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &TDilgSess::BitBtn3Click);
}

void TDilgSess::showEvent(QShowEvent* event) {
    FormShow();
    // FormShow runs before adjustSize so the size follows the new texts; placement comes after the
    // base showEvent.
    adjustSize();
    QDialog::showEvent(event);
    platform::placeWindow(this, parentWidget());
}

void TDilgSess::FormShow() {
    const state::QVglob& g = state::Glob;
    Memo1->setFont(slotFont(0, true));
    for (QLabel* l : {Label1, Label4, Label5}) l->setFont(slotFont(3, false));
    BitBtn3->setVisible(g.GuideKind != state::guide_kind::None);
    Label1->setText(QString::fromStdString(state::Texts.MessageTexts[kCommentsNote]));

    const SessionKindFlags kind = sessionKindOfSession();
    TypeLabel->setText(QString::fromStdString(SessionKindName(kind)).trimmed());
    // The scoring label is shown only for two-team sessions or record-results at table A or tables
    // A and B. Any TeamMethod other than Imps reads Board-a-Match.
    const bool teams = kind.twoTeam || kind.recordResultsMode == state::record_results::TableA ||
                       kind.recordResultsMode == state::record_results::TablesAB;
    ScoringLabel->setVisible(teams);
    ScoringLabel->setText(g.TeamMethod == state::team_method::Imps ? "( IMPs )"
                                                                   : "( Board-a-Match )");
    BdLabel->setText(boardCountText(g.BoardCount));

    // The file's name as the file system gives it.
    const QString file = QFile::decodeName(QByteArray::fromStdString(g.SessionFileName));
    // Only the tournament branch fills Label4. The branches are tried in order, so review, follow
    // or play wins over pairs or three-team.
    Label4->clear();
    if (kind.review || kind.follow || kind.play) {
        Label3->setText("Hand Record File:");
        Label5->setText(file);
    } else if (kind.pairs || kind.threeTeam) {
        Label3->setText("Tournament:");
        Label5->setText(file);
        Label4->setText(QString::fromStdString(g.TournamentTitles[0]));
    } else if (g.SessionFromFile == 1) {
        Label3->setText("Hand File:");
        Label5->setText(file);
    } else {
        Label3->setText("Automatic Deal:");
        Label5->setText(seedText(state::DealChoices.DealSeedNumber));
    }

    QStringList lines;
    // The stored count is clamped to 0..kMaxCommentLines, so a negative or oversized count never
    // reads past the array.
    for (int i = 0; i < std::clamp(g.CommentLineCount, 0, state::kMaxCommentLines); ++i) {
        lines << QString::fromStdString(g.CommentLines[static_cast<std::size_t>(i)]);
    }
    Memo1->setPlainText(lines.join('\n'));
    // Moving the cursor to the start shows the first comment line rather than the last.
    Memo1->moveCursor(QTextCursor::Start);
}

void TDilgSess::BitBtn1Click() {
    const std::vector<std::string> comments = commentLinesOfMemo(Memo1->toPlainText());
    state::QVglob& g = state::Glob;
    // Every slot is rewritten, and slots past the new count become empty, so no old lines survive.
    for (std::size_t i = 0; i < g.CommentLines.size(); ++i) {
        g.CommentLines[i] = i < comments.size() ? comments[i] : std::string();
    }
    g.CommentLineCount = static_cast<int>(comments.size());
    accept();
}

// The session's guide in the desktop's browser: its page, or its compiled help file whole.
void TDilgSess::BitBtn3Click() {
    const state::QVglob& g = state::Glob;
    // If neither kind matches, for example None, nothing is opened.
    if (g.GuideKind == state::guide_kind::HelpFile) platform::openFileOnDesktop(g.GuideHelpFile);
    if (g.GuideKind == state::guide_kind::WebPage) platform::openFileOnDesktop(g.GuidePageFile);
}

}  // namespace quorvel::records
