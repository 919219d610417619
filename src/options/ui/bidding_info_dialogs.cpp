/*
 * Provides the dialogs for entering bidding facts by hand: TDilgBinf for all four seats, TDilgBin2
 * for the seat to act, and TDilgAinf for Blackwood conditions. RangeBoxes builds, fills and parses
 * one seat's grid of certain and probable point and length boxes. Each dialog fills its boxes from
 * the stored ranges in FormShow. On OK it parses every box first and writes back only when all of
 * them are valid, so a bad entry stores nothing. In table-manager link mode, OK and Cancel in
 * TDilgBinf and TDilgAinf ask for confirmation first.
 */
#include "options/ui/bidding_info_dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/engine_options.h"
#include "options/ui/dialog_frame.h"
#include "platform/ui/message_box.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/qvglob.h"

namespace quorvel::options {

namespace {

// Width 2 is for point boxes and width 1 for length and count boxes. The width also caps how many
// characters can be typed.
QLineEdit* box(QWidget* parent, const QString& name, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(width);
    edit->setFixedWidth(width == 2 ? 34 : 26);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

QString text(const QLineEdit* edit) {
    return edit->text();
}

void showError(QWidget* parent, const QString& message) {
    platform::showMessageBox(platform::BoxKind::Error, message, parent);
}

const char* const kSuitLetters = "CDHS";
const char* const kSuitSymbols[] = {"\u2663", "\u2666", "\u2665", "\u2660"};

}  // namespace

// Outside table-manager mode this returns true without asking.
bool confirmWithTableManager(const QString& what) {
    if (state::Config.OneHandPlay != state::link_mode::TableManager) return true;
    return platform::showMessageBox(platform::BoxKind::Confirmation, "Are you sure to " + what + "?") ==
           platform::BoxAnswer::Yes;
}

// A non-number gets message text 226; any other non-Ok status gets the range message.
QString boxErrorText(BoxValue::Status status) {
    if (status == BoxValue::NotANumber)
        return QString::fromStdString(state::Texts.MessageTexts[226]);
    return QObject::tr("Range error: points run from 0 to 40 and lengths from 0 to 13.");
}

// Object names join a prefix, the field and the suffix: certain "Q", probable "" and suffix "N"
// give "QHCPminN", "HCPminN" and "QSminN". Row 0 is the header, row 1 HCP, and row 2 TP, which has
// only probable boxes.
void RangeBoxes::build(QWidget* parent, const QString& certain, const QString& probable,
                       const QString& suffix) {
    auto* grid = new QGridLayout(parent);
    grid->addWidget(new QLabel(QObject::tr("Certain     Probable"), parent), 0, 1, 1, 6);
    auto addRow = [&](int row, const QString& label, QLineEdit* cMin, QLineEdit* cMax,
                      QLineEdit* pMin, QLineEdit* pMax) {
        grid->addWidget(new QLabel(label, parent), row, 0);
        if (cMin) {
            grid->addWidget(cMin, row, 1);
            grid->addWidget(new QLabel("-", parent), row, 2);
            grid->addWidget(cMax, row, 3);
        }
        grid->addWidget(pMin, row, 4);
        grid->addWidget(new QLabel("-", parent), row, 5);
        grid->addWidget(pMax, row, 6);
    };
    certainHcpMin = box(parent, certain + "HCPmin" + suffix, 2);
    certainHcpMax = box(parent, certain + "HCPmax" + suffix, 2);
    hcpMin = box(parent, probable + "HCPmin" + suffix, 2);
    hcpMax = box(parent, probable + "HCPmax" + suffix, 2);
    tpMin = box(parent, probable + "TPmin" + suffix, 2);
    tpMax = box(parent, probable + "TPmax" + suffix, 2);
    addRow(1, "HCP", certainHcpMin, certainHcpMax, hcpMin, hcpMax);
    addRow(2, "TP", nullptr, nullptr, tpMin, tpMax);
    // Spades at the top, clubs at the bottom.
    for (int suit = 3; suit >= 0; --suit) {
        const QString letter(kSuitLetters[suit]);
        certainLengthMin[suit] = box(parent, certain + letter + "min" + suffix, 1);
        certainLengthMax[suit] = box(parent, certain + letter + "max" + suffix, 1);
        lengthMin[suit] = box(parent, probable + letter + "min" + suffix, 1);
        lengthMax[suit] = box(parent, probable + letter + "max" + suffix, 1);
        // Spades (suit 3) go in row 3 and clubs (suit 0) in row 6.
        addRow(3 + (3 - suit), QString::fromUtf8(kSuitSymbols[suit]), certainLengthMin[suit],
               certainLengthMax[suit], lengthMin[suit], lengthMax[suit]);
    }
}

void RangeBoxes::show(const SeatRanges& c, const SeatRanges& p) {
    // boxText formats each value according to its kind.
    auto put = [](QLineEdit* edit, BoxKind kind, int value) {
        edit->setText(QString::fromStdString(boxText(kind, value)));
    };
    put(certainHcpMin, BoxKind::PointsMin, c.hcpMin);
    put(certainHcpMax, BoxKind::PointsMax, c.hcpMax);
    put(hcpMin, BoxKind::PointsMin, p.hcpMin);
    put(hcpMax, BoxKind::PointsMax, p.hcpMax);
    put(tpMin, BoxKind::PointsMin, p.tpMin);
    put(tpMax, BoxKind::PointsMax, p.tpMax);
    for (int suit = 0; suit < 4; ++suit) {
        put(certainLengthMin[suit], BoxKind::LengthMin, c.lengthMin[suit]);
        put(certainLengthMax[suit], BoxKind::LengthMax, c.lengthMax[suit]);
        put(lengthMin[suit], BoxKind::LengthMin, p.lengthMin[suit]);
        put(lengthMax[suit], BoxKind::LengthMax, p.lengthMax[suit]);
    }
}

// Boxes are parsed in a fixed order: certain HCP, probable HCP, TP, then each suit. On the first
// failure this returns at once, and the fields before it have already been written into c and p.
BoxValue::Status RangeBoxes::read(SeatRanges& c, SeatRanges& p) const {
    struct Field {
        const QLineEdit* edit;
        BoxKind kind;
        int* value;
    };
    std::vector<Field> fields{{certainHcpMin, BoxKind::PointsMin, &c.hcpMin},
                              {certainHcpMax, BoxKind::PointsMax, &c.hcpMax},
                              {hcpMin, BoxKind::PointsMin, &p.hcpMin},
                              {hcpMax, BoxKind::PointsMax, &p.hcpMax},
                              {tpMin, BoxKind::PointsMin, &p.tpMin},
                              {tpMax, BoxKind::PointsMax, &p.tpMax}};
    for (int suit = 0; suit < 4; ++suit) {
        fields.push_back({certainLengthMin[suit], BoxKind::LengthMin, &c.lengthMin[suit]});
        fields.push_back({certainLengthMax[suit], BoxKind::LengthMax, &c.lengthMax[suit]});
        fields.push_back({lengthMin[suit], BoxKind::LengthMin, &p.lengthMin[suit]});
        fields.push_back({lengthMax[suit], BoxKind::LengthMax, &p.lengthMax[suit]});
    }
    for (const Field& f : fields) {
        const BoxValue v = readBox(f.kind, text(f.edit).toStdString());
        if (v.status != BoxValue::Ok) return v.status;
        *f.value = v.value;
    }
    return BoxValue::Ok;
}

// ---- Four seats ----

TDilgBinf::TDilgBinf(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgBinf");
    setWindowTitle(tr("Set Bidding Information Manually"));
    auto* layout = new QVBoxLayout(this);
    auto* table = new QGridLayout;
    static const char* const groupNames[] = {"GroupBoxNorth", "GroupBoxSouth", "GroupBoxEast",
                                             "GroupBoxWest"};
    static const char* const letters = "NSEW";
    // Each seat gets its own RangeBoxes, with certain prefix "Q", no probable prefix and the seat
    // letter as suffix, so object names differ per seat.
    for (int seat = 0; seat < 4; ++seat) {
        Groups[seat] = new QGroupBox(this);
        Groups[seat]->setObjectName(groupNames[seat]);
        auto* inner = new QWidget(Groups[seat]);
        Boxes[seat].build(inner, "Q", "", QString(letters[seat]));
        auto* groupLayout = new QVBoxLayout(Groups[seat]);
        groupLayout->addWidget(inner);
        StopAutoSet[seat] = new QCheckBox(tr(" Stop Auto Setting"), Groups[seat]);
        StopAutoSet[seat]->setObjectName(QString("StopAutoSet") + letters[seat]);
        groupLayout->addWidget(StopAutoSet[seat]);
    }
    auto* notes = new QLabel(
        tr("The Conditions to\nGenerate the Hands\n\nCertain:\nThe conditions are taken\n"
           "into account strictly.\n\nProbable:\nAt the play, the conditions\nare widened\n"
           "(max 2 pts & 1 card)."),
        this);
    auto* caution = new QLabel(
        tr("\"Stop Auto Setting\" stops\ncomputer's interpretation\nof the next bid.\n\n"
           "Caution:\nTo set person's artificial bid,\ncheck \"Stop Auto Setting\"\nand enter "
           "conditions\nbefore entering the bid.\nThis flag is automatically\nreset after "
           "applying once."),
        this);
    auto* phase = new QHBoxLayout;
    phase->addWidget(new QLabel(tr("During the"), this));
    Label49 = new QLabel(this);
    Label49->setObjectName("Label49");
    phase->addWidget(Label49);
    phase->addStretch();
    // Only the fixed labels are placed here; the four seat groups are placed by FormShow according
    // to the user's seat.
    table->addLayout(phase, 0, 0);
    table->addWidget(notes, 2, 0);
    table->addWidget(caution, 2, 2);
    layout->addLayout(table);
    MemoAlert = new QPlainTextEdit(this);
    MemoAlert->setObjectName("MemoAlert");
    MemoAlert->setReadOnly(true);
    MemoAlert->setMaximumHeight(80);
    layout->addWidget(MemoAlert);
    auto* buttons = new QHBoxLayout;
    BitBtn3 = new QPushButton(tr("Blackwood Condition..."), this);
    BitBtn3->setObjectName("BitBtn3");
    buttons->addWidget(BitBtn3);
    buttons->addStretch();
    BitBtn1 = new QPushButton(tr("OK"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(tr("Cancel"), this);
    BitBtn2->setObjectName("BitBtn2");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    // Kept so that FormShow can move the seat groups every time it runs.
    m_table = table;
    connect(BitBtn1, &QPushButton::clicked, this, &TDilgBinf::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TDilgBinf::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TDilgBinf::BitBtn3Click);
    FormShow();
}

// Seats are numbered N 0, S 1, E 2, W 3, so partners differ only in bit 0 and `^ 1` gives the
// partner. Example: for South (1), lho gives West (3) on the left, and 3 ^ 1 gives East (2) on the
// right, with North on top.
void TDilgBinf::FormShow() {
    const state::QVglob& g = Glob;
    // The user's seat at the bottom, partner at the top, the opponents left and right.
    const int you = g.YourSeat & 3;
    static const int lho[] = {2, 3, 1, 0};  // the seat after each seat
    const int left = lho[you];
    const int right = left ^ 1;
    // Each group is taken out of the grid before it is added at its new cell.
    for (int seat = 0; seat < 4; ++seat) m_table->removeWidget(Groups[seat]);
    m_table->addWidget(Groups[you ^ 1], 0, 1);
    m_table->addWidget(Groups[left], 1, 0);
    m_table->addWidget(Groups[right], 1, 2);
    m_table->addWidget(Groups[you], 2, 1);
    const bool play = g.GamePhase == state::Phase::Play;
    static const char* const words[] = {"North", "South", "East", "West"};
    for (int seat = 0; seat < 4; ++seat) {
        const int kind = g.SeatKinds[seat];
        // Users and remote humans are labelled Person; every other seat kind is labelled Computer.
        // The seat to act is wrapped in angle brackets.
        QString caption =
            withOutputWords(QString(words[seat]) +
                            (kind == state::seat_kind::User || kind == state::seat_kind::RemoteHuman
                                 ? " (Person)"
                                 : " (Computer)"));
        if (seat == (g.SeatToAct & 3)) caption = "< " + caption + " >";
        Groups[seat]->setTitle(caption);
        // Every check box starts disabled. Only the seat to act is enabled again, and only during
        // the auction.
        StopAutoSet[seat]->setEnabled(false);
        StopAutoSet[seat]->setChecked(g.StopAutoSettingChecks[seat] == 1);
        // Which set fills the probable boxes depends on the game phase and the seat kind.
        Boxes[seat].show(readSeatRanges(RangeSet::Certain, seat),
                         readSeatRanges(probableSet(play, kind), seat));
    }
    Label49->setText(play ? "Play" : "Auction");
    if (!play) StopAutoSet[g.SeatToAct & 3]->setEnabled(true);
    const bool tableManager = state::Config.OneHandPlay == state::link_mode::TableManager;
    // In table-manager mode the seat to act is always shown checked.
    if (tableManager) StopAutoSet[g.SeatToAct & 3]->setChecked(true);
    MemoAlert->setVisible(tableManager);
    MemoAlert->setPlainText(QString::fromStdString(g.TableManagerExplanation));
    placeOverMainWindow(this, {}, true);
}

// All four seats are parsed before anything is written; the first bad box shows its error and
// leaves the stored ranges unchanged.
void TDilgBinf::BitBtn1Click() {
    if (!confirmWithTableManager("OK")) return;
    std::array<SeatRanges, 4> certain;
    std::array<SeatRanges, 4> probable;
    for (int seat = 0; seat < 4; ++seat) {
        const BoxValue::Status status = Boxes[seat].read(certain[seat], probable[seat]);
        if (status != BoxValue::Ok) {
            showError(this, boxErrorText(status));
            return;
        }
    }
    // Phase and seat kinds are taken again now: they may have changed while the dialog was
    // open over a running network table.
    const state::QVglob& g = Glob;
    const bool play = g.GamePhase == state::Phase::Play;
    for (int seat = 0; seat < 4; ++seat) {
        writeSeatRanges(RangeSet::Certain, seat, certain[seat]);
        writeSeatRanges(probableSet(play, g.SeatKinds[seat]), seat, probable[seat]);
    }
    for (int seat = 0; seat < 4; ++seat) {
        // Each check box is stored twice, once in Glob and once as a byte in the engine options.
        Glob.StopAutoSettingChecks[seat] = StopAutoSet[seat]->isChecked() ? 1 : 0;
        engine::EngineOptions.StopAutoSetting[seat] =
            static_cast<std::uint8_t>(Glob.StopAutoSettingChecks[seat]);
    }
    accept();
}

void TDilgBinf::BitBtn2Click() {
    if (confirmWithTableManager("Cancel")) reject();
}

// The Blackwood dialog runs modally. If it leaves BlackwoodByHand at 1, this dialog is rejected as
// well.
void TDilgBinf::BitBtn3Click() {
    TDilgAinf blackwood(this);
    blackwood.exec();
    if (engine::EngineOptions.BlackwoodByHand == 1) reject();
}

// ---- One seat ----

TDilgBin2::TDilgBin2(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgBin2");
    setWindowTitle(tr("Set Bidding Information"));
    auto* layout = new QVBoxLayout(this);
    LabelSide = new QLabel(this);
    LabelSide->setObjectName("LabelSide");
    layout->addWidget(LabelSide);
    auto* inner = new QWidget(this);
    // The one-seat grid uses "Q" for the certain boxes and "O" for the probable boxes, with no
    // seat suffix.
    Boxes.build(inner, "Q", "O", "");
    layout->addWidget(inner);
    const ButtonRow row = addButtonRow(this, "BitBtn1", "BitBtn2");
    BitBtn1 = row.ok;
    BitBtn2 = row.cancel;
    layout->addLayout(row.layout);
    connect(BitBtn1, &QPushButton::clicked, this, &TDilgBin2::BitBtn1Click);
    FormShow();
}

void TDilgBin2::FormShow() {
    // Set on every show, so any close before a successful OK asks for confirmation.
    m_confirmOnClose = true;
    const int seat = Glob.SeatToAct & 3;
    static const char* const words[] = {"North", "South", "East", "West"};
    LabelSide->setText(withOutputWords(words[seat]));
    // Here the probable boxes hold the Stated set, not the phase-dependent set the four-seat
    // dialog uses.
    Boxes.show(readSeatRanges(RangeSet::Certain, seat), readSeatRanges(RangeSet::Stated, seat));
    placeOverMainWindow(this, {}, true);
}

// This dialog always asks, whatever the link mode. After parsing, checkOneSeatRanges can still
// refuse the pair of ranges.
void TDilgBin2::BitBtn1Click() {
    if (platform::showMessageBox(platform::BoxKind::Confirmation, "Are you sure to OK?", this) !=
        platform::BoxAnswer::Yes) {
        return;
    }
    SeatRanges certain;
    SeatRanges stated;
    const BoxValue::Status status = Boxes.read(certain, stated);
    if (status != BoxValue::Ok) {
        showError(this, boxErrorText(status));
        return;
    }
    if (const auto fault = checkOneSeatRanges(certain, stated)) {
        showError(this, QString::fromStdString(*fault));
        return;
    }
    const int seat = Glob.SeatToAct & 3;
    writeSeatRanges(RangeSet::Certain, seat, certain);
    writeSeatRanges(RangeSet::Stated, seat, stated);
    // Clears stop-auto-setting for every seat, then sets it only for the seat to act.
    engine::EngineOptions.StopAutoSetting.fill(0);
    engine::EngineOptions.StopAutoSetting[seat] = 1;
    // Cleared before accept so the closing dialog does not ask a second time.
    m_confirmOnClose = false;
    accept();
}

// This covers Cancel and the Escape key, which QDialog routes through reject.
void TDilgBin2::reject() {
    if (m_confirmOnClose &&
        platform::showMessageBox(platform::BoxKind::Confirmation, "Are you sure to Cancel?", this) !=
            platform::BoxAnswer::Yes) {
        return;
    }
    m_confirmOnClose = false;
    QDialog::reject();
}

// This covers the window's close button; ignoring the event keeps the dialog open.
void TDilgBin2::closeEvent(QCloseEvent* event) {
    if (m_confirmOnClose &&
        platform::showMessageBox(platform::BoxKind::Confirmation, "Are you sure to Cancel?", this) !=
            platform::BoxAnswer::Yes) {
        event->ignore();
        return;
    }
    m_confirmOnClose = false;
    QDialog::closeEvent(event);
}

// ---- Blackwood condition ----

TDilgAinf::TDilgAinf(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgAinf");
    setWindowTitle(tr("Set Blackwood Condition Manually"));
    auto* layout = new QGridLayout(this);
    static const char* const names[] = {"North", "South", "East", "West"};
    static const char* const letters = "NSEW";
    for (int seat = 0; seat < 4; ++seat) {
        const QString l(letters[seat]);
        auto* group = new QGroupBox(names[seat], this);
        group->setObjectName(QString("GroupBox") + names[seat]);
        auto* grid = new QGridLayout(group);
        AcesNone[seat] = new QRadioButton(tr("No Condition"), group);
        AcesNone[seat]->setObjectName("RadioButton" + l + "A1");
        AcesCount[seat] = new QRadioButton(group);
        AcesCount[seat]->setObjectName("RadioButton" + l + "A2");
        EditA[seat] = box(group, "Edit" + l + "A", 1);
        KeyNone[seat] = new QRadioButton(tr("No Condition"), group);
        KeyNone[seat]->setObjectName("RadioButton" + l + "K1");
        KeyCount[seat] = new QRadioButton(group);
        KeyCount[seat]->setObjectName("RadioButton" + l + "K2");
        EditK1[seat] = box(group, "Edit" + l + "K1", 1);
        EditK2[seat] = box(group, "Edit" + l + "K2", 1);
        // Each row is a radio group of its own.
        auto* acesRow = new QWidget(group);
        auto* acesLayout = new QHBoxLayout(acesRow);
        acesLayout->setContentsMargins(0, 0, 0, 0);
        acesLayout->addWidget(new QLabel(tr("Ace:"), acesRow));
        acesLayout->addWidget(AcesNone[seat]);
        acesLayout->addWidget(AcesCount[seat]);
        acesLayout->addWidget(EditA[seat]);
        acesLayout->addWidget(new QLabel(tr("card(s)"), acesRow));
        acesLayout->addStretch();
        auto* keyRow = new QWidget(group);
        auto* keyLayout = new QHBoxLayout(keyRow);
        keyLayout->setContentsMargins(0, 0, 0, 0);
        keyLayout->addWidget(new QLabel(tr("Ace +\nKing of Trump:"), keyRow));
        keyLayout->addWidget(KeyNone[seat]);
        keyLayout->addWidget(KeyCount[seat]);
        keyLayout->addWidget(EditK1[seat]);
        keyLayout->addWidget(new QLabel(tr("or"), keyRow));
        keyLayout->addWidget(EditK2[seat]);
        keyLayout->addWidget(new QLabel(tr("card(s)"), keyRow));
        keyLayout->addStretch();
        grid->addWidget(acesRow, 0, 0);
        grid->addWidget(keyRow, 1, 0);
        layout->addWidget(group, seat, 0);
        // Any change of a radio button re-runs rowRule for that seat, keeping its count boxes
        // enabled only when a count is chosen.
        for (QRadioButton* b : {AcesNone[seat], AcesCount[seat], KeyNone[seat], KeyCount[seat]}) {
            connect(b, &QRadioButton::toggled, this, [this, seat] { rowRule(seat); });
        }
    }
    RadioGroup1 = new TRadioGroup(this, "RadioGroup1", tr("Agreed Suit"),
                                  {"Club", "Diamond", "Heart", "Spade", "Unknown", "No RKCB"}, 6);
    layout->addWidget(RadioGroup1, 4, 0);
    auto* side = new QVBoxLayout;
    StopAutoBlackwood = new QCheckBox(tr(" Stop Auto Blackwood"), this);
    StopAutoBlackwood->setObjectName("StopAutoBlackwood");
    side->addWidget(StopAutoBlackwood);
    side->addWidget(new QLabel(
        tr("\"Stop Auto Blackwood\" stops\ncomputer's interpretation\nof the next bid (response\n"
           "to Blackwood or Gerber).\nThis flag is automatically\nreset after applying once.\n"
           "When you set this flag and\nclick OK, the other manual\nsettings are canceled.\n\n"
           "Agreed Suit:\nChoose \"No RKCB\" if\nsimple Blackwood.\nIf choosing \"Unknown\",\n"
           "RKCB condition is ignored\nat the auction stage, and\ntrump suit is assumed as\n"
           "agreed suit at the play\nstage (RKCB is ignored\nwhen notrump contract)."),
        this));
    side->addStretch();
    const ButtonRow row = addButtonRow(this, "BitBtn1", "BitBtn2");
    BitBtn1 = row.ok;
    BitBtn2 = row.cancel;
    // Removes any connection from the cancel button to this dialog, so a click reaches only
    // BitBtn2Click and its confirmation.
    disconnect(BitBtn2, nullptr, this, nullptr);
    side->addLayout(row.layout);
    layout->addLayout(side, 0, 1, 5, 1);
    connect(BitBtn1, &QPushButton::clicked, this, &TDilgAinf::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TDilgAinf::BitBtn2Click);
    FormShow();
}

void TDilgAinf::rowRule(int seat) {
    EditA[seat]->setEnabled(AcesCount[seat]->isChecked());
    EditK1[seat]->setEnabled(KeyCount[seat]->isChecked());
    EditK2[seat]->setEnabled(KeyCount[seat]->isChecked());
}

void TDilgAinf::FormShow() {
    // Stop Auto Blackwood is checked again every time the dialog is shown.
    StopAutoBlackwood->setChecked(true);
    const BlackwoodFacts f = readBlackwoodFacts();
    for (int seat = 0; seat < 4; ++seat) {
        // 255 means "no condition"; any other value is shown as a count.
        if (f.aces[seat] == 255) {
            AcesNone[seat]->setChecked(true);
        } else {
            AcesCount[seat]->setChecked(true);
            EditA[seat]->setText(QString::number(f.aces[seat]));
        }
        if (f.keyCards1[seat] == 255) {
            KeyNone[seat]->setChecked(true);
        } else {
            KeyCount[seat]->setChecked(true);
            EditK1[seat]->setText(QString::number(f.keyCards1[seat]));
            EditK2[seat]->setText(QString::number(f.keyCards2[seat]));
        }
        rowRule(seat);
    }
    // Suits 0-3 and "Unknown" (4) map to the first five items; anything above 4 selects "No RKCB".
    RadioGroup1->setItemIndex(f.agreedSuit > 4 ? 5 : f.agreedSuit);
    placeOverMainWindow(this, {}, true);
}

void TDilgAinf::BitBtn1Click() {
    if (!confirmWithTableManager("OK")) return;
    // Every box is read before anything is stored, so a faulty box changes nothing.
    BlackwoodFacts f = readBlackwoodFacts();
    // A box that is not a number gets the not-a-number message, and one outside 0..highest gets
    // the range message. Either way focus moves to that box and the click stops.
    auto count = [this](QLineEdit* edit, int highest, int& value) {
        bool ok = false;
        const int read = edit->text().trimmed().toInt(&ok);
        if (!ok || read < 0 || read > highest) {
            showError(this, ok ? tr("Range error: a count of aces runs from 0 to 4, of key cards "
                                    "from 0 to 5.")
                               : boxErrorText(BoxValue::NotANumber));
            edit->setFocus();
            return false;
        }
        value = read;
        return true;
    };
    for (int seat = 0; seat < 4; ++seat) {
        if (AcesNone[seat]->isChecked()) {
            f.aces[seat] = 255;
        } else if (!count(EditA[seat], 4, f.aces[seat])) {
            return;
        }
    }
    for (int seat = 0; seat < 4; ++seat) {
        if (KeyNone[seat]->isChecked()) {
            f.keyCards1[seat] = 255;
            continue;
        }
        if (!count(EditK1[seat], 5, f.keyCards1[seat])) return;
        // An empty second key-card box copies the first, so entering only "3" stores 3 as both
        // counts.
        if (EditK2[seat]->text().isEmpty()) EditK2[seat]->setText(EditK1[seat]->text());
        if (!count(EditK2[seat], 5, f.keyCards2[seat])) return;
    }
    const int item = RadioGroup1->itemIndex();
    // No selection (-1) and "No RKCB" (5) are both stored as 255.
    f.agreedSuit = item < 0 || item == 5 ? 255 : item;
    writeBlackwoodFacts(f, StopAutoBlackwood->isChecked());
    accept();
}

void TDilgAinf::BitBtn2Click() {
    if (confirmWithTableManager("Cancel")) reject();
}

}  // namespace quorvel::options
