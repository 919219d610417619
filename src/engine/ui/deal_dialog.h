// TDilgDeal, "Restricted Deal": shows which boards met the restricted-deal conditions while
// the generator deals them ("O" met, "X" the closest deal kept), boards 1-16 on one line and
// 17-32 on the other. The session starter shows it modelessly, sets the title, and after the
// generation shows the OK button.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace quorvel::engine {

class TDilgDeal : public QDialog {
    Q_OBJECT

public:
    explicit TDilgDeal(QWidget* parent = nullptr);
    ~TDilgDeal() override;

    // The legend under the results and its font (the fourth user-interface font slot).
    void setLegend(const QString& text, const QFont& font);

    QLabel* LbTitle;
    QLabel* LbSatisfy1;
    QLabel* LbSatisfy2;
    QLabel* Label2;
    QPushButton* OKbutton;

    // Shows DealSatisfied and repaints at once: no window messages run during generation.
    void showRestrictionResults();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OKbuttonClick();
};

}  // namespace quorvel::engine
