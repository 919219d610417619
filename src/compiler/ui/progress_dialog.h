// TDilgGaug: the progress dialog of a generation, in the manager and the generator. The
// caller shows it without waiting before compiling and hides it after; the compiler's
// progress callback moves the gauge and repaints at once, since no window messages run
// while the compiler works.
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

#include "compiler/module_compiler.h"

class QLabel;
class QProgressBar;

namespace quorvel::compiler {

class TDilgGaug : public QDialog {
    Q_OBJECT
public:
    explicit TDilgGaug(QWidget* parent = nullptr);

    // Read by FormShow: the code of the system being made (the caption), the manager's
    // text "Creating the Bidding System..." and the program's message font.
    QString CurrentSystemCode;
    QString labelText;
    QFont labelFont;

    QLabel* Label1;
    QProgressBar* Gauge1;  // 0-100

    void FormShow();
    // Moves the gauge and repaints the dialog.
    void setGauge(int position);
    // The callback that CompileModules and GenerateSystem call.
    ProgressCallback progressCallback();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace quorvel::compiler
