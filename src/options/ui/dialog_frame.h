// What every option dialog of the main program shares: its placement over the main window,
// the OK / Cancel / Help row, the option help topic, radio groups whose item index is the
// stored value, and the output language's seat and side words in captions.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QRadioButton;

namespace quorvel::options {

// A seat word of the output language without its padding ("East").
QString seatWord(int seat);
// The pair word of the output language for side 0 (North-South) or 1.
QString sideWord(int side);
// The first "North" .. "West" of a caption replaced by the output language's word, and
// "NS" / "EW" by the pair words; a mnemonic "&" stays where it was.
QString withOutputWords(QString caption);

// Places `dialog` at the main window's top-left plus `offset`, or centres it over the main
// window when `centre` is set. The main window is the dialog's parent.
void placeOverMainWindow(QDialog* dialog, QPoint offset, bool centre = false);

// Opens the option topic of the help file; nothing when help is missing.
void showOptionHelp();

// A titled group of radio buttons, one per item, stacked in `columns` columns; the checked
// item's index is the value it stands for.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(QWidget* parent, const QString& name, const QString& caption,
                const QStringList& items, int columns = 1);
    // -1 when no item is checked.
    int itemIndex() const;
    // An index outside the items unchecks all of them.
    void setItemIndex(int index);
    QRadioButton* item(int index) const { return m_items.at(static_cast<std::size_t>(index)); }
    int count() const { return static_cast<int>(m_items.size()); }

signals:
    void clicked(int index);

private:
    QButtonGroup* m_group;
    std::vector<QRadioButton*> m_items;
};

// The row of buttons at the bottom of a dialog: OK (default) and Cancel (Esc) wired to
// accept and reject, and Help when `help` is set.
struct ButtonRow {
    QHBoxLayout* layout = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* help = nullptr;
};
ButtonRow addButtonRow(QDialog* dialog, const char* okName, const char* cancelName,
                       const char* helpName = nullptr);

}  // namespace quorvel::options
