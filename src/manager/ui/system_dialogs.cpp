// TDilgNew, TDilgSset and TDilgAdvn, and the manager's help call.
#include "manager/ui/system_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "manager/manager_state.h"
#include "manager/pre_defined_settings.h"
#include "manager/system_list.h"
#include "manager/ui/ui_helpers.h"
#include "platform/ui/font_mapping.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/message_box.h"

namespace quorvel::manager {

// Builds a Qt font from a font slot's name, height and bold flag through the platform font
// mapping.
QFont fontOf(const game::FontSlot& slot) {
    return platform::makeFont(slot.name, slot.height, slot.bold);
}

// Every label in these dialogs is drawn in the current language's message font.
QFont messageFont(const ManagerState& state) {
    return fontOf(state.language.messageFont);
}

// Returns message n of the manager's text table as a Qt string. TDilgNew reads 24 to 28 and
// TDilgSset reads 29 to 31.
QString messageText(const ManagerState& state, int n) {
    return QString::fromStdString(state.text(n));
}

// Opens the topic in the current language's help file. TDilgSset's Help button passes its own
// topic path.
void ShowManagerHelp(const ManagerState& state, const char* topic) {
    platform::openHelp(state.language.helpFile, topic);
}

namespace {

// Creates a push button owned by parent and gives it an object name. Its minimum width of 90 keeps
// short captions such as OK from shrinking the button.
QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumWidth(90);
    return b;
}

// The stretch is added before the buttons so it takes the free space on the left, which pushes the
// buttons to the right.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

// Converts an edit's text to a UTF-8 std::string, the form typedCode takes.
std::string utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TDilgNew

TDilgNew::TDilgNew(ManagerState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    // The labels start empty. FormShow fills in their text and font each time the dialog is shown,
    // so they follow the state as it is at that moment.
    setObjectName("TDilgNew");
    setWindowTitle("New");
    for (int i = 0; i < 4; ++i) {
        labels[i] = new QLabel(this);
        labels[i]->setObjectName(QString("Label%1").arg(i + 1));
    }
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    // Each code field takes at most three characters.
    Edit1->setMaxLength(3);
    Edit1->setFixedWidth(70);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->setMaxLength(3);
    Edit2->setFixedWidth(70);
    // With a buddy set, a mnemonic in the label's text moves focus to its edit.
    labels[0]->setBuddy(Edit1);
    labels[1]->setBuddy(Edit2);
    BitBtn1 = button(this, "BitBtn1", "OK");
    BitBtn1->setDefault(true);
    BitBtn2 = button(this, "BitBtn2", "Cancel");
    connect(BitBtn1, &QPushButton::clicked, this, &TDilgNew::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TDilgNew::BitBtn2Click);

    // Labels 3 and 4 span the label and edit columns. The stretch in the empty column 2 keeps the
    // fixed-width edits from being spread apart.
    auto* grid = new QGridLayout;
    grid->addWidget(labels[0], 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(labels[1], 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(labels[2], 2, 0, 1, 2);
    grid->addWidget(labels[3], 3, 0, 1, 2);
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(10);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
}

// Called from showEvent on every show. Labels 0 to 3 get messages 24 to 27; for example, labels[2]
// gets 26. Focus then goes to the system-code field.
void TDilgNew::FormShow() {
    const QFont font = messageFont(m_state);
    for (int i = 0; i < 4; ++i) {
        labels[i]->setFont(font);
        labels[i]->setText(messageText(m_state, 24 + i));
    }
    Edit1->setFocus();
}

// Both codes are stored before the check, but only the current system's code is validated. If it
// fails, message 28 is shown, the dialog stays open and the typed values stay in the state.
// Pressing Cancel after that resets CurrentSystemCode through reject.
void TDilgNew::BitBtn1Click() {
    m_state.CurrentSystemCode = typedCode(utf8(Edit1->text()));
    m_state.ReferenceSystemCode = typedCode(utf8(Edit2->text()));
    if (!acceptableCode(m_state.CurrentSystemCode)) {
        platform::showMessageBox(platform::BoxKind::Error, messageText(m_state, 28), this);
        return;
    }
    accept();
}

// Cancel goes through the overridden reject, like Escape and closing the window.
void TDilgNew::BitBtn2Click() {
    reject();
}

// Every way of cancelling ends here and sets CurrentSystemCode to kNoCode. ReferenceSystemCode
// keeps whatever was last stored in it.
void TDilgNew::reject() {
    m_state.CurrentSystemCode = kNoCode;
    QDialog::reject();
}

// FormShow runs before the base class handles the show, so the texts are in place before the
// dialog appears.
void TDilgNew::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// ---------------------------------------------------------------------------------------
// TDilgSset

TDilgSset::TDilgSset(ManagerState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    // The list is filled once, in table order, so a row index is also an index into PresetTable.
    setObjectName("TDilgSset");
    setWindowTitle("Loading Pre-Defined Settings");
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
        labels[i] = new QLabel(this);
        labels[i]->setObjectName(QString("Label%1").arg(i + 1));
        layout->addWidget(labels[i]);
    }
    auto* box = new QGroupBox("Pre-Defined Bidding Systems", this);
    ListBox1 = new QListWidget(box);
    ListBox1->setObjectName("ListBox1");
    // The text is built from the name's data and size, so it takes exactly the name's characters.
    for (const PresetSetting& p : PresetTable()) {
        ListBox1->addItem(QString::fromUtf8(p.name.data(), static_cast<int>(p.name.size())));
    }
    // The minimum height fits every preset row plus 6 pixels. For example, 16-pixel rows and 8
    // presets give 134.
    ListBox1->setMinimumHeight(ListBox1->sizeHintForRow(0) * kPresetCount + 6);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(ListBox1);
    layout->addWidget(box);
    BitBtn1 = button(this, "BitBtn1", "OK");
    BitBtn1->setDefault(true);
    BitBtn2 = button(this, "BitBtn2", "Cancel");
    BitBtn3 = button(this, "BitBtn3", "&Help");
    layout->addLayout(buttonRow({BitBtn1, BitBtn2, BitBtn3}));
    connect(BitBtn1, &QPushButton::clicked, this, &TDilgSset::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TDilgSset::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TDilgSset::BitBtn3Click);
    // Double-clicking an item makes it current and selected, then acts as OK for that row.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TDilgSset::BitBtn1Click);
    // The starting width is 560, and the height comes from the layout's size hint.
    resize(560, sizeHint().height());
}

// Labels 0 to 2 get messages 29 to 31. The list's current row and selection are kept between
// shows.
void TDilgSset::FormShow() {
    const QFont font = messageFont(m_state);
    for (int i = 0; i < 3; ++i) {
        labels[i]->setFont(font);
        labels[i]->setText(messageText(m_state, 29 + i));
    }
}

// OK needs a current row inside the table and a selected item. When nothing is selected,
// currentRow can be -1, and OK then acts as Cancel. For a valid row, the preset's name becomes
// presetTitle, ApplyPreset writes that preset into the options, and OptionsConfirmed is set to 1.
void TDilgSset::BitBtn1Click() {
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= kPresetCount || ListBox1->selectedItems().isEmpty()) {
        reject();
        return;
    }
    m_state.presetTitle = std::string(PresetTable()[static_cast<std::size_t>(row)].name);
    ApplyPreset(row, m_state.options);
    m_state.OptionsConfirmed = 1;
    accept();
}

void TDilgSset::BitBtn2Click() {
    reject();
}

// Help opens its topic without closing the dialog.
void TDilgSset::BitBtn3Click() {
    ShowManagerHelp(m_state, "::/sy0075.html");
}

// Every way of cancelling, including an OK with no valid row, leaves OptionsConfirmed at 0, so the
// caller can tell that no preset was applied.
void TDilgSset::reject() {
    m_state.OptionsConfirmed = 0;
    QDialog::reject();
}

void TDilgSset::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// ---------------------------------------------------------------------------------------
// TDilgAdvn

namespace {

// Joins the given lines with newlines into one read-only label whose text can be selected with the
// mouse. An empty string in the list becomes a blank line.
QLabel* noteLabel(QWidget* parent, std::initializer_list<const char*> lines) {
    QStringList text;
    for (const char* line : lines) text << line;
    auto* label = new QLabel(text.join('\n'), parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Creates a check box with the given object name and caption.
QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

// The base-system buttons get ids 0 to 2 in m_base; FormShow and BitBtn1Click use these ids
// directly as BaseSystem values. A button group is exclusive by default, so only one radio button
// in it can be checked.
TDilgAdvn::TDilgAdvn(ManagerState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName("TDilgAdvn");
    setWindowTitle("Advanced");

    auto* baseBox = new QGroupBox("Advanced System Settings", this);
    RadioButton10 = new QRadioButton("&Natural System", baseBox);
    RadioButton11 = new QRadioButton("1C Strong,  1H/1S &5-card  (Precision etc.)", baseBox);
    RadioButton12 = new QRadioButton("1C Strong,  1H/1S &4-card  (Schenken etc.)", baseBox);
    RadioButton10->setObjectName("RadioButton10");
    RadioButton11->setObjectName("RadioButton11");
    RadioButton12->setObjectName("RadioButton12");
    m_base = new QButtonGroup(this);
    m_base->addButton(RadioButton10, 0);
    m_base->addButton(RadioButton11, 1);
    m_base->addButton(RadioButton12, 2);
    auto* baseLayout = new QVBoxLayout(baseBox);
    baseLayout->addWidget(RadioButton10);
    baseLayout->addWidget(RadioButton11);
    baseLayout->addWidget(RadioButton12);
    baseLayout->addWidget(noteLabel(baseBox, {"Precision Club and Schenken Club are only",
                                              "available to the defense against the pair who",
                                              "uses these systems. Description of the",
                                              "offensive bidding is very ruff."}));
    baseLayout->addWidget(noteLabel(
        baseBox, {"Competitive Bidding (Offensive side):", "Negative Double", "Truscott 2NT", "",
                  "Competitive Bidding (Defensive side):", "1-level Overcall  Good 7-16",
                  "2-level Overcall  Good 11-16", "Weak Jump Overcall (2NT Ogust)",
                  "Takeout Double Good 12+", "Michaels", "Responsive Double",
                  "Lebensohl After a Takeout Dbl of a Weak ", "Two", "Sandwich Notrump",
                  "Cappelletti"}));
    baseLayout->addWidget(noteLabel(
        baseBox, {"Special Defensive bidding:", "    Truscott defense over 1C, 1C-1D."}));
    baseLayout->addStretch(1);

    auto* commonBox = new QGroupBox("Commonly Available Options", this);
    auto* splinterBox = new QGroupBox("Defensive Side Splinter", commonBox);
    // The group box itself takes the object name RadioGroup1, the same name as the array of its
    // buttons.
    splinterBox->setObjectName("RadioGroup1");
    m_splinter = new QButtonGroup(this);
    auto* splinterLayout = new QVBoxLayout(splinterBox);
    // Each item's index is also its id and its DefensiveSplinter value: 0 means same as the
    // offensive setting, 1 off, 2 on.
    const char* items[] = {"Same as the Offensive Setting", "Off", "On"};
    for (int i = 0; i < 3; ++i) {
        RadioGroup1[i] = new QRadioButton(items[i], splinterBox);
        m_splinter->addButton(RadioGroup1[i], i);
        splinterLayout->addWidget(RadioGroup1[i]);
    }
    NAMYATS = checkBox(commonBox, "NAMYATS", "Defence to NAMYATS");
    auto* commonLayout = new QVBoxLayout(commonBox);
    commonLayout->addWidget(splinterBox);
    commonLayout->addWidget(NAMYATS);

    auto* standardBox = new QGroupBox("Quorvel Standard Only", this);
    auto* standardLayout = new QVBoxLayout(standardBox);
    standardLayout->addWidget(new QLabel("Offensive-Only Options", standardBox));
    PositiveWaiting = checkBox(standardBox, "PositiveWaiting", "2C-2H, 2D-2S : Positive waiting");
    RedoubleEscape = checkBox(standardBox, "RedoubleEscape", "Weak 1NT - Dbl - Redbl = Escape");
    TournamentModeO = checkBox(standardBox, "TournamentModeO", "Other Tournament Setting");
    standardLayout->addWidget(PositiveWaiting);
    standardLayout->addWidget(RedoubleEscape);
    standardLayout->addWidget(TournamentModeO);
    standardLayout->addSpacing(8);
    standardLayout->addWidget(new QLabel("Defensive-Only Options", standardBox));
    PassedReopen = checkBox(standardBox, "PassedReopen", "Passed hand reopen");
    Strong1NTDbl = checkBox(standardBox, "Strong1NTDbl", "Strong 1NT - Dbl = 5minor+4major");
    TournamentModeD = checkBox(standardBox, "TournamentModeD", "Other Tournament Setting");
    standardLayout->addWidget(PassedReopen);
    standardLayout->addWidget(Strong1NTDbl);
    standardLayout->addWidget(new QLabel("        (Cappelletti only)", standardBox));
    standardLayout->addWidget(TournamentModeD);

    BitBtn1 = button(this, "BitBtn1", "OK");
    BitBtn1->setDefault(true);
    BitBtn2 = button(this, "BitBtn2", "Cancel");
    connect(BitBtn1, &QPushButton::clicked, this, &TDilgAdvn::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TDilgAdvn::BitBtn2Click);

    auto* right = new QVBoxLayout;
    right->addWidget(commonBox);
    right->addWidget(standardBox);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    // Giving both columns a stretch of 1 splits extra width evenly between them.
    columns->addWidget(baseBox, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
}

// Reloads the controls from the options on every show, so changes left after a Cancel are undone
// the next time. A BaseSystem or DefensiveSplinter outside 0 to 2 matches no button and leaves
// that group as it was. A box is checked only when its field is exactly 1; for example, a field of
// 2 shows unchecked.
void TDilgAdvn::FormShow() {
    const compiler::SystemOptions& o = m_state.options;
    if (QAbstractButton* b = m_base->button(o.BaseSystem)) b->setChecked(true);
    if (QAbstractButton* b = m_splinter->button(o.DefensiveSplinter)) b->setChecked(true);
    NAMYATS->setChecked(o.NamyatsDefence == 1);
    PositiveWaiting->setChecked(o.PositiveWaiting == 1);
    RedoubleEscape->setChecked(o.WeakOneNTEscape == 1);
    TournamentModeO->setChecked(o.TournamentOffence == 1);
    PassedReopen->setChecked(o.PassedHandReopen == 1);
    Strong1NTDbl->setChecked(o.StrongOneNTDouble == 1);
    TournamentModeD->setChecked(o.TournamentDefence == 1);
}

// If a group has no checked button, checkedId returns -1 and its field is left unchanged. Each
// check box writes 1 or 0, so a field that held 2 is saved back as 0.
void TDilgAdvn::BitBtn1Click() {
    compiler::SystemOptions& o = m_state.options;
    if (m_base->checkedId() >= 0) o.BaseSystem = m_base->checkedId();
    if (m_splinter->checkedId() >= 0) o.DefensiveSplinter = m_splinter->checkedId();
    o.NamyatsDefence = NAMYATS->isChecked() ? 1 : 0;
    o.PositiveWaiting = PositiveWaiting->isChecked() ? 1 : 0;
    o.WeakOneNTEscape = RedoubleEscape->isChecked() ? 1 : 0;
    o.TournamentOffence = TournamentModeO->isChecked() ? 1 : 0;
    o.PassedHandReopen = PassedReopen->isChecked() ? 1 : 0;
    o.StrongOneNTDouble = Strong1NTDbl->isChecked() ? 1 : 0;
    o.TournamentDefence = TournamentModeD->isChecked() ? 1 : 0;
    accept();
}

// TDilgAdvn does not override reject, so Cancel, Escape and closing the window all leave the
// options as they were and record nothing in the state.
void TDilgAdvn::BitBtn2Click() {
    reject();
}

// FormShow fills the controls before the base class handles the show.
void TDilgAdvn::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

}  // namespace quorvel::manager
