// TDilgPBNI, the PBN Information dialog: after a PBN file was loaded as a session, how the
// session is played (by the file's recorded results), the file's event, site and date,
// what the reader passed over, and how far an earlier run of the session got, with a
// button that erases that progress.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

namespace quorvel::records {

// The results log of a PBN session: the file's name with ".TLG" for its extension.
std::string pbnResultsLogName(const std::string& pbnFile);

class TDilgPBNI : public QDialog {
    Q_OBJECT
public:
    explicit TDilgPBNI(QWidget* parent = nullptr);

    QLabel *Label1, *ModeLb, *Label3, *Label4, *EventLb, *Label6, *SiteLb, *Label8, *DateLb;
    QLabel *Mess1Lb, *Mess2Lb, *Mess3Lb, *LogLb, *Mess4Lb;
    QPushButton* EraseBtn;
    QPushButton* Button2;  // OK

    void FormShow();
    void EraseBtnClick();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void hideProgress();
};

}  // namespace quorvel::records
