// TDilgSvHn, the Save Hands and Print Hands dialog: the user picks boards of the session
// and writes their deals to a hand file or a PBN file (new, or added to one), or prints
// their diagrams three across, three rows to a page.
#pragma once

#include "records/ui/board_choice_dialog.h"

namespace quorvel::records {

class TDilgSvHn : public TBoardChoiceDialog {
    Q_OBJECT
public:
    enum class Mode { Save, Print };
    TDilgSvHn(Mode mode, QWidget* parent);

    QCheckBox* CheckBox33;  // "&Renumber Board(s) when Saving Hands"

    void BitBtn1Click();  // Save
    void BitBtn5Click();  // Print

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace quorvel::records
