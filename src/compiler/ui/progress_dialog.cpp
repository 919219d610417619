/*
 * Builds the fixed-size gauge dialog in code and refreshes it on every show. showEvent calls
 * FormShow, which copies the caller-set caption, label text and font onto the widgets and resets
 * the gauge to 0. The callback from progressCallback captures this, so it must not outlive the
 * dialog.
 */
#include "compiler/ui/progress_dialog.h"

#include <QLabel>
#include <QProgressBar>

namespace quorvel::compiler {

TDilgGaug::TDilgGaug(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgGaug");
    setFixedSize(395, 112);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(14, 22, 369, 22);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet("color: purple;");
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName("Gauge1");
    Gauge1->setGeometry(14, 58, 369, 33);
    Gauge1->setRange(0, 100);
    Gauge1->setAlignment(Qt::AlignCenter);
    Gauge1->setStyleSheet("QProgressBar::chunk { background-color: navy; }");
}

void TDilgGaug::FormShow() {
    setWindowTitle(CurrentSystemCode);
    Label1->setText(labelText);
    Label1->setFont(labelFont);
    Gauge1->setValue(0);
}

void TDilgGaug::setGauge(int position) {
    Gauge1->setValue(position);
    // repaint paints at once, where update would wait for the event loop.
    repaint();
}

ProgressCallback TDilgGaug::progressCallback() {
    return [this](int position) { setGauge(position); };
}

void TDilgGaug::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

}  // namespace quorvel::compiler
