// TDilgAbou and TDilgInfo.
#include "manager/ui/about_box.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvel::manager {

namespace {

// Each label is named Label<number>, 1-based.
QLabel* centredLabel(QWidget* parent, int number) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString("Label%1").arg(number));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// As the default button, OK is the one that Enter presses in both dialogs.
QPushButton* okButton(QWidget* parent) {
    auto* button = new QPushButton("OK", parent);
    button->setObjectName("BitBtn1");
    button->setDefault(true);
    button->setMinimumWidth(90);
    return button;
}

}  // namespace

TDilgAbou::TDilgAbou(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgAbou");
    setFixedSize(406, 250);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    // The picture is the style's standard information icon at 32x32.
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    for (int i = 0; i < 6; ++i) labels[i] = centredLabel(this, i + 1);
    // The title label is bold and 1.3 times its starting point size; FormShow does not change its
    // font.
    QFont titleFont = labels[0]->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    labels[0]->setFont(titleFont);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    BitBtn1 = okButton(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TDilgAbou::BitBtn1Click);

    auto* heading = new QVBoxLayout;
    heading->addWidget(labels[0]);
    heading->addWidget(labels[1]);
    auto* top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addLayout(heading, 1);
    top->addSpacing(32);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(rule);
    // Label3 to Label6 go under the rule, one per line of the program's texts.
    for (int i = 2; i < 6; ++i) layout->addWidget(labels[i]);
    layout->addStretch(1);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
}

void TDilgAbou::FormShow() {
    // Only Label4 to Label6 get the message font; Label1 to Label3 keep the fonts set at
    // construction.
    for (int i = 3; i < 6; ++i) labels[i]->setFont(texts.messageFont);
    setWindowTitle(QString("About ") + texts.program.title);
    labels[0]->setText(texts.program.title);
    labels[1]->setText(QString("Version  ") + texts.program.version);
    // texts.lines[0..3] fill Label3 to Label6, after the title and version labels.
    for (int i = 0; i < 4; ++i) labels[i + 2]->setText(texts.lines[i]);
}

void TDilgAbou::BitBtn1Click() {
    accept();
}

void TDilgAbou::showEvent(QShowEvent* event) {
    // The texts are filled in before the base class shows the dialog, so each exec shows what
    // texts holds at that moment.
    FormShow();
    QDialog::showEvent(event);
}

TDilgInfo::TDilgInfo(int& noticeFlag, QWidget* parent) : QDialog(parent), m_flag(noticeFlag) {
    setObjectName("TDilgInfo");
    setWindowTitle("Information");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(446, 124);

    Label1 = centredLabel(this, 1);
    Label1->setWordWrap(true);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(true);
    BitBtn1 = okButton(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TDilgInfo::BitBtn1Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(CheckBox1, 0, Qt::AlignHCenter);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
}

void TDilgInfo::FormShow() {
    Label1->setFont(texts.messageFont);
    Label1->setText(texts.text);
    CheckBox1->setFont(texts.messageFont);
    CheckBox1->setText(texts.checkText);
}

void TDilgInfo::BitBtn1Click() {
    // An unticked box writes 0; a ticked one leaves the flag as it was and never sets it back to
    // 1.
    if (!CheckBox1->isChecked()) m_flag = 0;
    accept();
}

void TDilgInfo::showEvent(QShowEvent* event) {
    // As in the About box, the notice is filled in again on each show from texts.
    FormShow();
    QDialog::showEvent(event);
}

}  // namespace quorvel::manager
