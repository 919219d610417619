// The eleven pages of TDilgOpti: their controls, the values they are bound to, their notes
// and help buttons, and the two rows of page tabs.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "manager/manager_state.h"
#include "manager/ui/option_form.h"
#include "manager/ui/system_dialogs.h"
#include "manager/ui/ui_helpers.h"

namespace quorvel::manager {

using compiler::SystemOptions;

namespace {

// A group box with a small help button in its top right corner.
class HelpGroupBox : public QGroupBox {
public:
    // A group box built by OptionPageBuilder::box, which sets help when the box has a help topic.
    HelpGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}
    // Stays null for a box with no help topic; resizeEvent then places nothing.
    QToolButton* help = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QGroupBox::resizeEvent(event);
        // Keeps the button in the top right corner at every size: a box 300 wide with a 20-wide
        // button puts it at x 276, y 0.
        if (help) help->move(width() - help->width() - 4, 0);
    }
};

// One radio choice: its object name, its caption with an & mnemonic, and the value written to the
// bound field when it is checked.
struct Choice {
    const char* name;
    const char* caption;
    int value;
};

// The help button's object name and the help topic it opens; a null name means the box gets no
// help button.
struct Help {
    const char* name = nullptr;
    const char* topic = nullptr;
};

}  // namespace

// Builds one page into its sheet and records the controls' bindings in the form.
class OptionPageBuilder {
public:
    // The grid becomes the sheet's own layout; each page's build function places its boxes in it
    // by row and column.
    OptionPageBuilder(TDilgOpti& form, OptionPage page, QWidget* sheet)
        : m_form(form), m_page(page), m_sheet(sheet) {
        grid = new QGridLayout(sheet);
        grid->setContentsMargins(6, 6, 6, 6);
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(4);
    }

    // Only boxes given an object name can be found later by findChild, as applyRules does for the
    // Two in a Suit boxes. A box with help widens its right margin to 28 so its contents clear the
    // 20-wide help button.
    QGroupBox* box(const char* objectName, const char* title, Help help = {}) {
        auto* b = new HelpGroupBox(title, m_sheet);
        if (objectName) b->setObjectName(objectName);
        auto* layout = new QVBoxLayout(b);
        layout->setContentsMargins(8, 4, 8, 4);
        layout->setSpacing(1);
        if (help.name) {
            b->help = helpButton(b, help);
            layout->setContentsMargins(8, 4, 28, 4);
        }
        return b;
    }

    // Radio buttons bound to `field`, added to `into` (a box's layout by default).
    void radios(QWidget* parent, QBoxLayout* into, int SystemOptions::*field,
                std::initializer_list<Choice> choices, int fallback = -1) {
        // Each call gets its own exclusive button group, so two calls on the same parent stay
        // independent. On the minimum-strength box, one balanced and one unbalanced button can be
        // checked together.
        auto* exclusive = new QButtonGroup(parent);
        TDilgOpti::RadioGroupBinding binding{field, {}, fallback};
        for (const Choice& c : choices) {
            QRadioButton* b = radio(parent, c.name, c.caption);
            exclusive->addButton(b);
            into->addWidget(b);
            binding.choices.push_back({b, c.value});
        }
        // A null field records no binding: the buttons still exist, are found by name and trigger
        // the rules, but generic collect and show skip them.
        if (field) pageBindings().groups.push_back(std::move(binding));
    }

    // A titled box holding one bound group of radio buttons.
    QGroupBox* group(const char* objectName, const char* title, int SystemOptions::*field,
                     std::initializer_list<Choice> choices, int fallback = -1, Help help = {}) {
        QGroupBox* b = box(objectName, title, help);
        radios(b, layoutOf(b), field, choices, fallback);
        return b;
    }

    // Registers the box by name for TDilgOpti::check and binds it to its field. A toggle either
    // way runs the page's rules, since unticking also changes the values.
    QCheckBox* check(QWidget* parent, QBoxLayout* into, const char* name, const char* caption,
                     int SystemOptions::*field, bool anyNonZero = false) {
        auto* c = new QCheckBox(caption, parent);
        c->setObjectName(name);
        into->addWidget(c);
        m_form.m_checks.insert(name, c);
        pageBindings().checks.push_back({c, field, anyNonZero});
        QObject::connect(c, &QCheckBox::toggled, &m_form,
                         [form = &m_form, page = m_page] { form->pageClicked(page); });
        return c;
    }

    // Lines of the message table, in the message font. The notes of a page run to
    // thirteen lines in a fixed-size form: they take the face at four fifths of its
    // height, and a line too long for the page wraps.
    QLabel* note(QWidget* parent, std::initializer_list<int> texts) {
        // The numbers index the message table, one text per line. Scaling is by integer division,
        // so a 15-pixel face becomes 12. A face sized in points reports pixelSize -1 and keeps its
        // size.
        QStringList lines;
        for (const int n : texts) lines << messageText(m_form.state(), n);
        auto* label = new QLabel(lines.join('\n'), parent);
        QFont font = messageFont(m_form.state());
        if (font.pixelSize() > 0) font.setPixelSize(font.pixelSize() * 4 / 5);
        label->setFont(font);
        label->setWordWrap(true);
        return label;
    }

    // A click toggles two buttons, the one switched off and the one switched on. Only the one
    // switched on calls pageClicked, so the rules run once per click.
    QRadioButton* radio(QWidget* parent, const char* name, const char* caption) {
        auto* b = new QRadioButton(caption, parent);
        b->setObjectName(name);
        m_form.m_radios.insert(name, b);
        QObject::connect(b, &QRadioButton::toggled, &m_form,
                         [form = &m_form, page = m_page](bool on) {
                             if (on) form->pageClicked(page);
                         });
        return b;
    }

    // The 20 by 18 size fits inside the 28-pixel right margin that box() leaves. The topic pointer
    // is captured as is, so it must outlive the form; every caller here passes a string literal.
    QToolButton* helpButton(QWidget* parent, Help help) {
        auto* b = new QToolButton(parent);
        b->setObjectName(help.name);
        b->setText("?");
        b->setFixedSize(20, 18);
        b->setToolTip("Help");
        const char* topic = help.topic;
        QObject::connect(b, &QToolButton::clicked, &m_form,
                         [form = &m_form, topic] { ShowManagerHelp(form->state(), topic); });
        return b;
    }

    // The cast holds only for boxes made by box(), whose layout is always a QVBoxLayout.
    static QVBoxLayout* layoutOf(QGroupBox* b) { return static_cast<QVBoxLayout*>(b->layout()); }

    QGridLayout* grid = nullptr;

private:
    // The bindings for this builder's page, indexed by OptionPage, which is the order collectInto
    // and showPage read them in.
    TDilgOpti::PageBindings& pageBindings() {
        return m_form.m_pages[static_cast<std::size_t>(m_page)];
    }

    TDilgOpti& m_form;
    OptionPage m_page;
    QWidget* m_sheet;
};

namespace {

// A label parented to the box or sheet it sits in, so Qt deletes it with that parent.
QLabel* plainLabel(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

// --- General -----------------------------------------------------------------------------

void buildGeneral(OptionPageBuilder& b, QWidget* sheet, TDilgOpti& form,
                  std::array<std::vector<QLabel*>, 3>& rangeColumns,
                  std::array<std::array<QLabel*, 4>, 14>& patternSuits) {
    // The buddy lets the &Title mnemonic focus GenEdit1, which buildPages creates before any page
    // is built.
    auto* titleRow = new QHBoxLayout;
    auto* titleLabel = new QLabel("&Title:", sheet);
    titleLabel->setBuddy(form.GenEdit1);
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(form.GenEdit1, 1);
    b.grid->addLayout(titleRow, 0, 0, 1, 2);

    // The values 1..6 are what collectInto turns into raise-memory indexes 0..5.
    QGroupBox* approach =
        b.group(nullptr, "General Approach", &SystemOptions::GeneralApproach,
                {{"GenRadioButton1", "American Four Card Majors (&Goren)", 1},
                 {"GenRadioButton2", "&European Four Card Majors (Acol)", 2},
                 {"GenRadioButton3", "&American Five Card Majors", 3},
                 {"GenRadioButton4", "&French Five Card Majors", 4},
                 {"GenRadioButton5", "&Two Over One Game Force", 5},
                 {"GenRadioButton6", "European Five Card &Spades", 6}},
                -1, {"GenHelpBtn", "::/sy0110.html"});
    auto* ranges = new QGridLayout;
    ranges->setHorizontalSpacing(10);
    ranges->setVerticalSpacing(0);
    // columns[c][r] is the range in row r for column c. Each column's six labels go into
    // rangeColumns[c] in row order, and showOpeningGrid colours them a column at a time.
    const char* rows[] = {"1C/1D - 1NT", "1H/1S - 1NT", "1C/1D - 2NT",
                          "1H/1S - 2NT", "1C/1D - 3NT", "1H/1S - 3NT"};
    const char* columns[3][6] = {
        {"6- 9", "6- 9", "12-15", "(12-15)", "16-18", "(16-18)"},
        {"6- 9", "6- 9", "10-11", "(10-11)", "12-15", "(12-15)"},
        {"6- 9", "6-11", "10-11", "(12-15)", "12-15", "(12-15)"},
    };
    for (int r = 0; r < 6; ++r) {
        ranges->addWidget(plainLabel(approach, rows[r]), r, 0);
        for (int c = 0; c < 3; ++c) {
            QLabel* label = plainLabel(approach, columns[c][r]);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            rangeColumns[c].push_back(label);
            ranges->addWidget(label, r, c + 1);
        }
    }
    // The stretch column after the three range columns keeps the table to the left of the box.
    ranges->setColumnStretch(4, 1);
    OptionPageBuilder::layoutOf(approach)->addSpacing(6);
    OptionPageBuilder::layoutOf(approach)->addLayout(ranges);
    OptionPageBuilder::layoutOf(approach)->addWidget(b.note(approach, {32}));
    OptionPageBuilder::layoutOf(approach)->addStretch(1);
    b.grid->addWidget(approach, 1, 0);

    // In a group box title "&&" shows one literal ampersand rather than a mnemonic.
    QGroupBox* opening = b.group(nullptr, "Opening with 4432 && 4333",
                                 &SystemOptions::Opening4432,
                                 {{"GenRadioButton10", "&Prepared Opening", 1},
                                  {"GenRadioButton11", "&Major Suit First", 2},
                                  {"GenRadioButton12", "&Lower Suit First", 3}});
    auto* patterns = new QGridLayout;
    patterns->setHorizontalSpacing(12);
    patterns->setVerticalSpacing(0);
    const char* heads[] = {"S", "H", "D", "C"};
    for (int s = 0; s < 4; ++s) patterns->addWidget(plainLabel(opening, heads[s]), 0, s);
    // Each row string gives the length shown under S, H, D and C in turn. The label for row r,
    // suit s is kept in patternSuits[r][s], which showOpeningGrid marks by matching the same S, H,
    // D, C order.
    const char* lengths[14] = {"4432", "4423", "4342", "4243", "4xx4", "x44x", "x4x4",
                               "xx44", "4333", "4333", "3433", "3433", "3343", "3334"};
    const char* notes[14] = {"", "", "", "", "", "", "", "", "(12-14 HCP)", "(15+ HCP)",
                             "(12-14 HCP)", "(15+ HCP)", "", ""};
    for (int r = 0; r < 14; ++r) {
        for (int s = 0; s < 4; ++s) {
            patternSuits[r][s] = plainLabel(opening, QString(QChar(lengths[r][s])));
            patternSuits[r][s]->setAlignment(Qt::AlignCenter);
            patterns->addWidget(patternSuits[r][s], r + 1, s);
        }
        // Column 4 holds the point note of the 4333 and 3433 rows; column 5 stretches to keep the
        // grid to the left.
        patterns->addWidget(plainLabel(opening, notes[r]), r + 1, 4);
    }
    patterns->setColumnStretch(5, 1);
    OptionPageBuilder::layoutOf(opening)->addSpacing(4);
    OptionPageBuilder::layoutOf(opening)->addLayout(patterns);
    OptionPageBuilder::layoutOf(opening)->addStretch(1);
    b.grid->addWidget(opening, 1, 1);
    // AdvancedBtn is created in buildPages and only placed here, under the opening box.
    b.grid->addWidget(form.AdvancedBtn, 2, 1, Qt::AlignRight);
}

// --- One in a Suit ---------------------------------------------------------------------

void buildOneInASuit(OptionPageBuilder& b, std::array<QLabel*, 7>& pt) {
    // One box with two independent button columns; the help button opens the minimum-strength
    // topic.
    QGroupBox* minimum = b.box(nullptr, "Minimum Strength", {"OneHelp1Btn", "::/sy0120.html"});
    auto* columns = new QHBoxLayout;
    auto* balanced = new QVBoxLayout;
    auto* unbalanced = new QVBoxLayout;
    balanced->addWidget(plainLabel(minimum, "Balanced"));
    unbalanced->addWidget(plainLabel(minimum, "Unbalanced"));
    // Bound as one value in collect and show: balanced + 4 x unbalanced.
    b.radios(minimum, balanced, nullptr,
             {{"OneRadioButton11", "1&3 HCP", 1},
              {"OneRadioButton12", "&Good 12 HCP", 2},
              {"OneRadioButton13", "1&2 HCP", 3},
              {"OneRadioButton14", "G&ood 11 HCP", 4}});
    b.radios(minimum, unbalanced, nullptr,
             {{"OneRadioButton15", "1&1 HCP", 0},
              {"OneRadioButton16", "1&0 HCP", 1},
              {"OneRadioButton17", "&9 HCP", 2}});
    balanced->addStretch(1);
    unbalanced->addStretch(1);
    columns->addLayout(balanced);
    columns->addLayout(unbalanced);
    OptionPageBuilder::layoutOf(minimum)->addLayout(columns);
    b.grid->addWidget(minimum, 0, 0);

    // OneRadioButton1..4 in these two boxes are the buttons that applyRules enables from
    // e.twoNTRebid[0..3].
    auto* rebids = new QVBoxLayout;
    rebids->addWidget(b.group(nullptr, "2NT Rebids After 1 Over 1",
                              &SystemOptions::TwoNTRebidOneOverOne,
                              {{"OneRadioButton1", "1&8+ HCP  Game Forcing", 1},
                               {"OneRadioButton2", "1&7-18 HCP  Non-forcing", 2}},
                              -1, {"OneHelp2Btn", "::/sy0125.html"}));
    rebids->addWidget(b.group(nullptr, "2NT Rebids After 2 Over 1",
                              &SystemOptions::TwoNTRebidTwoOverOne,
                              {{"OneRadioButton3", "1&5-18 HCP  Game Forcing", 1},
                               {"OneRadioButton4", "12-1&4 HCP  Non-forcing", 2}}));
    rebids->addWidget(b.group(nullptr, "After Opener's 1NT Rebids",
                              &SystemOptions::OneNTRebidFollowUp,
                              {{"OneRadioButton5", "2C/2D &Natural &Sign Off", 1},
                               {"OneRadioButton6", "&New Minor Forcing", 2},
                               {"OneRadioButton7", "2C &Checkback Stayman", 3}}));
    rebids->addStretch(1);
    b.grid->addLayout(rebids, 1, 0);

    // PT1..PT7 start empty and are filled by showNotrumpStructure. The navy colour sets them apart
    // from the bid names on their left.
    QGroupBox* structure = b.box("NotrumpStructure", "Notrump Structure");
    auto* table = new QGridLayout;
    table->setVerticalSpacing(2);
    table->addWidget(plainLabel(structure, "<b>Opener's Bids</b>"), 0, 0);
    table->addWidget(plainLabel(structure, "<b>HCP</b>"), 0, 1);
    const char* bids[] = {"1NT",           "1NT after 1/1", "2NT after 1/1", "3NT after 1/1",
                          "2NT after 2/1", "3NT after 2/1", "2NT"};
    for (int i = 0; i < 7; ++i) {
        table->addWidget(plainLabel(structure, bids[i]), i + 1, 0);
        pt[i] = plainLabel(structure, "");
        pt[i]->setObjectName(QString("PT%1").arg(i + 1));
        pt[i]->setStyleSheet("color: navy;");
        table->addWidget(pt[i], i + 1, 1);
    }
    OptionPageBuilder::layoutOf(structure)->addLayout(table);
    OptionPageBuilder::layoutOf(structure)->addStretch(1);
    // The structure box spans both rows of the right column; the 3:2 stretch gives the left column
    // more of the width.
    b.grid->addWidget(structure, 0, 1, 2, 1);
    b.grid->setColumnStretch(0, 3);
    b.grid->setColumnStretch(1, 2);
}

// --- Raises ------------------------------------------------------------------------------

void buildRaises(OptionPageBuilder& b, QWidget* sheet) {
    // Nine major raises, each on a table row with its splinter and fourth-suit legends.
    QGroupBox* major = b.box(nullptr, "Major Raises", {"RaiseHelpBtn", "::/sy0130.html"});
    auto* table = new QGridLayout;
    table->setVerticalSpacing(0);
    table->setHorizontalSpacing(10);
    table->addWidget(plainLabel(major, "Jump Raises and Conventional Balanced Raises"), 0, 0);
    table->addWidget(plainLabel(major, "Splinter\nBids"), 0, 1, Qt::AlignCenter);
    table->addWidget(plainLabel(major, "Fourth\nSuit"), 0, 2, Qt::AlignCenter);
    // The dashed captions run toward the legend columns on their right; the & letter in each is
    // its mnemonic.
    const Choice choices[] = {
        {"RaiseRadioButton1",
         "&Forcing Raises  ----------------------------------------------------", 1},
        {"RaiseRadioButton2",
         "Limit Raises (&1) ----------------------------------------------------", 2},
        {"RaiseRadioButton3",
         "Limit Raises (&2) ----------------------------------------------------", 3},
        {"RaiseRadioButton4",
         "Limit Raises + &Value Swiss  (4C=14-15 HCP, 4D=12-13 HCP) ------", 4},
        {"RaiseRadioButton5",
         "Limit Raises + &Trump Swiss (4C=Good trump, 4D=Poor trump) ---", 5},
        {"RaiseRadioButton6",
         "Limit Raises (&3) ----------------------------------------------------", 6},
        {"RaiseRadioButton7",
         "Limit Raises + 2NT Balanced Forcing Raise (&Jacoby) ----------------", 7},
        {"RaiseRadioButton8",
         "Limit Raises + 2NT Balanced Forcing Raise (&Stenberg) -------------", 8},
        {"RaiseRadioButton9",
         "Limit Raises + 3NT &Balanced Forcing Raise  ------------------------", 9},
    };
    // One radio per row beside its legend; bound as one group.
    auto* column = new QVBoxLayout;
    // The radios are first added to a throwaway column so that radios() binds them as one group.
    // They are then moved into the table.
    column->setSpacing(0);
    b.radios(major, column, &SystemOptions::MajorRaises,
             {choices[0], choices[1], choices[2], choices[3], choices[4], choices[5], choices[6],
              choices[7], choices[8]});
    // Each pass takes item 0, because removing the previous button shifts the rest up; the buttons
    // therefore land in rows 1..9 in order. Rows of the first five choices read splinters OFF, and
    // the first two read fourth suit Natural.
    for (int i = 0; i < 9; ++i) {
        QWidget* radio = column->itemAt(0)->widget();
        column->removeWidget(radio);
        table->addWidget(radio, i + 1, 0);
        table->addWidget(plainLabel(major, i < 5 ? "OFF" : "ON"), i + 1, 1, Qt::AlignCenter);
        table->addWidget(plainLabel(major, i < 2 ? "Natural" : "Forcing"), i + 1, 2,
                         Qt::AlignCenter);
    }
    // Only the emptied layout is deleted: the buttons keep their parent box, their button group
    // and their binding.
    delete column;
    OptionPageBuilder::layoutOf(major)->addLayout(table);
    b.grid->addWidget(major, 0, 0, 1, 2);

    // RaiseRadioButton11..13 carry minor values 1..3, so applyRules can check RaiseRadioButton(10
    // + minor) when a major raise forces the minor raise.
    b.grid->addWidget(b.group(nullptr, "Minor Raises", &SystemOptions::MinorRaises,
                              {{"RaiseRadioButton11", "F&orcing Jump Raises", 1},
                               {"RaiseRadioButton12", "&Limit Jump Raises", 2},
                               {"RaiseRadioButton13", "&Inverted Minor Raises", 3}}),
                      1, 0, Qt::AlignTop);
    b.grid->addWidget(b.note(sheet, {33, 34, 35, 36, 37}), 1, 1, Qt::AlignTop);
    b.grid->setRowStretch(2, 1);
}

// --- Two in a Suit -----------------------------------------------------------------------

void buildTwoInASuit(OptionPageBuilder& b, QWidget* sheet) {
    // Listing order differs from value order: 6 and 7 come before 5 and 8. Each button stores the
    // value matching its name, so only the value, not the position, reaches TwoBids.
    b.grid->addWidget(
        b.group(nullptr, "Opening Suit Bids of Two", &SystemOptions::TwoBids,
                {{"TwoRadioButton1", "2C, 2D, 2H, 2S : &Strong (Game forcing)", 1},
                 {"TwoRadioButton2", "2C : Strong Artificial,  2D, 2H, 2S : &Weak", 2},
                 {"TwoRadioButton3",
                  "2C : Strong Artificial,  2D : &Roman,         2H, 2S : Weak", 3},
                 {"TwoRadioButton4",
                  "2C : Strong Artificial,  2D : F&lannery,       2H, 2S : Weak", 4},
                 {"TwoRadioButton6", "2C : Strong Artificial,  2D, 2H, 2S : &Acol Twos", 6},
                 {"TwoRadioButton7",
                  "2C : Strong Artificial,  2D : &Mini-Multi,      2H, 2S : Acol Twos", 7},
                 {"TwoRadioButton5",
                  "2C : Strong (F1),       2D : Strong (FG),  2H, 2S : Weak   (&Benjamin Style)",
                  5},
                 {"TwoRadioButton8",
                  "2C : Strong (F1),       2D : Strong (FG),  2H, 2S : Weak   (Fren&ch Style)",
                  8}},
                -1, {"TwoHelp1Btn", "::/sy0200.html"}),
        0, 0);

    // Named so applyRules can enable or disable the whole box from e.twoClubResponses; the values
    // here start at 0.
    QGroupBox* responses = b.group("TwoClubResponseBox", "Responses to 2C",
                                   &SystemOptions::TwoClubResponse,
                                   {{"TwoRadioButton21", "2D :  Negative", 0},
                                    {"TwoRadioButton22", "2D :  Waiting", 1}});
    // With anyNonZero, any non-zero TwoClubCheaperMinor shows ticked; collecting writes back 1 or
    // 0.
    b.check(responses, OptionPageBuilder::layoutOf(responses), "TwoCheckBox1", "&Cheaper Minor",
            &SystemOptions::TwoClubCheaperMinor, true);
    OptionPageBuilder::layoutOf(responses)->addStretch(1);
    b.grid->addWidget(responses, 0, 1);

    // The outer box and the three inner boxes are all named, and applyRules switches all four with
    // e.weakTwo.
    QGroupBox* weak = b.box("WeakTwoBox", "Weak Two Bids", {"TwoHelp2Btn", "::/sy0210.html"});
    auto* weakColumns = new QHBoxLayout;
    // TwoRadioButton18 is listed last with value 4, after the buttons numbered 11..13.
    for (QGroupBox* g :
         {b.group("PointRangeBox", "Point Range", &SystemOptions::WeakTwoRange,
                  {{"TwoRadioButton11", "&7-10 HCP", 1},
                   {"TwoRadioButton12", "7-&11 HCP", 2},
                   {"TwoRadioButton13", "6-1&0 HCP", 3},
                   {"TwoRadioButton18", "&6-11 HCP", 4}}),
          b.group("WeakTwoTwoNTBox", "2NT Responses", &SystemOptions::WeakTwoTwoNT,
                  {{"TwoRadioButton14", "2NT :  &Ogust", 1},
                   {"TwoRadioButton15", "2NT :  F&eature Asking", 2}}),
          b.group("NewSuitBox", "New Suit Responses", &SystemOptions::WeakTwoNewSuit,
                  {{"TwoRadioButton16", "&Non-Forcing", 1}, {"TwoRadioButton17", "&Forcing", 2}})}) {
        // The inner boxes are drawn flat inside the outer one, with slim margins so the three
        // columns fit across the page.
        g->setFlat(true);
        OptionPageBuilder::layoutOf(g)->setContentsMargins(4, 0, 4, 0);
        weakColumns->addWidget(g, 0, Qt::AlignTop);
    }
    OptionPageBuilder::layoutOf(weak)->addLayout(weakColumns);
    // The 28-pixel right margin leaves room for the outer box's help button.
    OptionPageBuilder::layoutOf(weak)->setContentsMargins(4, 0, 28, 2);
    b.grid->addWidget(weak, 1, 0, 1, 2);
    b.grid->addWidget(b.note(sheet, {38, 39, 40}), 2, 0, 1, 2);
    b.grid->setRowStretch(3, 1);
}

// --- Slam --------------------------------------------------------------------------------

void buildSlam(OptionPageBuilder& b, QWidget* sheet) {
    // Fallback 0: a FourNTConvention outside 0..2 shows Simple Blackwood.
    b.grid->addWidget(
        b.group(nullptr, "4NT Convention", &SystemOptions::FourNTConvention,
                {{"SlamRadioButton1", "&Simple Blackwood", 0},
                 {"SlamRadioButton2",
                  "Roman Key Card Blackwood If there is an &agreed trump suit.", 1},
                 {"SlamRadioButton3", "&Roman Key Card Blackwood", 2}},
                0, {"SlamHelpBtn", "::/sy0243.html"}),
        0, 0);
    // Fallback 0 shows the 0314 type for any other value. Both buttons are enabled only when
    // e.keyCard allows.
    b.grid->addWidget(b.group(nullptr, "Roman Key Card Blackwood",
                              &SystemOptions::KeyCardResponses,
                              {{"SlamRadioButton4", "&0314 type", 0},
                               {"SlamRadioButton5", "&1430 type", 1}},
                              0),
                      1, 0);
    b.grid->addWidget(b.note(sheet, {41, 42}), 2, 0);
    b.grid->setRowStretch(3, 1);
    b.grid->setColumnStretch(1, 1);
}

// --- Overcalls ---------------------------------------------------------------------------

void buildOvercalls(OptionPageBuilder& b) {
    // Listed from strongest to weakest, so the values run 4, 5, 1, 2, 3; each value matches its
    // button's number.
    QGroupBox* one = b.group(nullptr, "One-Level Overcalls", &SystemOptions::OneLevelOvercall,
                             {{"OvRadioButton4", "&Good 10 HCP  to  bad 15-16 HCP", 4},
                              {"OvRadioButton5", "Good &9 HCP    to  bad 15-16 HCP", 5},
                              {"OvRadioButton1", "Good &8 HCP    to  bad 15-16 HCP", 1},
                              {"OvRadioButton2", "Good &7 HCP    to  bad 15-16 HCP", 2},
                              {"OvRadioButton3", "Good &6 HCP    to  bad 15-16 HCP", 3}},
                             -1, {"OvHelp1Btn", "::/sy0250.html"});
    // Ticked for any non-zero FourCardOvercall.
    b.check(one, OptionPageBuilder::layoutOf(one), "OvCheckBox1", "Good &Four Card Suits",
            &SystemOptions::FourCardOvercall, true);
    auto* left = new QVBoxLayout;
    left->addWidget(one);
    left->addWidget(b.group(nullptr, "Non-Jump Overcalls", &SystemOptions::TwoLevelOvercall,
                            {{"OvRadioButton11", "Good 1&2 HCP  to  16 HCP", 1},
                             {"OvRadioButton12", "Good 1&1 HCP  to  16 HCP", 2},
                             {"OvRadioButton13", "Good 1&0 HCP  to  16 HCP", 3}}));
    left->addStretch(1);
    b.grid->addLayout(left, 0, 0);

    auto* right = new QVBoxLayout;
    auto* jumps = new QHBoxLayout;
    jumps->addWidget(b.group(nullptr, "Jump Overcalls", &SystemOptions::JumpOvercall,
                             {{"OvRadioButton14", "&Weak (6-10 HCP)", 1},
                              {"OvRadioButton15", "&Intermediate (13-16 HCP)", 2}},
                             -1, {"OvHelp2Btn", "::/sy0260.html"}));
    // OvRadioButton16..18 store 0..2 and are the buttons applyRules switches with
    // e.jumpOvercallResponses.
    jumps->addWidget(b.group(nullptr, "Responses to WJO", &SystemOptions::JumpOvercallTwoNT,
                             {{"OvRadioButton16", "2NT : Na&tural", 0},
                              {"OvRadioButton17", "2NT : &Ogust", 1},
                              {"OvRadioButton18", "2NT : F&eature Asking", 2}}));
    right->addLayout(jumps);
    right->addWidget(b.group(nullptr, "Overcall against Opponent's 1NT Opening",
                             &SystemOptions::OneNTDefence,
                             {{"OvRadioButton21", "&Natural", 1},
                              {"OvRadioButton22", "&Landy", 2},
                              {"OvRadioButton23", "&Astro", 3},
                              {"OvRadioButton24", "&Cappelletti", 4}},
                             -1, {"OvHelp3Btn", "::/sy0270.html"}));
    right->addWidget(b.group(nullptr, "Takeout Doubles", &SystemOptions::TakeoutDouble,
                             {{"OvRadioButton31", "12 HCP (o&r ideal 11 HCP)", 1},
                              {"OvRadioButton32", "11 HCP (or i&deal 10HCP)", 2}},
                             -1, {"OvHelp4Btn", "::/sy0280.html"}));
    right->addStretch(1);
    b.grid->addLayout(right, 0, 1);
}

// --- 1NT ---------------------------------------------------------------------------------

void buildOneNT(OptionPageBuilder& b, QWidget* sheet, TDilgOpti& form) {
    // One group of five range buttons split over two columns, with the weak five-card-major check
    // under the second column.
    QGroupBox* range = b.box(nullptr, "1NT Opening Bids", {"OneNtHelp1Btn", "::/sy0140.html"});
    auto* columns = new QHBoxLayout;
    auto* first = new QVBoxLayout;
    auto* second = new QVBoxLayout;
    first->setSpacing(1);
    second->setSpacing(1);
    // All five buttons go into the first column at first, so they form one group with one binding.
    b.radios(range, first, &SystemOptions::OneNTRange,
             {{"OneNtRadioButton1", "1&6-18 HCP", 1},
              {"OneNtRadioButton2", "15-1&8 HCP", 2},
              {"OneNtRadioButton3", "1&5-17 HCP", 3},
              {"OneNtRadioButton4", "1&3-15 HCP", 4},
              {"OneNtRadioButton5", "1&2-14 HCP", 5}});
    // Two columns: 1, 2, 3 and 4, 5.
    for (int i = 0; i < 2; ++i) {
        // Index 3 is taken twice. The first pass moves OneNtRadioButton4; OneNtRadioButton5 then
        // moves up to index 3 and is moved next. The first column keeps 1..3 and the second gets 4
        // and 5.
        QWidget* w = first->itemAt(3)->widget();
        first->removeWidget(w);
        second->addWidget(w);
    }
    // No anyNonZero: only a stored 1 shows ticked.
    b.check(range, second, "OneNtFiveMajor1NT", "&Weak 5-card major",
            &SystemOptions::WeakFiveCardMajorOneNT);
    columns->addLayout(first);
    columns->addLayout(second);
    OptionPageBuilder::layoutOf(range)->addLayout(columns);

    auto* left = new QVBoxLayout;
    left->addWidget(range);
    left->addWidget(b.group(nullptr, "2C Responses", &SystemOptions::OneNTStayman,
                            {{"OneNtRadioButton7", "&Forcing Stayman", 1},
                             {"OneNtRadioButton8", "&Non-Forcing Stayman", 2},
                             {"OneNtRadioButton9", "&4-Response Stayman", 3}},
                            -1, {"OneNtHelp2Btn", "::/sy0150.html"}));
    // OneNtRadioButton17..19 are the buttons applyRules enables from e.oneNTThreeMinor.
    left->addWidget(b.group(nullptr, "3C, 3D Responses", &SystemOptions::OneNTThreeMinor,
                            {{"OneNtRadioButton17", "&Slam Try", 1},
                             {"OneNtRadioButton18", "Game &Invitation", 2},
                             {"OneNtRadioButton19", "&Preemptive", 3}},
                            -1, {"OneNtHelp4Btn", "::/sy0170.html"}));
    left->addStretch(1);
    b.grid->addLayout(left, 0, 0);

    auto* right = new QVBoxLayout;
    right->addWidget(b.group(
        nullptr, "2-Level Responses", &SystemOptions::OneNTTwoLevel,
        {{"OneNtRadioButton10", "2D, 2H, 2S :  Sign &Off", 1},
         {"OneNtRadioButton11", "2D, 2H : Jacoby Transfers,  2S : Forces to 3&C", 2},
         {"OneNtRadioButton12", "2D, 2H : Jacoby Transfers,  2S : Minor Suit Sta&yman", 3},
         {"OneNtRadioButton13", "2D, 2H : Jacoby Transfers,  2S, 3C : &Minor Suit Transfer", 4},
         {"OneNtRadioButton14", "2D, 2H : Jacoby Transfers,  2S, 2NT : Minor Suit Transf&er",
          5}},
        -1, {"OneNtHelp3Btn", "::/sy0160.html"}));
    auto* lower = new QHBoxLayout;
    // Values run 1, 2, 4, 3: Game Invitation stores 4 and Preemptive stores 3, whatever their
    // places in the list.
    lower->addWidget(b.group(nullptr, "3H, 3S Responses", &SystemOptions::OneNTThreeMajor,
                             {{"OneNtRadioButton21", "Sl&am Try (6+cards)", 1},
                              {"OneNtRadioButton22", "&Game Forcing (5+cards)", 2},
                              {"OneNtRadioButton23", "Game In&vitation (6+cards)", 4},
                              {"OneNtRadioButton24", "P&reemptive (6+cards)", 3}},
                             -1, {"OneNtHelp5Btn", "::/sy0180.html"}));
    QGroupBox* other = b.box(nullptr, "Other Conventions", {"OneNtHelp6Btn", "::/sy0190.html"});
    b.check(other, OptionPageBuilder::layoutOf(other), "OneNtCheckBox1", "&Texas Transfers",
            &SystemOptions::OneNTTexas);
    b.check(other, OptionPageBuilder::layoutOf(other), "OneNtCheckBox2", "&Lebensohl",
            &SystemOptions::OneNTLebensohl);
    OptionPageBuilder::layoutOf(other)->addStretch(1);
    lower->addWidget(other);
    right->addLayout(lower);
    right->addWidget(b.note(sheet, {43, 44, 45}));
    // The heading above its lines, which take the column's whole width.
    auto* recommendation = new QVBoxLayout;
    recommendation->setSpacing(0);
    // Heading text is message 46 in the message font. showRecommendations shows it only when there
    // is a first recommendation line.
    form.RecommendationLabel = new QLabel(messageText(form.state(), 46), sheet);
    form.RecommendationLabel->setObjectName("RecommendationLabel");
    form.RecommendationLabel->setFont(messageFont(form.state()));
    form.RecommendationLabel->setStyleSheet("color: red;");
    recommendation->addWidget(form.RecommendationLabel);
    for (int i = 0; i < 2; ++i) {
        // The two lines start empty; showRecommendations fills them. The indent sets them under
        // their heading.
        form.RecommendationLines[i] = new QLabel(sheet);
        form.RecommendationLines[i]->setObjectName(QString("RecommendationLine%1").arg(i + 1));
        form.RecommendationLines[i]->setStyleSheet("color: red;");
        form.RecommendationLines[i]->setIndent(16);
        recommendation->addWidget(form.RecommendationLines[i]);
    }
    right->addLayout(recommendation);
    right->addStretch(1);
    b.grid->addLayout(right, 0, 1);
}

// --- 2NT, Three Level, Offensive and Defensive Bids -------------------------------------

void buildTwoNT(OptionPageBuilder& b, QWidget* sheet) {
    // Values 1..3 for the three 2NT ranges.
    b.grid->addWidget(b.group(nullptr, "2NT Opening Bids", &SystemOptions::TwoNTOpening,
                              {{"TwoNtRadioButton5", "2&0-21 HCP", 1},
                               {"TwoNtRadioButton6", "2&1-22 HCP", 2},
                               {"TwoNtRadioButton7", "2&2-24 HCP", 3}}),
                      0, 0, Qt::AlignTop);
    // As on the 1NT page, value order is 1, 2, 4, 3: Puppet Stayman stores 4 and Baron stores 3.
    QGroupBox* responses = b.group(
        nullptr, "Responses to 2NT", &SystemOptions::TwoNTResponses,
        {{"TwoNtRadioButton1",
          "3C : Stayman              3D, 3H, 3S : &Natural and Game Forcing", 1},
         {"TwoNtRadioButton2",
          "3C : Stayman              3D, 3H : &Jacoby Transfers     3S : Minor Suit Stayman", 2},
         {"TwoNtRadioButton4",
          "3C : &Puppet Stayman   3D, 3H : Jacoby Transfers     3S : Minor Suit Stayman", 4},
         {"TwoNtRadioButton3",
          "3C : &Baron                  3D : Flint     3H, 3S : Natural and Game Forcing", 3}},
        -1, {"TwoNtHelpBtn", "::/sy0220.html"});
    // Ticked for any non-zero TwoNTTexas.
    b.check(responses, OptionPageBuilder::layoutOf(responses), "TwoNtCheckBox1",
            "&Texas Transfers", &SystemOptions::TwoNTTexas, true);
    b.grid->addWidget(responses, 1, 0, 1, 2);
    b.grid->addWidget(b.note(sheet, {47, 48, 49}), 2, 0, 1, 2);
    b.grid->setRowStretch(3, 1);
    b.grid->setColumnStretch(1, 1);
}

// Two bound groups in one column; the stretch row below keeps them at the top.
void buildThreeLevel(OptionPageBuilder& b) {
    b.grid->addWidget(
        b.group(nullptr, "3NT Opening Bids", &SystemOptions::ThreeNTOpening,
                {{"ThreeRadioButton1", "25-27HCP  &Balanced Hand.", 1},
                 {"ThreeRadioButton2", "&Gambling 3NT :  Solid minor suit. No outside stoppers.",
                  2},
                 {"ThreeRadioButton3",
                  "&Acol 3NT : 16-21 HCP,  Solid minor suit. At least two outside stoppers.", 3}},
                -1, {"ThreeHelp1Btn", "::/sy0230.html"}),
        0, 0);
    b.grid->addWidget(
        b.group(nullptr, "Three Level Preempts", &SystemOptions::ThreeBids,
                {{"ThreeRadioButton5", "Three-Bids are &Sound (Rule of Two and Three)", 1},
                 {"ThreeRadioButton6", "Three-Bids are Light when &Not VUL", 2},
                 {"ThreeRadioButton7", "Three-Bids are always &Light", 3}},
                -1, {"ThreeHelp2Btn", "::/sy0240.html"}),
        1, 0);
    b.grid->setRowStretch(2, 1);
}

// Six independent checks in two columns, with no radio groups.
void buildOffensiveBids(OptionPageBuilder& b, QWidget* sheet) {
    QGroupBox* other =
        b.box(nullptr, "Other Offensive Bids", {"OffensiveHelpBtn", "::/sy0245.html"});
    // Two columns, so that the thirteen lines of notes fit under them.
    auto* columns = new QHBoxLayout;
    auto* first = new QVBoxLayout;
    auto* second = new QVBoxLayout;
    columns->setSpacing(20);
    columns->addLayout(first);
    columns->addLayout(second, 1);
    OptionPageBuilder::layoutOf(other)->addLayout(columns);
    // None of these checks uses anyNonZero, so each shows ticked only for a stored 1.
    b.check(other, first, "OffensiveCheckBox1", "&Negative Doubles (Through 3S)",
            &SystemOptions::NegativeDouble);
    b.check(other, first, "OffensiveCheckBox2",
            "&Truscott 2NT (Jordan),  New Suit Forcing (one-level)", &SystemOptions::TruscottTwoNT);
    b.check(other, first, "OffensiveCheckBox3", "&Preemptive Jump Raises",
            &SystemOptions::PreemptiveJumpRaise);
    b.check(other, second, "OffensiveCheckBox4", "&Maximal Overcall Doubles (The Game Try Doubles)",
            &SystemOptions::MaximalDouble);
    b.check(other, second, "OffensiveCheckBox5", "&Support Doubles / Redoubles (Through 2H)",
            &SystemOptions::SupportDouble);
    b.check(other, second, "OffensiveCheckBox6", "&Weak Jump Shifts in Competition",
            &SystemOptions::WeakJumpShift);
    b.grid->addWidget(other, 0, 0);
    // The thirteen note lines, messages 50..62, fill the page below the box.
    b.grid->addWidget(b.note(sheet, {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62}), 1, 0);
    b.grid->setRowStretch(2, 1);
}

void buildDefensiveBids(OptionPageBuilder& b, QWidget* sheet) {
    // Fallback 0 shows Strong Unbalanced Hands for any DirectCueBid outside 0..2.
    b.grid->addWidget(b.group(nullptr, "Direct Cue Bids", &SystemOptions::DirectCueBid,
                              {{"DefensiveRadioButton1", "&Strong Unbalanced Hands", 0},
                               {"DefensiveRadioButton2", "&Michaels", 1},
                               {"DefensiveRadioButton3", "&Ghestem", 2}},
                              0, {"DefensiveHelp1Btn", "::/sy0290.html"}),
                      0, 0);
    QGroupBox* other =
        b.box(nullptr, "Other Defensive Bids", {"DefensiveHelp2Btn", "::/sy0300.html"});
    QBoxLayout* l = OptionPageBuilder::layoutOf(other);
    b.check(other, l, "DefensiveCheckBox2", "&Responsive Doubles  Through 3S",
            &SystemOptions::ResponsiveDouble);
    b.check(other, l, "DefensiveCheckBox3", "&Lebensohl After a Takeout Double of a Weak Two-Bid",
            &SystemOptions::WeakTwoLebensohl);
    b.check(other, l, "DefensiveCheckBox4", "Sandwich &Notrump (Weak Takeout 1NT)",
            &SystemOptions::SandwichNotrump);
    b.check(other, l, "DefensiveCheckBox5", "L&eaping Michaels over Weak 2H and 2S Opening",
            &SystemOptions::LeapingMichaels);
    b.grid->addWidget(other, 0, 1);
    b.grid->addWidget(b.note(sheet, {63, 64, 65, 66, 67, 68, 69, 70, 71, 72}), 1, 0, 1, 2);
    b.grid->setRowStretch(2, 1);
}

// One tab: the page its sheet shows and the caption on its tab button.
struct TabSpec {
    OptionPage page;
    const char* caption;
};
// Tab order; the sheets are numbered by OptionPage.
constexpr TabSpec kTabs[] = {
    {OptionPage::General, "General"},
    {OptionPage::OneInASuit, "One in a Suit"},
    {OptionPage::Raises, "Raises"},
    {OptionPage::TwoInASuit, "Two in a Suit"},
    {OptionPage::Slam, "Slam"},
    {OptionPage::Overcalls, "Overcalls"},
    {OptionPage::OneNT, "1NT"},
    {OptionPage::TwoNT, "2NT"},
    {OptionPage::ThreeLevel, "Three Level"},
    {OptionPage::OffensiveBids, "Offensive Bids"},
    {OptionPage::DefensiveBids, "Defensive Bids"},
};
// The first six entries of kTabs form the top row (General to Overcalls); the other five, from 1NT
// on, form the second row.
constexpr int kFirstRowTabs = 6;

}  // namespace

// GenEdit1 and AdvancedBtn are made before any page, because buildGeneral places them in the
// General sheet. The title is capped at 80 characters.
void TDilgOpti::buildPages() {
    // The form is fixed in size: a compact face keeps eleven pages of long captions in it.
    QFont compact("Liberation Sans");
    compact.setPixelSize(12);
    setFont(compact);
    GenEdit1 = new QLineEdit(this);
    GenEdit1->setObjectName("GenEdit1");
    GenEdit1->setMaxLength(80);
    AdvancedBtn = new QPushButton("Advanced...", this);
    AdvancedBtn->setObjectName("AdvancedBtn");

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // Hidden because the tool buttons built below switch the pages instead.
    PageControl1->tabBar()->hide();  // the page tabs stand in two rows above it
    // Sheets are added in tab order, so a tab index differs from the OptionPage number. The "page"
    // property and the TabSheets slot use the number; for example, Slam is tab 4 but TabSheet11.
    for (const TabSpec& tab : kTabs) {
        auto* sheet = new QWidget;
        const int number = static_cast<int>(tab.page);
        sheet->setObjectName(QString("TabSheet%1").arg(number + 1));
        sheet->setProperty("page", number);
        TabSheets[static_cast<std::size_t>(number)] = sheet;
        PageControl1->addTab(sheet, tab.caption);
        // Each builder writes its bindings into m_pages at its own page, whatever the tab order.
        OptionPageBuilder b(*this, tab.page, sheet);
        switch (tab.page) {
            case OptionPage::General:
                buildGeneral(b, sheet, *this, m_rangeColumns, m_patternSuits);
                break;
            case OptionPage::OneInASuit:
                buildOneInASuit(b, NotrumpLabels);
                break;
            case OptionPage::Raises:
                buildRaises(b, sheet);
                break;
            case OptionPage::TwoInASuit:
                buildTwoInASuit(b, sheet);
                break;
            case OptionPage::Slam:
                buildSlam(b, sheet);
                break;
            case OptionPage::Overcalls:
                buildOvercalls(b);
                break;
            case OptionPage::OneNT:
                buildOneNT(b, sheet, *this);
                break;
            case OptionPage::TwoNT:
                buildTwoNT(b, sheet);
                break;
            case OptionPage::ThreeLevel:
                buildThreeLevel(b);
                break;
            case OptionPage::OffensiveBids:
                buildOffensiveBids(b, sheet);
                break;
            case OptionPage::DefensiveBids:
                buildDefensiveBids(b, sheet);
                break;
        }
    }

    // The page tabs, in two rows.
    auto* tabs = new QButtonGroup(this);
    auto* tabRows = new QVBoxLayout;
    tabRows->setSpacing(0);
    QHBoxLayout* row = nullptr;
    for (int i = 0; i < kOptionPages; ++i) {
        if (i == 0 || i == kFirstRowTabs) {
            row = new QHBoxLayout;
            row->setSpacing(0);
            tabRows->addLayout(row);
        }
        auto* tab = new QToolButton(this);
        tab->setObjectName(QString("Tab%1").arg(i + 1));
        tab->setText(kTabs[i].caption);
        tab->setCheckable(true);
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tab->setStyleSheet(
            "QToolButton { border: 1px solid gray; border-bottom: none; padding: 3px 8px;"
            " background: palette(button); }"
            "QToolButton:checked { background: palette(base); font-weight: bold; }");
        tabs->addButton(tab, i);
        row->addWidget(tab);
    }
    // The first tab starts checked to match page 0.
    tabs->button(0)->setChecked(true);
    // A click changes the page, which emits currentChanged, and the form then collects the page
    // left. The second connection checks the right tab button when the index is set in code, as
    // FormShow does.
    connect(tabs, &QButtonGroup::idClicked, PageControl1, &QTabWidget::setCurrentIndex);
    connect(PageControl1, &QTabWidget::currentChanged, tabs,
            [tabs](int index) { tabs->button(index)->setChecked(true); });

    LoadSystemBtn = new QPushButton("&Loading Pre-Defined Settings...", this);
    LoadSystemBtn->setObjectName("LoadSystemBtn");
    CreateBtn = new QPushButton("&Create", this);
    CreateBtn->setObjectName("CreateBtn");
    // As the default button, Create is pressed by Enter from the title field.
    CreateBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    HelpBtn = new QPushButton("&Help", this);
    HelpBtn->setObjectName("HelpBtn");
    // The form's own help topic, separate from the per-box help buttons.
    connect(HelpBtn, &QPushButton::clicked, this,
            [this] { ShowManagerHelp(m_state, "::/sy0070.html"); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LoadSystemBtn);
    buttons->addStretch(1);
    // The three command buttons share one minimum width and sit to the right, away from the preset
    // button.
    for (QPushButton* b : {CreateBtn, CancelBtn, HelpBtn}) {
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    // The tab rows sit directly on the page area with no spacing, so they read as the pages' tabs;
    // the command row goes below.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    layout->addLayout(tabRows);
    layout->addWidget(PageControl1, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
}

}  // namespace quorvel::manager
