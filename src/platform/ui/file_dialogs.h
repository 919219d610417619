// The file dialogs of the suite: one place that turns a filter of the form
// "Hand files(*.hnd)|*.hnd|PBN files(*.pbn)|*.pbn" into Qt's, shows the dialog modally and
// gives back the chosen name with the filter it was chosen under. The dialog is Qt's own
// widget (object name "FileDialog"), never the desktop's, so that it looks the same
// everywhere and tests can drive it like any other modal dialog.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace quorvel::platform {

struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;
    QString filter;        // pairs of caption and pattern, all separated by "|"
    int filterIndex = 1;   // 1-based, as chosen when the dialog opens
    QString directory;     // the folder it starts in; empty: the process's current folder
    QString fileName;      // a name offered in the name field; empty: none
    bool overwritePrompt = false;
    bool fileMustExist = false;  // Open: always; Save: only when asked
};

struct FileDialogAnswer {
    QString path;
    int filterIndex = 1;  // 1-based, the filter shown when the name was chosen
};

// Nothing when the user cancelled.
std::optional<FileDialogAnswer> runFileDialog(QWidget* parent, const FileDialogRequest& request);

// The Qt name filters of a "|"-separated filter ("Hand files(*.hnd)" ...).
QStringList qtNameFilters(const QString& filter);

}  // namespace quorvel::platform

namespace quorvel::platform {

// The folder the hand and record file dialogs start in: the directory of the hidden
// QFileDialog "OpenHandDialog" of `window` or of the first of its parents that has one (the
// main window's), empty without one. Each file chosen successfully makes its folder the
// next start.
QString handDialogFolder(const QWidget* window);
void rememberHandDialogFolder(QWidget* window, const QString& chosenPath);

}  // namespace quorvel::platform
