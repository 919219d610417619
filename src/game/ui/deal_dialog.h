// TDilgDeal, "Restricted Deal": shows which boards met the restricted-deal conditions while
// the generator deals them ("O" met, "X" the closest deal kept), boards 1-16 on one line and
// 17-32 on the other. The conditional-deal starter shows it modelessly with "Dealing..."
// during the generation, and modally with "Completed" and OK afterwards when a board missed
// the conditions.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace quorvel::game {

class TDilgDeal : public QDialog {
    Q_OBJECT

public:
    explicit TDilgDeal(QWidget* parent = nullptr);
    ~TDilgDeal() override;

    QLabel* LbTitle;
    QLabel* LbSatisfy1;
    QLabel* LbSatisfy2;
    QLabel* Label2;
    QPushButton* OKbutton;

    // Shows DealSatisfied and repaints at once: no window messages run during generation.
    void showRestrictionResults();

protected:
    // The legend (message 157) in the fourth user-interface font; centred on the main form.
    void showEvent(QShowEvent* event) override;

private:
    void OKbuttonClick();
};

}  // namespace quorvel::game
