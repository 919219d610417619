// TFormOpen, the splash form of start-up: the product's title pictures and a small pie
// gauge that the start-up sequence moves from 0 to 100 while no message loop runs yet.
#pragma once

#include <QWidget>

class QLabel;

namespace quorvel::game {

class TGauge : public QWidget {
    Q_OBJECT
public:
    explicit TGauge(QWidget* parent);
    int progress() const { return m_progress; }
    void setProgress(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_progress = 0;
};

class TFormOpen : public QWidget {
    Q_OBJECT
public:
    TFormOpen();
    TGauge* Gauge1;
    QLabel* Label1;
    // Sets the gauge and repaints the form at once.
    void gaugeStep(int percent);
    // A line that says what start-up waits for, in Label1 ("" hides it again).
    void showNotice(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace quorvel::game
