/*
 * Builds the Signals dialog, its closed-room variant and the Extended Signals dialog as tab
 * widgets with one page per side, followed by a Computer tab of trust options. Each side page
 * translates between its radio groups or check boxes and one side's settings struct through load
 * and store, and store writes the raw item index wherever the stored value is an index. A dialog's
 * constructor builds every widget and only then calls FormCreate, which loads the pages from the
 * global Config; its OK handler stores every page back and accepts. TDilgSign picks Config.Signals
 * or Config.ClosedRoomSignals, and the matching trust fields, by its closedRoom flag, while
 * TDilgESig always works on Config.Signals.
 */
#include "options/ui/signal_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "engine/engine_options.h"
#include "options/ui/dialog_frame.h"
#include "state/config.h"
#include "table/ui/widgets.h"
#include "table/welcome_texts.h"

namespace quorvel::options {

namespace {

// Choices whose stored value is the item index, the last item standing for any value
// beyond the others.
int threeWayIndex(int value) {
    // Maps a stored value to an item index: 0 and 1 keep their positions, and every other value,
    // negative ones included, selects the third item. For example, 4 gives index 2, so storing the
    // page back afterwards writes 2.
    return value == 0 ? 0 : value == 1 ? 1 : 2;
}

// A choice's items in the words the Welcome box repeats.
template <std::size_t N>
QStringList items(const std::array<std::string_view, N>& words) {
    // The list keeps the order of the word table, so a radio item's index equals the position of
    // its word there.
    QStringList list;
    for (std::string_view word : words) {
        list << table::toQString(word);
    }
    return list;
}

// Built once when the program loads, so every page's groups show the same words as the Welcome box
// tables.
const QStringList kAceKing = items(table::kLeadFromAKWords);
const QStringList kLengthLeads = items(table::kLengthLeadWords);
const QStringList kFromThree = items(table::kLeadFromxxxWords);
// Three items for the four- and five-card lead choices, indexed 0 to 2 like the other three-way
// choices.
const QStringList kLonger{"Top", "2nd", "Same as Length Leads"};

}  // namespace

// ---- Signals ----

SignalPage::SignalPage(QWidget* parent, int side) : QWidget(parent) {
    // Side 0 gets PageNS; any other side number gets PageEW.
    setObjectName(side == 0 ? "PageNS" : "PageEW");
    auto* grid = new QGridLayout(this);
    auto* suitHeading = new QLabel(tr("Leads  vs Suit"), this);
    auto* ntHeading = new QLabel(tr("Leads  vs Notrump"), this);
    SideLabel = new QLabel(sideWord(side), this);
    SideLabel->setObjectName("SideLabel");
    grid->addWidget(suitHeading, 0, 0);
    grid->addWidget(ntHeading, 0, 1);
    grid->addWidget(SideLabel, 0, 2, Qt::AlignRight);
    // Each Suit and Notrump pair marks a different letter with '&', so every group has its own
    // keyboard accelerator on the page.
    AkSuit = new TRadioGroup(this, "AkSuit", tr("Leads from &AK"), kAceKing, 2);
    AkNt = new TRadioGroup(this, "AkNt", tr("Leads from A&K"), kAceKing, 2);
    LengthSuit = new TRadioGroup(this, "LengthSuit", tr("&Length Leads"), kLengthLeads);
    LengthNt = new TRadioGroup(this, "LengthNt", tr("L&ength Leads"), kLengthLeads);
    xxxSuit = new TRadioGroup(this, "xxxSuit", tr("Lea&ds from xxx"), kFromThree, 3);
    xxxNt = new TRadioGroup(this, "xxxNt", tr("Lead&s from xxx"), kFromThree, 3);
    xxxxSuit = new TRadioGroup(this, "xxxxSuit", tr("Leads &from xxxx"), kLonger);
    xxxxNt = new TRadioGroup(this, "xxxxNt", tr("Leads f&rom xxxx"), kLonger);
    xxxxxSuit = new TRadioGroup(this, "xxxxxSuit", tr("Leads fr&om xxxxx..."), kLonger);
    xxxxxNt = new TRadioGroup(this, "xxxxxNt", tr("Leads fro&m xxxxx..."), kLonger);
    ZeroTwoSuit = new QCheckBox(tr("&Zero or Two Higher Leads"), this);
    ZeroTwoSuit->setObjectName("ZeroTwoSuit");
    ZeroTwoNt = new QCheckBox(tr("Zero or &Two Higher Leads"), this);
    ZeroTwoNt->setObjectName("ZeroTwoNt");
    // Row 0 holds the headings, so the six suit/notrump pairs fill rows 1 to 6, with suit choices
    // in column 0 and notrump choices in column 1; row ends at 7, where the carding box goes.
    int row = 1;
    for (auto [suit, nt] : {std::pair<QWidget*, QWidget*>{AkSuit, AkNt},
                            {LengthSuit, LengthNt},
                            {xxxSuit, xxxNt},
                            {xxxxSuit, xxxxNt},
                            {xxxxxSuit, xxxxxNt},
                            {ZeroTwoSuit, ZeroTwoNt}}) {
        grid->addWidget(suit, row, 0);
        grid->addWidget(nt, row, 1);
        ++row;
    }
    auto* carding = new QGroupBox(tr("Defensive Carding"), this);
    auto* cardingLayout = new QHBoxLayout(carding);
    Attitude = new TRadioGroup(carding, "Attitude", tr("Attitude to &Partner's Leads"),
                               {"Standard", "Upside-Down"});
    Count = new TRadioGroup(carding, "Count", tr("&Count to Declarer's Leads"),
                            {"Standard", "Upside-Down", "None"});
    cardingLayout->addWidget(Attitude);
    cardingLayout->addWidget(Count);
    cardingLayout->addWidget(new QLabel(tr("First discard also shows attitude."), carding));
    // Spans all three columns, so it sits under both lead columns and the side label.
    grid->addWidget(carding, row, 0, 1, 3);
}

// The AK and Zero-or-Two fields count as set only when exactly 1: a stored 2 for LeadFromAKSuit
// selects the second AK item, just as 0 does. Attitude and the upside-down count flag accept any
// nonzero value.
void SignalPage::load(const state::LeadAndCountSignals& v) {
    AkSuit->setItemIndex(v.LeadFromAKSuit == 1 ? 0 : 1);
    AkNt->setItemIndex(v.LeadFromAKNt == 1 ? 0 : 1);
    LengthSuit->setItemIndex(threeWayIndex(v.LengthLeadSuit));
    LengthNt->setItemIndex(threeWayIndex(v.LengthLeadNt));
    xxxSuit->setItemIndex(threeWayIndex(v.LeadFromxxxSuit));
    xxxNt->setItemIndex(threeWayIndex(v.LeadFromxxxNt));
    xxxxSuit->setItemIndex(threeWayIndex(v.LeadFromxxxxSuit));
    xxxxNt->setItemIndex(threeWayIndex(v.LeadFromxxxxNt));
    xxxxxSuit->setItemIndex(threeWayIndex(v.LeadFromxxxxxSuit));
    xxxxxNt->setItemIndex(threeWayIndex(v.LeadFromxxxxxNt));
    ZeroTwoSuit->setChecked(v.ZeroTwoLeadSuit == 1);
    ZeroTwoNt->setChecked(v.ZeroTwoLeadNt == 1);
    Attitude->setItemIndex(v.UpsideDownAttitude != 0 ? 1 : 0);
    // A CountSignal of 0 selects None whatever UpsideDownCount holds; otherwise UpsideDownCount
    // chooses between Upside-Down (nonzero) and Standard. Example: CountSignal 1 with
    // UpsideDownCount 3 gives index 1.
    Count->setItemIndex(v.CountSignal == 0 ? 2 : v.UpsideDownCount != 0 ? 1 : 0);
}

// Inverts load, writing only 0 or 1 for the AK, zero-or-two and attitude fields, and the item
// index for the three-way choices, so values that load folded into another index come back
// normalised.
void SignalPage::store(state::LeadAndCountSignals& v) const {
    v.LeadFromAKSuit = AkSuit->itemIndex() == 0 ? 1 : 0;
    v.LeadFromAKNt = AkNt->itemIndex() == 0 ? 1 : 0;
    v.LengthLeadSuit = LengthSuit->itemIndex();
    v.LengthLeadNt = LengthNt->itemIndex();
    v.LeadFromxxxSuit = xxxSuit->itemIndex();
    v.LeadFromxxxNt = xxxNt->itemIndex();
    v.LeadFromxxxxSuit = xxxxSuit->itemIndex();
    v.LeadFromxxxxNt = xxxxNt->itemIndex();
    v.LeadFromxxxxxSuit = xxxxxSuit->itemIndex();
    v.LeadFromxxxxxNt = xxxxxNt->itemIndex();
    v.ZeroTwoLeadSuit = ZeroTwoSuit->isChecked() ? 1 : 0;
    v.ZeroTwoLeadNt = ZeroTwoNt->isChecked() ? 1 : 0;
    v.UpsideDownAttitude = Attitude->itemIndex() == 1 ? 1 : 0;
    // One group covers two fields: index 2 stores CountSignal 0 and UpsideDownCount 0, index 1
    // stores 1 and 1, and index 0 stores 1 and 0.
    const int count = Count->itemIndex();
    v.CountSignal = count == 2 ? 0 : 1;
    v.UpsideDownCount = count == 1 ? 1 : 0;
}

// closedRoom chooses the object name and title here, and also which Config fields FormCreate and
// BitBtn1Click use.
TDilgSign::TDilgSign(QWidget* parent, bool closedRoom) : QDialog(parent), m_closedRoom(closedRoom) {
    setObjectName(closedRoom ? "TDilg2sig" : "TDilgSign");
    setWindowTitle(closedRoom ? tr("Signals (Closed Room)") : tr("Signals"));
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");
    // Tabs 0 and 1 are the side pages, each labelled with the side's word; the Computer tab comes
    // third.
    for (int side = 0; side < 2; ++side) {
        SidePages[side] = new SignalPage(Pages, side);
        Pages->addTab(SidePages[side], sideWord(side));
    }
    auto* computer = new QWidget(Pages);
    computer->setObjectName("PageComputer");
    auto* computerLayout = new QVBoxLayout(computer);
    computerLayout->addWidget(new QLabel(tr("Declarer Takes Into Account Defenders'"), computer));
    // The captions and names run in parallel in the order honour, length, attitude, count, which
    // is also the order of the trust arrays in FormCreate and BitBtn1Click.
    static const char* const captions[] = {"&Honor Lead Signals", "&Length Lead Signals",
                                           "&Attitude Signals", "&Count Signals"};
    static const char* const names[] = {"TrustHonorLead", "TrustLengthLead", "TrustAttitude",
                                        "TrustCount"};
    for (int i = 0; i < 4; ++i) {
        TrustBoxes[i] = new QCheckBox(tr(captions[i]), computer);
        TrustBoxes[i]->setObjectName(names[i]);
        computerLayout->addWidget(TrustBoxes[i]);
    }
    computerLayout->addStretch();
    Pages->addTab(computer, tr("Computer"));
    layout->addWidget(Pages);
    // Only the OK button is kept and connected here; BitBtn1Click calls accept itself after
    // storing.
    const ButtonRow row = addButtonRow(this, "BitBtn1", "BitBtn2", "BitBtn3");
    BitBtn1 = row.ok;
    layout->addLayout(row.layout);
    connect(BitBtn1, &QPushButton::clicked, this, &TDilgSign::BitBtn1Click);
    // Called last because it loads values into widgets that must already exist.
    FormCreate();
}

void TDilgSign::FormCreate() {
    for (int side = 0; side < 2; ++side) {
        if (m_closedRoom) {
            SidePages[side]->load(Config.ClosedRoomSignals[side]);
        } else {
            SidePages[side]->load(Config.Signals[side]);
        }
    }
    // The closed room reads the Config fields whose names end in 2; both arrays follow the order
    // of TrustBoxes.
    const std::array<int, 4> trust =
        m_closedRoom ? std::array<int, 4>{Config.TrustHonorLead2, Config.TrustLengthLead2,
                                          Config.TrustAttitude2, Config.TrustCount2}
                     : std::array<int, 4>{Config.TrustHonorLead, Config.TrustLengthLead,
                                          Config.TrustAttitude, Config.TrustCount};
    // A box is ticked only when the stored value is exactly 1.
    for (int i = 0; i < 4; ++i) TrustBoxes[i]->setChecked(trust[i] == 1);
    placeOverMainWindow(this, {}, true);
}

void TDilgSign::BitBtn1Click() {
    // Collects the four trust flags as 0 or 1 before choosing which Config set receives them.
    std::array<int, 4> trust{};
    for (int i = 0; i < 4; ++i) trust[i] = TrustBoxes[i]->isChecked() ? 1 : 0;
    if (m_closedRoom) {
        for (int side = 0; side < 2; ++side) SidePages[side]->store(Config.ClosedRoomSignals[side]);
        Config.TrustHonorLead2 = trust[0];
        Config.TrustLengthLead2 = trust[1];
        Config.TrustAttitude2 = trust[2];
        Config.TrustCount2 = trust[3];
    } else {
        for (int side = 0; side < 2; ++side) SidePages[side]->store(Config.Signals[side]);
        Config.TrustHonorLead = trust[0];
        Config.TrustLengthLead = trust[1];
        Config.TrustAttitude = trust[2];
        Config.TrustCount = trust[3];
        // Only the open-room OK also passes the trust flags to the engine's options, each
        // converted by state::engineOptionByte; the closed-room flags are kept in Config alone.
        auto& e = engine::EngineOptions;
        e.TrustHonorLead = state::engineOptionByte(trust[0]);
        e.TrustLengthLead = state::engineOptionByte(trust[1]);
        e.TrustAttitude = state::engineOptionByte(trust[2]);
        e.TrustCount = state::engineOptionByte(trust[3]);
    }
    accept();
}

// ---- Extended Signals ----

ExtendedSignalPage::ExtendedSignalPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Extended Lead Options"), this));
    layout->addWidget(new QLabel(tr("Options that Quorvel can understand but can not use"), this));
    auto* groups = new QGridLayout;
    const QStringList rusinow{"Off", "O.L. only", "Always "};
    RusinowSuit = new TRadioGroup(this, "RusinowSuit", tr("Rusinow (2nd from honor seq.):  vs Suit"), rusinow, 3);
    RusinowNt = new TRadioGroup(this, "RusinowNt", tr("Rusinow:  vs Notrump"), rusinow, 3);
    Lead10Suit = new TRadioGroup(this, "Lead10Suit", tr("Lead of 10:  vs Suit"), {"Standard", "Conventional"}, 2);
    Lead10Nt = new TRadioGroup(this, "Lead10Nt", tr("Lead of 10:  vs Notrump"), {"Standard", "Conventional"}, 2);
    groups->addWidget(RusinowSuit, 0, 0);
    groups->addWidget(RusinowNt, 0, 1);
    groups->addWidget(Lead10Suit, 1, 0);
    groups->addWidget(Lead10Nt, 1, 1);
    layout->addLayout(groups);
    layout->addWidget(new QLabel(tr("Rusinow leads are usually used vs Suit and only on O.L."), this));
    static const char* const captions[] = {
        "Lead 2nd from Hxx  ( Honor + xx )",
        "Count Signal on the First 7 Round",
        "Lead Lowest from Hxxx...",
        "Trust New Suit Lead Signal (non O.L, Lowest from Hxxx... vs NT && Suit)",
        "Treat 10 as small card  (but 2nd from 10xx..)",
        "Top from xxxx.. but may have 10 or 9 higher",
        "Low from xx",
        "K from AK.. vs 5 or higher level suit contract",
        "Lead 2nd from 9xxx  ( vs Notrump; Valid only when Top from xxxx is chosen )"};
    // The nine captions, Boxes and the member pointers of extendedBoxValues share one order, so a
    // new box needs an entry in all three at the same index.
    for (std::size_t i = 0; i < Boxes.size(); ++i) {
        QString caption = tr(captions[i]);
        caption.replace("&&", "&");
        Boxes[i] = new QCheckBox(caption, this);
        // Box names run from ExtBox0 to ExtBox8.
        Boxes[i]->setObjectName(QString("ExtBox%1").arg(i));
        // The label is inserted just before the last box, so only that box appears under "Options
        // that Quorvel can use"; the eight before it stay under the heading at the top.
        if (i == Boxes.size() - 1) layout->addWidget(new QLabel(tr("Options that Quorvel can use"), this));
        layout->addWidget(Boxes[i]);
        // The note follows the second box, the count-signal option.
        if (i == 1) {
            layout->addWidget(new QLabel(
                tr("    (needs the count signal of Defensive Carding and the declarer's Count "
                   "Signals box of the Signals dialog)"),
                this));
        }
    }
}

namespace {

// Member pointers in the order of the Boxes captions; load and store walk both arrays with one
// index, so Boxes[i] reads and writes the field at values[i].
std::array<int state::SideSignals::*, 9> extendedBoxValues() {
    using S = state::SideSignals;
    return {&S::LeadFromHxx,      &S::CountSig4Round, &S::LenLeadLowestSuit,
            &S::TrustNewLeadJack, &S::Treat10AsSmall, &S::Lead2ndIf109,
            &S::LowFromxx,        &S::KfromAKvs5Level, &S::LeadFrom9xxx};
}

}  // namespace

// Rusinow uses the three-way mapping. Lead of 10 and every box treat any nonzero value as set,
// unlike SignalPage, which needs exactly 1 for its check boxes.
void ExtendedSignalPage::load(const state::SideSignals& v) {
    RusinowSuit->setItemIndex(threeWayIndex(v.RusinowLeadSuit));
    RusinowNt->setItemIndex(threeWayIndex(v.RusinowLeadNt));
    Lead10Suit->setItemIndex(v.Lead10Suit == 0 ? 0 : 1);
    Lead10Nt->setItemIndex(v.Lead10Nt == 0 ? 0 : 1);
    const auto values = extendedBoxValues();
    for (std::size_t i = 0; i < Boxes.size(); ++i) Boxes[i]->setChecked(v.*values[i] != 0);
}

// Item indexes are stored as they stand, and boxes as 1 or 0.
void ExtendedSignalPage::store(state::SideSignals& v) const {
    v.RusinowLeadSuit = RusinowSuit->itemIndex();
    v.RusinowLeadNt = RusinowNt->itemIndex();
    v.Lead10Suit = Lead10Suit->itemIndex();
    v.Lead10Nt = Lead10Nt->itemIndex();
    const auto values = extendedBoxValues();
    for (std::size_t i = 0; i < Boxes.size(); ++i) v.*values[i] = Boxes[i]->isChecked() ? 1 : 0;
}

TDilgESig::TDilgESig(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgESig");
    setWindowTitle(tr("Extended Signals"));
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    // The tab captions here are the fixed "NS" and "EW", not the side words that TDilgSign uses.
    for (int side = 0; side < 2; ++side) {
        SidePages[side] = new ExtendedSignalPage(Pages);
        SidePages[side]->setObjectName(side == 0 ? "PageNS" : "PageEW");
        Pages->addTab(SidePages[side], side == 0 ? "NS" : "EW");
    }
    auto* computer = new QWidget(Pages);
    auto* computerLayout = new QVBoxLayout(computer);
    computerLayout->addWidget(
        new QLabel(tr("What kind of Defenders' Signals Does Declarer Take Into Account ?"), computer));
    TrustLengthNtOnly =
        new QCheckBox(tr("&Trust Length Lead Signals Only When Notrump Contract"), computer);
    TrustLengthNtOnly->setObjectName("TrustLengthNtOnly");
    IgnoreAllSignals =
        new QCheckBox(tr("&Ignore All Signals Regardless of the Standard Signal Settings"), computer);
    IgnoreAllSignals->setObjectName("IgnoreAllSignals");
    computerLayout->addWidget(TrustLengthNtOnly);
    computerLayout->addWidget(new QLabel(
        tr("    Ticked: the standard setting about the defenders' length-lead signals is ignored."),
        computer));
    computerLayout->addWidget(IgnoreAllSignals);
    computerLayout->addWidget(new QLabel(
        tr("    Ticked: even the top card from a sequence when leading and the bottom card from a\n"
           "    sequence when following are ignored."),
        computer));
    computerLayout->addStretch();
    Pages->addTab(computer, tr("Computer"));
    layout->addWidget(Pages);
    // Two buttons; only OK is connected, and its handler stores the values before accepting.
    const ButtonRow row = addButtonRow(this, "BitBtn1", "BitBtn2");
    BitBtn1 = row.ok;
    layout->addLayout(row.layout);
    connect(BitBtn1, &QPushButton::clicked, this, &TDilgESig::BitBtn1Click);
    FormCreate();
}

void TDilgESig::FormCreate() {
    // Both sides always come from Config.Signals; no closed-room set is shown.
    for (int side = 0; side < 2; ++side) SidePages[side]->load(Config.Signals[side]);
    TrustLengthNtOnly->setChecked(Config.TrustLengthLeadNTonly != 0);
    // The box is the inverse of TrustSignals: ticked when TrustSignals is 0, and clear for any
    // other value.
    IgnoreAllSignals->setChecked(Config.TrustSignals == 0);
    placeOverMainWindow(this, {}, true);
}

void TDilgESig::BitBtn1Click() {
    for (int side = 0; side < 2; ++side) SidePages[side]->store(Config.Signals[side]);
    Config.TrustLengthLeadNTonly = TrustLengthNtOnly->isChecked() ? 1 : 0;
    // Ticking Ignore All stores TrustSignals 0; clearing it stores 1. Unlike the Signals dialog,
    // nothing is copied to the engine options here.
    Config.TrustSignals = IgnoreAllSignals->isChecked() ? 0 : 1;
    accept();
}

}  // namespace quorvel::options
