// TFormMain: the Creating panel's commands (New, Modify, Delete) and the generation they
// end in.
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "compiler/system_files.h"
#include "compiler/system_generation.h"
#include "compiler/ui/progress_dialog.h"
#include "manager/system_list.h"
#include "manager/ui/manager_window.h"
#include "manager/ui/option_form.h"
#include "manager/ui/system_dialogs.h"
#include "manager/ui/ui_helpers.h"
#include "platform/text_codec.h"
#include "platform/ui/message_box.h"

namespace quorvel::manager {

namespace {

using platform::BoxAnswer;
using platform::BoxKind;

// Gives an empty string when the list has no current item or the current item is not selected; the
// commands treat empty as "nothing to do".
std::string selectedEntry(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item->text().toStdString() : std::string{};
}

// Picks the first row whose 3-character code equals `code`; with no match the current row stays as
// it was.
void selectCode(QListWidget* list, const std::string& code) {
    for (int i = 0; i < list->count(); ++i) {
        if (entryCode(list->item(i)->text().toStdString()) == code) {
            list->setCurrentRow(i);
            return;
        }
    }
}

// Box texts hold a carriage return where the line breaks.
QString boxText(const std::string& text) {
    // A carriage return becomes a newline so that the box breaks the line there.
    return QString::fromStdString(text).replace('\r', '\n');
}

}  // namespace

// The list is read from the folder again each time the panel opens, so files changed since the
// last visit show up; the first row is selected when there is one.
void TFormMain::CustomBtnClick() {
    CustomBtn->setChecked(true);
    CustomPanel->show();
    SelectPanel->hide();
    ListBox1->clear();
    for (const std::string& entry :
         ListSystems(m_state.folders.BidsysFolder, SystemListKind::Creating,
                     fileCodepage(m_state.config.Language))) {
        ListBox1->addItem(QString::fromStdString(entry));
    }
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
}

// `code` must be in the 3-character padded form that entryCode returns ("AC ", not "AC"), or
// nothing matches and -1 comes back.
int TFormMain::creatingIndexOf(const std::string& code) const {
    for (int i = 0; i < ListBox1->count(); ++i) {
        if (entryCode(ListBox1->item(i)->text().toStdString()) == code) return i;
    }
    return -1;
}

// New: a code (and perhaps a reference system to start from), the options, the system.
void TFormMain::BitBtn6Click() {
    const std::string selected = selectedEntry(ListBox1);
    DilgNew->Edit2->setText(
        selected.empty() ? QString() : QString::fromStdString(entryCode(selected)).trimmed());
    DilgNew->exec();
    // The dialog reports its result through m_state: CurrentSystemCode, and ReferenceSystemCode
    // read below; kNoCode ends the command.
    const std::string code = m_state.CurrentSystemCode;
    if (code == kNoCode) return;

    // A pre-built system is not the user's to overwrite.
    if (isPrebuiltSystem(m_state.folders.BidsysFolder, code)) {
        platform::showMessageBox(BoxKind::Error, messageText(m_state, 10), this);
        return;
    }
    // The row is kept so that, after an overwrite, the old entry can be removed once generation
    // succeeds.
    const int existing = creatingIndexOf(code);
    if (existing >= 0 &&
        platform::showMessageBox(BoxKind::Confirmation, messageText(m_state, 5), this) !=
            BoxAnswer::Yes) {
        return;
    }

    // Defaults come first, so without a reference system the option form opens on the defaults,
    // and a reference load is laid over them.
    compiler::SetDefaultOptions(m_state.options, m_state.raises);
    DilgOpti->GenEdit1->clear();
    const std::string reference = m_state.ReferenceSystemCode;
    if (reference != kNoCode) {
        const int index = creatingIndexOf(reference);
        if (index >= 0) {
            const std::string entry = ListBox1->item(index)->text().toStdString();
            DilgOpti->GenEdit1->setText(QString::fromStdString(entryTitle(entry)));
            (void)compiler::LoadSystemOptions(m_state.folders.BidsysFolder, reference,
                                              m_state.options, m_state.raises);
        } else {
            platform::showMessageBox(BoxKind::WarningNotice, messageText(m_state, 9), this);
        }
    }

    // The option dialog sets this to 1 when its choices are confirmed; any other value after exec
    // ends the command with nothing generated.
    m_state.OptionsConfirmed = 0;
    DilgOpti->exec();
    if (m_state.OptionsConfirmed != 1) return;
    const QString title = DilgOpti->GenEdit1->text();
    // A non-zero compile error count leaves the list as it was, the old entry included.
    if (GenerateSystem(title) != 0) return;

    // takeItem hands the item back to the caller, so it is deleted here; the new entry is added,
    // the list sorted, and the row found again by code.
    if (existing >= 0) delete ListBox1->takeItem(existing);
    ListBox1->addItem(QString::fromStdString(generatedEntry(code, title.toStdString())));
    ListBox1->sortItems();
    selectCode(ListBox1, code);
}

// Modify: the options of a user-made system, changed and generated again.
void TFormMain::BitBtn7Click() {
    const std::string entry = selectedEntry(ListBox1);
    if (entry.empty()) return;
    // The row is taken before the dialogs run so that the same entry is updated afterwards.
    const int row = ListBox1->currentRow();
    m_state.CurrentSystemCode = entryCode(entry);
    DilgOpti->GenEdit1->setText(QString::fromStdString(entryTitle(entry)));
    compiler::SetDefaultOptions(m_state.options, m_state.raises);
    // A system whose options cannot be loaded is not opened; message 10 is shown instead.
    if (!compiler::LoadSystemOptions(m_state.folders.BidsysFolder, m_state.CurrentSystemCode,
                                     m_state.options, m_state.raises)) {
        platform::showMessageBox(BoxKind::WarningNotice, messageText(m_state, 10), this);
        return;
    }
    m_state.OptionsConfirmed = 0;
    DilgOpti->exec();
    if (m_state.OptionsConfirmed != 1) return;
    const QString title = DilgOpti->GenEdit1->text();
    if (GenerateSystem(title) != 0) return;
    // The entry is rewritten in place; the code leads the text and does not change, so the sorted
    // order still holds.
    ListBox1->item(row)->setText(
        QString::fromStdString(generatedEntry(m_state.CurrentSystemCode, title.toStdString())));
    ListBox1->setCurrentRow(row);
}

// Delete: every file of a user-made system that neither side plays.
void TFormMain::BitBtn8Click() {
    const std::string entry = selectedEntry(ListBox1);
    if (entry.empty()) return;
    const int row = ListBox1->currentRow();
    m_state.CurrentSystemCode = entryCode(entry);
    const std::string& code = m_state.CurrentSystemCode;
    // The pair selections are padded before the comparison, e.g. a stored "ac" matches the entry
    // code "AC "; a system that either pair plays is never deleted.
    if (code == paddedCode(m_state.selection.nsCode) ||
        code == paddedCode(m_state.selection.ewCode)) {
        platform::showMessageBox(BoxKind::Error, messageText(m_state, 4), this);
        return;
    }
    if (platform::showMessageBox(BoxKind::Confirmation, messageText(m_state, 8), this) !=
        BoxAnswer::Yes) {
        return;
    }
    DeleteSystemFiles(m_state.folders.BidsysFolder, code);
    delete ListBox1->takeItem(row);
    // The row above the deleted one is selected, or row 0 when the first row went.
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(std::max(row - 1, 0));
}

int TFormMain::GenerateSystem(const QString& title) {
    // This is set before the generation runs, whether or not it succeeds; CloseManager reads it to
    // decide on the restart notice.
    m_state.GenerationDone = 1;
    compiler::GenerationInputs in;
    in.CurrentSystemCode = m_state.CurrentSystemCode;
    in.SystemFolder = m_state.folders.BidsysFolder;
    in.ModuleFolder = m_state.folders.BidfilesFolder;
    in.SummaryFolder = m_state.folders.SummaryFolder;
    in.options = m_state.options;
    // The title is cut to 80 characters, the width of the card's title field, and encoded in the
    // codepage of the configured language.
    in.title = platform::encodeText(title.left(80).toStdString(),
                                    fileCodepage(m_state.config.Language));
    in.successText = m_state.text(11);
    // Without a test-mode table the generation gets a null pointer.
    in.testMode = m_state.testMode ? &*m_state.testMode : nullptr;

    DilgGaug->CurrentSystemCode = QString::fromStdString(m_state.CurrentSystemCode);
    // The progress dialog stays up only while the generation call runs; the dialog's callback is
    // how that call reports progress.
    DilgGaug->show();
    in.progress = DilgGaug->progressCallback();
    const compiler::GenerationOutcome outcome = compiler::GenerateSystem(in, *m_compiler);
    DilgGaug->hide();

    // Each notice gets its own error box, then one final box: Information when there were no
    // compile errors, Error otherwise.
    for (const std::string& notice : outcome.notices) {
        platform::showMessageBox(BoxKind::Error, QString::fromStdString(notice), this);
    }
    platform::showMessageBox(
        outcome.CompileErrorCount == 0 ? BoxKind::Information : BoxKind::Error,
        boxText(outcome.text), this);
    // Callers treat any non-zero count as a failed generation and leave the list unchanged.
    return outcome.CompileErrorCount;
}

}  // namespace quorvel::manager
