/*
 * Supplies the pieces the option dialogs share. It rewrites captions with the output language's
 * seat and pair words, places a dialog over its parent's top-level window, opens the option help
 * topic, builds radio groups whose checked button id is the item index, and builds the OK / Cancel
 * / Help row. Captions take the words of Config.OutputLanguage at the moment they are rewritten.
 */
#include "options/ui/dialog_frame.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/help_opener.h"
#include "platform/ui/window_placement.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/output_words.h"

namespace quorvel::options {

namespace {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

QString seatWord(int seat) {
    const int language = state::Config.OutputLanguage;
    // The output language picks the row of the name table, and seat & 3 keeps any seat number
    // among the four names; trimmed() drops the stored padding.
    return fromView(state::SeatNames[static_cast<std::size_t>(language)][seat & 3]).trimmed();
}

QString sideWord(int side) {
    const state::OutputWords& words = state::outputWords(state::Config.OutputLanguage);
    return fromView(side == 0 ? words.northSouth : words.eastWest);
}

QString withOutputWords(QString caption) {
    static const char* const seats[] = {"North", "South", "East", "West"};
    // Only one seat word is replaced: the first of North, South, East, West, in that order, that
    // occurs. A caption holding both "North" and "East" keeps "East" in English.
    for (int seat = 0; seat < 4; ++seat) {
        const int at = caption.indexOf(QLatin1String(seats[seat]));
        if (at >= 0) {
            caption.replace(at, static_cast<int>(qstrlen(seats[seat])), seatWord(seat));
            break;
        }
    }
    // A mnemonic may stand inside the pair word ("&NS").
    for (int side = 0; side < 2; ++side) {
        const QString word = side == 0 ? "NS" : "EW";
        int at = caption.indexOf(word);
        if (at >= 0) {
            caption.replace(at, 2, sideWord(side));
        } else if ((at = caption.indexOf(word.at(0) + QString("&") + word.at(1))) >= 0) {
            caption.replace(at, 3, sideWord(side).insert(1, '&'));
        } else if ((at = caption.indexOf("&" + word)) >= 0) {
            caption.replace(at + 1, 2, sideWord(side));
        }
    }
    return caption;
}

void placeOverMainWindow(QDialog* dialog, QPoint offset, bool centre) {
    // The parent's top-level window stands for the main window. A dialog without a parent is left
    // where Qt puts it.
    QWidget* main = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!main) return;
    // Sized to its layout first, so both placements work with the dialog's final size.
    dialog->adjustSize();
    if (centre) {
        platform::placeWindow(dialog, main);
        return;
    }
    platform::placeWindowAt(dialog, main, offset);
}

void showOptionHelp() {
    platform::openHelp(state::Texts.HelpFilePath, "::/qv0110.html");
}

TRadioGroup::TRadioGroup(QWidget* parent, const QString& name, const QString& caption,
                         const QStringList& items, int columns)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)) {
    setObjectName(name);
    auto* grid = new QGridLayout(this);
    // Items fill column by column. For example, 5 items in 2 columns give 3 rows: items 0 to 2 go
    // in column 0 and items 3 and 4 in column 1.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(name + QString::number(i));
        // The id equals the item index, so checkedId() in itemIndex() is the index, or -1 when
        // nothing is checked.
        m_group->addButton(button, i);
        grid->addWidget(button, i % rows, i / rows);
        m_items.push_back(button);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGroup::clicked);
}

int TRadioGroup::itemIndex() const {
    return m_group->checkedId();
}

void TRadioGroup::setItemIndex(int index) {
    // An index in range checks its button, and exclusivity unchecks the others.
    if (index >= 0 && index < count()) {
        m_items[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    // Qt keeps one button of an exclusive group checked; uncheck them all at once.
    m_group->setExclusive(false);
    for (QRadioButton* button : m_items) button->setChecked(false);
    m_group->setExclusive(true);
}

ButtonRow addButtonRow(QDialog* dialog, const char* okName, const char* cancelName,
                       const char* helpName) {
    ButtonRow row;
    row.layout = new QHBoxLayout;
    row.layout->addStretch();
    // OK is made the default button but is not connected here. The caller connects its own
    // handler, which must call accept() to close the dialog.
    row.ok = new QPushButton(QObject::tr("OK"), dialog);
    row.ok->setObjectName(okName);
    row.ok->setDefault(true);
    row.layout->addWidget(row.ok);
    // A null name leaves out the button, and its member stays nullptr.
    if (cancelName) {
        row.cancel = new QPushButton(QObject::tr("Cancel"), dialog);
        row.cancel->setObjectName(cancelName);
        row.layout->addWidget(row.cancel);
        QObject::connect(row.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    }
    if (helpName) {
        row.help = new QPushButton(QObject::tr("&Help"), dialog);
        row.help->setObjectName(helpName);
        row.layout->addWidget(row.help);
        // Help opens the option topic and leaves the dialog open.
        QObject::connect(row.help, &QPushButton::clicked, dialog, &showOptionHelp);
    }
    return row;
}

}  // namespace quorvel::options
