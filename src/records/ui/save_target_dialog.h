// Where a save goes: the "Save" dialog TDilgFop1 offers the file used last for this kind of
// output, a new file or another existing one, and ChooseSaveTarget checks the name the user
// chose (its extension for the kind, that it can be written) before handing it back.
#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <string>

class QGroupBox;
class QLabel;
class QTextEdit;
class QPushButton;
class QRadioButton;

namespace quorvel::records {

// The four kinds of output a save target is chosen for.
enum SaveKind : int {
    kSaveListFile = 1,       // score-sheet lists (.txt)
    kSaveHands = 2,          // hand files (.hnd) or PBN deals (.pbn)
    kSaveClosedRecords = 3,  // the closed room's hand records (.rec only)
    kSaveHandRecords = 4,    // the session's hand records (.rec) or PBN games (.pbn)
};

class TDilgFop1 : public QDialog {
    Q_OBJECT
public:
    TDilgFop1(int kind, const std::string& lastFileName, QWidget* parent = nullptr);

    QRadioButton* NewBtn;
    QRadioButton* AppendBtn;
    QRadioButton* CurrentBtn;
    QTextEdit* CurrentFile;
    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn2;  // Cancel
    QLabel* Label1;

    // -1 while open, 0 cancelled, 1 the last file, 2 a new file, 3 another existing file.
    int saveResult() const { return m_result; }
    // The name chosen in the file dialog (results 2 and 3) and the filter it was chosen
    // under (1-based).
    QString chosenName() const { return m_chosen; }
    int chosenFilter() const { return m_filter; }

    // After `typedName`, chosen under NewBtn (`newFile`) or AppendBtn, was refused: that
    // option is checked again, the memo shows the name whole, and the file dialog offers
    // the name again (in the folder of the last file chosen successfully).
    void offerAgain(const QString& typedName, bool newFile);

    void BitBtn1Click();
    void BitBtn2Click();
    void CurrentBtnClick();
    void NewBtnClick();
    void AppendBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    void setMemoColour(const QColor& colour);
    void setLabelColour(const QColor& colour);
    void showFileName();
    void fitFileName();

    QGroupBox* m_fileBox;
    int m_kind;
    QString m_lastName;
    QString m_typed;  // the name refused last time, offered again
    int m_result = -1;
    QString m_chosen;
    int m_filter = 1;
};

struct SaveTarget {
    int result = 0;  // 0 nothing to write, 1 append to `path`, 2 a new file `path`
    std::filesystem::path path;
    bool refused = false;  // a file chosen could not be written (and that was said)
    bool isPbn() const;  // the extension (from the name's first dot) is ".PBN" in any case
};

// Asks where output of `kind` goes. `lastFileName` is the last file of the kind's family;
// on success it holds the chosen name. A refused name (a PBN name for the closed room, a
// non-PBN name under the PBN filter) is explained and the dialog shown again; so is a file
// that cannot be written, named with the system's reason. A new file is created empty only when it does
// not exist yet: an existing file keeps its contents until its writer replaces them whole.
SaveTarget ChooseSaveTarget(std::string& lastFileName, int kind, QWidget* parent);

// The last file names of the three families, for the run of the program.
struct LastFileNames {
    std::string listFile;
    std::string handFile;
    std::string handRecordFile;
};
extern LastFileNames LastFiles;

}  // namespace quorvel::records
