// TDilgOpti: collecting and showing the pages, the rules applied to each page, and the
// form's commands. The pages themselves are built in option_pages.cpp.
#include "manager/ui/option_form.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTabWidget>

#include "manager/manager_state.h"
#include "manager/option_rules.h"
#include "manager/ui/system_dialogs.h"
#include "manager/ui/ui_helpers.h"
#include "platform/ui/message_box.h"

namespace quorvel::manager {

namespace {

// The form's fixed client size. The constructor applies it with setFixedSize, and resizeEvent
// snaps any other size back to it.
constexpr int kClientWidth = 663;
constexpr int kClientHeight = 464;

// Purple bold marks the chosen response column and the suit to open on the General page; teal is
// every other label. responseColumnMarked compares a label's style sheet with kPurple as a string,
// so both constants must stay exactly as applied.
const QString kTeal = "color: teal;";
const QString kPurple = "color: purple; font-weight: bold;";

// Touches a button only when its state differs from the one wanted, so a button already in place
// is left alone.
void setChecked(QAbstractButton* button, bool on) {
    if (button->isChecked() != on) button->setChecked(on);
}

}  // namespace

// buildPages has to run first, because it creates PageControl1, CreateBtn, CancelBtn,
// LoadSystemBtn and AdvancedBtn, which are connected here. The fixed size stops the layout from
// growing the form past kClientWidth by kClientHeight.
TDilgOpti::TDilgOpti(ManagerState& state, TDilgSset& presets, TDilgAdvn& advanced,
                     QWidget* parent)
    : QDialog(parent), m_state(state), m_presets(presets), m_advanced(advanced) {
    setObjectName("TDilgOpti");
    buildPages();
    setFixedSize(kClientWidth, kClientHeight);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TDilgOpti::currentPageChanged);
    connect(CreateBtn, &QPushButton::clicked, this, &TDilgOpti::CreateBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TDilgOpti::CancelBtnClick);
    connect(LoadSystemBtn, &QPushButton::clicked, this, &TDilgOpti::LoadSystemBtnClick);
    connect(AdvancedBtn, &QPushButton::clicked, this, &TDilgOpti::AdvancedBtnClick);
}

// Looks a button up by the object name the page builder registered; an unknown name gives nullptr.
QRadioButton* TDilgOpti::radio(const QString& name) const {
    return m_radios.value(name, nullptr);
}

QCheckBox* TDilgOpti::check(const QString& name) const {
    return m_checks.value(name, nullptr);
}

// ---------------------------------------------------------------------------------------
// Collect and show

void TDilgOpti::collectInto(OptionPage page, compiler::SystemOptions& o, bool commit) {
    // For each radio group, the value of the checked button is written through the field pointer.
    // A group with no checked button leaves its field as it was. Each check box writes 1 or 0,
    // even when anyNonZero made it show a value such as 2 as ticked.
    const PageBindings& p = m_pages[static_cast<std::size_t>(page)];
    for (const RadioGroupBinding& g : p.groups) {
        for (const RadioChoice& c : g.choices) {
            if (c.button->isChecked()) o.*g.field = c.value;
        }
    }
    for (const CheckBinding& c : p.checks) o.*c.field = c.box->isChecked() ? 1 : 0;

    // The minimum-strength buttons are registered with no field, so the generic loop skips them.
    // OneRadioButton11..14 give balanced 1..4 and OneRadioButton15..17 give unbalanced 0..2. For
    // example, 12 and 16 checked give 2 + 4 * 1 = 6.
    if (page == OptionPage::OneInASuit) {
        // The minimum is one value from two groups: balanced b + 4 x unbalanced u.
        int balanced = 0, unbalanced = -1;
        for (int b = 1; b <= 4; ++b) {
            if (radio(QString("OneRadioButton%1").arg(10 + b))->isChecked()) balanced = b;
        }
        for (int u = 0; u < 3; ++u) {
            if (radio(QString("OneRadioButton%1").arg(15 + u))->isChecked()) unbalanced = u;
        }
        const int current = o.OpeningMinimum;
        // A column with no checked button keeps its part of the current value. For example,
        // current 6 gives balanced (5 % 4) + 1 = 2 and unbalanced 5 / 4 = 1.
        if (balanced == 0) balanced = (current - 1) % 4 + 1;
        if (unbalanced < 0) unbalanced = (current - 1) / 4;
        o.OpeningMinimum = balanced + 4 * unbalanced;
    }
    // GeneralApproach 1..6 becomes index 0..5. A value of 0 wraps to the largest size_t, so it
    // fails the size test like any other out-of-range value and skips all raise handling.
    const std::size_t approach = static_cast<std::size_t>(o.GeneralApproach - 1);
    if (approach >= m_state.raises.major.size()) return;
    // Collecting the General page loads the raises last remembered for the approach now chosen, so
    // switching approach brings back that approach's own major and minor raises.
    if (page == OptionPage::General) {
        o.MajorRaises = m_state.raises.major[approach];
        o.MinorRaises = m_state.raises.minor[approach];
    }
    // Only a committed collect stores the Raises page's choices for the current approach;
    // applyRules collects without commit, so trial values never reach the per-approach memory.
    if (page == OptionPage::Raises && commit) {
        m_state.raises.major[approach] = o.MajorRaises;
        m_state.raises.minor[approach] = o.MinorRaises;
    }
}

// Commits the page into the manager's options, including the raise memory.
void TDilgOpti::collectPage(OptionPage page) {
    collectInto(page, m_state.options, true);
}

void TDilgOpti::showPage(OptionPage page) {
    const compiler::SystemOptions& o = m_state.options;
    // m_updating keeps the toggled handlers from running applyRules on each button changed below;
    // the rules run once at the end instead.
    m_updating = true;
    const PageBindings& p = m_pages[static_cast<std::size_t>(page)];
    for (const RadioGroupBinding& g : p.groups) {
        bool found = false;
        for (const RadioChoice& c : g.choices) {
            if (o.*g.field == c.value) {
                setChecked(c.button, true);
                found = true;
            }
        }
        // When no choice matches the stored value, the fallback choice is checked if there is one.
        // Without one the group keeps whatever it showed before.
        if (!found && g.fallback >= 0) setChecked(g.choices[g.fallback].button, true);
    }
    for (const CheckBinding& c : p.checks) {
        // With anyNonZero a stored 2 shows ticked; otherwise only exactly 1 ticks the box.
        setChecked(c.box, c.anyNonZero ? o.*c.field != 0 : o.*c.field == 1);
    }
    // Decodes the combined minimum into its two columns; values outside 1..12 leave both columns
    // as they are. For example, 9 gives balanced (8 % 4) + 1 = 1, so OneRadioButton11, and
    // unbalanced 8 / 4 = 2, so OneRadioButton17.
    if (page == OptionPage::OneInASuit && o.OpeningMinimum >= 1 && o.OpeningMinimum <= 12) {
        const int balanced = (o.OpeningMinimum - 1) % 4 + 1;
        const int unbalanced = (o.OpeningMinimum - 1) / 4;
        setChecked(radio(QString("OneRadioButton%1").arg(10 + balanced)), true);
        setChecked(radio(QString("OneRadioButton%1").arg(15 + unbalanced)), true);
    }
    m_updating = false;
    applyRules(page);
}

// The default -1 matches no page, so every page is shown.
void TDilgOpti::showAllPages(int exceptPage) {
    for (int page = 0; page < kOptionPages; ++page) {
        if (page != exceptPage) showPage(static_cast<OptionPage>(page));
    }
}

// Pages commit in OptionPage order: General first reloads the remembered raises for its approach,
// and Raises then overwrites them with the buttons shown and stores them.
void TDilgOpti::collectAllPages() {
    for (int page = 0; page < kOptionPages; ++page) collectPage(static_cast<OptionPage>(page));
}

// ---------------------------------------------------------------------------------------
// Rules

void TDilgOpti::applyRules(OptionPage page) {
    // The rules work on a copy that holds the page's controls as they now stand, collected without
    // commit, so they follow unsaved clicks. m_updating suppresses pageClicked while the rules
    // themselves check buttons.
    m_updating = true;
    compiler::SystemOptions shown = m_state.options;
    collectInto(page, shown, false);
    const auto radioNamed = [this](const char* stem, int n) {
        return radio(QString("%1%2").arg(stem).arg(n));
    };
    if (page == OptionPage::Raises) {
        // A major raise moves a minor raise it does not allow.
        const int minor = minorRaiseFor(shown.MajorRaises, shown.MinorRaises);
        if (minor != shown.MinorRaises && minor >= 1 && minor <= 3) {
            setChecked(radioNamed("RaiseRadioButton", 10 + minor), true);
            shown.MinorRaises = minor;
        }
    }
    const OptionEnables e = enableRules(shown);
    switch (page) {
        case OptionPage::General:
            // GenRadioButton1..6 follow e.approach together; GenRadioButton10..12 follow
            // e.opening4432.
            for (int b = 1; b <= 6; ++b) radioNamed("GenRadioButton", b)->setEnabled(e.approach);
            for (int b = 10; b <= 12; ++b) {
                radioNamed("GenRadioButton", b)->setEnabled(e.opening4432);
            }
            showOpeningGrid(shown);
            break;
        case OptionPage::OneInASuit:
            for (int b = 11; b <= 14; ++b) {
                radioNamed("OneRadioButton", b)->setEnabled(e.balancedMinimum);
            }
            for (int b = 1; b <= 4; ++b) {
                // OneRadioButton1..4 are enabled one by one from e.twoNTRebid[0..3].
                radioNamed("OneRadioButton", b)->setEnabled(e.twoNTRebid[b - 1]);
            }
            showNotrumpStructure(shown);
            break;
        case OptionPage::Raises:
            // RaiseRadioButton1..9 map to e.majorRaise[0..8]; RaiseRadioButton11..13 map to
            // e.minorRaise[0..2].
            for (int b = 1; b <= 9; ++b) {
                radioNamed("RaiseRadioButton", b)->setEnabled(e.majorRaise[b - 1]);
            }
            for (int b = 1; b <= 3; ++b) {
                radioNamed("RaiseRadioButton", 10 + b)->setEnabled(e.minorRaise[b - 1]);
            }
            break;
        case OptionPage::TwoInASuit:
            // These boxes are found by the object names the builder gave them; disabling a box
            // disables every control inside it.
            findChild<QWidget*>("TwoClubResponseBox")->setEnabled(e.twoClubResponses);
            for (const char* box : {"WeakTwoBox", "PointRangeBox", "WeakTwoTwoNTBox",
                                    "NewSuitBox"}) {
                findChild<QWidget*>(box)->setEnabled(e.weakTwo);
            }
            break;
        case OptionPage::Slam:
            radioNamed("SlamRadioButton", 4)->setEnabled(e.keyCard);
            radioNamed("SlamRadioButton", 5)->setEnabled(e.keyCard);
            break;
        case OptionPage::Overcalls:
            for (int b = 16; b <= 18; ++b) {
                radioNamed("OvRadioButton", b)->setEnabled(e.jumpOvercallResponses);
            }
            break;
        case OptionPage::OneNT:
            showRecommendations(shown);
            for (int b = 17; b <= 19; ++b) {
                radioNamed("OneNtRadioButton", b)->setEnabled(e.oneNTThreeMinor);
            }
            break;
        // The remaining pages have no enable rules.
        default:
            break;
    }
    m_updating = false;
}

void TDilgOpti::pageClicked(OptionPage page) {
    // Runs only for clicks by the user: while the form itself is setting buttons, m_updating is
    // true and the click is ignored.
    if (!m_updating) applyRules(page);
}

void TDilgOpti::showOpeningGrid(const compiler::SystemOptions& shown) {
    // Every label in the column chosen by responseRangeColumn turns purple and the others teal; a
    // column outside 0..2 leaves all three teal.
    const int column = responseRangeColumn(shown.GeneralApproach);
    for (int c = 0; c < 3; ++c) {
        for (QLabel* label : m_rangeColumns[c]) label->setStyleSheet(c == column ? kPurple : kTeal);
    }
    // Each row's mark is a suit letter compared with "SHDC" in the order of the grid's columns;
    // for example, 'H' marks the second label of its row. When openingMarks gives nothing, every
    // suit label is teal. The "marked" property records the same fact for openingMarked.
    const auto marks = openingMarks(shown.GeneralApproach, shown.Opening4432);
    static constexpr char kSuits[] = "SHDC";
    for (int row = 0; row < kOpeningPatterns; ++row) {
        for (int suit = 0; suit < 4; ++suit) {
            const bool marked = marks && (*marks)[row] == kSuits[suit];
            m_patternSuits[row][suit]->setStyleSheet(marked ? kPurple : kTeal);
            m_patternSuits[row][suit]->setProperty("marked", marked);
        }
    }
}

bool TDilgOpti::openingMarked(int pattern, int suit) const {
    return m_patternSuits[pattern][suit]->property("marked").toBool();
}

bool TDilgOpti::responseColumnMarked(int column) const {
    // The column's state is read from its first label, since showOpeningGrid styles the whole
    // column alike.
    return m_rangeColumns[column].front()->styleSheet() == kPurple;
}

void TDilgOpti::showNotrumpStructure(const compiler::SystemOptions& shown) {
    const auto texts = notrumpStructure(shown);
    // The seven texts fill PT1..PT7 in the order of the bids listed on the One in a Suit page.
    for (int i = 0; i < 7; ++i) NotrumpLabels[i]->setText(QString::fromStdString(texts[i]));
}

void TDilgOpti::showRecommendations(const compiler::SystemOptions& shown) {
    const auto [first, second] = oneNTRecommendations(shown);
    RecommendationLines[0]->setText(QString::fromStdString(first));
    RecommendationLines[1]->setText(QString::fromStdString(second));
    // Both lines are always set; the red heading shows only when the first recommendation is
    // non-empty.
    RecommendationLabel->setVisible(!first.empty());
}

// ---------------------------------------------------------------------------------------
// Handlers

void TDilgOpti::FormShow() {
    // The Advanced button shows only when the configuration flag is non-zero.
    AdvancedBtn->setVisible(m_state.config.SykAdvancedBtn != 0);
    // Stores the current raises as the memory for the current approach, so the General page's
    // collect gives back these same values rather than older ones.
    const std::size_t approach = static_cast<std::size_t>(m_state.options.GeneralApproach - 1);
    if (approach < m_state.raises.major.size()) {
        m_state.raises.major[approach] = m_state.options.MajorRaises;
        m_state.raises.minor[approach] = m_state.options.MinorRaises;
    }
    showAllPages();
    // Setting the index emits currentChanged. With m_updating set, currentPageChanged returns at
    // once without collecting, so m_shownIndex is reset here by hand.
    m_updating = true;
    PageControl1->setCurrentIndex(0);
    m_shownIndex = 0;
    m_updating = false;
    GenEdit1->setFont(messageFont(m_state));
    setWindowTitle(QString("Bidding Options for ") +
                   QString::fromStdString(m_state.CurrentSystemCode));
    GenEdit1->setFocus();
}

void TDilgOpti::currentPageChanged(int index) {
    if (m_updating) return;
    // The page left is collected; every other page then shows the new values.
    const int left = PageControl1->widget(m_shownIndex)->property("page").toInt();
    collectPage(static_cast<OptionPage>(left));
    showAllPages(left);
    m_shownIndex = index;
}

void TDilgOpti::LoadSystemBtnClick() {
    // Only a preset confirmed with OptionsConfirmed = 1 is shown; cancelling the preset dialog
    // leaves the form as it was.
    m_state.OptionsConfirmed = 0;
    m_presets.exec();
    if (m_state.OptionsConfirmed != 1) return;
    GenEdit1->setText(QString::fromStdString(m_state.presetTitle));
    // A loaded preset replaces the options, so its raises become the memory for its approach
    // before the pages are redrawn.
    const std::size_t approach = static_cast<std::size_t>(m_state.options.GeneralApproach - 1);
    if (approach < m_state.raises.major.size()) {
        m_state.raises.major[approach] = m_state.options.MajorRaises;
        m_state.raises.minor[approach] = m_state.options.MinorRaises;
    }
    showAllPages();
    // The preset's confirmation is not the form's: only Create confirms.
    m_state.OptionsConfirmed = 0;
}

void TDilgOpti::AdvancedBtnClick() {
    m_advanced.exec();
    // The General page's rules run again on the values it shows once the advanced dialog closes.
    applyRules(OptionPage::General);
}

void TDilgOpti::CreateBtnClick() {
    // The page on screen has not been collected yet, since pages are collected only when left. It
    // is committed first; every page is then redrawn from the options and all pages are written
    // back in page order.
    const int active = PageControl1->currentWidget()->property("page").toInt();
    collectPage(static_cast<OptionPage>(active));
    showAllPages();
    collectAllPages();
    const QString question = messageText(m_state, 6) + "\n" + messageText(m_state, 7);
    // Anything but Yes leaves the form open, with the options already collected and
    // OptionsConfirmed unchanged.
    if (platform::showMessageBox(platform::BoxKind::Confirmation, question, this) !=
        platform::BoxAnswer::Yes) {
        return;
    }
    m_state.OptionsConfirmed = 1;
    accept();
}

void TDilgOpti::CancelBtnClick() {
    reject();
}

void TDilgOpti::reject() {
    // Cancel, the Escape key and any other route through reject all clear the confirmation before
    // the dialog closes.
    m_state.OptionsConfirmed = 0;
    QDialog::reject();
}

void TDilgOpti::showEvent(QShowEvent* event) {
    // FormShow runs before the base event, so the pages hold the current options each time the
    // form opens.
    FormShow();
    QDialog::showEvent(event);
}

void TDilgOpti::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Any other size is set back to the fixed client size.
    if (event->size() != QSize(kClientWidth, kClientHeight)) {
        resize(kClientWidth, kClientHeight);
    }
}

}  // namespace quorvel::manager
