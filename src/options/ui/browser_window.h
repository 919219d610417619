// TFormBrow, the bidding-system browser: the tree of bid sequences of each side's system,
// and for the chosen sequence the rules of its continuation as a grid.
#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "options/sequence_tree.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorvel::options {

class TFormBrow : public QWidget {
    Q_OBJECT
public:
    explicit TFormBrow(QWidget* mainWindow);

    std::array<QTreeWidget*, 2> Outlines{};  // Outline1 (NS), Outline2 (EW)
    QLabel* SeqPanel;
    QTableWidget* Grid1;
    QPushButton* NsBtn;
    QPushButton* EwBtn;
    QPushButton* CloseBtn;
    QPushButton* AboutBtn;

    void BuildSequenceTree(int side);
    void ShowSelectedSequence(int side);
    void NsBtnClick();
    void EwBtnClick();
    // Forgets a side's tree (its system changed): the next show builds it again.
    void forgetTree(int side);
    // The side shown and its nodes (tests).
    int side() const { return m_side; }
    const std::vector<SequenceNode>& nodes(int side) const { return m_nodes[side]; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillGrid(const std::uint8_t* block, int offset);
    void topRowChanged();

    int m_side = 0;
    std::array<bool, 2> m_built{};
    std::array<std::vector<SequenceNode>, 2> m_nodes;
    std::array<std::vector<QTreeWidgetItem*>, 2> m_items;
    std::array<int, 2> m_selected{};
};

}  // namespace quorvel::options
