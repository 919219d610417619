/*
 * Runs the user bidding-system generator's single fixed-size window. The constructor builds the
 * controls, then FormCreate reads the language and last target folder from QV.INI, recovers staged
 * files left in that folder, loads the message texts, help file and font, and creates the module
 * compiler; the progress and About dialogs are built last from those texts. Generate validates the
 * folder, finds the module files, asks for confirmation, and runs GenerateUserSystem with the
 * progress dialog showing. Exit and closing the window both pass through CloseGenerator, which
 * saves the folder to QV.INI and frees the compiler only once.
 */
#include "generator/ui/form_rimo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <new>

#include "compiler/module_compiler.h"
#include "compiler/staged_files.h"
#include "compiler/ui/progress_dialog.h"
#include "generator/user_generation.h"
#include "manager/manager_language.h"
#include "manager/manager_settings.h"
#include "manager/ui/about_box.h"
#include "manager/ui/ui_helpers.h"
#include "platform/message_loop.h"
#include "platform/ui/font_mapping.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"

namespace quorvel::generator {

namespace {

using platform::BoxKind;

// The one client size: FormCreate centres the window at it, and resizeEvent forces it back.
constexpr int kClientWidth = 580;
constexpr int kClientHeight = 353;

// A common minimum width keeps the buttons' widths alike.
QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumWidth(96);
    return b;
}

// A line of the window's description after a coloured bullet.
QHBoxLayout* bulleted(QWidget* parent, const char* colour, QLabel* label) {
    auto* bullet = new QLabel(QString::fromUtf8("\u25cf"), parent);
    bullet->setStyleSheet(QString("color: %1;").arg(colour));
    auto* row = new QHBoxLayout;
    row->addWidget(bullet, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    return row;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The order matters: the controls must exist before FormCreate sets their texts and fonts, and the
// two dialogs take their texts and fonts from what FormCreate loaded.
TFormRimo::TFormRimo(const std::string& programPath, QWidget* parent) : QWidget(parent) {
    platform::fitDialogsToScreen();
    setObjectName("TFormRimo");
    createControls();
    FormCreate(programPath);
    DilgGaug = new compiler::TDilgGaug(this);
    DilgGaug->labelText = qtext(m_messages.text(12));
    DilgGaug->labelFont = Edit1->font();
    DilgAbou = new manager::TDilgAbou(this);
    DilgAbou->texts.program = manager::kRimoIdentity;
    // The About box's four lines are message entries 1..4.
    for (int i = 0; i < 4; ++i) DilgAbou->texts.lines[i] = qtext(m_messages.entry(i + 1));
    DilgAbou->texts.messageFont = Edit1->font();
}

TFormRimo::~TFormRimo() = default;

void TFormRimo::createControls() {
    BitBtn3 = button(this, "BitBtn3", "E&xit");
    BitBtn2 = button(this, "BitBtn2", "&About...");
    BitBtn1 = button(this, "BitBtn1", "&Help");
    // Text and font are filled in by FormCreate once the messages are loaded.
    Label2 = label(this, "Label2", {});
    Label2->setWordWrap(true);
    auto* inputs = new QVBoxLayout;
    inputs->setSpacing(2);
    inputs->addLayout(bulleted(this, "gold", label(this, "Label3", "Input:  (From the Target Folder)")));
    inputs->addWidget(label(this, "Label5", "      1) Bidding System Data Files (max 100 files)"));
    inputs->addWidget(
        label(this, "Label6", "          File Names: USRBID00.DAT, USRBID01.DAT, .... , USRBID99.DAT"));
    inputs->addSpacing(8);
    inputs->addLayout(bulleted(this, "gold", label(this, "Label4", "Output:  (To the Target Folder)")));
    inputs->addWidget(label(this, "Label7", "      1) Bidding Rule Table Files (max 64 files)"));
    inputs->addWidget(
        label(this, "Label10", "          File Names: BIDTBL00.USR, BIDTBL01.USR, .... , BIDTBL63.USR"));
    inputs->addWidget(label(this, "Label9", "      2) Log File"));
    inputs->addWidget(label(this, "Label8", QString("          File Name: ") + kUserLogName));
    Label1 = label(this, "Label1", "&Target Folder:");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    // The buddy lets the label's mnemonic move focus to the folder field.
    Label1->setBuddy(Edit1);
    BitBtn5 = button(this, "BitBtn5", "&Browse...");
    BitBtn4 = button(this, "BitBtn4", "&Generate...");
    // As the default button, Generate is triggered by Enter.
    BitBtn4->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(BitBtn1);
    top->addWidget(BitBtn2);
    top->addWidget(BitBtn3);
    auto* folder = new QGridLayout;
    folder->addWidget(Label1, 0, 0, 1, 2);
    folder->addWidget(Edit1, 1, 0);
    folder->addWidget(BitBtn5, 1, 1);
    auto* generate = new QHBoxLayout;
    generate->addStretch(1);
    generate->addWidget(BitBtn4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addLayout(bulleted(this, "red", Label2));
    layout->addSpacing(6);
    layout->addLayout(inputs);
    layout->addStretch(1);
    layout->addLayout(folder);
    layout->addLayout(generate);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormRimo::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormRimo::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormRimo::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormRimo::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormRimo::BitBtn5Click);
}

void TFormRimo::FormCreate(const std::string& programPath) {
    setWindowTitle("User System Generator");
    QGuiApplication::setApplicationDisplayName("User System Generator");
    m_folders = state::deriveDataFolders(programPath);
    auto ini = platform::IniFile::load(std::filesystem::path(m_folders.ProgramFolder) / "QV.INI");
    // A missing or unreadable QV.INI leaves language 0 and an empty folder, which then falls back
    // to the sample folder.
    const int language = ini ? ini.value().readInteger("Options", "Language", 0) : 0;
    std::string targetText = ini ? ini.value().readString("Options", "RimoTargetDir", "") : "";
    // A user without a folder of his own starts at the installation's sample module.
    if (targetText.empty()) targetText = SampleTargetFolder(m_folders.MyHandsFolder);
    Edit1->setText(qtext(targetText));
    // A generation killed mid-way in the target folder is finished or undone now.
    if (const auto target = TargetFolder(targetText)) {
        (void)compiler::RecoverStagedFilesIfIdle(target.value());
    }

    const manager::ManagerLanguage l = manager::LoadManagerLanguage(
        language, m_folders.BinFolder,
        [](std::string_view name) { return platform::fontInstalled(name); });
    m_messages = l.messages;
    m_helpFile = l.helpFile;
    const QFont font = manager::fontOf(l.messageFont);
    Label2->setFont(font);
    Edit1->setFont(font);
    Label2->setText(qtext(m_messages.text(16)));

    // If allocating the compiler fails, an error box is shown and exit code 8 is recorded for
    // startupExitCode. QCoreApplication::exit(8) is queued with a zero timer so that it runs once
    // the event loop has started.
    try {
        m_compiler = std::make_unique<compiler::ModuleCompiler>();
    } catch (const std::bad_alloc&) {
        platform::showMessageBox(BoxKind::Error, qtext(m_messages.text(2)), this);
        m_exitCode = 8;
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(8); });
    }
    resize(kClientWidth, kClientHeight);
    // Centres the window on the primary screen when one exists.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
}

void TFormRimo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Any other size is reset at once. The reset arrives here again with the fixed size and stops.
    if (event->size() != QSize(kClientWidth, kClientHeight)) resize(kClientWidth, kClientHeight);
}

void TFormRimo::BitBtn1Click() {
    platform::openHelp(m_helpFile, "::/rm0010.html");
}

void TFormRimo::BitBtn2Click() {
    DilgAbou->exec();
}

void TFormRimo::BitBtn3Click() {
    // CloseGenerator runs first; the closeEvent that close() then triggers calls it again, and
    // m_closed makes that second call do nothing.
    CloseGenerator();
    close();
}

void TFormRimo::closeEvent(QCloseEvent* event) {
    CloseGenerator();
    event->accept();
}

void TFormRimo::BitBtn5Click() {
    QFileDialog dialog(this, "Select Target Folder", Edit1->text());
    dialog.setObjectName("FolderDialog");
    // Qt's own dialog is used, showing folders only.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString path = dialog.selectedFiles().front();
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    Edit1->setText(path);
}

void TFormRimo::BitBtn4Click() {
    // Stops with an error box for a folder TargetFolder rejects or one with no USRBID module
    // files.
    const auto target = TargetFolder(Edit1->text().toStdString());
    if (!target) {
        platform::showMessageBox(BoxKind::Error, qtext(target.error().message), this);
        return;
    }
    const std::vector<std::string> modules = FindUserModules(target.value());
    if (modules.empty()) {
        platform::showMessageBox(BoxKind::Error, qtext(m_messages.text(15)), this);
        return;
    }
    // The confirmation begins with the number of modules found, for example "3" followed by
    // message 13.
    const QString question = QString::number(modules.size()) + qtext(m_messages.text(13)) +
                             "\n" + qtext(m_messages.text(14));
    if (platform::showMessageBox(BoxKind::Confirmation, question, this) !=
        platform::BoxAnswer::Yes) {
        return;
    }

    DilgGaug->CurrentSystemCode = kUserSystemCode;
    DilgGaug->show();
    // Lets the progress dialog paint before GenerateUserSystem runs on this thread.
    platform::processMessages();
    UserGenerationOutcome outcome =
        GenerateUserSystem(target.value(), modules, *m_compiler, DilgGaug->progressCallback());
    if (outcome.success()) {
        DilgGaug->setGauge(100);
        DilgGaug->hide();
        // Success adds the outcome's notice (warnings in the log) on a second line, when there is
        // one.
        const std::string done = m_messages.text(11) +
                                 (outcome.notice.empty() ? "" : "\n" + outcome.notice);
        platform::showMessageBox(BoxKind::Information, qtext(done), this);
        return;
    }
    DilgGaug->hide();
    // A failure that carries no text of its own points the user to the log file instead.
    if (outcome.CompileFailureText.empty()) {
        outcome.CompileFailureText = "Error messages are stored in " + UserLogPath(target.value());
    }
    platform::showMessageBox(BoxKind::Error,
                             "Error has been detected.\n" + qtext(outcome.CompileFailureText),
                             this);
}

// Runs only once. It writes the folder text to RimoTargetDir as typed, even if it is not valid; a
// write failure is reported but closing continues, and the compiler is then freed.
void TFormRimo::CloseGenerator() {
    if (m_closed) return;
    m_closed = true;
    const Status written = manager::writeOptionsKey(m_folders.ProgramFolder, "RimoTargetDir",
                                                    Edit1->text().toStdString());
    if (!written) {
        platform::showMessageBox(BoxKind::Error, qtext(written.error().message), this);
    }
    m_compiler.reset();
}

}  // namespace quorvel::generator
