// TDilgSvPr, the Save, Print and View Hand Records dialog: the user picks played boards of
// the session and saves their records to a hand-record or PBN file (new, or added to one),
// prints them, or views them in the Hand Records window.
#pragma once

#include "records/ui/board_choice_dialog.h"

namespace quorvel::records {

class TFormHrec;

class TDilgSvPr : public TBoardChoiceDialog {
    Q_OBJECT
public:
    enum class Mode { Save, Print, View };
    TDilgSvPr(Mode mode, TFormHrec* records, QWidget* parent);

    QPushButton* BitBtn6;  // "&View..."

    void BitBtn1Click();  // Save
    void BitBtn5Click();  // Print
    void BitBtn6Click();  // View

protected:
    void showEvent(QShowEvent* event) override;

private:
    Mode m_mode;
    TFormHrec* m_records;
};

}  // namespace quorvel::records
