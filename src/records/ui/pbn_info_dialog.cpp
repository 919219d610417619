/*
 * Builds and fills the PBN Information dialog. It shows the session's game mode, the Event, Site
 * and Date of the PBN file, notices about parts of the file that were left out, and how far the
 * session's results log got. Each time the dialog is shown, FormShow reads all of this from global
 * state and the log, and then showEvent sizes and places the dialog. The Erase button removes the
 * results log, sets every board's OwnDeclarer to 4 and hides the progress lines; network guests do
 * not see it.
 */
#include "records/ui/pbn_info_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "platform/file_paths.h"
#include "platform/ui/window_placement.h"
#include "records/deal_set.h"
#include "records/record_files.h"
#include "state/code_tables.h"
#include "state/messages.h"
#include "state/network_state.h"
#include "state/qvglob.h"
#include "state/text_routines.h"

namespace quorvel::records {

namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QLabel* label(const QString& name, const QString& caption = {}) {
    auto* l = new QLabel(caption);
    l->setObjectName(name);
    return l;
}

QFrame* rule() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The comment line `index` (from 0) from its ninth character, empty when missing.
QString informationValue(int index) {
    if (index < 0 || index >= state::Glob.CommentLineCount) return {};
    const std::string& line = state::Glob.CommentLines[static_cast<std::size_t>(index)];
    // A line of eight characters or fewer gives an empty value.
    return line.size() > 8 ? text(line.substr(8)) : QString();
}

}  // namespace

std::string pbnResultsLogName(const std::string& pbnFile) {
    std::string base = pbnFile;
    // base starts as the full name and StripExtension sets it, and then ".TLG" is appended.
    state::StripExtension(pbnFile, base);
    return base + ".TLG";
}

TDilgPBNI::TDilgPBNI(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgPBNI");
    setWindowTitle("PBN Information");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Label1 = label("Label1", "Game Mode of This Session:");
    ModeLb = label("ModeLb");
    QPalette purple = ModeLb->palette();
    purple.setColor(QPalette::WindowText, QColor(128, 0, 128));
    ModeLb->setPalette(purple);
    QFont bold = ModeLb->font();
    bold.setBold(true);
    ModeLb->setFont(bold);
    Label3 = label("Label3", "Information of the PBN File");
    Label4 = label("Label4", "Event:");
    EventLb = label("EventLb");
    Label6 = label("Label6", "Site:");
    SiteLb = label("SiteLb");
    Label8 = label("Label8", "Date:");
    DateLb = label("DateLb");
    Mess1Lb = label("Mess1Lb");
    Mess2Lb = label("Mess2Lb");
    Mess3Lb = label("Mess3Lb");
    LogLb = label("LogLb");
    Mess4Lb = label("Mess4Lb");
    EraseBtn = new QPushButton("&Erase");
    EraseBtn->setObjectName("EraseBtn");
    Button2 = new QPushButton("OK");
    Button2->setObjectName("Button2");
    Button2->setDefault(true);

    auto* mode = new QHBoxLayout;
    mode->addWidget(Label1);
    mode->addWidget(ModeLb, 1);
    auto* info = new QGridLayout;
    info->addWidget(Label4, 0, 0);
    info->addWidget(EventLb, 0, 1);
    info->addWidget(Label6, 1, 0);
    info->addWidget(SiteLb, 1, 1);
    info->addWidget(Label8, 2, 0);
    info->addWidget(DateLb, 2, 1);
    info->setColumnStretch(1, 1);
    auto* progress = new QHBoxLayout;
    progress->addWidget(Mess3Lb);
    progress->addSpacing(15);
    progress->addWidget(LogLb, 1);
    auto* erase = new QHBoxLayout;
    erase->addWidget(EraseBtn);
    erase->addWidget(Mess4Lb, 1);
    auto* ok = new QHBoxLayout;
    ok->addStretch();
    ok->addWidget(Button2);
    ok->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(mode);
    layout->addWidget(Label3);
    layout->addWidget(rule());
    layout->addLayout(info);
    layout->addWidget(Mess1Lb);
    layout->addWidget(Mess2Lb);
    layout->addLayout(progress);
    layout->addLayout(erase);
    layout->addWidget(rule());
    layout->addLayout(ok);

    connect(EraseBtn, &QPushButton::clicked, this, &TDilgPBNI::EraseBtnClick);
    connect(Button2, &QPushButton::clicked, this, &TDilgPBNI::Button2Click);
}

void TDilgPBNI::showEvent(QShowEvent* event) {
    FormShow();
    // FormShow fills the labels before adjustSize, so the dialog fits their texts; placement comes
    // after the base class's show.
    adjustSize();
    QDialog::showEvent(event);
    platform::placeWindow(this, parentWidget());
}

void TDilgPBNI::FormShow() {
    const state::QVglob& g = state::Glob;
    const auto& messages = state::Texts.MessageTexts;
    const int mode = g.RecordResultsMode;
    // Partial mode reads as a practice session, TableA as a two-team match, and every other mode
    // as a three-team match.
    const int kind = mode == state::record_results::Partial  ? state::kPracticeKind
                     : mode == state::record_results::TableA ? state::kTwoTeamMatchKind
                                                             : state::kThreeTeamMatchKind;
    ModeLb->setText(text(std::string(state::SessionKindShortNames[kind])).trimmed());
    // Event, Site and Date are the three comment lines that follow the first PBNCommentCount
    // lines.
    const int n = PBNCommentCount;
    EventLb->setText(informationValue(n));
    SiteLb->setText(informationValue(n + 1));
    DateLb->setText(informationValue(n + 2));

    const state::FontSlot& slot = state::Texts.FontSlots[3];
    QFont notice(QString::fromStdString(slot.name));
    // A slot height of 0 or less keeps the font's default pixel size.
    if (slot.height > 0) notice.setPixelSize(slot.height);
    notice.setBold(slot.bold);
    for (QLabel* l : {Mess1Lb, Mess2Lb, Mess3Lb, Mess4Lb, LogLb}) l->setFont(notice);

    Mess1Lb->setText(text(messages[mode == state::record_results::Partial  ? 236
                                   : mode == state::record_results::TableA ? 237
                                                                           : 238]));
    QString ignored;
    if (PBNScoreTableSeen == 1) ignored = text(messages[239]) + " ";
    // In TableA, a second result that was seen replaces the score-table notice rather than adding
    // to it.
    if (mode == state::record_results::TableA && PBNSecondResultSeen == 1)
        ignored = text(messages[240]) + " ";
    if (PBNBoardsDropped == 1) ignored += text(messages[241]);
    // A Contract value that is no contract leaves its board without that result.
    if (PBNResultsIgnored == 1) {
        // A blank separates this sentence from any notice already there.
        if (!ignored.isEmpty() && !ignored.endsWith(' ')) ignored += ' ';
        ignored += "Results without a valid contract were ignored.";
    }
    Mess2Lb->setText(ignored);

    // The first record line of the session's results log tells how far it got.
    std::string logText;
    char mark = ' ';
    if (auto log = state::TextFileReader::open(pbnResultsLogName(g.SessionFileName))) {
        const state::MarkedRecord record = state::ReadMarkedRecord(log.value());
        mark = record.mark;
        // Only the first 40 characters of the log's first record are shown.
        logText = record.text.substr(0, 40);
    }
    // No progress is shown in Partial mode, when the log's first record is blank, or when its mark
    // is neither blank nor '!'.
    if (mode == state::record_results::Partial || state::TrimBlanks(logText).empty() ||
        (mark != ' ' && mark != '!')) {
        hideProgress();
        return;
    }
    // The mark chooses which progress message heads the log's text.
    Mess3Lb->setText(text(messages[mark == '!' ? 242 : 243]));
    LogLb->setText(text(logText));
    Mess4Lb->setText(text(messages[244]));
    // Shown explicitly because an earlier showing may have hidden these widgets.
    for (QWidget* w : {static_cast<QWidget*>(Mess3Lb), static_cast<QWidget*>(LogLb),
                       static_cast<QWidget*>(Mess4Lb), static_cast<QWidget*>(EraseBtn)}) {
        w->show();
    }
    // A network guest sees the progress but cannot erase the log.
    if (state::Net.NetGuest == 1) {
        Mess4Lb->hide();
        EraseBtn->hide();
    }
}

void TDilgPBNI::hideProgress() {
    Mess3Lb->hide();
    Mess4Lb->hide();
    LogLb->hide();
    EraseBtn->hide();
}

void TDilgPBNI::EraseBtnClick() {
    std::error_code ignored;
    // Errors go into `ignored`, so a missing log or a failed removal neither throws nor stops the
    // reset.
    std::filesystem::remove(platform::findPath(pbnResultsLogName(state::Glob.SessionFileName)),
                            ignored);
    // Every board up to kMaxBoards gets OwnDeclarer 4, whatever the session's board count.
    for (int b = 0; b < kMaxBoards; ++b) state::Glob.BoardScoreTable.OwnDeclarer[b] = 4;
    hideProgress();
}

void TDilgPBNI::Button2Click() {
    accept();
}

}  // namespace quorvel::records
