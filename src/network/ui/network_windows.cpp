// The message board, the network settings dialog and the seat dialog.
#include "network/ui/network_windows.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

#include "network/net_play.h"
#include "network/network_services.h"
#include "platform/ui/help_opener.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/menu_states.h"
#include "state/messages.h"
#include "state/qvglob.h"

namespace quorvel::network {

namespace {

QString message(int n) {
    return QString::fromStdString(Texts.message(n));
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// The OK (default) and Cancel row of a seat dialog; Cancel rejects. Returns OK.
QPushButton* addOkCancelRow(QDialog* dialog, QVBoxLayout* layout) {
    // Only Cancel is wired here. The caller connects the returned OK button, so each dialog
    // decides what to store before it accepts.
    auto* buttons = new QHBoxLayout;
    auto* ok = button(dialog, "BitBtn1", "OK");
    auto* cancel = button(dialog, "BitBtn2", "Cancel");
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

}  // namespace

// ---- TFormMsg ----

TFormMsg::TFormMsg(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName("TFormMsg");
    setWindowTitle("Message Board");
    // The board is non-modal, so it can stay open beside the table during play.
    setModal(false);
    // The `&` marks the accelerator. setBuddy sends Alt+O focus to the log box.
    m_label1 = label(this, "Label1", "Message L&og : ");
    m_memo1 = new QPlainTextEdit(this);
    m_memo1->setObjectName("Memo1");
    // The log is read-only; it changes only through appendToLog and Clear Log.
    m_memo1->setReadOnly(true);
    m_label1->setBuddy(m_memo1);
    m_label2 = label(this, "Label2", "Message to S&end :");
    m_memo2 = new QPlainTextEdit(this);
    m_memo2->setObjectName("Memo2");
    m_label2->setBuddy(m_memo2);
    m_send = button(this, "BitBtn1", "&Send");
    m_close = button(this, "BitBtn2", "&Close");
    m_clear = button(this, "BitBtn3", "Clear &Log");
    connect(m_send, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Close only hides the board. It is kept for the whole run, so its log survives.
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_clear, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    resize(420, 360);
}

// The layout is computed by hand on every resize. With height 360, button height h 30 and margin m
// 8, memo2Height is (360-60-40)/3 = 86 and the log gets 172. The log then sits at y 46, Send at y
// 226, and the send box at y 264.
void TFormMsg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int m = 8;
    const int h = m_send->sizeHint().height();
    const int w = width();
    const int memo2Height = std::max((height() - 2 * h - 5 * m) / 3, 10);
    // This call fixes the send box's width and height; the move below sets its final position.
    m_memo2->setGeometry(m, 0, w - 2 * m, memo2Height);
    m_memo1->setGeometry(m, 2 * m + h, w - 2 * m, 2 * memo2Height);
    m_label1->move(m, m + h - m_label1->sizeHint().height());
    m_label2->move(m, 2 * h + 2 * memo2Height + 3 * m - m_label2->sizeHint().height());
    m_memo2->move(m, 2 * h + 2 * memo2Height + 4 * m);
    const int closeWidth = m_close->sizeHint().width();
    const int clearWidth = m_clear->sizeHint().width();
    m_close->setGeometry(w - closeWidth - m, m, closeWidth, h);
    // Clear Log ends 3m before Close's left edge minus its width, which leaves a 2m gap before
    // Close.
    m_clear->setGeometry(w - closeWidth - clearWidth - 3 * m, m, clearWidth, h);
    m_send->setGeometry(w - m_send->sizeHint().width() - m, h + 2 * memo2Height + 3 * m,
                        m_send->sizeHint().width(), h);
}

void TFormMsg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each time the board appears, typing goes straight into the message to send.
    m_memo2->setFocus();
}

void TFormMsg::appendToLog(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) m_memo1->appendPlainText(QString::fromStdString(line));
}

void TFormMsg::bringUp() {
    // Changing a window flag hides a visible Qt window, so show() must follow. StayAtBottom equal
    // to 1 turns stay-on-top on.
    setWindowFlag(Qt::WindowStaysOnTopHint, state::Config.StayAtBottom == 1);
    // Clears a minimized or maximized state, so the board comes back at its normal size.
    setWindowState(Qt::WindowNoState);
    show();
}

QString TFormMsg::logText() const {
    return m_memo1->toPlainText();
}

void TFormMsg::BitBtn1Click() {
    // The lines up to the one before the last character: an empty last line is not sent.
    QString typed = m_memo2->toPlainText();
    // Only one final newline is dropped. "hi\n\n" becomes "hi\n" and is sent as two lines, "hi"
    // and an empty one.
    if (typed.endsWith('\n')) typed.chop(1);
    if (typed.isEmpty()) return;
    std::vector<std::string> lines;
    for (const QString& line : typed.split('\n')) lines.push_back(line.toStdString());
    // Without a host or guest role, or when the send below fails, nothing is logged and the typed
    // text stays in the box.
    if (Net.NetHost != 1 && Net.NetGuest != 1) return;
    if (!NetSendBoardMessage(lines)) return;
    // Only a message that was sent is echoed to the log under "<You>" and then cleared.
    std::vector<std::string> log{"<You>"};
    log.insert(log.end(), lines.begin(), lines.end());
    appendToLog(log);
    m_memo2->clear();
    m_memo2->setFocus();
}

void TFormMsg::BitBtn3Click() {
    m_memo1->clear();
}

// ---- TDilgNets ----

std::string withFinalSeparator(std::string folder) {
    // Either slash counts as a separator. "/mnt/net" becomes "/mnt/net/", "C:\net\" stays as it
    // is, and "" stays empty.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

TDilgNets::TDilgNets(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName("TDilgNets");
    setWindowTitle("Network Settings");
    auto* layout = new QVBoxLayout(this);
    auto* folderLabel = label(this, "Label1", "&Network Folder (Absolute Path): ");
    // The fields start from Config, and nothing in Config changes until OK.
    m_folder = new QLineEdit(QString::fromStdString(state::Config.NetworkDirectory), this);
    m_folder->setObjectName("Edit1");
    folderLabel->setBuddy(m_folder);
    auto* browse = button(this, "BitBtn4", "&Browse...");
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);
    layout->addWidget(folderLabel);
    layout->addLayout(folderRow);
    auto* types = new QGroupBox("Player Types", this);
    types->setObjectName("RadioGroup2");
    auto* typeLayout = new QVBoxLayout(types);
    m_types = {new QRadioButton("You are H&ost Player", types),
               new QRadioButton("You are &Guest Player", types)};
    for (QRadioButton* type : m_types) typeLayout->addWidget(type);
    // PlayerType 1 checks Guest; any other value checks Host.
    m_types[state::Config.PlayerType == 1 ? 1 : 0]->setChecked(true);
    layout->addWidget(types);
    for (auto [name, n] : {std::pair{"Label3", 233}, {"Label4", 234}}) {
        layout->addWidget(label(this, name, message(n)));
    }
    // The notice about a slow shared folder: what holds for the folders of this system,
    // whose remedy is a mount option (no outside helper to start, so no Solve button).
    layout->addWidget(label(this, "Label7", message(285)));
    layout->addWidget(label(this, "Label8", message(286)));
    auto* buttons = new QHBoxLayout;
    auto* ok = button(this, "BitBtn1", "OK");
    auto* cancel = button(this, "BitBtn2", "Cancel");
    auto* help = button(this, "BitBtn3", "&Help");
    ok->setDefault(true);
    for (QPushButton* b : {ok, cancel, help}) buttons->addWidget(b);
    layout->addLayout(buttons);
    // The folder and type cannot change during network play.
    ok->setEnabled(Net.NetHost != 1 && Net.NetGuest != 1);
    connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this,
            [] { platform::openHelp(state::Texts.HelpFilePath, "::/qv0130.html"); });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder =
            QFileDialog::getExistingDirectory(this, "Select Network Folder", m_folder->text());
        // A cancelled folder dialog returns an empty string, which leaves the typed folder alone.
        if (!folder.isEmpty()) m_folder->setText(folder);
    });
}

void TDilgNets::BitBtn1Click() {
    // Config is written before accept(), and the menus are updated afterwards so they follow the
    // new player type.
    state::Config.PlayerType = m_types[1]->isChecked() ? 1 : 0;
    state::Config.NetworkDirectory = withFinalSeparator(m_folder->text().toStdString());
    accept();
    state::UpdateMenuStates();
}

// ---- TDilgCnct ----

TDilgCnct::TDilgCnct(QWidget* mainWindow, const std::array<std::string, 4>& captions,
                     const std::array<bool, 4>& enabled, int checked)
    : QDialog(mainWindow) {
    setObjectName("TDilgCnct");
    setWindowTitle("Select Your Seat");
    // The dialog is placed at an offset from the main window's top-left corner. Without a parent
    // it keeps Qt's default position.
    if (mainWindow) move(mainWindow->pos() + QPoint(190, 70));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Seat", this);
    group->setObjectName("GroupBox1");
    auto* seats = new QVBoxLayout(group);
    for (int i = 0; i < 4; ++i) {
        m_seats[i] = new QRadioButton(QString::fromStdString(captions[i]), group);
        m_seats[i]->setObjectName(QString("RadioButton%1").arg(i + 1));
        m_seats[i]->setEnabled(enabled[i]);
        // A checked value outside 0 to 3, such as -1, leaves no seat checked.
        m_seats[i]->setChecked(i == checked);
        seats->addWidget(m_seats[i]);
    }
    layout->addWidget(group);
    connect(addOkCancelRow(this, layout), &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 4; ++i) {
            // A checked seat counts only while enabled. If the checked one is disabled, m_chosen
            // stays -1 but the dialog is still accepted.
            if (m_seats[i]->isChecked() && m_seats[i]->isEnabled()) m_chosen = i;
        }
        accept();
    });
}

// ---- TDilgSeat ----

TDilgSeat::TDilgSeat(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName("TDilgSeat");
    setWindowTitle("Select Your Seat");
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Seat", this);
    group->setObjectName("RadioGroup1");
    auto* items = new QVBoxLayout(group);
    // The ids 0 to 3 follow the order North, South, East, West. These ids are the seat numbers
    // that OK writes to ChosenSeat.
    m_items = new QButtonGroup(this);
    int id = 0;
    for (const char* caption : {"&North", "&South", "&East", "&West"}) {
        auto* item = new QRadioButton(caption, group);
        items->addWidget(item);
        m_items->addButton(item, id++);
    }
    layout->addWidget(group);
    connect(addOkCancelRow(this, layout), &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TDilgSeat::showEvent(QShowEvent* event) {
    // The position, the checked seat and the captions are refreshed on every show, not once at
    // construction.
    if (parentWidget()) move(parentWidget()->pos() + QPoint(200, 65));
    // The `& 3` maps any YourSeat value onto one of the four items.
    m_items->button(state::Glob.YourSeat & 3)->setChecked(true);
    state::Glob.DialogAccepted = 0;
    // The seat words of the output language, each keeping its accelerator.
    static const char* const english[] = {"North", "South", "East", "West"};
    for (int seat = 0; seat < 4; ++seat) {
        QAbstractButton* item = m_items->button(seat);
        const auto word = state::SeatNames[static_cast<std::size_t>(state::Config.OutputLanguage)]
                                          [static_cast<std::size_t>(seat)];
        const QString local = QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
        // Only the English word is replaced, so the `&` in front of it stays and the local word
        // keeps the accelerator. trimmed() drops padding from the table entry.
        item->setText(item->text().replace(english[seat], local.trimmed()));
    }
    QDialog::showEvent(event);
}

void TDilgSeat::BitBtn1Click() {
    state::Glob.DialogAccepted = 1;
    // checkedId is -1 when nothing is checked, and that reads as seat 0.
    state::Glob.ChosenSeat = std::max(m_items->checkedId(), 0);
    accept();
}

}  // namespace quorvel::network
