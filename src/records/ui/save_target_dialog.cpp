/*
 * TDilgFop1 asks where a save goes: a new file or an existing one, both picked through a file
 * dialog, or the last file used, with no dialog. Its saveResult is 0 for cancel, 1 for the last
 * file, 2 for new and 3 for existing. ChooseSaveTarget runs a fresh dialog in a loop and checks
 * the name it gets: PBN rules, a default extension, and a write test that opens the file for
 * appending. After a refusal it shows a message and asks again, offering the refused name under
 * the option it was typed with. The loop ends at a writable file, returned as 1 (existing or last)
 * or 2 (new), or at a cancel, returned as 0. On success the caller's last-file name, one of the
 * LastFiles fields, is overwritten.
 */
#include "records/ui/save_target_dialog.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>
#include <cerrno>
#include <cmath>

#include "platform/atomic_file.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "records/deal_set.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/table_hooks.h"
#include "state/text_routines.h"

namespace quorvel::records {

// The last names used, one per kind of save; ChooseSaveTarget gets one field by reference and
// overwrites it on success.
LastFileNames LastFiles;

namespace {

// Texts for one kind of save: the three option captions, a file-dialog filter written as
// "description|pattern" pairs, and whether the comment notice label shows.
struct KindTexts {
    const char* newButton;
    const char* existingButton;
    const char* lastButton;
    const char* filter;
    bool commentNotice;
};

const KindTexts& kindTexts(int kind) {
    static const KindTexts kTexts[4] = {
        {"Create a &New List File", "&Append to an Existing List File",
         "Append to the &Last List File", "List files(*.txt)|*.txt", false},
        {"Create a &New Hand File", "&Append to an Existing Hand File",
         "Append to the &Last Hand File", "Hand files(*.hnd)|*.hnd|PBN files(*.pbn)|*.pbn", true},
        {"Create a &New Hand Record File", "&Append to an Existing Hand Record File",
         "Append to the &Last Hand Record File", "Hand record files(*.rec)|*.rec", true},
        {"Create a &New Hand Record File", "&Append to an Existing Hand Record File",
         "Append to the &Last Hand Record File",
         "Hand record files(*.rec)|*.rec|PBN files(*.pbn)|*.pbn", true},
    };
    // Kinds outside 1 to 4 take the nearest end: 0 gets the list texts and 9 the fourth entry.
    return kTexts[std::clamp(kind, 1, 4) - 1];
}

const QColor kPurple(128, 0, 128);

// The designed height of the file name's memo, of its group and the dialog's client area;
// a name that needs more lines makes all three taller.
constexpr int kMemoHeight = 40;
constexpr int kFileBoxHeight = 66;
constexpr int kLabelTop = 174;
constexpr int kClientWidth = 544;
constexpr int kClientHeight = 210;

// A slot with a height of 0 or less keeps the family's default size instead of a pixel size.
QFont slotFont(int slot) {
    const state::FontSlot& font = state::Texts.FontSlots[static_cast<std::size_t>(slot)];
    QFont f(QString::fromStdString(font.name));
    if (font.height > 0) f.setPixelSize(font.height);
    return f;
}

std::string upperExtension(const std::string& name) {
    // The extension is upper-cased with its dot, so callers compare it with forms such as ".PBN".
    return upperCase(state::SplitFileName(name).extension);
}

void refuseWith(const QString& text) {
    // A sound plays before the error box.
    state::Hooks.PlaySoundIfEnabled(6);
    platform::showMessageBox(platform::BoxKind::Error, text);
}

void refuse(int message) {
    refuseWith(QString::fromStdString(state::messageText(message)));
}

// The extension a name without one gets, by kind and filter.
const char* defaultExtension(int kind, int filter) {
    // filter is the file dialog's 1-based filter index; index 2 picks PBN, e.g. a hand file typed
    // as "deal" under the PBN filter becomes "deal.pbn".
    switch (kind) {
        case kSaveListFile:
            return ".txt";
        case kSaveHands:
            return filter == 2 ? ".pbn" : ".hnd";
        case kSaveHandRecords:
            return filter == 2 ? ".pbn" : ".rec";
        default:
            return ".rec";
    }
}

// Opening for appending creates a missing file and leaves an existing one as it is; the
// error names the file and the system's reason.
Status canWrite(const std::filesystem::path& path) {
    // A new file chosen in the dialog is created empty by this test, before anything is saved; the
    // 0666 mode is reduced by the process umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return platform::fileError(path, "write", errno);
    ::close(fd);
    return success();
}

}  // namespace

bool SaveTarget::isPbn() const {
    // The comparison is upper-case, so ".pbn" and ".Pbn" both count as PBN.
    return upperExtension(path.string()) == ".PBN";
}

TDilgFop1::TDilgFop1(int kind, const std::string& lastFileName, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_lastName(QString::fromStdString(lastFileName)) {
    setObjectName("TDilgFop1");
    setWindowTitle("Save");
    // The size is fixed; only fitFileName makes the dialog taller.
    setFixedSize(kClientWidth, kClientHeight);
    const KindTexts& texts = kindTexts(kind);

    // The designed places within the fixed client area.
    auto* options = new QGroupBox("Options", this);
    options->setGeometry(8, 4, 408, 92);
    NewBtn = new QRadioButton(texts.newButton, options);
    AppendBtn = new QRadioButton(texts.existingButton, options);
    CurrentBtn = new QRadioButton(texts.lastButton, options);
    // The three radio buttons stack 23 pixels apart, starting 20 pixels down in the group.
    int top = 20;
    for (auto [button, name] : {std::pair{NewBtn, "NewBtn"}, std::pair{AppendBtn, "AppendBtn"},
                                std::pair{CurrentBtn, "CurrentBtn"}}) {
        button->setObjectName(name);
        button->setGeometry(12, top, 388, 22);
        top += 23;
    }
    m_fileBox = new QGroupBox("File Name", this);
    m_fileBox->setGeometry(8, 100, 408, kFileBoxHeight);
    // A path has no blanks: it breaks where it must, and the memo grows to show it whole.
    CurrentFile = new QTextEdit(m_fileBox);
    CurrentFile->setObjectName("CurrentFile");
    CurrentFile->setReadOnly(true);
    CurrentFile->setFrameStyle(QFrame::NoFrame);
    // A path with no blanks can still wrap anywhere, so the whole name shows without scrolling.
    CurrentFile->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    CurrentFile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CurrentFile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CurrentFile->setGeometry(8, 20, 392, kMemoHeight);

    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn1->setGeometry(432, 12, 100, 28);
    BitBtn2 = new QPushButton("Cancel", this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(432, 48, 100, 28);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, kLabelTop, 528, 28);
    // Only kinds with commentNotice show the label; its text is set from a message when the dialog
    // shows.
    Label1->setVisible(texts.commentNotice);

    // A last file may be taken again; for everything but lists a new file is offered first.
    const bool hasLast = !lastFileName.empty();
    // With no last name, the last-file option cannot be picked.
    CurrentBtn->setEnabled(hasLast);
    (hasLast ? CurrentBtn : NewBtn)->setChecked(true);
    // The net effect is that only list saves may start on the last file; every other kind starts
    // on New.
    if (kind != kSaveListFile) NewBtn->setChecked(true);
    showFileName();
    // The label starts purple even with New checked; only a click or offerAgain changes its
    // colour.
    setLabelColour(kPurple);

    connect(BitBtn1, &QPushButton::clicked, this, &TDilgFop1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TDilgFop1::BitBtn2Click);
    connect(CurrentBtn, &QRadioButton::clicked, this, &TDilgFop1::CurrentBtnClick);
    connect(NewBtn, &QRadioButton::clicked, this, &TDilgFop1::NewBtnClick);
    connect(AppendBtn, &QRadioButton::clicked, this, &TDilgFop1::AppendBtnClick);
}

void TDilgFop1::showEvent(QShowEvent* event) {
    Label1->setFont(slotFont(3));
    CurrentFile->setFont(slotFont(3));
    Label1->setText(QString::fromStdString(state::messageText(195)));
    // The memo is refitted after the font changes, since the wrapped height depends on the font.
    fitFileName();
    QDialog::showEvent(event);
}

// This is called before exec(); it checks New or Append to match the option the name was typed
// under and colours the label as a click on that option would.
void TDilgFop1::offerAgain(const QString& typedName, bool newFile) {
    m_typed = typedName;
    (newFile ? NewBtn : AppendBtn)->setChecked(true);
    setLabelColour(newFile ? palette().color(QPalette::Button) : kPurple);
    showFileName();
}

// The memo names the file OK takes: the last file for CurrentBtn (black); otherwise the
// name refused before, in black as the user's own, or else the last file greyed.
void TDilgFop1::showFileName() {
    // The typed name is shown only when the last-file option is not checked and a name was refused
    // before.
    const bool typed = !CurrentBtn->isChecked() && !m_typed.isEmpty();
    CurrentFile->setPlainText(typed ? m_typed : m_lastName);
    setMemoColour(typed || CurrentBtn->isChecked() ? QColor(Qt::black)
                                                   : palette().color(QPalette::Dark));
    fitFileName();
}

void TDilgFop1::fitFileName() {
    QTextDocument* document = CurrentFile->document();
    document->setTextWidth(CurrentFile->width());
    // The document is laid out at the memo's width and its height measured: a height of 58.3
    // rounds up to 59, so extra is 19, the memo becomes 59, the group 85, the label top 193 and
    // the dialog 229 high. A name that fits in 40 pixels restores the designed sizes.
    const int extra =
        std::max(0, static_cast<int>(std::ceil(document->size().height())) - kMemoHeight);
    CurrentFile->resize(CurrentFile->width(), kMemoHeight + extra);
    m_fileBox->resize(m_fileBox->width(), kFileBoxHeight + extra);
    Label1->move(Label1->x(), kLabelTop + extra);
    setFixedSize(kClientWidth, kClientHeight + extra);
}

void TDilgFop1::setMemoColour(const QColor& colour) {
    QPalette p = CurrentFile->palette();
    p.setColor(QPalette::Text, colour);
    CurrentFile->setPalette(p);
}

void TDilgFop1::setLabelColour(const QColor& colour) {
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, colour);
    Label1->setPalette(p);
}

void TDilgFop1::BitBtn1Click() {
    // The last file needs no file dialog and gives result 1.
    if (CurrentBtn->isChecked()) {
        m_result = 1;
        accept();
        return;
    }
    const bool create = NewBtn->isChecked();
    platform::FileDialogRequest request;
    request.mode = platform::FileDialogRequest::Mode::Save;
    request.title = "File Name";
    request.filter = kindTexts(m_kind).filter;
    request.filterIndex = 1;
    request.directory = platform::handDialogFolder(parentWidget());
    // Only a new file asks before overwriting, and only an appended file must already exist.
    request.overwritePrompt = create;
    request.fileMustExist = !create;
    // Only the refused name's file part is preset; the folder comes from handDialogFolder.
    if (!m_typed.isEmpty()) request.fileName = QFileInfo(m_typed).fileName();
    const std::optional<platform::FileDialogAnswer> answer = platform::runFileDialog(this, request);
    if (!answer) {
        m_result = 0;  // the dialog stays open for another choice
        return;
    }
    // 2 means a new file and 3 an existing one; the filter index the user ended on is kept for the
    // extension rules.
    m_result = create ? 2 : 3;
    m_chosen = answer->path;
    m_filter = answer->filterIndex;
    accept();
}

void TDilgFop1::BitBtn2Click() {
    m_result = 0;
    reject();
}

void TDilgFop1::done(int r) {
    // A close that set no result, with m_result still -1, counts as a cancel.
    if (m_result == -1) m_result = 0;
    QDialog::done(r);
}

void TDilgFop1::CurrentBtnClick() {
    showFileName();
    setLabelColour(kPurple);
}

void TDilgFop1::NewBtnClick() {
    showFileName();
    // With New chosen, the label's text takes the palette's button colour; every other option
    // makes it purple.
    setLabelColour(palette().color(QPalette::Button));
}

void TDilgFop1::AppendBtnClick() {
    showFileName();
    setLabelColour(kPurple);
}

SaveTarget ChooseSaveTarget(std::string& lastFileName, int kind, QWidget* parent) {
    bool refused = false;
    // A name typed and refused is offered again, with the option it was typed under.
    QString typed;
    bool typedNew = true;
    while (true) {
        // A fresh dialog is built on each pass from lastFileName, which changes only on success.
        TDilgFop1 dialog(kind, lastFileName, parent);
        if (!typed.isEmpty()) dialog.offerAgain(typed, typedNew);
        platform::placeWindow(&dialog, parent);
        dialog.exec();
        const int result = dialog.saveResult();
        // On cancel, refused tells whether a write test failed earlier in this call; the dialogs
        // keep themselves open in that case.
        if (result <= 0) return {0, {}, refused};

        std::string name = result == 1 ? lastFileName : dialog.chosenName().toStdString();
        const auto refuseTyped = [&] {
            // A refused last file is never offered again as a typed name; a typed one comes back
            // under New for result 2 and under Append otherwise.
            if (result == 1) return;
            typed = QString::fromStdString(name);
            typedNew = result == 2;
        };
        const std::string extension = upperExtension(name);
        // Closed-room records may not go to PBN, even when the last file is used.
        if (kind == kSaveClosedRecords && extension == ".PBN") {
            refuse(kClosedRoomAsPbn);
            refuseTyped();
            continue;
        }
        // Hand records under the PBN filter need ".PBN" or no extension: "x.rec" is refused, while
        // "x" becomes "x.pbn" below.
        if (result != 1 && kind == kSaveHandRecords && dialog.chosenFilter() == 2 &&
            !extension.empty() && extension != ".PBN") {
            refuse(kPbnExtensionNeeded);
            refuseTyped();
            continue;
        }
        // Only names from the file dialog that lack an extension get one.
        if (result != 1 && extension.empty()) name += defaultExtension(kind, dialog.chosenFilter());
        // Before a new file is used, the configured IODelay passes.
        if (result == 2) state::DelayWithMessages(state::Config.IODelay);
        const std::filesystem::path path(name);
        if (const Status writable = canWrite(path); !writable) {
            // Said with the file and why; the user chooses again (or cancels).
            refuseWith(QString::fromStdString(writable.error().message));
            // Only a failed write test sets refused; the PBN refusals above do not.
            refused = true;
            refuseTyped();
            continue;
        }
        lastFileName = name;
        // The next file dialog starts where this one succeeded, never in a folder that
        // refused the file.
        if (result != 1) platform::rememberHandDialogFolder(parent, QString::fromStdString(name));
        // An existing file (3) and the last file (1) both come back as 1.
        return {result == 2 ? 2 : 1, path};
    }
}

}  // namespace quorvel::records
