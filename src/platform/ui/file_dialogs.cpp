/*
 * Shows Qt's own QFileDialog for the suite's "|"-separated filters, and keeps the start folder of
 * hand dialogs. runFileDialog turns the filter into Qt name filters and maps the 1-based
 * filterIndex onto them. It places the dialog over its parent and returns the chosen path with the
 * 1-based index of the filter then selected. The folder functions share state only through the
 * directory of a hidden QFileDialog named "OpenHandDialog".
 */
#include "platform/ui/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/ui/window_placement.h"

namespace quorvel::platform {

QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList filters;
    // Entries are taken in pairs, and a trailing caption without a pattern is dropped. Example:
    // "Hand files(*.hnd)|*.hnd|PBN files|*.pbn" gives "Hand files(*.hnd)" and "PBN files (*.pbn)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Qt takes the patterns from the parentheses of the caption; a caption without
        // them gets the pattern appended.
        const QString& caption = parts[i];
        const QString& pattern = parts[i + 1];
        filters << (caption.contains('(') ? caption : caption + " (" + pattern + ")");
    }
    return filters;
}

std::optional<FileDialogAnswer> runFileDialog(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent, request.title, request.directory);
    dialog.setObjectName("FileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool save = request.mode == FileDialogRequest::Mode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open always demands an existing file. Save demands one only when fileMustExist is set.
    dialog.setFileMode(save && !request.fileMustExist ? QFileDialog::AnyFile
                                                      : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    const QStringList filters = qtNameFilters(request.filter);
    dialog.setNameFilters(filters);
    // An index outside 1..count leaves Qt's own choice of filter.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    }
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    placeWindow(&dialog, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    // A selected filter not found in the list reports 1. Otherwise the 0-based position becomes
    // 1-based.
    return FileDialogAnswer{dialog.selectedFiles().front(), index < 0 ? 1 : int(index) + 1};
}

}  // namespace quorvel::platform

namespace quorvel::platform {

namespace {

// A sheet or dialog asks for the folder of the main window it belongs to.
QFileDialog* handDialogOf(const QWidget* window) {
    // Walks from the window up through its parents. findChild searches all descendants, so the
    // first ancestor holding such a dialog anywhere below it wins.
    for (; window != nullptr; window = window->parentWidget()) {
        if (auto* dialog = window->findChild<QFileDialog*>("OpenHandDialog")) return dialog;
    }
    return nullptr;
}

}  // namespace

QString handDialogFolder(const QWidget* window) {
    const QFileDialog* dialog = handDialogOf(window);
    return dialog ? dialog->directory().absolutePath() : QString();
}

void rememberHandDialogFolder(QWidget* window, const QString& chosenPath) {
    if (QFileDialog* dialog = handDialogOf(window)) {
        // Stores the folder of the chosen file, not the file itself.
        dialog->setDirectory(QFileInfo(chosenPath).absolutePath());
    }
}

}  // namespace quorvel::platform
